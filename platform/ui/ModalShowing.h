// Private to platform/ui: what a modal window of the toolkit needs once the screen shows it,
// done once, when the X server maps it. A window manager may map a dialog only after telling
// the size of its frame, keeping the window's outer size: the client area then comes out
// smaller than the dialog was laid out for, and is given its own size back (keepClientSize: the
// client size at this call is the window's own). And it is raised with the keyboard focus:
// without a window manager nobody else gives it. A window manager keeps the dialog above the
// window it is transient for from then on.
#pragma once

#include <functional>

class wxWindow;

// Made just before the modal loop runs. `isInnermost` tells, once mapped, whether the window
// is still the innermost modal one (it is not raised over a dialog it has opened meanwhile).
void SetUpOnceShown(
    wxWindow& window, bool keepClientSize,
    std::function<bool()> isInnermost = [] { return true; });
