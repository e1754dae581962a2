#ifndef MINIMIZE_FUNCTION_H
#define MINIMIZE_FUNCTION_H

#include "utils/vyParser.h"

// Declares the example's parameters in the section "Configuration"; on a
// help request (or a parser message pending) prints the help on standard
// output and ends the process with status 1.
void manage_configuration_file(vyParser& parser);

// Writes the parameters in effect to "current_param" in the working
// directory, once the options are accepted (std::runtime_error naming the
// file when it cannot be created or written).
void save_configuration(const vyParser& parser);

#endif
