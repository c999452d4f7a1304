// The bytes of the bitmap and icon formats the picture loaders read, for pictures made in code
// (the resources' built-in pictures, the tests' pictures): little-endian numbers, the info
// header every bitmap and icon image starts with, the file header of a bitmap file and the
// directory of an icon file.
#pragma once

#include "PlatformApi.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bitmap_bytes
{
VLCR_PLATFORM_API void PutU16(std::string& bytes, std::uint16_t value);
VLCR_PLATFORM_API void PutU32(std::string& bytes, std::uint32_t value);

// The bytes of one row of pixels: rows are padded to a multiple of four bytes.
VLCR_PLATFORM_API int RowBytes(int width, int bitsPerPixel);

// The 40-byte info header. An icon image gives twice its height (its colour rows, then its
// mask rows).
struct InfoHeader
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    std::uint32_t imageBytes = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t pixelsPerMetre = 0;
};
VLCR_PLATFORM_API void PutInfoHeader(std::string& bytes, const InfoHeader& header);

// The 14-byte file header ("BM") of a bitmap file whose pixels follow the info header
// directly (no colour table).
VLCR_PLATFORM_API void PutFileHeader(std::string& bytes, std::uint32_t imageBytes);
} // namespace bitmap_bytes

// An icon file holding the given icon images (each an info header, its colour table, colour and
// mask rows), square, in the order given.
VLCR_PLATFORM_API std::string MakeIconFile(const std::vector<std::string>& images);
