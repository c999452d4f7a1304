/*
 * Turns a painter function, asked for one colour per pixel, into the bytes of an icon image or a
 * bitmap file. An icon is painted first into colour indexes and a list of clear pixels, and only
 * then written out as header, colour table, colour rows and mask rows; a bitmap is written
 * directly as it is painted. The shapes are plain inside-or-outside tests that painters call for
 * each pixel, with measures that scale with the size.
 */
#include "IconPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
using bitmap_bytes::PutU32;
using bitmap_bytes::RowBytes;

// A COLORREF holds red in its lowest byte, while the table wants blue first, so the two are
// swapped: RGB(200, 0, 0) is stored as the bytes 0, 0, 200, 0.
std::uint32_t TableEntry(COLORREF c)
{
    return static_cast<std::uint32_t>(GetBValue(c) | (GetGValue(c) << 8) | (GetRValue(c) << 16));
}
} // namespace

std::string PaintIconImage(int size, int bitsPerPixel, const PixelPainter& painter)
{
    const int tableSize = 1 << bitsPerPixel;
    // Entry 0 is black: the colour of masked pixels.
    std::vector<COLORREF> table{RGB(0, 0, 0)};
    std::vector<int> indexes(static_cast<std::size_t>(size * size), 0);
    std::vector<bool> clear(indexes.size(), false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const std::size_t at = static_cast<std::size_t>(y * size + x);
            const COLORREF colour = painter(x, y);
            if (colour == kClearPixel)
            {
                // The index stays 0, black, which together with the set mask bit lets the screen
                // show through.
                clear[at] = true;
                continue;
            }
            auto found = std::find(table.begin(), table.end(), colour);
            // With 4 bits the table holds black and 15 more colours; a sixteenth new colour finds
            // no room and takes index 15.
            if (found == table.end() && static_cast<int>(table.size()) < tableSize)
                found = table.insert(table.end(), colour);
            indexes[at] =
                found == table.end() ? tableSize - 1 : static_cast<int>(found - table.begin());
        }
    // Pads the table with black, since its written length must match the count in the header.
    table.resize(static_cast<std::size_t>(tableSize), RGB(0, 0, 0));

    const int colourRow = RowBytes(size, bitsPerPixel);
    const int maskRow = RowBytes(size, 1);
    std::string s;
    // For 16 pixels at 4 bits: 40 bytes of header, 64 of table, 16 colour rows of 8 and 16 mask
    // rows of 4 make 296.
    bitmap_bytes::PutInfoHeader(s, {size, size * 2, bitsPerPixel,
                                    static_cast<std::uint32_t>((colourRow + maskRow) * size),
                                    static_cast<std::uint32_t>(tableSize)});
    for (COLORREF c : table)
        PutU32(s, TableEntry(c));
    for (int y = size - 1; y >= 0; --y)
    {
        std::string row(static_cast<std::size_t>(colourRow), '\0');
        for (int x = 0; x < size; ++x)
        {
            // At 4 bits two pixels share a byte, the even column in the high half and the odd one
            // in the low half.
            const int index = indexes[static_cast<std::size_t>(y * size + x)];
            if (bitsPerPixel == 8)
                row[static_cast<std::size_t>(x)] = static_cast<char>(index);
            else
                row[static_cast<std::size_t>(x / 2)] |=
                    static_cast<char>(x % 2 ? index : index << 4);
        }
        s += row;
    }
    for (int y = size - 1; y >= 0; --y)
    {
        // The leftmost pixel is the highest bit: column 10 sets 0x80 >> 2 = 0x20 in byte 1.
        std::string row(static_cast<std::size_t>(maskRow), '\0');
        for (int x = 0; x < size; ++x)
            if (clear[static_cast<std::size_t>(y * size + x)])
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        s += row;
    }
    return s;
}

