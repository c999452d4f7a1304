// The display the program runs on.
#pragma once

#include "PlatformApi.h"
#include "ui/Geometry.h"

// Bits each pixel of the display's default depth takes in memory (a depth-24 visual stores 32
// bits per pixel); 0 when no display can be reached.
VLCR_PLATFORM_API int AfxGetDisplayBitsPerPixel();
// The desktop window's size in pixels (the screen's); 0 x 0 when no display can be reached.
VLCR_PLATFORM_API CSize AfxGetScreenSize();
