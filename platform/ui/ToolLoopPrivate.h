// Private to platform/ui: where the event delivery asks the running tool loop and the cursor
// confinement about each message.
#pragma once

#include "ui/WinTypes.h"

#include <functional>

class wxWindow;

// An input message of a window while a tool loop waits: the loop's own window's input is
// queued for the tool, other windows' input is kept to be delivered after the loop (replay).
// False when no loop waits: deliver as usual.
bool ToolLoopTakesInput(wxWindow* window, const MSG& message, const std::function<void()>& replay);
// A control's notification or a posted message for a window while a tool loop waits: kept for
// after the loop unless it is for the loop's own window. False: run it now.
bool ToolLoopDefers(wxWindow* window, const std::function<void()>& replay);
// A message sent to a window while a tool loop waits: WM_COMMAND for another window than the
// loop's is kept for after the loop; WM_CLOSE for the loop's main window ends the loop with 3 and
// closes the window after it. True when the message was taken.
bool ToolLoopHoldsMessage(wxWindow* window, UINT message, WPARAM wParam, LPARAM lParam);
// True while a loop waits for the input of another window than this one.
bool ToolLoopWaitsForOther(wxWindow* window);
// True while a loop waits for input (keys then skip the dialog handling of frames).
bool ToolLoopWaiting();

// Moves a screen point into the cursor confinement and the pointer with it; true when it moved.
// Every point the layer delivers is noted as the cursor position.
bool ConfineCursorPoint(CPoint& screen);
void NoteCursorPos(const CPoint& screen);
