// What the benchmarks that start the real program see of the X display: its client windows,
// pictures of the screen and the damage the X server reports, the window manager's stacking and
// the keyboard focus, the real pointer and keys (XTest); and the processes they start (the
// program, a window manager).
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace benchdesk
{
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

inline double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// A rectangle of the screen.
struct SRect
{
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const SRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// A grabbed part of the screen.
struct SPicture
{
    SRect rect;
    std::vector<std::uint32_t> pixels;
};

// Whether two pixels differ by more than a small step in any channel.
inline bool PixelsDiffer(std::uint32_t a, std::uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        const int p = static_cast<int>((a >> shift) & 0xff);
        const int q = static_cast<int>((b >> shift) & 0xff);
        if (std::abs(p - q) > 8)
            return true;
    }
    return false;
}

// Pixels that differ by more than a small step in any channel (the larger count when the sizes
// differ).
inline std::size_t DifferentPixels(const std::vector<std::uint32_t>& a,
                                   const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += PixelsDiffer(a[i], b[i]) ? 1 : 0;
    return count;
}

// The same for two grabbed parts (a million at least when they are not the same part).
inline std::size_t DifferentPixels(const SPicture& a, const SPicture& b)
{
    if (!(a.rect == b.rect) || a.pixels.size() != b.pixels.size())
        return std::max<std::size_t>(1000000, std::max(a.pixels.size(), b.pixels.size()));
    return DifferentPixels(a.pixels, b.pixels);
}

// The pixel at x, y of a picture read from the screen, as 0xRRGGBB.
inline std::uint32_t PixelAt(XImage* image, int x, int y)
{
    if (image->bits_per_pixel == 32)
        return reinterpret_cast<const std::uint32_t*>(
                   image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line)[x] &
               0xffffffu;
    return static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu;
}

// The X server's reports of drawing on the whole screen (the damage extension): a watcher waits
// for them instead of reading the screen over and over.
class CScreenDamage
{
public:
    CScreenDamage(Display* display, Window root) : m_pDisplay(display)
    {
        int error = 0;
        if (display && XDamageQueryExtension(display, &m_EventBase, &error))
        {
            m_Damage = XDamageCreate(display, root, XDamageReportNonEmpty);
            XSync(display, False);
        }
    }
    ~CScreenDamage()
    {
        if (m_Damage)
            XDamageDestroy(m_pDisplay, m_Damage);
    }
    CScreenDamage(const CScreenDamage&) = delete;
    CScreenDamage& operator=(const CScreenDamage&) = delete;

    bool IsReported() const { return m_Damage != 0; }

    // Waits up to `wait` for a report of drawing; true when one came. The reports are taken and
    // the damage cleared, so the next wait waits for new drawing.
    bool Wait(Clock::duration wait)
    {
        const auto deadline = Clock::now() + wait;
        for (;;)
        {
            if (TakeReports())
            {
                XDamageSubtract(m_pDisplay, m_Damage, None, None);
                XSync(m_pDisplay, False);
                return true;
            }
            const double left = Ms(deadline - Clock::now());
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left) + 1);
        }
    }

private:
    bool TakeReports()
    {
        bool drawn = false;
        while (XPending(m_pDisplay) > 0)
        {
            XEvent event;
            XNextEvent(m_pDisplay, &event);
            drawn = drawn || event.type == m_EventBase + XDamageNotify;
        }
        return drawn;
    }

    Display* m_pDisplay;
    int m_EventBase = 0;
    Damage m_Damage = 0;
};

