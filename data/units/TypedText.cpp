/*
 * Checks typed lengths, numbers and counts strictly and writes lengths back as text. SplitNumber
 * cuts a text into number and remainder; SplitLength adds the unit and the range check for the
 * length parsers, while ParseNumberText insists that nothing remains. Each parser works on local
 * values and assigns its output only once the whole text has been accepted.
 */
#include "units/TypedText.h"

#include "text/NumberText.h"
#include "units/OrnelUnit.h"

#include <cmath>
#include <cwctype>
#include <limits>
#include <string>

namespace
{
// A typed text cut into its number (sign and digits, the decimal sign made ".") and what
// follows it, both without the blanks around them.
struct STypedNumber
{
    std::wstring number;
    std::wstring rest;
    // Stays false for "", "-" or ",", which callers refuse.
    bool digits = false;
};

std::wstring Trimmed(const std::wstring& text)
{
    const auto first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return {};
    // Some character here is not blank, so the second search can't fail.
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

STypedNumber SplitNumber(const CString& text)
{
    const std::wstring s = Trimmed(text.Str());
    STypedNumber typed;
    std::size_t at = 0;
    if (at < s.size() && (s[at] == L'-' || s[at] == L'+'))
        typed.number += s[at++];
    // A second decimal sign ends the number: "1.234,5" splits into "1.234" and ",5", and the
    // remainder is then refused as a unit. "1e5" fails the same way, leaving "e5".
    bool point = false;
    for (; at < s.size(); ++at)
    {
        const wchar_t c = s[at];
        if (c >= L'0' && c <= L'9')
            typed.digits = true, typed.number += c;
        else if ((c == L'.' || c == L',') && !point)
            point = true, typed.number += L'.';
        else
            break;
    }
    typed.rest = Trimmed(s.substr(at));
    return typed;
}

// The unit code of a typed symbol; false for a symbol that names none of the five.
bool ReadUnitSymbol(const std::wstring& symbol, std::int32_t bareUnit, std::int32_t& unit)
{
    const CString text(symbol.c_str());
    // "u" is tested before ParseUnitSymbol, whose 0 for an unknown symbol equals kUnitDrawing and
    // is taken here as a failure.
    if (symbol.empty())
        unit = bareUnit;
    else if (text.CompareNoCase(L"u") == 0)
        unit = kUnitDrawing;
    else if ((unit = ParseUnitSymbol(text)) == kUnitDrawing)
        return false;
    return true;
}

// The typed number and its unit code; false when the text does not read.
bool SplitLength(const CString& text, std::int32_t bareUnit, double& number, std::int32_t& unit)
{
    const STypedNumber typed = SplitNumber(text);
    if (!typed.digits || !ReadUnitSymbol(typed.rest, bareUnit, unit))
        return false;
    number = ReadLeadingDouble(typed.number);
    // Tested after conversion, so a finite number too large in drawing units is refused too. The
    // number and unit may already be set by then, so callers pass locals.
    return std::isfinite(ConvertLength(unit, number, kUnitDrawing));
}
} // namespace

bool ParseTypedLength(const CString& text, COrnelUnit& length)
{
    double number = 0;
    std::int32_t unit = kUnitDrawing;
    // The bare unit is the scale's named one where it has one, so "60" at 100 units per metre is
    // kept as centimetres and formats as "60cm".
    if (!SplitLength(text, GetDrawingUnit(), number, unit))
        return false;
    length = COrnelUnit(number, unit);
    return true;
}

bool ParseLengthTextIn(const CString& text, std::int32_t bareUnit, double& drawingUnits)
{
    double number = 0;
    std::int32_t unit = kUnitDrawing;
    if (!SplitLength(text, bareUnit, number, unit))
        return false;
    // At 100 units per metre, "90,5" with metres as the bare unit gives 9050.
    drawingUnits = ConvertLength(unit, number, kUnitDrawing);
    return true;
}

bool ParseLengthText(const CString& text, double& drawingUnits)
{
    return ParseLengthTextIn(text, kUnitDrawing, drawingUnits);
}

CString FormatLengthText(double drawingUnits)
{
    const std::int32_t unit = GetDrawingUnit();
    return COrnelUnit(ConvertLength(kUnitDrawing, drawingUnits, unit), unit).Format();
}

CString ListedLengthText(const CString& stored)
{
    return stored.IsEmpty() ? stored : FormatLengthText(COrnelUnit(stored).GetDrawingValue());
}

bool ParseNumberText(const CString& text, double& value)
{
    const STypedNumber typed = SplitNumber(text);
    if (!typed.digits || !typed.rest.empty())
        return false;
    const double read = ReadLeadingDouble(typed.number);
    if (!std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool ParseCountText(const CString& text, std::int32_t& count)
{
    const std::wstring s = Trimmed(text.Str());
    // The largest 32-bit count, 2147483647, has ten digits. The limit also keeps the sum below
    // from overflowing, and it counts leading zeros.
    if (s.empty() || s.size() > 10)
        return false;
    long long read = 0;
    for (const wchar_t c : s)
    {
        if (c < L'0' || c > L'9')
            return false;
        read = read * 10 + (c - L'0');
    }
    // Ten digits can still be too many: "3000000000" gets this far and is refused.
    if (read > std::numeric_limits<std::int32_t>::max())
        return false;
    count = static_cast<std::int32_t>(read);
    return true;
}
