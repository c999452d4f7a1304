// Numbers as the system's files, registry values and expressions hold them: always the "C"
// conventions ("." decimal point, no grouping) whatever the process locale is.
#pragma once

#include "CString.h"

#include <cstdint>
#include <string_view>

// The compact form of every number written to a file: fixed-point with at most twelve
// decimals, no trailing zeros and no trailing point; 60 gives "60", 0.25 "0.25", 1e-13 "0".
CString NumberToString(double value);
CString IntToString(std::int32_t value);
CString UIntToString(std::uint32_t value);

// The value rounded to n decimals as fixed-point formatting rounds it; 0 stays 0.
// A negative n counts as 0.
double RoundToDecimals(double value, int decimals);
// NumberToString of RoundToDecimals: 3 decimals of 10.0006 give "10.001".
CString FormatNumberDecimals(int decimals, double value);

// "#" followed by hexadecimal digits (any other character counts as 0, high bits are lost),
// else a leading decimal integer as ReadLeadingInt reads it. "#FF" gives 255, "42abc" 42.
std::int32_t ParseInteger(const CString& text);

// The number at the start of a text: leading white space, an optional sign, digits with "."
// as the decimal point and an optional exponent; the first character that does not fit ends
// it. 0 when the text does not start with a number; an overflow gives an infinity.
double ReadLeadingDouble(std::wstring_view text);
// The decimal integer at the start of a text (white space, sign, digits); 0 when there is
// none; values past the 32-bit range are held at its bounds.
std::int32_t ReadLeadingInt(std::wstring_view text);
