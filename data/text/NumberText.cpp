/*
 * Turns numbers into text and back with std::to_chars and std::from_chars, which ignore the
 * process locale. Writing starts from fixed-point digits: NumberToString trims them, while
 * RoundToDecimals reads them back as a double, and FormatNumberDecimals chains the two. The two
 * leading-number readers share SkipSpaceAndSign and stop at the first character that does not fit;
 * ParseInteger handles "#" texts itself and passes the rest to ReadLeadingInt. No state is kept
 * between calls.
 */
#include "text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{
// Fixed-point text of a double: 309 integer digits at most, a point and the decimals.
constexpr int kMaxDecimals = 100;
// The longest text is a sign, 309 digits, a point and 100 decimals, 411 characters in all.
constexpr std::size_t kFixedBufferSize = 512;

// The result is not checked for lack of room, so callers must keep decimals within 0 to
// kMaxDecimals. to_chars writes no terminator; the end pointer gives the length.
std::string FormatFixed(double value, int decimals)
{
    char buffer[kFixedBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

bool IsSpace(wchar_t ch)
{
    return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\v' || ch == L'\f' || ch == L'\r';
}

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

// Where a number's digits start after leading white space and one sign; negative tells the sign.
std::size_t SkipSpaceAndSign(std::wstring_view text, bool& negative)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    negative = false;
    // Only one sign is taken: in "--5" the index stays at the second one, so the callers find no
    // digit and return 0.
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    return i;
}
} // namespace

CString NumberToString(double value)
{
    std::string text = FormatFixed(value, 12);
    // Infinities and NaN have no point and skip the trimming.
    if (text.find('.') != std::string::npos)
    {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
        {
            text.pop_back();
            // -1e-13 is formatted as "-0.000000000000" and trimmed to "-0"; the sign is dropped so
            // that zero has one spelling.
            if (text == "-0")
                text = "0";
        }
    }
    if (text.empty())
        text = "0";
    return CString(text);
}

CString IntToString(std::int32_t value)
{
    // A double holds every 32-bit integer exactly, so nothing is lost on the way.
    return NumberToString(static_cast<double>(value));
}

CString UIntToString(std::uint32_t value)
{
    std::wstring digits;
    // The body runs at least once, so 0 gives "0". Digits come lowest first and are put in front:
    // 105 yields 5, 0, 1.
    do
    {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return CString(std::move(digits));
}

double RoundToDecimals(double value, int decimals)
{
    // Also true for negative zero, which comes back as plain 0.
    if (value == 0.0)
        return 0.0;
    // Rounding works on the exact binary value: 2.675 is stored slightly below that, so two
    // decimals give 2.67.
    const std::string text = FormatFixed(value, std::clamp(decimals, 0, kMaxDecimals));
    double rounded = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

CString FormatNumberDecimals(int decimals, double value)
{
    return NumberToString(RoundToDecimals(value, decimals));
}

std::int32_t ParseInteger(const CString& text)
{
    const std::wstring& s = text.Str();
    if (s.empty() || s[0] != L'#')
        return ReadLeadingInt(s);
    std::uint32_t result = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
    {
        const wchar_t ch = s[i];
        std::uint32_t digit = 0;
        if (IsDigit(ch))
            digit = static_cast<std::uint32_t>(ch - L'0');
        else if (ch >= L'a' && ch <= L'f')
            digit = static_cast<std::uint32_t>(ch - L'a' + 10);
        else if (ch >= L'A' && ch <= L'F')
            digit = static_cast<std::uint32_t>(ch - L'A' + 10);
        // A character that is no hexadecimal digit still shifts, so "#1G2" is read as 102 hex,
        // 258. The unsigned sum drops high bits, and "#FFFFFFFF" gives -1.
        result = (result << 4) + digit;
    }
    return static_cast<std::int32_t>(result);
}

double ReadLeadingDouble(std::wstring_view text)
{
    bool negative = false;
    std::size_t i = SkipSpaceAndSign(text, negative);

    // Collect the decimal syntax only (no hexadecimal, no "inf" or "nan"), as ASCII.
    std::string digits;
    std::size_t mantissaDigits = 0;
    long long integerDigits = 0; // significant digits before the point, for overflow
    bool seenNonZero = false;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
    {
        seenNonZero = seenNonZero || text[i] != L'0';
        integerDigits += seenNonZero ? 1 : 0;
        digits += static_cast<char>(text[i]);
    }
    if (i < text.size() && text[i] == L'.')
    {
        digits += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
        {
            // Zeros between the point and the first significant digit count down, so integerDigits
            // is the decimal magnitude: 2 for "12.5", -2 for "0.005".
            if (!seenNonZero && text[i] == L'0')
                --integerDigits;
            seenNonZero = seenNonZero || text[i] != L'0';
            digits += static_cast<char>(text[i]);
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" are numbers, "." is not.
    if (mantissaDigits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E'))
    {
        std::size_t j = i + 1;
        // The exponent is built apart and added only when a digit follows, so "3em" reads as 3.
        std::string exponent = "e";
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-'))
            exponent += static_cast<char>(text[j++]);
        if (j < text.size() && IsDigit(text[j]))
        {
            for (; j < text.size() && IsDigit(text[j]); ++j)
                exponent += static_cast<char>(text[j]);
            digits += exponent;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large or too small for a double: decide by the decimal magnitude.
        long long exponent = 0;
        const std::size_t e = digits.find('e');
        if (e != std::string::npos)
        {
            // from_chars accepts a minus but not a plus, so a plus is stepped over.
            const char* first = digits.data() + e + 1 + (digits[e + 1] == '+' ? 1 : 0);
            const auto parsed = std::from_chars(first, digits.data() + digits.size(), exponent);
            if (parsed.ec == std::errc::result_out_of_range)
                exponent = digits[e + 1] == '-' ? std::numeric_limits<int>::min()
                                                : std::numeric_limits<int>::max();
        }
        // For "1e400" the sum is 401 and gives infinity; for "1e-400" it is -399 and gives 0.
        value = integerDigits + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::int32_t ReadLeadingInt(std::wstring_view text)
{
    bool negative = false;
    std::size_t i = SkipSpaceAndSign(text, negative);
    // Accumulate towards the sign's bound so that the smallest value is exact.
    constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
    const long long bound = negative ? kMax + 1 : kMax;
    long long magnitude = 0;
    // Holding the value at the bound after every digit keeps the product far inside long long,
    // however long the text is.
    for (; i < text.size() && IsDigit(text[i]); ++i)
        magnitude = std::min(bound, magnitude * 10 + (text[i] - L'0'));
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
