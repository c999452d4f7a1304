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
// "Please enter a length of 1cm or more.", the minimum as given.
CString MinimumLengthRefusalText(const CString& minimum);
// A refusal that names the field it was typed in, as the designer reads it beside the field
// ("Fondo: Introduzca un número mayor que 0."); the refusal alone for a field without a name.
CString FieldRefusalText(const CString& field, const CString& refusal);
