// Writing a file so that a failure never destroys the previous one: the bytes go to a temporary
// file in the same folder, which is flushed and renamed over the target.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <string_view>

// True when the whole content reached the target. On failure the target is as it was before
// and no temporary file is left behind.
VLCR_PLATFORM_API bool WriteFileAtomically(const CString& path, std::string_view bytes);