// The display: windows, pictures of the screen, the pointer and keys, damage reports.
class CDesktop
{
public:
    CDesktop() : m_pDisplay(XOpenDisplay(nullptr))
    {
        if (!m_pDisplay)
            return;
        // A window may go while the tree is read: the request about it fails and is skipped.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        m_Root = DefaultRootWindow(m_pDisplay);
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_pDisplay, m_Root, &attributes);
        m_Width = attributes.width;
        m_Height = attributes.height;
        int event = 0, error = 0, major = 0, minor = 0;
        m_bTest = XTestQueryExtension(m_pDisplay, &event, &error, &major, &minor);
        m_pDamage = std::make_unique<CScreenDamage>(m_pDisplay, m_Root);
    }
    ~CDesktop()
    {
        m_pDamage.reset();
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    CDesktop(const CDesktop&) = delete;
    CDesktop& operator=(const CDesktop&) = delete;

    bool IsUsable() const { return m_pDisplay && m_bTest && m_pDamage->IsReported(); }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    SPicture Grab(SRect rect) const
    {
        rect.w = std::min(rect.x + rect.w, m_Width) - std::max(rect.x, 0);
        rect.h = std::min(rect.y + rect.h, m_Height) - std::max(rect.y, 0);
        rect.x = std::max(rect.x, 0);
        rect.y = std::max(rect.y, 0);
        SPicture picture{rect, {}};
        if (rect.w <= 0 || rect.h <= 0)
            return picture;
        XImage* image = XGetImage(m_pDisplay, m_Root, rect.x, rect.y, static_cast<unsigned>(rect.w),
                                  static_cast<unsigned>(rect.h), AllPlanes, ZPixmap);
        if (!image)
            return picture;
        picture.pixels.reserve(static_cast<std::size_t>(rect.w) * rect.h);
        for (int y = 0; y < rect.h; ++y)
            for (int x = 0; x < rect.w; ++x)
                picture.pixels.push_back(PixelAt(image, x, y));
        XDestroyImage(image);
        return picture;
    }
    SPicture GrabScreen() const { return Grab({0, 0, m_Width, m_Height}); }

    // Waits up to `wait` for the screen to report a change; true when it did (the reports are
    // taken, so the next wait waits for a new change).
    bool WaitForDamage(Clock::duration wait) { return m_pDamage->Wait(wait); }

    // The viewable client windows (those with a class) of the screen, deepest search.
    struct SWindow
    {
        Window id = 0;
        std::string name;
        SRect rect; // the client area on the screen
        bool overrideRedirect = false;
    };
    std::vector<SWindow> Windows() const
    {
        std::vector<SWindow> found;
        Collect(m_Root, found);
        return found;
    }
    std::optional<SWindow> MainWindow() const
    {
        for (const SWindow& w : Windows())
            if (w.name.size() > 11 && w.name.compare(w.name.size() - 11, 11, " - Vellicor") == 0)
                return w;
        return std::nullopt;
    }
    // The program's dialog over the main window: a viewable client window larger than
    // 100 x 100 that is neither the main window nor a popup.
    std::optional<SWindow> Dialog() const
    {
        std::optional<SWindow> dialog;
        for (const SWindow& w : Windows())
            if (!w.overrideRedirect && w.rect.w > 100 && w.rect.h > 100 &&
                !(w.name.size() > 11 && w.name.compare(w.name.size() - 11, 11, " - Vellicor") == 0))
                dialog = w;
        return dialog;
    }

    // The pointer moved to (x, y), then a click a tenth of a second later; when it was pressed.
    // `beforePress` runs just before the press (a record of what the click meets).
    Clock::time_point Click(int x, int y, const std::function<void()>& beforePress = {})
    {
        XTestFakeMotionEvent(m_pDisplay, -1, x, y, CurrentTime);
        XFlush(m_pDisplay);
        std::this_thread::sleep_for(milliseconds(100));
        if (beforePress)
            beforePress();
        const auto pressed = Clock::now();
        XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
        XFlush(m_pDisplay);
        return pressed;
    }
    void Key(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(m_pDisplay, key);
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
        XFlush(m_pDisplay);
    }
    bool HasWindowManager() const { return WindowList("_NET_SUPPORTING_WM_CHECK").size() == 1; }
    // The desktop as text: the root's viewable children from the bottom up (frame, client,
    // name, place, popup or not), the window manager's stacking list, the keyboard focus, the
    // active window and the pointer.
    std::string Describe() const
    {
        std::ostringstream out;
        out << "root's children, bottom to top:\n";
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_pDisplay, m_Root, &root, &parent, &children, &count))
            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes attributes{};
                if (!XGetWindowAttributes(m_pDisplay, children[i], &attributes) ||
                    attributes.map_state != IsViewable)
                    continue;
                std::vector<SWindow> clients;
                Collect(children[i], clients);
                XClassHint hint{};
                if (XGetClassHint(m_pDisplay, children[i], &hint))
                {
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                    clients.clear();
                    clients.push_back(Client(children[i], attributes));
                }
                out << "  0x" << std::hex << children[i] << std::dec << " " << attributes.x << ","
                    << attributes.y << " " << attributes.width << "x" << attributes.height
                    << (attributes.override_redirect ? " popup" : "");
                for (const SWindow& w : clients)
                    out << " [0x" << std::hex << w.id << std::dec << " \"" << w.name << "\" "
                        << w.rect.x << "," << w.rect.y << " " << w.rect.w << "x" << w.rect.h
                        << "]";
                out << "\n";
            }
        if (children)
            XFree(children);
        out << "window manager's stacking, bottom to top:";
        for (unsigned long w : WindowList("_NET_CLIENT_LIST_STACKING"))
            out << " 0x" << std::hex << w << std::dec << " \"" << Name(w) << "\"";
        out << "\n";
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_pDisplay, &focus, &revert);
        out << "focus: 0x" << std::hex << focus << std::dec << " \"" << Name(focus) << "\"\n";
        for (unsigned long w : WindowList("_NET_ACTIVE_WINDOW"))
            out << "active: 0x" << std::hex << w << std::dec << " \"" << Name(w) << "\"\n";
        Window pointerRoot = 0, pointerChild = 0;
        int x = 0, y = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        XQueryPointer(m_pDisplay, m_Root, &pointerRoot, &pointerChild, &x, &y, &wx, &wy, &mask);
        out << "pointer: " << x << "," << y << " over 0x" << std::hex << pointerChild << std::dec
            << "\n";
        return out.str();
    }

    // Forgets damage reported so far.
    void Drain() { WaitForDamage(milliseconds(0)); }

    // The window manager's stacking of its client windows, bottom to top (empty without one).
    std::vector<unsigned long> Stacking() const
    {
        return WindowList("_NET_CLIENT_LIST_STACKING");
    }
    // Whether the X server sends the keys to the window or a window inside it (the toolkit
    // focuses a hidden child of its top-level window).
    bool HasKeyboardFocus(Window window) const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_pDisplay, &focus, &revert);
        for (int depth = 0; focus > PointerRoot && focus != m_Root && depth < 64; ++depth)
        {
            if (focus == window)
                return true;
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_pDisplay, focus, &root, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            focus = parent;
        }
        return false;
    }

