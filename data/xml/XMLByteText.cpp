#include "xml/XMLByteText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// 0x80 to 0x9F of windows-1252; 0 marks the bytes the code page leaves undefined.
constexpr std::array<wchar_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The first byte at or after `at` that is 0x80 or above (bytes.size() when none): plain ASCII
// is passed over eight bytes at a time, as most of a catalog's or project's text is.
std::size_t NextHighByte(std::string_view bytes, std::size_t at)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (std::uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word)
    {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if (word & kHighBits)
            break;
    }
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80)
        ++at;
    return at;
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
        // A byte that starts no valid sequence stands for itself in windows-1252.
        const SUtf8Sequence sequence = ReadUtf8Sequence(bytes, at);
        if (!sequence.valid)
        {
            text += Windows1252Character(static_cast<unsigned char>(bytes[at]));
            ++at;
            continue;
        }
        text += static_cast<wchar_t>(sequence.character);
        at += sequence.length;
    }
    return CString(std::move(text));
}

bool IsValidUtf8(std::string_view bytes)
{
    for (std::size_t at = NextHighByte(bytes, 0); at < bytes.size();
         at = NextHighByte(bytes, at))
    {
        const SUtf8Sequence sequence = ReadUtf8Sequence(bytes, at);
        if (!sequence.valid)
            return false;
        at += sequence.length;
    }
    return true;
}
