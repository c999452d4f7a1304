/*
 * Turns numbers, lengths and catalog texts into the form that is shown or read, and runs
 * expressions on an evaluator the caller owns. SetExpressionVariables loads that evaluator with
 * names and values, so it has to run before EvaluateExpressionText when an expression uses them.
 * Both switch the evaluator's messages off and leave them off.
 */
#include "library/LibraryText.h"

#include "expr/ParseExpression.h"
#include "text/NumberText.h"
#include "xml/XMLLists.h"

#include <charconv>
#include <cmath>
#include <string>

CString FormatNumberGrouped(double value, int decimals)
{
    // The limits 0 and 30 keep the text inside the buffer below: 309 integer digits, the point and
    // 30 decimals make 340 characters.
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;
    if (!std::isfinite(value))
        return L"0";
    // Fixed-point digits of the magnitude with "." whatever the process locale; the sign is
    // added by hand. The largest double has 309 integer digits.
    char digits[309 + 1 + 30 + 1];
    const auto written = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                                       std::chars_format::fixed, decimals);
    // to_chars writes no terminating null, so the string is built from the start and end pointers.
    const std::string fixed(digits, written.ptr);

    const std::size_t point = fixed.find('.');
    std::string whole = fixed.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : fixed.substr(point + 1);
    // A lone "0" is erased completely, so an empty whole part means a magnitude that shows no
    // integer digits, as with 0.05.
    whole.erase(0, whole.find_first_not_of('0'));

    if (whole.empty() && decimals == 0)
        return L"0";
    // Negative zero also equals 0.0 and gets no minus sign here.
    if (value == 0.0)
        return CString(("0." + fraction).c_str());
    std::string result = value < 0 ? "-" : "";
    if (whole.empty())
    {
        result += "0." + fraction;
        return CString(result.c_str());
    }
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6 and
    // with 3 digits left, giving "1,234,567".
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        const std::size_t left = whole.size() - i;
        if (i > 0 && left % 3 == 0)
            result += ',';
        result += whole[i];
    }
    if (!fraction.empty())
        result += "." + fraction;
    return CString(result.c_str());
}

CString StripQuotes(const CString& text)
{
    const int length = text.GetLength();
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. Only one pair is removed.
    if (length >= 2 && text[0] == L'"' && text[length - 1] == L'"')
        return text.Mid(1, length - 2);
    if (length == 1 && text[0] == L'"')
        return CString();
    return text;
}

CString UnescapeXML(const CString& text)
{
    if (text.Find(L'&') < 0)
        return text;
    static const struct
    {
        const wchar_t* entity;
        wchar_t character;
    } kEntities[] = {
        {L"&quot;", L'"'}, {L"&apos;", L'\''}, {L"&amp;", L'&'}, {L"&lt;", L'<'}, {L"&gt;", L'>'}};
    const std::wstring& input = text.Str();
    std::wstring result;
    result.reserve(input.size());
    // The position moves over the input only, so "&amp;lt;" becomes "&lt;" and stays that way. An
    // "&" that starts none of the five entities is copied like any other character.
    for (std::size_t at = 0; at < input.size();)
    {
        bool replaced = false;
        if (input[at] == L'&')
        {
            for (const auto& known : kEntities)
            {
                const std::wstring_view entity(known.entity);
                if (input.compare(at, entity.size(), entity) == 0)
                {
                    result += known.character;
                    at += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            result += input[at++];
    }
    return CString(result);
}

// Checks characters, not the form of a number: "1e5" and "1,5" give true, while "1-2" gives false.
bool IsNotNumber(const CString& text)
{
    if (text.IsEmpty())
        return true;
    for (const wchar_t ch : text.Str())
    {
        if (!(ch >= L'0' && ch <= L'9') && ch != L'+' && ch != L'-' && ch != L'.')
            return true;
    }
    return false;
}

CString AppendChar(const CString& text, wchar_t ch)
{
    CString result = text;
    result.AppendChar(ch);
    return result;
}

CString GetUnitsLongName(int units)
{
    switch (units)
    {
    case kUnitDrawing:
        return L"drawing units";
    case kUnitMillimetre:
        return L"millimeters";
    case kUnitCentimetre:
        return L"centimeters";
    case kUnitMetre:
        return L"meters";
    case kUnitInch:
        return L"inches";
    default:
        return CString();
    }
}

CString FormatLengthInUnit(const COrnelUnit& length, int targetUnits, int decimals)
{
    // Converting comes before rounding because the decimals count in the target unit: 1234 mm in
    // metres with 2 decimals is 1.234, then 1.23.
    const double converted = ConvertLength(length.m_nUnit, length.m_dValue, targetUnits);
    return COrnelUnit(RoundToDecimals(converted, decimals), targetUnits).Format();
}

bool EvaluateExpressionText(const CString& expression, CParseExpression& evaluator, double& result)
{
    result = 0.0;
    evaluator.SetShowMessages(false);
    evaluator.m_strExpression = expression;
    if (!evaluator.Parse())
        return false;
    // The value stays local until the error check has passed, so a failed evaluation leaves the
    // caller's result at 0.
    const double value = evaluator.Evaluate();
    if (evaluator.GetLastError() == EExpressionError::DivisionByZero ||
        evaluator.GetLastError() == EExpressionError::NotFinite)
        return false;
    result = value;
    return true;
}

void SetExpressionVariables(const CXMLDataList* items, CParseExpression& evaluator)
{
    CStringArray names;
    CStringArray values;
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        // A null item is skipped for both arrays, which keeps each name at the same index as its
        // value.
        if (!item)
            continue;
        names.Add(item->GetAttribute(L"Name"));
        values.Add(item->GetAttribute(L"Value"));
    }
    evaluator.SetShowMessages(false);
    evaluator.SetVariables(names, values);
}
