// Private to platform/ui: a top-level window's coming on the screen, as the desktop tells it.
// Showing a window only asks for it: the X server maps it once the window manager (where one
// runs) has taken it, and a window manager maximises it later still.
#pragma once

#include <chrono>
#include <functional>

class wxWindow;

namespace gtk
{
// Calls `call` once, from the event loop, when the X server has mapped the top-level window
// (shown on the screen), or soon when it is mapped already. Never when the window goes before.
// A window whose widget is made only when its modal loop runs (a message box) is looked at
// again from that loop.
void OnceMapped(wxWindow* window, std::function<void()> call);
// Runs the event loop until the screen shows the top-level window over the whole work area
// (maximised; without a window manager, at the work area's size) and the window has drawn
// itself at the size it has there. False when that did not come within `limit` (a window
// manager that does not maximise), or when the window was closed meanwhile.
bool WaitUntilShownMaximised(wxWindow* window, std::chrono::milliseconds limit);
} // namespace gtk
