// The toolkit's calls for a top-level window's coming on the screen (see GtkShowing.h). Outside
// the unity batches: the X headers' macros would break the sources after it.
#include "ui/GtkShowing.h"

#include "ui/GtkCalls.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace gtk
{
namespace
{
// A call queued once, by the first map event of a window.
struct SMappedCall
{
    std::function<void()> call;
    gulong handler = 0;
};

gboolean OnFirstMap(GtkWidget* widget, GdkEvent*, gpointer data)
{
    auto* mapped = static_cast<SMappedCall*>(data);
    PostAheadOfDrawing(std::move(mapped->call));
    // Frees `mapped` (its destroy notify).
    g_signal_handler_disconnect(widget, mapped->handler);
    return FALSE; // the toolkit's own handlers run too
}

// The size a top-level window had when it last drew itself.
struct SDrawnSize
{
    int width = -1;
    int height = -1;
};

gboolean OnDrawn(GtkWidget* widget, cairo_t*, gpointer data)
{
    auto* drawn = static_cast<SDrawnSize*>(data);
    drawn->width = gtk_widget_get_allocated_width(widget);
    drawn->height = gtk_widget_get_allocated_height(widget);
    return FALSE;
}

// Whether the X server shows the surface (mapped, with its parents), asked of the server: the
// toolkit counts a window as mapped from its request on.
bool ServerShows(GdkWindow* surface)
{
    if (!surface || !GDK_IS_X11_WINDOW(surface))
        return false;
    XWindowAttributes attributes{};
    return XGetWindowAttributes(GDK_WINDOW_XDISPLAY(surface), GDK_WINDOW_XID(surface),
                                &attributes) &&
           attributes.map_state == IsViewable;
}

// Whether the X server has mapped the surface and it stands over the whole work area:
// maximised by the window manager where one maximises windows (the program's own resizing to
// the work area does not count there), else at the work area's size.
bool MappedOverWorkArea(GdkWindow* surface)
{
    if (!ServerShows(surface))
        return false;
    GdkScreen* screen = gdk_window_get_screen(surface);
    const bool managerMaximises =
        GDK_IS_X11_SCREEN(screen) &&
        gdk_x11_screen_supports_net_wm_hint(
            screen, gdk_atom_intern_static_string("_NET_WM_STATE_MAXIMIZED_HORZ"));
    if (managerMaximises && !(gdk_window_get_state(surface) & GDK_WINDOW_STATE_MAXIMIZED))
        return false;
    GdkRectangle frame{};
    gdk_window_get_frame_extents(surface, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height).Contains(wxGetClientDisplayRect());
}
} // namespace

void OnceMapped(wxWindow* window, std::function<void()> call)
{
    if (!window || !window->IsTopLevel() || !call)
        return;
    if (!window->m_widget)
    {
        // A message box makes its widget when its modal loop starts: asked again from that
        // loop, once.
        PostAheadOfDrawing(
            [later = wxWeakRef<wxWindow>(window), call = std::move(call)]() mutable
            {
                if (later && later->m_widget)
                    OnceMapped(later, std::move(call));
            });
        return;
    }
    auto* mapped = new SMappedCall{std::move(call), 0};
    mapped->handler = g_signal_connect_data(
        window->m_widget, "map-event", G_CALLBACK(OnFirstMap), mapped,
        [](gpointer data, GClosure*) { delete static_cast<SMappedCall*>(data); }, GConnectFlags(0));
    // Mapped already (its map event may be gone, or still to come): called now, once.
    if (ServerShows(gtk_widget_get_window(window->m_widget)))
        OnFirstMap(window->m_widget, nullptr, mapped);
}

bool WaitUntilShownMaximised(wxWindow* window, std::chrono::milliseconds limit)
{
    if (!window || !window->IsTopLevel() || !window->m_widget || !window->IsShown() ||
        !wxTheApp)
        return false;
    const wxWeakRef<wxWindow> alive(window);
    GtkWidget* widget = window->m_widget;
    SDrawnSize drawn;
    // After the window's own drawing: its children have drawn too.
    const gulong handler =
        g_signal_connect_after(widget, "draw", G_CALLBACK(OnDrawn), &drawn);
    const auto shown = [&]
    {
        GdkWindow* surface = gtk_widget_get_window(widget);
        if (!MappedOverWorkArea(surface))
            return false;
        // The size the X server gives the window now, not the one the toolkit has heard of.
        int x = 0, y = 0, width = 0, height = 0;
        gdk_window_get_geometry(surface, &x, &y, &width, &height);
        return drawn.width == width && drawn.height == height;
    };
    // Shown and drawn before this call: it draws once more, to be seen drawing.
    if (MappedOverWorkArea(gtk_widget_get_window(widget)))
        gtk_widget_queue_draw(widget);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    bool done = shown();
    while (!done && loop && std::chrono::steady_clock::now() < deadline)
    {
        loop->DispatchTimeout(50);
        wxTheApp->ProcessPendingEvents();
        // A window closed meanwhile takes its handler with it.
        if (!alive)
            return false;
        done = shown();
    }
    g_signal_handler_disconnect(widget, handler);
    return done;
}
} // namespace gtk
