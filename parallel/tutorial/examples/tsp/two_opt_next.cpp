/*
 * Holds only the destructor; the stepping itself is inline in the header.
 */
#include "two_opt_next.h"

TwoOptNext::~TwoOptNext() {}
