// The real services of a running program: message boxes shown by the toolkit and the desktop's
// clipboard (Unicode text). The program installs them at start-up; tests keep their recorders.
#pragma once

#include "PlatformApi.h"

// Installs both services (the toolkit must be running); the previous ones are not kept.
VLCR_PLATFORM_API void AfxInstallToolkitServices();
