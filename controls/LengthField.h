// The one binder of every length field: a text such as "60cm", "2.5m", "45" (the drawing unit)
// or "2,5 m" (a decimal comma, as users of comma locales type it) becomes drawing units through
// COrnelUnit, and drawing units are shown in the drawing scale's unit with its symbol.
// Independent of the C library's locale.
#pragma once

#include "CString.h"

class CWnd;

// False (value untouched) for an empty text, garbage, a unit that is not "mm", "cm", "m", "i"
// or "u", or a value that is not finite.
bool ParseLengthText(const CString& text, double& drawingUnits);
// "60cm" with a drawing scale of centimetres.
CString FormatLengthText(double drawingUnits);

// The field of that id of a dialog, read or written through the two functions above.
bool GetLengthField(const CWnd& dialog, int id, double& drawingUnits);
void SetLengthField(CWnd& dialog, int id, double drawingUnits);
// A field whose text ends in a digit gets the drawing unit's symbol appended ("45" → "45cm").
void AppendDrawingUnitSymbol(CWnd& dialog, int id);
