// Shared by the plan editing tests: the toolkit started once per test program, a main window
// with a view child and a bar child, and a bounded wait for the event loop.
#pragma once

#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "ui/Wnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace edittest
{
inline bool StartToolkit()
{
    static const bool started = AfxInitToolkit();
    return started;
}

// Pumps until the condition holds; false after about two seconds.
inline bool PumpUntil(const std::function<bool()>& condition)
{
    for (int round = 0; round < 200; ++round)
    {
        AfxPumpMessages();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// A bar that counts the commands it receives.
class CCountingBar : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        ++commands;
        lastCommand = LOWORD(wParam);
        return TRUE;
    }
    void OnLButtonDown(UINT, CPoint) override { ++clicks; }
    int commands = 0;
    int clicks = 0;
    UINT lastCommand = 0;
};
} // namespace edittest
