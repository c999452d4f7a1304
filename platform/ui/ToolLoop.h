// The nested loop of an interactive tool. While it runs, it takes the input of one window (the
// view the tool works in) and hands it to the tool message by message; painting and sizing go
// on as usual. Input for every other window, its controls' notifications and the messages
// posted to other windows wait, and reach them in their order once the loop has ended: a bar's
// command issued meanwhile runs after the tool, never inside it.
//
// A tool without a window takes the input of every window. Closing the view's main window ends
// the loop with 3 (cancelled); the window closes right after. The loop also ends with 3 when
// the view window is destroyed under it.
#pragma once

#include "PlatformApi.h"
#include "ui/WinTypes.h"

class CWnd;

class VLCR_PLATFORM_API IToolLoopClient
{
public:
    virtual ~IToolLoopClient();
    // One input message of the window: WM_KEYDOWN (wParam the virtual-key code), WM_MOUSEMOVE,
    // WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP (wParam the MK_ flags),
    // WM_MOUSEWHEEL (HIWORD(wParam) the signed delta). pt is the cursor in screen pixels.
    // Non-zero ends the loop with that code.
    virtual int OnToolMessage(const MSG& message) = 0;
    // The tool's own work after a message it did not end the loop on; non-zero ends the loop.
    virtual int OnToolStep() = 0;
};

// Runs the loop until the client returns a non-zero code, and returns that code.
VLCR_PLATFORM_API int AfxRunToolLoop(CWnd* window, IToolLoopClient& client);
// True while a tool loop runs (nested dialogs included).
VLCR_PLATFORM_API bool AfxIsToolLoopRunning();
