// Pictures drawn straight onto a device context: pixels from memory without a bitmap made for
// them, and bitmaps with a colour key without a context holding them.
#pragma once

#include "PlatformApi.h"

#include "ui/WinTypes.h"

#include <cstdint>

class CBitmap;
class CDC;

// Draws width x height pixels of 4 bytes each (blue, green, red, one byte not read), rows from
// the top and packed, at (x, y) of dc, opaque. The pixels are read during the call only. False,
// nothing drawn, when dc cannot take pixels this way (a memory or printing context): the
// caller then draws them through a bitmap.
VLCR_PLATFORM_API bool DrawPixels(CDC& dc, int x, int y, int width, int height, const std::uint8_t* pixels);

// Draws the bitmap's area (srcX, srcY, width, height), cut to the bitmap, at (x, y) of dc with
// the pixels of the key colour left out: what TransparentBlt from a context holding the bitmap
// draws, without such a context. The picture made for it is kept with the bitmap and drawn again
// at once, until a device context selects the bitmap. False, nothing drawn, when dc cannot draw
// it this way (a printing context) or the area misses the bitmap.
VLCR_PLATFORM_API bool DrawKeyedBitmap(CDC& dc, int x, int y, CBitmap& bitmap, int srcX, int srcY,
                                       int width, int height, COLORREF key);
