// The 3D driver chosen with VlcrSetup: the DWORD "Flags" of a product's settings keys. VlcrSetup
// writes it into "...\D2.0" and its "...\R2.0" twin; the program reads only "...\D2.0".
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"

#include <cstdint>

// The values of "Flags".
enum : std::int32_t
{
    kDriverFlagsNone = 0, // nothing chosen: the program takes Direct3D 9
    kDriverFlagsDirect3D9 = 1,
    kDriverFlagsOpenGL = 2,
};

// "Flags" of the key "SOFTWARE\Tarnwick\<product>\<version>" of HKEY_LOCAL_MACHINE; false, flags
// left as they were, when the key does not open or has no "Flags".
bool ReadDriverFlags(const CString& product, const CString& version, std::int32_t& flags);

// The engine's driver for a "Flags" value: OpenGL for 2, Direct3D 9 for every other value.
irr::video::E_DRIVER_TYPE DriverTypeFromFlags(std::int32_t flags);

// The program's driver as its start-up reads it: "Flags" of the product's settings key, a
// missing key or value counting as 0.
irr::video::E_DRIVER_TYPE ReadDriverChoice(const CString& product, const CString& version);