private:
    std::string Name(Window window) const
    {
        std::string text;
        char* name = nullptr;
        if (window && XFetchName(m_pDisplay, window, &name) && name)
        {
            text = name;
            XFree(name);
        }
        return text;
    }
    SWindow Client(Window window, const XWindowAttributes& attributes) const
    {
        SWindow w;
        w.id = window;
        w.name = Name(window);
        Window child = 0;
        XTranslateCoordinates(m_pDisplay, window, m_Root, 0, 0, &w.rect.x, &w.rect.y, &child);
        w.rect.w = attributes.width;
        w.rect.h = attributes.height;
        w.overrideRedirect = attributes.override_redirect;
        return w;
    }
    // A window list property of the root (empty without it).
    std::vector<unsigned long> WindowList(const char* property) const
    {
        std::vector<unsigned long> windows;
        const Atom atom = XInternAtom(m_pDisplay, property, True);
        if (atom == None)
            return windows;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_pDisplay, m_Root, atom, 0, 1024, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            data && format == 32)
        {
            const auto* list = reinterpret_cast<const unsigned long*>(data);
            windows.assign(list, list + count);
        }
        if (data)
            XFree(data);
        return windows;
    }

    void Collect(Window window, std::vector<SWindow>& found) const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_pDisplay, window, &root, &parent, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(m_pDisplay, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            XClassHint hint{};
            if (XGetClassHint(m_pDisplay, children[i], &hint))
            {
                found.push_back(Client(children[i], attributes));
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            else
                Collect(children[i], found);
        }
        if (children)
            XFree(children);
    }

    Display* m_pDisplay;
    Window m_Root = 0;
    int m_Width = 0, m_Height = 0;
    bool m_bTest = false;
    std::unique_ptr<CScreenDamage> m_pDamage;
};

