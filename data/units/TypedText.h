// What a user types for a length, a number or a count, read by one grammar wherever it is typed:
// blanks around, an optional sign, digits with at most one "," or "." as the decimal sign (no
// thousands separator: "1.234,5" is refused, not guessed) and, for a length, an optional unit
// "mm", "cm", "m", "i" or "u" in any case, blanks allowed before it. Independent of the C
// library's locale. A length is stored in the written form of the value read
// (FormatLengthText), which every reader of stored lengths (COrnelUnit) reads exactly; a text
// that does not read leaves the value untouched and the caller refuses it.
#pragma once

#include "CString.h"

#include <cstdint>

class COrnelUnit;

// A length into drawing units; a bare number is in the drawing unit. False (value untouched)
// for an empty text, garbage, a unit that is not one of the five, or a value that is not finite.
bool ParseLengthText(const CString& text, double& drawingUnits);
// The length as typed, its number in its own unit (a bare number in the drawing scale's unit,
// as COrnelUnit reads one): "0,9 m" is 0.9 m, which Format writes "0.9m".
bool ParseTypedLength(const CString& text, COrnelUnit& length);
// A length into drawing units with a bare number taken in the given unit code ("90,5" in
// metres is 90.5 m).
bool ParseLengthTextIn(const CString& text, std::int32_t bareUnit, double& drawingUnits);
// "60cm" with a drawing scale of centimetres: the number (at most twelve decimals) and the
// drawing unit's symbol.
CString FormatLengthText(double drawingUnits);
// A stored length as the item list shows it: read as stored files are read (COrnelUnit) and
// written back by FormatLengthText, so it shows the length a unit is built with ("60" and
// "60cm" list "60cm", an old "90,5" lists "90cm"). An empty text stays empty.
CString ListedLengthText(const CString& stored);

// A number without a unit (an angle, a percent): the length grammar without the unit.
bool ParseNumberText(const CString& text, double& value);
// A count: blanks around and digits only ("2,5", "-1" and "" are refused); false past the
// 32-bit range.
bool ParseCountText(const CString& text, std::int32_t& count);
