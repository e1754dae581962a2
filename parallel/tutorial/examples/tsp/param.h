#ifndef TSP_PARAM_H
#define TSP_PARAM_H

class vyParser;

// Reads the instance ("inst") and, when given, the optimum tour
// ("optimumTour") named on the command line or in the parameter file.
void loadParameters(int argc, char** argv);

// Declares those two options without reading any file.
void declareInstanceParameters(vyParser& parser);

#endif
