#include "DecorationMeasures.h"

#include "library/LibraryText.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

CString MeasureFieldText(const CString& value)
{
    return NumberToString(RoundToDecimals(COrnelUnit(value).GetDrawingValue(), 3));
}

CString ConvertMeasureText(const CString& text, const CString& fieldsUnit, const CString& symbol)
{
    if (symbol.IsEmpty())
        return text;
    const COrnelUnit length(text + fieldsUnit);
    return NumberToString(ConvertLength(length.m_nUnit, length.m_dValue, ParseUnitSymbol(symbol)));
}

MeasureCheck CheckMeasureText(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return MeasureCheck::kZero;
    trimmed.Replace(L',', L'.');
    const std::string narrow = ToUtf8(trimmed.Str());
    double value = 0;
    const char* end = narrow.data() + narrow.size();
    const auto [stop, error] = std::from_chars(narrow.data() + (narrow[0] == '+'), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return MeasureCheck::kNotNumber;
    return value == 0 ? MeasureCheck::kZero : MeasureCheck::kNumber;
}

CString DrawingUnitLabelKey()
{
    const int unit = GetDrawingUnit();
    const CString name = GetUnitsLongName(unit);
    const int cut = unit == kUnitInch ? 2 : 1;
    return L"IDS_" + name.Left(std::max(name.GetLength() - cut, 0));
}
