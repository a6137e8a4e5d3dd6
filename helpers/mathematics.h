#pragma once
// Mathematical helpers.

// The integer part of a number, truncated toward zero (-2.7 gives -2).
double INTEG(double nValue);
