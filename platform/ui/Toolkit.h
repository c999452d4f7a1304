// The windowing toolkit behind platform/ui: started once per process, by the program's
// CWinApp or by a test. Module code never sees the toolkit itself.
#pragma once

#include "PlatformApi.h"

#include <functional>

// Starts the toolkit (needs a display); true when it runs. Calling it again does nothing.
VLCR_PLATFORM_API bool AfxInitToolkit(int argc = 0, char** argv = nullptr);
// The language the toolkit's own texts are shown in (its file and print dialogs: "Cancel",
// "Name:", the places, the columns), as the toolkit's message catalogues name languages ("es",
// "en_US:en"), instead of the environment's locale: the program's language, not the desktop's.
// It is written into the environment, so it must come before AfxInitToolkit and before any
// thread starts.
VLCR_PLATFORM_API void AfxSetToolkitLanguage(const char* languages);
// Ends the toolkit; windows still open are destroyed.
VLCR_PLATFORM_API void AfxTermToolkit();
VLCR_PLATFORM_API bool AfxIsToolkitRunning();
// Starts the text library's font set-up on a thread of its own now, instead of at the first
// text measured: made while the 3D driver is still being loaded, that thread would wait behind
// the load. The set-up reads the environment, and a process that changes its environment
// while it runs may crash, so only a program that has settled its environment before the
// toolkit started calls this (test processes, which set variables after, do not).
VLCR_PLATFORM_API void AfxStartLookingUpFonts();

// Queues a call to run from the event loop, like a posted message. Every event handler of the
// layer, these calls included, runs guarded: an exception escaping it is reported once through
// the message service and the loop goes on.
VLCR_PLATFORM_API void AfxPostCallback(std::function<void()> callback);
// Runs every pending event and posted call, then returns (no waiting).
VLCR_PLATFORM_API void AfxPumpMessages();
