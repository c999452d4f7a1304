/*
 * Reads a length from text as a number and a unit code, and converts it between the named units
 * and drawing units. Parse fills both fields, GetDrawingValue and Format read them, and
 * ConvertLength does the arithmetic. The size of a drawing unit comes from the global
 * g_dMeterToUnit, read anew through GetMeterToUnit at each conversion that needs it, so a length
 * keeps its number and unit while its drawing value follows a later change of scale. Code 0 means
 * the drawing unit, but the symbol and name parsers also return it for text they don't recognise.
 */
#include "units/OrnelUnit.h"

#include "settings/Settings.h"
#include "text/NumberText.h"

#include <cmath>
#include <string>
#include <string_view>

namespace
{
constexpr double kDefaultMeterToUnit = 100.0;
constexpr double kInchesPerMetre = 39.37007874015748;

// Folds ASCII capitals only, so the result doesn't depend on the C library's locale.
wchar_t Lower(wchar_t ch)
{
    return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
}

// The factor from one named unit to another (codes 1 to 4), written out so that the common
// conversions are exact literals (1 inch is 25.4 mm, not 0.0254 / 0.001).
double NamedFactor(int from, int to)
{
    // Indexed by unit code less one: metres to centimetres is kFactors[2][1], 100. Code 0 would
    // fall outside the table, so ConvertLength deals with drawing units before it comes here.
    static const double kFactors[4][4] = {
        // to mm, cm, m, inch
        {1.0, 0.1, 0.001, 0.03937007874015748}, // from mm
        {10.0, 1.0, 0.01, 0.39370078740157477}, // from cm
        {1000.0, 100.0, 1.0, kInchesPerMetre},  // from m
        {25.4, 2.54, 0.0254, 1.0},              // from inch
    };
    return kFactors[from - 1][to - 1];
}

// Drawing units per named unit (codes 1 to 4), M being the drawing units per metre.
double DrawingUnitsPer(int unit, double M)
{
    switch (unit)
    {
    case kUnitMillimetre:
        return M / 1000.0;
    case kUnitCentimetre:
        return M / 100.0;
    case kUnitMetre:
        return M;
    // Inches are the one code left: ConvertLength has already turned away codes outside the range
    // and handled 0.
    default:
        return M / kInchesPerMetre;
    }
}

// Named units per drawing unit.
double PerDrawingUnit(int unit, double M)
{
    switch (unit)
    {
    case kUnitMillimetre:
        return 1000.0 / M;
    case kUnitCentimetre:
        return 100.0 / M;
    case kUnitMetre:
        return 1.0 / M;
    default:
        return kInchesPerMetre / M;
    }
}

bool IsUnitCode(std::int32_t unit)
{
    return unit >= kUnitDrawing && unit <= kUnitInch;
}

// The prefix must be given in lower case, because only the text is folded.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i])
            return false;
    return true;
}

// "inf", "infinity" or "nan" after optional white space and a sign, alone or followed by a
// unit symbol: how other programs write a number that is not finite.
bool SpellsNonFinite(std::wstring_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    text.remove_prefix(i);
    // The longer word comes first because the first match decides: "inf" tried on "infinity" would
    // leave "inity", which is no unit. "info" leaves "o" and so counts as an ordinary name.
    for (const std::wstring_view word : {L"infinity", L"inf", L"nan"})
    {
        if (!StartsWithNoCase(text, word))
            continue;
        const CString rest(text.substr(word.size()));
        // ParseUnitSymbol returns 0 for "u" as it does for an unknown symbol, so "u" needs its own
        // comparison.
        return rest.IsEmpty() || ParseUnitSymbol(rest) != 0 ||
               rest.CompareNoCase(GetUnitSymbol(kUnitDrawing)) == 0;
    }
    return false;
}
} // namespace

COrnelUnit::COrnelUnit() : m_dValue(0.0), m_nUnit(GetDrawingUnit()) {}

COrnelUnit::COrnelUnit(const CString& text)
{
    Parse(text);
}

