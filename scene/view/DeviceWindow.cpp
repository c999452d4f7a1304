/*
 * Opens a display connection of its own, creates a window on it without mapping it, and releases
 * both in the destructor.
 */
#include "view/DeviceWindow.h"

#include <X11/Xlib.h>

std::unique_ptr<CDeviceWindow> CDeviceWindow::Create(int width, int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    std::unique_ptr<CDeviceWindow> window(new CDeviceWindow);
    window->m_pDisplay = display;
    // X refuses a window with a zero side, so a size of 0 x -5 becomes 1 x 1.
    window->m_nWindow =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                            static_cast<unsigned>(width > 0 ? width : 1),
                            static_cast<unsigned>(height > 0 ? height : 1), 0, 0, 0);
    // Waits until the server has handled the creation, so the id can be used from another
    // connection.
    XSync(display, False);
    return window;
}

CDeviceWindow::~CDeviceWindow()
{
    auto* display = static_cast<Display*>(m_pDisplay);
    if (!display)
        return;
    if (m_nWindow)
        XDestroyWindow(display, m_nWindow);
    XCloseDisplay(display);
}

void* CDeviceWindow::GetWindowId() const
{
    return reinterpret_cast<void*>(m_nWindow);
}

bool CDeviceWindow::IsMapped() const
{
    auto* display = static_cast<Display*>(m_pDisplay);
    XWindowAttributes attributes;
    XSync(display, False);
    return XGetWindowAttributes(display, m_nWindow, &attributes) &&
           attributes.map_state != IsUnmapped;
}
