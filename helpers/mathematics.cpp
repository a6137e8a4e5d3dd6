/*
 * Truncates a number to its integer part through std::trunc.
 */
#include "helpers/mathematics.h"

#include <cmath>

double INTEG(double nValue) { return std::trunc(nValue); }
