#include "LengthField.h"

#include "ui/Wnd.h"
#include "units/OrnelUnit.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

bool ParseLengthText(const CString& text, double& drawingUnits)
{
    std::wstring s = text.Str();
    const auto notSpace = [](wchar_t c) { return !std::iswspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    // The number: an optional sign, digits with at most one decimal point or comma.
    std::size_t at = 0;
    if (at < s.size() && (s[at] == L'-' || s[at] == L'+'))
        ++at;
    std::wstring number = s.substr(0, at);
    bool digits = false, point = false;
    for (; at < s.size(); ++at)
    {
        const wchar_t c = s[at];
        if (std::iswdigit(c))
            digits = true, number += c;
        else if ((c == L'.' || c == L',') && !point)
            point = true, number += L'.';
        else
            break;
    }
    if (!digits)
        return false;
    while (at < s.size() && std::iswspace(s[at]))
        ++at;
    const CString symbol(s.substr(at).c_str());
    std::int32_t unit = kUnitDrawing;
    if (!symbol.IsEmpty())
    {
        unit = symbol.CompareNoCase(L"u") == 0 ? kUnitDrawing : ParseUnitSymbol(symbol);
        if (unit == kUnitDrawing && symbol.CompareNoCase(L"u") != 0)
            return false;
    }
    const double value =
        COrnelUnit(CString((number + GetUnitSymbol(unit).Str()).c_str())).GetDrawingValue();
    if (!std::isfinite(value))
        return false;
    drawingUnits = value;
    return true;
}

CString FormatLengthText(double drawingUnits)
{
    const std::int32_t unit = GetDrawingUnit();
    return COrnelUnit(ConvertLength(kUnitDrawing, drawingUnits, unit), unit).Format();
}

bool GetLengthField(const CWnd& dialog, int id, double& drawingUnits)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return ParseLengthText(text, drawingUnits);
}

void SetLengthField(CWnd& dialog, int id, double drawingUnits)
{
    dialog.SetDlgItemText(id, FormatLengthText(drawingUnits).Str().c_str());
}

void AppendDrawingUnitSymbol(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    if (text.IsEmpty() || !std::iswdigit(text.Str().back()))
        return;
    dialog.SetDlgItemText(id, (text + GetDrawingUnitSymbol()).Str().c_str());
}
