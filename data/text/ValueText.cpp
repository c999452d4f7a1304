/*
 * Writes points and colours as comma-separated text and reads them back. The readers cut the text
 * into a fixed number of fields with SplitFields, then read each as a float or a byte; a text
 * without a comma gives zeros, or leaves the caller's colour alone. ReadNumberFields works
 * differently: it splits at every comma and reports whether all fields are usable numbers, and
 * HasNumberFields also requires a given count.
 */
#include "text/ValueText.h"

#include "text/NumberText.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <limits>
#include <string_view>

namespace
{
// Splits "first,middle...,last": the first field ends at the first comma; each middle field
// ends at the next comma, or is empty when there is none (the rest then staying whole); the
// last field is what remains. False when the text has no comma at all.
template <std::size_t N>
bool SplitFields(std::wstring_view text, std::array<std::wstring_view, N>& fields)
{
    // The first and the last field are filled outside the loop, so there must be at least two.
    static_assert(N >= 2);
    const std::size_t comma = text.find(L',');
    if (comma == std::wstring_view::npos)
        return false;
    fields[0] = text.substr(0, comma);
    std::wstring_view rest = text.substr(comma + 1);
    // With three fields, "1,2" gives "1", "" and "2", so a short text loses its middle, not its
    // end. "1,2,3,4" leaves "3,4" in the last field, which the number readers read as 3.
    for (std::size_t i = 1; i + 1 < N; ++i)
    {
        const std::size_t next = rest.find(L',');
        if (next == std::wstring_view::npos)
        {
            fields[i] = {};
            continue;
        }
        fields[i] = rest.substr(0, next);
        rest = rest.substr(next + 1);
    }
    fields[N - 1] = rest;
    return true;
}

// Out-of-range values become infinities, as the hardware conversion gives them.
float ToFloat(double value)
{
    constexpr double kMax = std::numeric_limits<float>::max();
    // Converting a double outside float's range is undefined in C++, so the bounds are tested
    // first. NaN fails both tests and is converted as it is.
    if (value > kMax)
        return std::numeric_limits<float>::infinity();
    if (value < -kMax)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

float ReadFloat(std::wstring_view field)
{
    return ToFloat(ReadLeadingDouble(field));
}

// True when the field starts with a number as written: white space, a sign, then a digit or a
// point and a digit.
bool StartsWithNumber(std::wstring_view field)
{
    std::size_t i = 0;
    while (i < field.size() && std::iswspace(field[i]))
        ++i;
    if (i < field.size() && (field[i] == L'+' || field[i] == L'-'))
        ++i;
    if (i < field.size() && field[i] == L'.')
        ++i;
    // The point is optional but a digit is not: "5" and "-.5" pass, while "-", "." and an empty
    // field do not.
    return i < field.size() && field[i] >= L'0' && field[i] <= L'9';
}

// The low byte of the integer, so 256 gives 0 and -1 gives 255.
std::uint32_t ReadByte(std::wstring_view field)
{
    return static_cast<std::uint32_t>(ReadLeadingInt(field)) & 0xFFu;
}
} // namespace

// Widening a float to double exposes its binary error; rounding removes it, so 0.1f with three
// decimals is written as "0.1".
CString VectorToString(int decimals, const irr::core::vector3df& point)
{
    return FormatNumberDecimals(decimals, point.X) + L"," +
           FormatNumberDecimals(decimals, point.Y) + L"," + FormatNumberDecimals(decimals, point.Z);
}

irr::core::vector3df StringToVector(const CString& text)
{
    std::array<std::wstring_view, 3> fields;
    if (!SplitFields(text.Str(), fields))
        return irr::core::vector3df(0.0f, 0.0f, 0.0f);
    return irr::core::vector3df(ReadFloat(fields[0]), ReadFloat(fields[1]), ReadFloat(fields[2]));
}

CString Vector2DToString(int decimals, const irr::core::vector2df& point)
{
    return FormatNumberDecimals(decimals, point.X) + L"," + FormatNumberDecimals(decimals, point.Y);
}

irr::core::vector2df StringToVector2D(const CString& text)
{
    std::array<std::wstring_view, 2> fields;
    if (!SplitFields(text.Str(), fields))
        return irr::core::vector2df(0.0f, 0.0f);
    return irr::core::vector2df(ReadFloat(fields[0]), ReadFloat(fields[1]));
}

// Alpha comes first, then red, green and blue, the order in which StringToColor reads them.
CString ColorToString(const irr::video::SColor& color)
{
    return IntToString(static_cast<std::int32_t>(color.getAlpha())) + L"," +
           IntToString(static_cast<std::int32_t>(color.getRed())) + L"," +
           IntToString(static_cast<std::int32_t>(color.getGreen())) + L"," +
           IntToString(static_cast<std::int32_t>(color.getBlue()));
}

void StringToColor(const CString& text, irr::video::SColor& color)
{
    std::array<std::wstring_view, 4> fields;
    // Without a comma the colour keeps the value the caller gave it, which can serve as a default.
    // "255,10,20" has only three parts, so green becomes 0 and blue 20.
    if (!SplitFields(text.Str(), fields))
        return;
    color = irr::video::SColor(ReadByte(fields[0]), ReadByte(fields[1]), ReadByte(fields[2]),
                               ReadByte(fields[3]));
}

irr::video::SColorf StringToColorf(const CString& text)
{
    std::array<std::wstring_view, 3> fields;
    if (!SplitFields(text.Str(), fields))
        return irr::video::SColorf(0.0f, 0.0f, 0.0f, 1.0f);
    return irr::video::SColorf(ReadFloat(fields[0]), ReadFloat(fields[1]), ReadFloat(fields[2]),
                               1.0f);
}

bool ReadNumberFields(const CString& text, std::vector<double>& values)
{
    values.clear();
    const std::wstring_view s = text.Str();
    bool numbers = true;
    std::size_t start = 0;
    // The "<=" lets an empty last field count: "1," gives two values, and an empty text gives one
    // 0 and false.
    while (start <= s.size())
    {
        std::size_t end = s.find(L',', start);
        if (end == std::wstring_view::npos)
            end = s.size();
        const std::wstring_view field = s.substr(start, end - start);
        const double value = StartsWithNumber(field) ? ReadLeadingDouble(field) : 0.0;
        // The value must also fit a float, so "1e39" makes the result false. Only the start of a
        // field is checked, so "60mm" passes as 60.
        numbers = numbers && StartsWithNumber(field) && std::isfinite(ToFloat(value));
        // Stored even for a bad field, so positions match: "1,x,3" gives 1, 0, 3 and false.
        values.push_back(value);
        start = end + 1;
    }
    return numbers;
}

bool HasNumberFields(const CString& text, std::size_t count, std::vector<double>& values)
{
    // The values are filled in even when the result is false.
    return ReadNumberFields(text, values) && values.size() == count;
}
