// Pictures the benchmarks write into the data folders they generate.
#pragma once

#include "BitmapBytes.h"

#include <cstdint>
#include <string>

namespace bench
{
// A BMP file of 24 bits a pixel, every byte of its rows the same shade (a grey).
inline std::string OneShadePicture(int width, int height, unsigned char shade)
{
    const auto imageBytes = static_cast<std::uint32_t>(bitmap_bytes::RowBytes(width, 24) * height);
    std::string bmp;
    bitmap_bytes::PutFileHeader(bmp, imageBytes);
    bitmap_bytes::PutInfoHeader(bmp, {width, height, 24, imageBytes});
    bmp.append(imageBytes, static_cast<char>(shade));
    return bmp;
}
} // namespace bench
