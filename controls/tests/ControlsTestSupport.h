// Shared by the control tests: the toolkit started once per test program, a top-level window
// that records the commands its children send, and pixel searches on drawn bitmaps.
#pragma once

#include "ui/Dc.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "ui/Wnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace controlstest
{
inline bool StartToolkit()
{
    static const bool started = AfxInitToolkit();
    return started;
}

// Runs the event loop until the condition holds; false after about two seconds (a bound that
// keeps a broken test from hanging, not a timing).
inline bool PumpUntil(const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        AfxPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A shown top-level window that counts the WM_COMMANDs its children send or post.
class CHost : public CWnd
{
public:
    CHost()
    {
        Create(L"VlcrTestHost", L"host", WS_POPUP | WS_VISIBLE, CRect(50, 50, 350, 250), nullptr,
               0);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        ++m_commands;
        m_lastId = LOWORD(wParam);
        return TRUE;
    }
    int m_commands = 0;
    int m_lastId = 0;
};

// A memory context over a bitmap of that size filled with one colour.
class CCanvas
{
public:
    CCanvas(int width, int height, COLORREF fill)
    {
        m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        m_dc.CreateCompatibleDC(nullptr);
        m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, fill);
    }
    CDC& Dc() { return m_dc; }
    CBitmap& Bitmap() { return m_bitmap; }
    // The first pixel (row by row from the top) that matches; (-1, -1) when none does.
    CPoint Find(const std::function<bool(COLORREF)>& match) const
    {
        const CSize size = m_bitmap.GetSize();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (match(m_bitmap.GetPixel(x, y)))
                    return CPoint(x, y);
        return CPoint(-1, -1);
    }

private:
    CBitmap m_bitmap;
    CDC m_dc;
};
} // namespace controlstest

class ControlsUiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(controlstest::StartToolkit())
            << "needs a display (run under scripts/with-display.sh)";
    }
};
