// Guarded dispatch: the GUI layer's event dispatch and modal loops call every handler through
// AfxCallGuarded, so that an exception escaping a handler (an invalid collection index, a file
// error) is reported once and the program keeps running instead of ending.
#pragma once

#include "PlatformApi.h"

#include <functional>

// Runs the handler; true when it returned normally. When an exception escapes it, one error
// message box says what kind of failure it was, the exception's own text goes to standard
// error, and the result is false. A guarded call inside a guarded call reports its own failure
// itself, so the outer call sees none.
VLCR_PLATFORM_API bool AfxCallGuarded(const std::function<void()>& handler);
