// For window tests on a display without a window manager: the part of one that tells programs
// the sizes of the frames it draws around their windows, and a record of what the toolkit
// complains about.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace uitest
{
// While it lives, the display's root window announces a window manager that answers
// "_NET_REQUEST_FRAME_EXTENTS" and maximises windows (as openbox does); the test takes a window as such a window manager
// does, telling it where it is and giving it its frame's sizes ("_NET_FRAME_EXTENTS"). Every
// program on the display sees it: tests using it run alone (SERIAL).
class CFrameSizeManager
{
public:
    // announce false: the root window announces nothing, and the object only looks at the
    // display's windows (for a test on a display without a window manager).
    explicit CFrameSizeManager(bool announce = true);
    ~CFrameSizeManager();
    CFrameSizeManager(const CFrameSizeManager&) = delete;
    CFrameSizeManager& operator=(const CFrameSizeManager&) = delete;

    bool IsReady() const { return m_display != nullptr; }
    // Whether the toolkit of this process takes the display as having a window manager that
    // answers frame size requests (it asks the display at most every 15 s).
    static bool ToolkitSeesIt();
    // The top-level window of that title on the display; 0 when there is none.
    unsigned long FindWindow(const std::string& title) const;
    // Takes a window as a window manager does: tells it where it is (a synthetic ConfigureNotify
    // of its present place and size), then gives it its frame's sizes.
    void TakeWindow(unsigned long window, long left, long right, long top, long bottom);
    // Whether the X server shows the window (mapped, its parents too).
    bool IsOnScreen(unsigned long window) const;
    // What a window manager does to a window on its own: puts it on top, gives it the keyboard
    // focus, maximises it (the whole screen and the maximised state, without raising it).
    void Raise(unsigned long window);
    void Focus(unsigned long window);
    void Maximise(unsigned long window);
    // Whether the X server stacks a top-level window above another.
    bool IsAbove(unsigned long window, unsigned long other) const;
    // The screen's width and height.
    std::pair<int, int> ScreenSize() const;

private:
    void* m_display = nullptr;
    unsigned long m_checkWindow = 0;
};

// While it lives, records the warnings and critical messages of GTK, GDK and GLib's object
// system ("Gtk-CRITICAL **: ...") instead of letting them go to standard error.
class CToolkitComplaints
{
public:
    CToolkitComplaints();
    ~CToolkitComplaints();
    CToolkitComplaints(const CToolkitComplaints&) = delete;
    CToolkitComplaints& operator=(const CToolkitComplaints&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    static void Record(const char* domain, int level, const char* message, void* self);

    std::vector<std::string> m_lines;
    std::vector<std::pair<std::string, unsigned>> m_handlers;
};
} // namespace uitest
