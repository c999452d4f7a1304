// The real services of a running program: message boxes shown by the toolkit, the desktop's
// clipboard (Unicode text) and the desktop's print dialog. The program installs them at
// start-up; tests keep their recorders.
#pragma once

#include "PlatformApi.h"

// Installs the services (the toolkit must be running); the previous ones are not kept.
VLCR_PLATFORM_API void AfxInstallToolkitServices();
