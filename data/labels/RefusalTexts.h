// The texts of the refusals of typed values (measures, door and window, material, lights,
// distance and angle fields), from the UI text table's "MessageLabels" in the current language; the
// English text when the table lacks the key.
#pragma once

#include "CString.h"

// "Please enter a number."
CString NumberRefusalText();
// "Please enter a number of 0 or more."
CString NotNegativeRefusalText();
// "Please enter a number greater than 0."
CString PositiveRefusalText();
// "Please enter a length, such as 60cm."
CString LengthRefusalText();
