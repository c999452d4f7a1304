/*
 * Builds bitmap headers and whole icon files as bytes in a std::string. Each Put function appends
 * at the end, so the order of calls is the layout: for a bitmap file the file header, then the
 * info header, then the pixels. MakeIconFile takes finished images and puts a directory in front
 * of them, reading sizes and depths back from the header bytes that PutInfoHeader lays down.
 */
#include "BitmapBytes.h"

namespace bitmap_bytes
{
namespace
{
constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
} // namespace

void PutU16(std::string& bytes, std::uint16_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, std::uint32_t value)
{
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

int RowBytes(int width, int bitsPerPixel)
{
    // Rounds the bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 3 words or 12
    // bytes.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

void PutInfoHeader(std::string& bytes, const InfoHeader& header)
{
    PutU32(bytes, kInfoHeaderBytes);
    PutU32(bytes, static_cast<std::uint32_t>(header.width));
    PutU32(bytes, static_cast<std::uint32_t>(header.height));
    PutU16(bytes, 1); // planes
    PutU16(bytes, static_cast<std::uint16_t>(header.bitsPerPixel));
    PutU32(bytes, 0); // not compressed
    PutU32(bytes, header.imageBytes);
    PutU32(bytes, header.pixelsPerMetre);
    PutU32(bytes, header.pixelsPerMetre);
    PutU32(bytes, header.coloursUsed);
    PutU32(bytes, 0); // every colour important
}

void PutFileHeader(std::string& bytes, std::uint32_t imageBytes)
{
    const std::uint32_t pixelsAt = kFileHeaderBytes + kInfoHeaderBytes;
    bytes += "BM";
    PutU32(bytes, pixelsAt + imageBytes);
    PutU32(bytes, 0);
    PutU32(bytes, pixelsAt);
}
} // namespace bitmap_bytes

std::string MakeIconFile(const std::vector<std::string>& images)
{
    using bitmap_bytes::PutU16;
    using bitmap_bytes::PutU32;
    std::string directory;
    std::string data;
    PutU16(directory, 0);
    PutU16(directory, 1); // an icon, not a cursor
    PutU16(directory, static_cast<std::uint16_t>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image: with two images,
    // at 38.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    // Each image must hold at least 15 bytes, as bytes 4 and 14 are read unchecked.
    for (const std::string& image : images)
    {
        // The size and the depth as the image's own info header gives them.
        const auto width = static_cast<std::uint8_t>(image[4]);
        const auto bpp = static_cast<std::uint8_t>(image[14]);
        directory += static_cast<char>(width);
        directory += static_cast<char>(width);
        // The colour count has one byte: 4 bits give 16, while 8 bits give 256, which wraps to 0.
        directory += static_cast<char>(bpp <= 8 ? (1 << bpp) & 0xFF : 0);
        directory += '\0';
        PutU16(directory, 1);
        PutU16(directory, bpp);
        PutU32(directory, static_cast<std::uint32_t>(image.size()));
        PutU32(directory, offset);
        offset += static_cast<std::uint32_t>(image.size());
        data += image;
    }
    return directory + data;
}
