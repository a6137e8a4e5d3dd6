#pragma once
// Number normalisation for fields that users type numbers into.
#include <string>

#include "platform/sys/usual.h"

// The value (a number, or a string holding one, with "," or "." as decimal separator) as a text
// of at most uFieldLen characters (default 15) with as many decimals as fit, "." as separator
// (","when uComma is TRUE) and trailing zeros cut when uTrim is TRUE; stars when the integer part
// does not fit. Values of any other type count as 0.
std::string NORMNUM(const USUAL& uValue, const USUAL& uFieldLen = NIL, const USUAL& uTrim = NIL,
                    const USUAL& uComma = NIL);
