// How a program that writes files meets the system's file-size limit, set once at its start.
#pragma once

#include "PlatformApi.h"

// A write past the file-size limit fails with EFBIG instead of ending the process by SIGXFSZ:
// the save reports "File too large" like any other failed write, its temporary file is
// removed and the file it was to replace stays as it was, where the signal's default action
// would end the program with the user's unsaved work and leave the temporary behind.
VLCR_PLATFORM_API void ReportFileSizeLimitAsWriteError();
