// Pictures drawn from memory straight onto a device context, without a bitmap made for them.
#pragma once

#include "PlatformApi.h"

#include <cstdint>

class CDC;

// Draws width x height pixels of 4 bytes each (blue, green, red, one byte not read), rows from
// the top and packed, at (x, y) of dc, opaque. The pixels are read during the call only. False,
// nothing drawn, when dc cannot take pixels this way (a memory or printing context): the
// caller then draws them through a bitmap.
VLCR_PLATFORM_API bool DrawPixels(CDC& dc, int x, int y, int width, int height, const std::uint8_t* pixels);
