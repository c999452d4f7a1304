// What every step of the room wizard reads the same way: its texts (label group "Pathlume"
// with a fallback in the code), its preferences (group "kWizard" and the opening defaults of
// group "1") and lengths compared with a tolerance.
#pragma once

#include "CString.h"
#include "units/OrnelUnit.h"

// 0 when the two lengths differ by at most 0.005 of one unit of the first, 1 when the first
// is longer, -1 when shorter ("300cm" and "3m" are equal, "1200.01cm" is longer than "12m").
int CompareLengths(const COrnelUnit& first, const COrnelUnit& second);

// The text of the key in the label group "Pathlume", or the fallback when it has none.
CString WizardText(const CString& key, const CString& fallback);

// The localized "Value" of a preference, or the default when the preference is missing.
CString WizardPreference(const CString& group, const CString& key, const CString& fallback);
// The same for group "kWizard" read as a length (a bare number is in the drawing unit).
COrnelUnit WizardLengthPreference(const CString& key, const CString& fallback);
// The same for group "kWizard" read as a leading integer.
int WizardIntPreference(const CString& key, int fallback);

// The length in the drawing unit, rounded to the decimals, with the drawing unit's symbol.
CString FormatDrawingLength(double drawingValue, int decimals);
// The length converted to the drawing unit, rounded, with the drawing unit's symbol ("300cm").
// For stored lengths and preferences: read as files are read.
CString NormaliseLength(const CString& text, int decimals);
// A length the user typed, read by the typed-length grammar ("82,7", "0,9 m") and written as
// NormaliseLength writes it; false (written untouched) for a text that is not a length.
bool ReadTypedLength(const CString& typed, int decimals, CString& written);
