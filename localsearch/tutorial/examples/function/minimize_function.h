#ifndef MINIMIZE_FUNCTION_H
#define MINIMIZE_FUNCTION_H

#include "utils/vyParser.h"

// Declares the example's parameters in the section "Configuration"; on a
// help request prints the help on standard output and ends the process with
// status 1; otherwise writes the parameters in effect to "current_param" in
// the working directory (std::runtime_error when it cannot be created).
void manage_configuration_file(vyParser& parser);

#endif
