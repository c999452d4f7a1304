// Bitmap files as the printed reports read them: with or without the 14-byte file header, with
// the 40-byte info header or the 12-byte core header, true colour or with a colour table. Each
// picture is 2 x 2 pixels of hand-chosen colours; the decoded pixels are checked one by one.
#include "ui/PrintDc.h"

#include "FileTestFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

struct SColour
{
    unsigned char r, g, b;
};

const SColour kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

void Put(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A packed bitmap of 2 x 2 pixels: header, colour table, rows from the bottom padded to four
// bytes. With a colour table (8 bits) the pixels are indices into `table`; the table holds
// `tableSize` entries (three bytes each under a core header, four under an info header), the
// chosen colours first and black behind them.
Bytes PackedBitmap(bool core, int bits, const std::vector<SColour>& table, int tableSize,
                   int coloursUsed, const std::array<SColour, 4>& topDown,
                   const std::array<int, 4>& indices)
{
    Bytes dib;
    if (core)
    {
        Put(dib, 12, 4);
        Put(dib, 2, 2), Put(dib, 2, 2), Put(dib, 1, 2), Put(dib, bits, 2);
    }
    else
    {
        Put(dib, 40, 4);
        Put(dib, 2, 4), Put(dib, 2, 4), Put(dib, 1, 2), Put(dib, bits, 2);
        Put(dib, 0, 4), Put(dib, 0, 4); // no compression, image size 0 (computed)
        Put(dib, 2835, 4), Put(dib, 2835, 4);
        Put(dib, coloursUsed, 4), Put(dib, 0, 4);
    }
    for (int i = 0; i < tableSize; ++i)
    {
        const SColour c = i < static_cast<int>(table.size()) ? table[i] : SColour{0, 0, 0};
        dib.push_back(c.b), dib.push_back(c.g), dib.push_back(c.r);
        if (!core)
            dib.push_back(0);
    }
    for (int row = 1; row >= 0; --row) // the bottom row first
    {
        const std::size_t start = dib.size();
        for (int x = 0; x < 2; ++x)
        {
            if (bits == 8)
                dib.push_back(static_cast<unsigned char>(indices[row * 2 + x]));
            else
            {
                const SColour c = topDown[row * 2 + x];
                dib.push_back(c.b), dib.push_back(c.g), dib.push_back(c.r);
            }
        }
        while ((dib.size() - start) % 4)
            dib.push_back(0);
    }
    return dib;
}

Bytes WithFileHeader(const Bytes& dib, std::uint32_t tableBytes)
{
    Bytes file = {'B', 'M'};
    Put(file, static_cast<std::uint32_t>(14 + dib.size()), 4);
    Put(file, 0, 4);
    Put(file, 14 + (dib[0] == 12 ? 12 : 40) + tableBytes, 4);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

std::string WriteFile(const CFileTestFolder& folder, const std::string& name, const Bytes& bytes)
{
    folder.Put(name, std::string(bytes.begin(), bytes.end()));
    return folder / name;
}

SColour PixelAt(const CPrintImage& picture, int x, int y)
{
    const unsigned char* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2]};
}

std::string Text(SColour c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
} // namespace

TEST(PrintImage, BitmapsWithACoreHeaderOrWithoutAFileHeaderAreRead)
{
    const std::array<SColour, 4> colours = {kRed, kGreen, kBlue, kWhite};
    // Indices into the tables: red 1, green 2, blue 3, white 0 (top-left, top-right,
    // bottom-left, bottom-right).
    const std::vector<SColour> table = {kWhite, kRed, kGreen, kBlue};
    const std::array<int, 4> indices = {1, 2, 3, 0};
    struct SCase
    {
        const char* name;
        bool core;
        int bits;
        int tableSize;   // entries written
        int coloursUsed; // info header field (0: by the bit count)
        bool fileHeader;
    };
    const SCase cases[] = {
        {"core header, 24 bits, file header", true, 24, 0, 0, true},
        {"core header, 8 bits, 256 three-byte colours, file header", true, 8, 256, 0, true},
        {"core header, 24 bits, no file header", true, 24, 0, 0, false},
        {"core header, 8 bits, 256 three-byte colours, no file header", true, 8, 256, 0, false},
        {"info header, 24 bits, no file header", false, 24, 0, 0, false},
        {"info header, 8 bits, 256 colours, no file header", false, 8, 256, 0, false},
        {"info header, 8 bits, four colours used, no file header", false, 8, 4, 4, false},
    };
    CFileTestFolder folder;
    int number = 0;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes dib = PackedBitmap(c.core, c.bits, table, c.tableSize, c.coloursUsed, colours,
                                       indices);
        const std::uint32_t tableBytes = c.tableSize * (c.core ? 3 : 4);
        const std::string path = WriteFile(folder, "picture" + std::to_string(number++) + ".bmp",
                                           c.fileHeader ? WithFileHeader(dib, tableBytes) : dib);
        CPrintImage picture;
        ASSERT_TRUE(picture.LoadFile(CString(path.c_str())));
        ASSERT_EQ(picture.width, 2);
        ASSERT_EQ(picture.height, 2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Text(PixelAt(picture, i % 2, i / 2)), Text(colours[i])) << "pixel " << i;
    }
}

TEST(PrintImage, HeaderlessFilesThatAreNoBitmapAreRefused)
{
    const std::array<SColour, 4> colours = {kRed, kGreen, kBlue, kWhite};
    Bytes otherSize = PackedBitmap(false, 24, {}, 0, 0, colours, {});
    otherSize[0] = 20; // a header of 20 bytes is none the reader knows
    Bytes cutInTheTable = PackedBitmap(true, 8, {kRed}, 256, 0, colours, {0, 0, 0, 0});
    cutInTheTable.resize(12 + 100);
    Bytes tooManyColours = PackedBitmap(false, 8, {kRed}, 4, 0, colours, {0, 0, 0, 0});
    tooManyColours[32] = 0x01, tooManyColours[33] = 0x01; // 257 colours used
    const struct
    {
        const char* name;
        const Bytes& bytes;
    } cases[] = {{"header size 20", otherSize},
                 {"core header cut in its colour table", cutInTheTable},
                 {"257 colours used", tooManyColours}};
    CFileTestFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPrintImage picture;
        EXPECT_FALSE(picture.LoadFile(CString(WriteFile(folder, "refused.dib", c.bytes).c_str())));
        EXPECT_TRUE(picture.IsEmpty());
    }
}
