// Pictures scaled with care: a decoded bitmap drawn into a new one of a given size, on a
// background colour, with bicubic filtering (thumbnails of photos), and bitmap copies.
#pragma once

#include "PlatformApi.h"
#include "ui/Gdi.h"
#include "ui/Geometry.h"

// target becomes width x height of background with source scaled into place (bicubic).
// False, target empty, when the source is not made or a size is not above 0.
VLCR_PLATFORM_API BOOL AfxDrawPictureFitted(const CBitmap& source, int width, int height,
                                            const RECT& place, COLORREF background,
                                            CBitmap& target);
// A copy of the pixels; false when the source is not made.
VLCR_PLATFORM_API BOOL AfxCopyBitmap(const CBitmap& source, CBitmap& target);
// A bitmap resource of the current module (then the others) with every pixel of the colour
// replaced by the system button-face colour when map is set, scaled to width x height.
VLCR_PLATFORM_API BOOL AfxLoadMappedBitmap(UINT resourceId, COLORREF colour, bool map, int width,
                                           int height, CBitmap& target);
