// Where the mouse pointer is on the screen, as the desktop reports it.
#pragma once

#include "PlatformApi.h"
#include "ui/WinTypes.h"

// FALSE when the toolkit is not running.
VLCR_PLATFORM_API BOOL AfxGetCursorScreenPos(POINT* point);
