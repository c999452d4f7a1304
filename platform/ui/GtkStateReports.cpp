// Outside the unity batches: gdkx.h brings X's macros (see GtkCalls.cpp).
#include "ui/StateReports.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace
{
constexpr const char* kRequestProperty = "_VLCR_STATE_REQUEST";

// The request waiting for the loop to become idle, and whether an answer is queued.
long g_request = 0;
bool g_answerQueued = false;

bool ShownButUnmapped(GtkWidget* window)
{
    return gtk_widget_get_visible(window) && !gtk_widget_get_mapped(window);
}

// The first shown list (tree view) inside the widget, or null.
GtkTreeView* ShownList(GtkWidget* widget)
{
    if (GTK_IS_TREE_VIEW(widget) && gtk_widget_get_mapped(widget))
        return GTK_TREE_VIEW(widget);
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkTreeView* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child && !found; child = child->next)
        found = ShownList(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

std::string ListRows(GtkWidget* window)
{
    GtkTreeView* list = ShownList(window);
    GtkTreeModel* model = list ? gtk_tree_view_get_model(list) : nullptr;
    return model ? std::to_string(gtk_tree_model_iter_n_children(model, nullptr)) : "-";
}

std::string FocusFields(GtkWidget* focused)
{
    if (!focused)
        return "0\t-\t-";
    GtkWidget* control = gtk_window_get_focus(GTK_WINDOW(focused));
    const unsigned long id = gdk_x11_window_get_xid(gtk_widget_get_window(focused));
    return std::to_string(id) + '\t' + (control ? G_OBJECT_TYPE_NAME(control) : "-") + '\t' +
           ListRows(focused);
}

// Whether keys given to the window go where a shown modal window wants them: to it, to a window
// it owns, or to a pop-up (a list one of its controls dropped down).
bool TakesModalKeys(GtkWindow* window)
{
    if (gtk_window_get_window_type(window) == GTK_WINDOW_POPUP)
        return true;
    for (; window; window = gtk_window_get_transient_for(window))
        if (gtk_window_get_modal(window))
            return true;
    return false;
}

// The window whose controls take the keys: the one with the keyboard focus, or the modal window
// holding the toolkit's grab over it (a dialog the toolkit opened itself, such as the print
// dialog's file chooser, gets the keys so while the focus stays with the window under it on a
// display without a window manager).
GtkWidget* KeysWindow(GtkWidget* focused)
{
    if (!focused)
        return nullptr;
    GtkWidget* grab = gtk_window_group_get_current_grab(gtk_window_get_group(GTK_WINDOW(focused)));
    return grab ? gtk_widget_get_toplevel(grab) : focused;
}

void WriteAnswer()
{
    GtkWidget* focused = nullptr;
    bool anyUnmapped = false;
    bool modalShown = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        GtkWidget* window = GTK_WIDGET(item->data);
        anyUnmapped = anyUnmapped || ShownButUnmapped(window);
        modalShown = modalShown || (gtk_widget_get_visible(window) &&
                                    gtk_window_get_modal(GTK_WINDOW(window)));
        if (gtk_widget_get_mapped(window) && gtk_window_has_toplevel_focus(GTK_WINDOW(window)))
            focused = window;
    }
    g_list_free(windows);
    focused = KeysWindow(focused);
    const bool modalFocused = focused && TakesModalKeys(GTK_WINDOW(focused));
    const bool steady = !anyUnmapped && (!modalShown || modalFocused);
    if (const char* path = std::getenv("VLCR_STATE_REPORTS"))
        std::ofstream(path, std::ios::app)
            << g_request << '\t' << (steady ? 1 : 0) << '\t' << FocusFields(focused) << std::endl;
}

// One answer waiting for the frames of the shown windows: written once the last of them is drawn
// (or its window gone, taking its frame clock along).
struct SFramesAwaited
{
    int windows = 0;
};

void OnFrameDrawn(GdkFrameClock* clock, gpointer awaited)
{
    g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(OnFrameDrawn), awaited);
}

void OnFrameHandlerGone(gpointer data, GClosure*)
{
    auto* awaited = static_cast<SFramesAwaited*>(data);
    if (--awaited->windows > 0)
        return;
    delete awaited;
    WriteAnswer();
}

// Once the loop is idle, every shown window finishes a frame (what a change asked to be redrawn
// is drawn in it: the toolkit paints in a frame's paint phase, which may wait for the frame
// interval), then the answer is written.
gboolean AnswerAfterNextFrames(gpointer)
{
    g_answerQueued = false;
    auto* awaited = new SFramesAwaited;
    // Held by this call until every window's frame is asked for.
    awaited->windows = 1;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        GtkWidget* window = GTK_WIDGET(item->data);
        GdkFrameClock* clock =
            gtk_widget_get_mapped(window) ? gdk_window_get_frame_clock(gtk_widget_get_window(window)) : nullptr;
        if (!clock)
            continue;
        ++awaited->windows;
        g_signal_connect_data(clock, "after-paint", G_CALLBACK(OnFrameDrawn), awaited,
                              OnFrameHandlerGone, GConnectFlags(0));
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
    }
    g_list_free(windows);
    OnFrameHandlerGone(awaited, nullptr);
    return G_SOURCE_REMOVE;
}

long RequestNumber(Display* display, Window root, Atom property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long number = 0;
    if (XGetWindowProperty(display, root, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        number = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return number;
}

// A request seen among the root window's events: answered once every event before it is handled.
// The lowest priority of all: the toolkit's own idle work (posted calls, pending events) and
// redrawing come first.
GdkFilterReturn OnRootEvent(GdkXEvent* xevent, GdkEvent*, gpointer data)
{
    const XEvent* event = static_cast<XEvent*>(xevent);
    const Atom property = static_cast<Atom>(reinterpret_cast<uintptr_t>(data));
    if (event->type != PropertyNotify || event->xproperty.atom != property ||
        event->xproperty.state != PropertyNewValue)
        return GDK_FILTER_CONTINUE;
    g_request = RequestNumber(event->xproperty.display, event->xproperty.window, property);
    if (!g_answerQueued)
        g_idle_add_full(G_PRIORITY_LOW + 100, AnswerAfterNextFrames, nullptr, nullptr);
    g_answerQueued = true;
    return GDK_FILTER_CONTINUE;
}
} // namespace

void AfxWatchForStateRequests()
{
    static bool watching = false;
    GdkDisplay* display = gdk_display_get_default();
    if (watching || !std::getenv("VLCR_STATE_REPORTS") || !GDK_IS_X11_DISPLAY(display))
        return;
    watching = true;
    GdkWindow* root = gdk_get_default_root_window();
    gdk_window_set_events(root, GdkEventMask(gdk_window_get_events(root) | GDK_PROPERTY_CHANGE_MASK));
    const Atom property = gdk_x11_get_xatom_by_name_for_display(display, kRequestProperty);
    gdk_window_add_filter(root, OnRootEvent, reinterpret_cast<gpointer>(static_cast<uintptr_t>(property)));
}
