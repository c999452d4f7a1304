/*
 * Reads the texts of measure fields as lengths and writes lengths back as field texts. Typed text
 * goes through one helper, so the conversion on a unit switch and the check on OK agree about
 * blanks and empty fields. They differ only in the unit they give to a bare number. No state is
 * kept between calls.
 */
#include "DecorationMeasures.h"

#include "library/LibraryText.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "units/TypedText.h"

#include <algorithm>

CString MeasureFieldText(const CString& value)
{
    return NumberToString(RoundToDecimals(COrnelUnit(value).GetDrawingValue(), 3));
}

namespace
{
// A field's text as a length: a bare number in the fields' unit, an empty field 0.
bool ReadMeasureField(const CString& text, const CString& fieldsUnit, double& drawingUnits)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return drawingUnits = 0, true;
    return ParseLengthTextIn(trimmed, ParseUnitSymbol(fieldsUnit), drawingUnits);
}
} // namespace

CString ConvertMeasureText(const CString& text, const CString& fieldsUnit, const CString& symbol)
{
    double drawingUnits = 0;
    if (symbol.IsEmpty() || !ReadMeasureField(text, fieldsUnit, drawingUnits))
        return text;
    // The drawing unit is the middle step, so the fields' old unit is needed only for reading.
    return NumberToString(ConvertLength(kUnitDrawing, drawingUnits, ParseUnitSymbol(symbol)));
}

MeasureCheck CheckMeasureText(const CString& text)
{
    double drawingUnits = 0;
    // The empty unit symbol makes a bare number count as drawing units.
    if (!ReadMeasureField(text, CString(), drawingUnits))
        return MeasureCheck::kNotNumber;
    if (drawingUnits < 0)
        return MeasureCheck::kNegative;
    return drawingUnits == 0 ? MeasureCheck::kZero : MeasureCheck::kNumber;
}

bool IsMeasureTaken(MeasureCheck check, bool elevation)
{
    return check == MeasureCheck::kNumber || (elevation && check == MeasureCheck::kZero);
}

CString DrawingUnitLabelKey()
{
    const int unit = GetDrawingUnit();
    const CString name = GetUnitsLongName(unit);
    // "inches" loses two letters, "centimeters" one; the max keeps an empty name from asking for a
    // negative length.
    const int cut = unit == kUnitInch ? 2 : 1;
    return L"IDS_" + name.Left(std::max(name.GetLength() - cut, 0));
}
