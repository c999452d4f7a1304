/*
 * Turns the bytes of a hive file into a Hive and back. ParseHive first splits the bytes into
 * lines, then has ParseLine read them in order, since a value belongs to the section header last
 * seen. Keys and values keep the index of their line, so a caller edits the lines at that index
 * and passes them to HiveBytes, which joins the lines alone and ignores the parsed keys. ValueLine
 * makes the text of one such line.
 */
#include "registry/HiveText.h"

#include <cstdlib>
#include <cwchar>
#include <string_view>
#include <utility>

namespace registry
{
namespace
{
// A quoted text from just after its opening quote; pos ends just after the closing one. False
// when the closing quote is missing.
bool Unescape(std::wstring_view quoted, size_t& pos, std::wstring& out)
{
    out.clear();
    while (pos < quoted.size() && quoted[pos] != L'"')
    {
        // A backslash before "n" gives a newline; before another character it gives that
        // character, so an escaped quote does not end the text.
        if (quoted[pos] == L'\\' && pos + 1 < quoted.size())
        {
            ++pos;
            out += quoted[pos] == L'n' ? L'\n' : quoted[pos];
            ++pos;
            continue;
        }
        out += quoted[pos++];
    }
    if (pos >= quoted.size())
        return false;
    ++pos;
    return true;
}

// The reverse of Unescape. A newline has to become a backslash and "n", since a raw one would
// split the value over two lines of the file.
std::wstring Escape(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text)
    {
        if (c == L'\\' || c == L'"')
            out += L'\\';
        if (c == L'\n')
        {
            out += L"\\n";
            continue;
        }
        out += c;
    }
    return out + L"\"";
}

std::wstring_view TrimBlanks(std::wstring_view text)
{
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A value line: "@=" or a quoted name and "=", then a quoted text or "dword:" and one to eight
// hexadecimal digits. False for anything else.
bool ParseValue(std::wstring_view text, Value& value)
{
    // ParseLine has checked that the text starts with "@" or a quote, so position 1 is just after
    // either; after "@" the name stays empty.
    size_t pos = 1;
    if (text[0] == L'"' && !Unescape(text, pos, value.name))
        return false;
    pos = text.find_first_not_of(L" \t", pos);
    if (pos == std::wstring_view::npos || text[pos] != L'=')
        return false;
    std::wstring_view rest = TrimBlanks(text.substr(pos + 1));
    if (rest.substr(0, 6) == L"dword:")
    {
        const std::wstring_view digits = rest.substr(6);
        // Checked here because wcstoul would also take blanks, a sign or "0x"; eight digits are
        // the most that fit a 32-bit DWORD.
        if (digits.empty() || digits.size() > 8 ||
            digits.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring_view::npos)
            return false;
        value.type = REG_DWORD;
        value.number = static_cast<DWORD>(std::wcstoul(std::wstring(digits).c_str(), nullptr, 16));
        return true;
    }
    size_t p = 1;
    // Text left over after the closing quote makes the whole line not understood.
    if (rest.empty() || rest[0] != L'"' || !Unescape(rest, p, value.text) || p != rest.size())
        return false;
    value.type = REG_SZ;
    return true;
}

// What one line says; false when it is not understood.
bool ParseLine(const std::string& bytes, size_t index, Hive& hive)
{
    if (bytes.find('\0') != std::string::npos)
        return false;
    const std::wstring wide = FromUtf8(bytes).Str();
    const std::wstring_view text = TrimBlanks(wide);
    if (text.empty() || text[0] == L';' || text == L"REGEDIT4" ||
        text.substr(0, 23) == L"Windows Registry Editor")
        return true;
    if (text[0] == L'[')
    {
        // The test for "]" also guards the length: a lone "[" fails it, so size() - 2 cannot wrap
        // below zero.
        const std::wstring path = text.back() == L']'
                                      ? NormalisePath(TrimBlanks(text.substr(1, text.size() - 2)))
                                      : std::wstring();
        // Values below a header that is not understood are refused until the next good header,
        // rather than added to the key before it.
        hive.unknownSection = path.empty();
        if (path.empty())
            return false;
        hive.keys.push_back({path, index, {}});
        return true;
    }
    if ((text[0] != L'@' && text[0] != L'"') || hive.keys.empty() || hive.unknownSection)
        return false;
    Value value;
    value.line = index;
    if (!ParseValue(text, value))
        return false;
    hive.keys.back().values.push_back(std::move(value));
    return true;
}
} // namespace

Hive ParseHive(std::string bytes)
{
    Hive result;
    result.exists = true;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
    {
        result.bom = true;
        bytes.erase(0, 3);
    }
    const size_t firstEnd = bytes.find('\n');
    // The first line end decides for the whole file, so HiveBytes writes a file with mixed ends
    // back in one form.
    result.crlf = firstEnd != std::string::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r';
    for (size_t start = 0; start < bytes.size();)
    {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        result.lines.push_back(std::move(line));
        start = end + 1;
    }
    for (size_t k = 0; k < result.lines.size(); ++k)
    {
        if (!ParseLine(result.lines[k], k, result) && result.firstUnread == kNoLine)
            result.firstUnread = k;
    }
    return result;
}

std::string HiveBytes(const Hive& hive)
{
    std::string text = hive.bom ? "\xEF\xBB\xBF" : "";
    const char* end = hive.crlf ? "\r\n" : "\n";
    for (const std::string& line : hive.lines)
        text += line + end;
    return text;
}

std::string ValueLine(const Value& value)
{
    std::wstring text = value.name.empty() ? L"@" : Escape(value.name);
    text += L"=";
    if (value.type == REG_DWORD)
    {
        // The longest result takes 6 + 8 characters and a zero, 15 of the 16; the number 2 gives
        // "dword:00000002".
        wchar_t number[16];
        std::swprintf(number, 16, L"dword:%08x", static_cast<unsigned>(value.number));
        text += number;
    }
    else
        text += Escape(value.text);
    return ToUtf8(text);
}
} // namespace registry
