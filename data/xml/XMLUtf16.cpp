/*
 * Turns text into a block of UTF-16 code units, low byte first with a closing zero unit, and reads
 * such a block back.
 */
#include "xml/XMLUtf16.h"

std::string ToUtf16LeBlock(const CString& text)
{
    const std::u16string units = ToUtf16(text.Str());
    std::string block;
    block.reserve(units.size() * 2 + 2);
    for (const char16_t unit : units)
    {
        block += static_cast<char>(unit & 0xFF);
        block += static_cast<char>(unit >> 8);
    }
    block.append(2, '\0');
    return block;
}

CString FromUtf16LeBlock(std::string_view block)
{
    std::u16string units;
    units.reserve(block.size() / 2);
    for (std::size_t i = 0; i + 1 < block.size(); i += 2)
    {
        // Without the unsigned casts a byte from 0x80 up would sign-extend over the other half; AC
        // 20 gives 0x20AC.
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(block[i]) |
                                                static_cast<unsigned char>(block[i + 1]) << 8);
        if (unit == 0)
            break;
        units += unit;
    }
    return FromUtf16(units);
}
