#ifndef TSP_DATA_H
#define TSP_DATA_H

class vyParser;

// Declares "inst" (the path of the instance); throws std::runtime_error when
// it is given an empty value.
void declareData(vyParser& parser);

// Declares "inst" and reads the instance it names (also when it is not
// given, which then fails as a file that cannot be opened).
void loadData(vyParser& parser);

// Reads a TSPLIB-style instance with two-dimensional coordinates into the
// city table, echoing its header. A file that cannot be read or is
// malformed ends the process with status 1 and a message on stderr.
void loadData(const char* path);

#endif
