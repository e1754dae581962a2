#ifndef VY_PARALLEL_QH_DEBUG_H
#define VY_PARALLEL_QH_DEBUG_H

#include <string>

// The per-process debug log: ./log/<rank>, one time-stamped line per message,
// written only while the "debug" option is on.

// Turns the log on or off and reads the host name for the line prefix.
void setDebugMode(bool mode);
bool isDebugMode();

// Opens (and empties) this process's log file, never through a link (at
// ./log or at the file). With the debug mode on, a log that cannot be opened
// ends the job naming it; off, it is skipped and the run goes on without.
void initDebugging();

// One line "[host][date]: msg"; msg is written as it stands.
void printDebugMessage(const char* msg);
void printDebugMessage(const std::string& msg);

// Closes the log files.
void endDebugging();

#endif
