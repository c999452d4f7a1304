#include "xml/XMLByteText.h"

#include <array>
#include <string>

namespace
{
// 0x80 to 0x9F of windows-1252; 0 marks the bytes the code page leaves undefined.
constexpr std::array<wchar_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The length of the valid UTF-8 sequence that starts at bytes[at] and its character; 0 when
// the byte there starts none.
std::size_t ReadSequence(std::string_view bytes, std::size_t at, char32_t& c)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        c = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        c = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        c = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        c = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return 0;
    if (at + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
    {
        const unsigned char next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}
} // namespace

wchar_t Windows1252Character(unsigned char byte)
{
    if (byte < 0x80 || byte > 0x9F)
        return static_cast<wchar_t>(byte);
    const wchar_t mapped = kHighControls[byte - 0x80];
    return mapped != 0 ? mapped : static_cast<wchar_t>(byte);
}

CString ReadXmlBytes(std::string_view bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();)
    {
        char32_t c = 0;
        const std::size_t length = ReadSequence(bytes, at, c);
        if (length == 0)
        {
            text += Windows1252Character(static_cast<unsigned char>(bytes[at]));
            ++at;
            continue;
        }
        text += static_cast<wchar_t>(c);
        at += length;
    }
    return CString(std::move(text));
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();)
    {
        if (static_cast<unsigned char>(bytes[at]) < 0x80)
        {
            ++at;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = ReadSequence(bytes, at, c);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}
