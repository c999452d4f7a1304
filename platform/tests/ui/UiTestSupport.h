// Shared by the window tests of every module (the static target platform_ui_test_support): the
// toolkit started once for the test program (it cannot be started twice in one process), icon
// images made in code, and waiting for the event loop with a bound (a failure, never a hang).
#pragma once

#include "Resources.h"
#include "ui/Gdi.h"
#include "ui/Toolkit.h"
#include "ui/WinTypes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

class CWnd;

namespace uitest
{
// Starts the toolkit the first time; every test of this program calls it in SetUp.
inline bool StartToolkit()
{
    static const bool started = AfxInitToolkit();
    return started;
}

// Pumps the event loop until the condition holds; false when it still fails once the bound has
// passed. The bound only keeps a broken test from hanging, it is no timing: a test whose windows
// take long to draw on a busy machine (3D devices, framed dialogs) gives a longer one.
bool PumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds bound = std::chrono::seconds(2));

// A 16 x 16 icon image of 4 bits per pixel: colour index 1 everywhere, the top-left 4 x 4
// pixels masked out (transparent). 296 bytes, height stored doubled.
std::string MakeIconImage(COLORREF colour);
// An icon file holding one image of each given size (32 bits per pixel, opaque).
std::string MakeIconFile(std::initializer_list<int> sizes, COLORREF colour);

// Where a test writes a picture: the build folder when known, else the temporary folder.
std::string OutputPath(const std::string& fileName);

// Reads a file into a bitmap (for checking pixels of a written picture).
bool LoadPicture(const std::string& path, CBitmap& bitmap);

// The real pointer moved and its left button pressed through the X server (the XTest extension),
// as a person does it: the desktop decides which window gets each event, and the toolkit
// delivers them as it does a person's. Tests using it run alone (SERIAL).
class CXPointer;

// The X server's keyboard focus window: what the desktop sends a person's keys to; 0 when it is
// no program's window (none, the pointer's window, the root) or without the X library.
unsigned long XKeyboardFocus();

// Closes a top-level window that lies over `covered` (a window of the test's own), so that the
// window system alone asks `covered` to paint what the cover hid, as when a dialog over the
// program closes. The window tests of a whole run share one X server without a window manager:
// a window that another test program shows over the screen's corner meanwhile lies over
// `covered`'s top-level window still when the cover goes, and hides it as long as that program
// runs. So that top-level window is brought to the top once the cover has gone (without being
// activated): that shows whatever of it another window still hid; when none did, closing the
// cover showed it all and bringing it up asks for no paint.
void CloseCover(CWnd& cover, CWnd& covered);

// Moves the shown top-level X window of that title to (x, y) of the screen from a connection of
// its own, as a window manager placing a window does, and waits until the X server has done it;
// the program hears of it only when it next reads its events. False when no such window shows.
bool MoveXWindowNamed(const char* title, int x, int y);

class CXPointer
{
public:
    CXPointer();
    ~CXPointer();
    CXPointer(const CXPointer&) = delete;
    CXPointer& operator=(const CXPointer&) = delete;

    bool IsReady() const { return m_display != nullptr; }
    void MoveTo(CPoint screen);
    void Press();
    void Release();
    void Click(CPoint screen);

private:
    void Button(bool down);

    void* m_x11 = nullptr;
    void* m_xtest = nullptr;
    void* m_display = nullptr;
    int (*m_close)(void*) = nullptr;
    int (*m_flush)(void*) = nullptr;
    int (*m_motion)(void*, int, int, int, unsigned long) = nullptr;
    int (*m_button)(void*, unsigned, int, unsigned long) = nullptr;
};
} // namespace uitest

// A fixture that starts the toolkit and fails the test when no display is reachable.
class UiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(uitest::StartToolkit())
            << "needs a display (run under scripts/with-display.sh)";
    }
};
