// The decoration measures dialog's numbers: the four fields (width "InputX", depth "InputY",
// height "InputZ", elevation "InputE") show the variables in the drawing unit, may be switched
// to another unit on screen, and are written back in the drawing unit with its symbol.
#pragma once

#include "CString.h"

// A variable's "Value" as its field shows it: in drawing units, 3 decimals at most.
CString MeasureFieldText(const CString& value);
// A field's text read as a typed length whose bare number is in the fields' current unit (a
// unit symbol; any other text, such as the long name shown right after opening, means the
// drawing unit; an empty field is 0) and written in the unit of the symbol, unrounded. An
// empty symbol, or a text that does not read, leaves the text as it is.
CString ConvertMeasureText(const CString& text, const CString& fieldsUnit, const CString& symbol);

enum class MeasureCheck
{
    kNumber,    // a number above 0
    kZero,      // 0, or an empty field
    kNegative,  // a number below 0
    kNotNumber, // anything else: refused with the number message
};
// What the OK check makes of a field's text: a typed length ("90,5", "0,9 m"), blanks around
// it allowed.
MeasureCheck CheckMeasureText(const CString& text);
// A width, depth or height takes a number above 0 only, an elevation 0 or more; false for the
// other checks.
bool IsMeasureTaken(MeasureCheck check, bool elevation);

// The unit box entry key for the drawing unit: "IDS_" and the unit's long name without its
// plural ending ("IDS_centimeter", "IDS_inch", "IDS_drawing unit").
CString DrawingUnitLabelKey();
