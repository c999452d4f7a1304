// The entry points of Pathlume, the room wizard library. The caller owns every argument.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

// Sets the library up once, after Orvex's set-up and before any other call.
VLCR_EXPORT void SetKeyBw2000Pathlume(const CString& product, const CString& version);
