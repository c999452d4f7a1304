// The entry points of Orvex, the catalog library. The caller owns every argument; the library
// keeps no pointer to one after it returns.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

// Sets the library up once, before any other call: settings of the product and version.
VLCR_EXPORT void SetKeyBw2000Orvex(const CString& product, const CString& version);
