/*
 * Plays the few parts of a window manager that a toolkit looks for on an X display, and collects
 * what the toolkit logs meanwhile. The manager object opens its own connection, announces itself
 * through root window properties, and then acts on windows by their X ids. Its changes end with
 * XSync, so the server has handled them before the caller goes on to look from another connection.
 * The log recorder is independent of it: it finds GLib's functions at run time and hooks itself in
 * for as long as it exists.
 */
#include "FrameSizeManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <iterator>

namespace uitest
{
namespace
{
Display* DisplayOf(void* display)
{
    return static_cast<Display*>(display);
}

// False makes the server create a name it doesn't know yet, so it doesn't matter whether another
// program has used the atom before.
Atom AtomNamed(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// Searches the libraries already loaded in the process and gives null when none has the name. The
// compiler can't check F against the real function, so each signature must be matched by hand.
template <typename F> F Look(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}
} // namespace

// Without a display m_display stays null, which IsReady reports and the other methods check before
// any X call.
CFrameSizeManager::CFrameSizeManager(bool announce)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    m_display = display;
    if (!announce)
        return;
    const Window root = DefaultRootWindow(display);
    // One pixel outside the screen and never mapped: it exists only to carry the property below.
    m_checkWindow = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    const Window check = m_checkWindow;
    const Atom checkAtom = AtomNamed(display, "_NET_SUPPORTING_WM_CHECK");
    // The check window names itself, so a client following the root's property can tell a live
    // window manager from a leftover one. It is set before the root points here.
    XChangeProperty(display, check, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    XChangeProperty(display, root, checkAtom, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    const Atom supported[] = {checkAtom,
                              AtomNamed(display, "_NET_REQUEST_FRAME_EXTENTS"),
                              AtomNamed(display, "_NET_FRAME_EXTENTS"),
                              AtomNamed(display, "_NET_WM_STATE"),
                              AtomNamed(display, "_NET_WM_STATE_MAXIMIZED_VERT"),
                              AtomNamed(display, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    XChangeProperty(display, root, AtomNamed(display, "_NET_SUPPORTED"), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(supported),
                    static_cast<int>(std::size(supported)));
    XSync(display, False);
}

CFrameSizeManager::~CFrameSizeManager()
{
    Display* display = DisplayOf(m_display);
    if (!display)
        return;
    // An object that only looks must leave the root alone: the tests create one while an
    // announcing manager is alive, and deleting the properties here would end that one's
    // announcement.
    if (!m_checkWindow)
    {
        XCloseDisplay(display);
        return;
    }
    const Window root = DefaultRootWindow(display);
    // The announcement goes before the window does, so a client reacting to the window's
    // destruction finds nothing on the root.
    XDeleteProperty(display, root, AtomNamed(display, "_NET_SUPPORTING_WM_CHECK"));
    XDeleteProperty(display, root, AtomNamed(display, "_NET_SUPPORTED"));
    // The toolkit watches the check window: once it is gone, it asks the display again.
    XDestroyWindow(display, m_checkWindow);
    XCloseDisplay(display);
}

bool CFrameSizeManager::ToolkitSeesIt()
{
    auto screen = Look<void* (*)()>("gdk_screen_get_default");
    auto intern = Look<void* (*)(const char*, int)>("gdk_atom_intern");
    auto supports = Look<int (*)(void*, void*)>("gdk_x11_screen_supports_net_wm_hint");
    // The toolkit answers over its own connection, not this class's. A missing function or a null
    // default screen ends the chain with false before anything is called through it.
    return screen && intern && supports && screen() &&
           supports(screen(), intern("_NET_REQUEST_FRAME_EXTENTS", 0)) != 0;
}

unsigned long CFrameSizeManager::FindWindow(const std::string& title) const
{
    Display* display = DisplayOf(m_display);
    if (!display)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Lists only direct children of the root. If two share the title, the lower in the stacking
    // order is returned, as the list runs bottom first.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    unsigned long found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
    {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name)
        {
            if (title == name)
                found = children[i];
            XFree(name);
        }
    }
    if (children)
        XFree(children);
    return found;
}

void CFrameSizeManager::TakeWindow(unsigned long window, long left, long right, long top,
                                   long bottom)
{
    Display* display = DisplayOf(m_display);
    if (!display)
        return;
    // First where the window is, as the window manager sees it.
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    // The position is relative to the parent, which for a top-level window is the root, so x and y
    // are screen coordinates.
    if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
    {
        XEvent event{};
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.event = window;
        event.xconfigure.window = window;
        event.xconfigure.x = x;
        event.xconfigure.y = y;
        event.xconfigure.width = static_cast<int>(width);
        event.xconfigure.height = static_cast<int>(height);
        XSendEvent(display, window, False, StructureNotifyMask, &event);
    }
    // The property's order is left, right, top, bottom. Format 32 data is passed to Xlib as longs,
    // even where a long has 64 bits, and the 4 below counts elements, not bytes.
    const long extents[] = {left, right, top, bottom};
    XChangeProperty(display, window, AtomNamed(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
    XSync(display, False);
}

bool CFrameSizeManager::IsOnScreen(unsigned long window) const
{
    Display* display = DisplayOf(m_display);
    XWindowAttributes attributes{};
    // Viewable doesn't mean unobscured: a window wholly covered by others still counts.
    return display && XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

void CFrameSizeManager::Raise(unsigned long window)
{
    if (Display* display = DisplayOf(m_display))
    {
        XRaiseWindow(display, window);
        XSync(display, False);
    }
}

void CFrameSizeManager::Focus(unsigned long window)
{
    if (Display* display = DisplayOf(m_display))
    {
        // The server refuses the focus to a window that isn't viewable, so wait for IsOnScreen
        // first.
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
    }
}

void CFrameSizeManager::Maximise(unsigned long window)
{
    Display* display = DisplayOf(m_display);
    if (!display)
        return;
    const Atom state = AtomNamed(display, "_NET_WM_STATE");
    const Atom maximised[] = {AtomNamed(display, "_NET_WM_STATE_MAXIMIZED_VERT"),
                              AtomNamed(display, "_NET_WM_STATE_MAXIMIZED_HORZ")};
    // The state is written before the resize, so a client reacting to its new size already finds
    // itself marked maximised. Replacing drops any other state the property held.
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(maximised), 2);
    const int screen = DefaultScreen(display);
    XMoveResizeWindow(display, window, 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)));
    XSync(display, False);
}

bool CFrameSizeManager::IsAbove(unsigned long window, unsigned long other) const
{
    Display* display = DisplayOf(m_display);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!display ||
        !XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    // The root's children, bottom first.
    long at = -1, otherAt = -1;
    // With children {A, B, C}, asking whether C is above A gives at = 2 and otherAt = 0, so true.
    // A window that isn't a child of the root keeps -1 and makes the answer false, as does
    // comparing a window with itself.
    for (unsigned i = 0; i < count; ++i)
    {
        if (children[i] == window)
            at = i;
        if (children[i] == other)
            otherAt = i;
    }
    if (children)
        XFree(children);
    return at >= 0 && otherAt >= 0 && at > otherAt;
}

std::pair<int, int> CFrameSizeManager::ScreenSize() const
{
    Display* display = DisplayOf(m_display);
    if (!display)
        return {0, 0};
    const int screen = DefaultScreen(display);
    return {DisplayWidth(display, screen), DisplayHeight(display, screen)};
}

CToolkitComplaints::CToolkitComplaints()
{
    // GLib's own calls, looked up in the process (the toolkit has loaded GLib).
    auto setHandler =
        Look<unsigned (*)(const char*, int, void (*)(const char*, int, const char*, void*), void*)>(
            "g_log_set_handler");
    if (!setHandler)
        return;
    // 8 | 16 = 24 selects the levels; with the flags below, 24 | 3 = 27. Without the flags GLib
    // would not pass fatal or recursive messages to this handler.
    constexpr int kCriticalAndWarning = (1 << 3) | (1 << 4); // G_LOG_LEVEL_CRITICAL, _WARNING
    constexpr int kFatalAndRecursion = (1 << 1) | (1 << 0);  // G_LOG_FLAG_FATAL, _RECURSION
    for (const char* domain : {"Gtk", "Gdk", "GLib-GObject", "GLib"})
        m_handlers.emplace_back(
            domain, setHandler(domain, kCriticalAndWarning | kFatalAndRecursion, &Record, this));
}

// GLib holds a raw pointer to this object, so the handlers must go before it does. An id is
// removed together with its domain, hence the stored pairs.
CToolkitComplaints::~CToolkitComplaints()
{
    auto removeHandler = Look<void (*)(const char*, unsigned)>("g_log_remove_handler");
    if (!removeHandler)
        return;
    for (const auto& [domain, id] : m_handlers)
        removeHandler(domain.c_str(), id);
}

// Stores "Gtk: text" for domain "Gtk"; the level is not kept, so warnings and critical messages
// look alike in Lines().
void CToolkitComplaints::Record(const char* domain, int, const char* message, void* self)
{
    static_cast<CToolkitComplaints*>(self)->m_lines.push_back(std::string(domain ? domain : "") +
                                                              ": " + (message ? message : ""));
}
} // namespace uitest
