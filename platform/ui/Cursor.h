// The mouse cursor: its shape, whether it shows, where it is and where it may go. The layer
// keeps the position it last saw or set, so a window's handlers and the tools read the same
// point whether the input came from the device or was simulated.
//
// Confinement: while a rectangle is set (ClipCursor), every mouse message the layer delivers
// carries a point inside it, and the pointer is moved back inside when it left.
#pragma once

#include "PlatformApi.h"
#include "ui/WinTypes.h"

struct CCursorShape;
using HCURSOR = CCursorShape*;

// The standard shapes.
enum : UINT
{
    IDC_ARROW = 32512,
    IDC_CROSS = 32515,
    IDC_SIZEALL = 32646,
    IDC_HAND = 32649,
};

// A standard shape; null for an id that is not one. The handles live for the process.
VLCR_PLATFORM_API HCURSOR AfxLoadStandardCursor(UINT id);
// Makes the shape the cursor of the whole program (null: no cursor); returns the previous one.
VLCR_PLATFORM_API HCURSOR SetCursor(HCURSOR cursor);
VLCR_PLATFORM_API HCURSOR GetCursor();
// Hides (false) or shows (true) the cursor; returns the display count (shown while >= 0).
VLCR_PLATFORM_API int ShowCursor(BOOL show);

// Confines the cursor to the rectangle (screen pixels; right and bottom excluded); null frees it.
VLCR_PLATFORM_API BOOL ClipCursor(const RECT* rect);
// The confinement in force; false when the cursor is free.
VLCR_PLATFORM_API BOOL GetClipCursor(RECT* rect);

// In screen pixels.
VLCR_PLATFORM_API BOOL GetCursorPos(POINT* point);
VLCR_PLATFORM_API BOOL SetCursorPos(int x, int y);