// Waits until the screen has not changed for `still` (at most `limit`); false when it kept
// changing.
inline bool WaitForStillScreen(CDesktop& desktop, Clock::duration still, Clock::duration limit)
{
    const auto deadline = Clock::now() + limit;
    SPicture last = desktop.GrabScreen();
    auto since = Clock::now();
    while (Clock::now() < deadline)
    {
        if (!desktop.WaitForDamage(still - (Clock::now() - since)))
        {
            if (Clock::now() - since >= still)
                return true;
            continue;
        }
        SPicture now = desktop.GrabScreen();
        if (DifferentPixels(now, last) > 0)
        {
            last = std::move(now);
            since = Clock::now();
        }
    }
    return false;
}

inline pid_t Start(const char* program, const std::vector<std::string>& arguments,
            const std::vector<std::pair<std::string, std::string>>& environment)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(program, argv.data());
        _exit(127);
    }
    return pid;
}

// What a process used until it ended.
struct SSpent
{
    double peakMegabytes = 0;
    double processorMilliseconds = 0; // user and system, every thread
    // Pages the process touched for the first time, copied on write or read from disk: on a
    // virtual machine each fault costs the more the busier the host is.
    double pageFaults = 0;
};

// Kills the process; what it used until then.
inline SSpent Stop(pid_t pid)
{
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {static_cast<double>(usage.ru_maxrss) / 1024.0, // kilobytes on Linux
            ms(usage.ru_utime) + ms(usage.ru_stime),
            static_cast<double>(usage.ru_minflt + usage.ru_majflt)};
}

// Asks the process to end (a window manager gives the display back) and waits for it.
inline void EndGently(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// The program to start: the one the environment variable names (another build's, for a before
// and after in one run), else this build's.
inline std::string ProgramToRun(const char* variable, const std::string& ownProgram)
{
    const char* named = std::getenv(variable);
    return named && *named ? std::string(named) : ownProgram;
}

// Reads the command line's "--name value" pairs: `take` takes each one and answers whether it
// knew the name. False (said on standard error) at the first it did not know.
inline bool ReadOptions(int argc, char** argv,
                        const std::function<bool(const std::string& name,
                                                 const std::string& value)>& take)
{
    for (int i = 1; i + 1 < argc; i += 2)
        if (!take(argv[i], argv[i + 1]))
        {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return false;
        }
    return true;
}

// Waits until the program's main window and a dialog over it are on the screen (until
// `deadline`); whether they are.
inline bool WaitForMainWindowAndDialog(CDesktop& desktop, Clock::time_point deadline)
{
    while (Clock::now() < deadline && !(desktop.MainWindow() && desktop.Dialog()))
        desktop.WaitForDamage(milliseconds(100));
    return desktop.MainWindow() && desktop.Dialog();
}


// Whether the display has what the benchmarks need; says so on standard error when not.
inline bool SaysWhetherUsable(const CDesktop& desktop)
{
    if (desktop.IsUsable())
        return true;
    std::fprintf(stderr, "needs an X server with the XTEST and DAMAGE extensions\n");
    return false;
}

// Starts openbox and waits until it has taken the display (20 s at most); -1 (said on standard
// error) when it did not.
inline pid_t StartOpenbox(const CDesktop& desktop)
{
    const pid_t wm = Start("openbox", {"--sm-disable"}, {});
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline && !desktop.HasWindowManager())
        std::this_thread::sleep_for(milliseconds(100));
    if (desktop.HasWindowManager())
        return wm;
    std::fprintf(stderr, "openbox did not start\n");
    Stop(wm);
    return -1;
}

// The machine's load average over the last minute, as the kernel says it.
inline std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    file >> one;
    return one;
}
} // namespace benchdesk