std::string PaintBitmapFile(int width, int height, const PixelPainter& painter)
{
    const int row = RowBytes(width, 24);
    const auto imageBytes = static_cast<std::uint32_t>(row * height);
    std::string s;
    bitmap_bytes::PutFileHeader(s, imageBytes);
    // 2835 pixels a metre: 72 dots an inch.
    bitmap_bytes::PutInfoHeader(s, {width, height, 24, imageBytes, 0, 2835});
    for (int y = height - 1; y >= 0; --y)
    {
        std::string line;
        for (int x = 0; x < width; ++x)
        {
            COLORREF c = painter(x, y);
            // A bitmap file has no mask, so clear pixels become magenta.
            if (c == kClearPixel)
                c = RGB(255, 0, 255);
            line += static_cast<char>(GetBValue(c));
            line += static_cast<char>(GetGValue(c));
            line += static_cast<char>(GetRValue(c));
        }
        // Rows are filled up to a multiple of four bytes: 5 pixels take 15 bytes and one of
        // padding.
        line.resize(static_cast<std::size_t>(row), '\0');
        s += line;
    }
    return s;
}

namespace shapes
{
namespace
{
// Distance of (x, y) from the segment a-b, in pixels of a size-16 square scaled to size.
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    // The clamp keeps the nearest point between the two ends, which rounds the stroke's tips. The
    // ends must differ, or the division is by zero.
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}
} // namespace

bool Tick(int x, int y, int size)
{
    // Measures from the pixel's centre; s is 1 at size 16 and 2 at size 32.
    const double s = size / 16.0, px = x + 0.5, py = y + 0.5;
    return SegmentDistance(px, py, 2 * s, 8 * s, 6 * s, 12 * s) < 1.2 * s ||
           SegmentDistance(px, py, 6 * s, 12 * s, 14 * s, 3 * s) < 1.2 * s;
}

bool Cross(int x, int y, int size)
{
    const double s = size / 16.0, px = x + 0.5, py = y + 0.5;
    return SegmentDistance(px, py, 3 * s, 3 * s, 13 * s, 13 * s) < 1.2 * s ||
           SegmentDistance(px, py, 13 * s, 3 * s, 3 * s, 13 * s) < 1.2 * s;
}

bool Arrow(int x, int y, int size, int direction)
{
    // Drawn pointing up, then turned.
    int u = x, v = y;
    // Maps the pixel back onto the upward arrow: down flips the rows, left swaps the axes, right
    // does both.
    if (direction == 1)
        v = size - 1 - y;
    else if (direction == 2)
        u = y, v = x;
    else if (direction == 3)
        u = y, v = size - 1 - x;
    const int middle = size / 2;
    const int headEnd = size / 2;
    // At size 32 the head starts at row 4 with one pixel and widens to 23 at row 15; the shaft
    // below is 9 wide, down to row 27.
    if (v >= size / 8 && v < headEnd)
        return std::abs(u - middle) <= v - size / 8;
    return v >= headEnd && v < size - size / 8 && std::abs(u - middle) <= size / 8;
}

bool Turn(int x, int y, int size)
{
    // At size 32 the rim lies between radius 8.96 and 13.44, and the gap reaches 3.84 to each side
    // of the middle.
    const double c = size / 2.0, r = std::hypot(x + 0.5 - c, y + 0.5 - c);
    return r > size * 0.28 && r < size * 0.42 && !(y < c && std::abs(x + 0.5 - c) < size * 0.12);
}

bool TurnArrow(int x, int y, int size, bool counterClockwise)
{
    // The clockwise sign is the counter-clockwise one turned over left to right.
    const int column = counterClockwise ? x : size - 1 - x;
    if (Turn(column, y, size))
        return true;
    // A triangle across the top of the rim: its base across the rim at the gap's right end,
    // its tip in the gap, pointing along the rim.
    const double u = column + 0.5 - size / 2.0;
    const double v = y + 0.5 - size * 0.15;
    const double base = size * 0.16;
    const double tip = -size * 0.08;
    const double halfBase = size * 0.18;
    // The allowed height grows evenly from nothing at the tip to halfBase at the base.
    return u >= tip && u <= base && std::abs(v) <= halfBase * (u - tip) / (base - tip);
}
} // namespace shapes
