// The top-level window the controls under test are created in.
#pragma once

#include "ui/Wnd.h"

// Creates host as a visible window titled title over rect (screen coordinates).
inline bool CreateHostWindow(CWnd& host, const wchar_t* title, const CRect& rect)
{
    return host.CreateEx(0, L"", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rect, nullptr, 0);
}
