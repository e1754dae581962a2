/*
 * Empty bodies for the plotting calls; the constructor only sets firstTime.
 */
#include "vyGnuplot.h"

int vyGnuplot::numWindow = 0;

vyGnuplot::vyGnuplot(std::string, std::string) : firstTime(true) {}

void vyGnuplot::gnuplotCommand(const char*) {}

void vyGnuplot::initGnuPlot(std::string, std::string) {}