void COrnelUnit::Parse(const CString& text)
{
    const std::wstring& s = text.Str();
    if (s.empty())
    {
        m_dValue = 0.0;
        m_nUnit = GetDrawingUnit();
        return;
    }
    const wchar_t last = Lower(s.back());
    if (last == L'm')
    {
        // In "5m" the character before is a digit, so the unit is metres; a lone "m" has none and
        // is metres too.
        const wchar_t before = s.size() >= 2 ? Lower(s[s.size() - 2]) : L'\0';
        m_nUnit = before == L'm' ? kUnitMillimetre : before == L'c' ? kUnitCentimetre : kUnitMetre;
    }
    else if (last == L'i')
    {
        m_nUnit = kUnitInch;
    }
    else if (last == L'u')
    {
        m_nUnit = kUnitDrawing;
    }
    else
    {
        m_nUnit = GetDrawingUnit();
    }
    m_dValue = ReadLeadingDouble(s);
}

bool COrnelUnit::IsFiniteLength(const CString& text)
{
    if (SpellsNonFinite(text.Str()))
        return false;
    const COrnelUnit length(text);
    // Both are tested because a finite number can still overflow in conversion: at 100 units per
    // metre "1e307m" becomes 1e309.
    return std::isfinite(length.m_dValue) && std::isfinite(length.GetDrawingValue());
}

double COrnelUnit::GetDrawingValue() const
{
    return ConvertLength(m_nUnit, m_dValue, GetDrawingUnit());
}

CString COrnelUnit::Format() const
{
    return NumberToString(m_dValue) + GetUnitSymbol(m_nUnit);
}

CString GetUnitSymbol(std::int32_t unit)
{
    switch (unit)
    {
    case kUnitDrawing:
        return CString(L"u");
    case kUnitMillimetre:
        return CString(L"mm");
    case kUnitCentimetre:
        return CString(L"cm");
    case kUnitMetre:
        return CString(L"m");
    case kUnitInch:
        return CString(L"i");
    default:
        return CString();
    }
}

std::int32_t ParseUnitSymbol(const CString& symbol)
{
    for (std::int32_t unit = kUnitMillimetre; unit <= kUnitInch; ++unit)
        if (symbol.CompareNoCase(GetUnitSymbol(unit)) == 0)
            return unit;
    return 0;
}

std::int32_t ParseUnitName(const CString& name)
{
    // Must stay in the order of the unit codes, since the loop looks names up by code less one.
    static const wchar_t* const kNames[] = {L"millimeters", L"centimeters", L"meters", L"inches"};
    for (std::int32_t unit = kUnitMillimetre; unit <= kUnitInch; ++unit)
        if (name.CompareNoCase(kNames[unit - 1]) == 0)
            return unit;
    return 0;
}

double GetMeterToUnit()
{
    const double M = g_dMeterToUnit;
    return (std::isfinite(M) && M > 0.0) ? M : kDefaultMeterToUnit;
}

std::int32_t GetDrawingUnit()
{
    const double M = GetMeterToUnit();
    if (M == 1000.0)
        return kUnitMillimetre;
    if (M == 100.0)
        return kUnitCentimetre;
    if (M == 1.0)
        return kUnitMetre;
    // A range, because inches per metre has no short exact value: a scale rounded to 39.3701 still
    // counts as inches.
    if (M > 39.37 && M < 39.38)
        return kUnitInch;
    return kUnitDrawing;
}

CString GetDrawingUnitSymbol()
{
    return GetUnitSymbol(GetDrawingUnit());
}

double ConvertLength(std::int32_t fromUnit, double value, std::int32_t toUnit)
{
    if (fromUnit == toUnit)
        return value;
    if (toUnit == kUnitDrawing)
    {
        // A scale with a named size turns target 0 into that unit, so at 100 per metre "60cm"
        // comes back as exactly 60 with no arithmetic. At 50 per metre the target stays 0, and
        // "2m" goes on to become 2 * 50 = 100.
        toUnit = GetDrawingUnit();
        if (fromUnit == toUnit)
            return value;
    }
    if (!IsUnitCode(fromUnit) || !IsUnitCode(toUnit))
        return value;
    const double M = GetMeterToUnit();
    if (fromUnit == kUnitDrawing)
        return value * PerDrawingUnit(toUnit, M);
    if (toUnit == kUnitDrawing)
        return value * DrawingUnitsPer(fromUnit, M);
    return value * NamedFactor(fromUnit, toUnit);
}
