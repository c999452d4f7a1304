// The windowing toolkit behind platform/ui: started once per process, by the program's
// CWinApp or by a test. Module code never sees the toolkit itself.
#pragma once

#include "PlatformApi.h"

#include <functional>

// Starts the toolkit (needs a display); true when it runs. Calling it again does nothing.
VLCR_PLATFORM_API bool AfxInitToolkit(int argc = 0, char** argv = nullptr);
// Ends the toolkit; windows still open are destroyed.
VLCR_PLATFORM_API void AfxTermToolkit();
VLCR_PLATFORM_API bool AfxIsToolkitRunning();

// Queues a call to run from the event loop, like a posted message. Every event handler of the
// layer, these calls included, runs guarded: an exception escaping it is reported once through
// the message service and the loop goes on.
VLCR_PLATFORM_API void AfxPostCallback(std::function<void()> callback);
// Runs every pending event and posted call, then returns (no waiting).
VLCR_PLATFORM_API void AfxPumpMessages();
