// CDeviceWindow: the hidden X window a drawing engine device lives on. The device renders into
// render targets and the frames are read back, so the window is never mapped; it only gives
// the device its drawing context.
#pragma once

#include <memory>

class CDeviceWindow
{
public:
    // A hidden window of the size; null when no display can be reached.
    static std::unique_ptr<CDeviceWindow> Create(int width, int height);
    ~CDeviceWindow();
    CDeviceWindow(const CDeviceWindow&) = delete;
    CDeviceWindow& operator=(const CDeviceWindow&) = delete;

    // The window's id as the engine's creation parameters take it.
    void* GetWindowId() const;
    // Whether the window is mapped (asked of the X server).
    bool IsMapped() const;

private:
    CDeviceWindow() = default;
    void* m_pDisplay = nullptr;
    unsigned long m_nWindow = 0;
};
