#include "ui/GtkCalls.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <cmath>
#include <dlfcn.h>

namespace
{
// The C interfaces, with opaque pointers for their objects.
using Widget = void;
using Cairo = void;
using Surface = void;
using Region = void;
using TreeModel = void;
using ListStore = void;
struct CairoRect
{
    int x, y, width, height;
};
constexpr int kFormatRgb24 = 1; // CAIRO_FORMAT_RGB24

struct CList // GList
{
    void* data;
    CList* next;
    CList* prev;
};
struct CCairoRect // cairo_rectangle_t
{
    double x, y, width, height;
};
struct CCairoRectList // cairo_rectangle_list_t
{
    int status;
    CCairoRect* rectangles;
    int count;
};
constexpr int kMotionNotify = 3;               // GDK_MOTION_NOTIFY
constexpr int kTooltipHint = 10;               // GDK_WINDOW_TYPE_HINT_TOOLTIP
constexpr int kChildSurface = 2;               // GDK_WINDOW_CHILD: placed within its parent
constexpr unsigned kApplicationPriority = 600; // GTK_STYLE_PROVIDER_PRIORITY_APPLICATION
// G_PRIORITY_HIGH_IDLE: above the toolkit's layout (110) and drawing (120), after input and
// timers (0).
constexpr int kHighIdlePriority = 100;

// Every call the layer makes past the toolkit, looked up once. They come in sets, each found or
// not as a whole: a toolkit without one set still has the others.
struct CCalls
{
    // GLib's objects and lists.
    void (*unref)(void*);
    void (*freeList)(void*);
    int (*isInstanceOf)(void*, unsigned long);
    unsigned long (*connect)(void*, const char*, void*, void*, void (*)(void*, void*), int);
    void (*disconnect)(void*, unsigned long);
    unsigned (*idleAddFull)(int, int (*)(void*), void*, void (*)(void*));

    // Drawing a window into memory and cutting its shape.
    void (*widgetDraw)(Widget*, Cairo*);
    int (*translateCoordinates)(Widget*, Widget*, int, int, int*, int*);
    int (*allocatedWidth)(Widget*);
    int (*allocatedHeight)(Widget*);
    int (*hasWindow)(Widget*);
    void (*shapeCombineRegion)(Widget*, Region*);
    Surface* (*imageSurfaceCreate)(int, int, int);
    void (*surfaceFlush)(Surface*);
    unsigned char* (*imageSurfaceData)(Surface*);
    int (*imageSurfaceStride)(Surface*);
    void (*surfaceDestroy)(Surface*);
    Cairo* (*create)(Surface*);
    void (*destroy)(Cairo*);
    Region* (*regionCreateRectangle)(const CairoRect*);
    int (*regionSubtractRectangle)(Region*, const CairoRect*);
    void (*regionDestroy)(Region*);
    // A combo box's list.
    TreeModel* (*comboModel)(Widget*);
    unsigned long (*listStoreType)();
    void (*insertWithValues)(ListStore*, void* iter, int position, ...);
    void (*setComboModel)(Widget*, TreeModel*);
    int (*columnCount)(TreeModel*);
    unsigned long (*columnType)(TreeModel*, int);
    ListStore* (*newListStore)(int, unsigned long*);
    // The event being handled.
    void* (*currentEvent)();
    int (*eventType)(const void*);
    void (*requestMotions)(const void*);
    void (*freeEvent)(void*);
    // Top-level windows.
    void* (*listToplevels)();
    int (*typeHint)(Widget*);
    int (*visible)(Widget*);
    void (*hide)(Widget*);
    void* (*gdkWindow)(Widget*);
    unsigned (*serverTime)(void*);
    void (*presentWithTime)(Widget*, unsigned);
    int (*mapped)(Widget*);
    void (*skipTaskbar)(Widget*, int);
    void (*skipPager)(Widget*, int);
    int (*isActive)(Widget*);
    void (*raise)(void*);
    void* (*defaultScreen)();
    void* (*windowStack)(void*);
    void (*realize)(Widget*);
    Widget* (*transientFor)(Widget*);
    // A surface's place as the toolkit keeps it.
    void (*position)(void*, int*, int*);
    void* (*parent)(void*);
    int (*type)(void*);
    void (*allocation)(Widget*, CairoRect*);
    // Styles and text fields.
    void* (*newProvider)();
    int (*loadFromData)(void*, const char*, long, void**);
    void (*addProviderForScreen)(void*, void*, unsigned);
    unsigned long (*entryType)();
    void (*textArea)(Widget*, CairoRect*);
    // The X server's keyboard focus and window tree (X windows are numbers).
    void* (*defaultDisplay)();
    void* (*xDisplay)(void*);
    unsigned long (*xid)(void*);
    int (*getInputFocus)(void*, unsigned long*, int*);
    int (*queryTree)(void*, unsigned long, unsigned long*, unsigned long*, unsigned long**,
                     unsigned*);
    int (*xFree)(void*);
    // The text layout library's font map of the calling thread.
    void* (*defaultFontMap)();
    // The area being painted.
    CCairoRectList* (*copyClip)(Cairo*);
    void (*destroyList)(CCairoRectList*);

    // Which sets were found.
    bool drawing = false;
    bool comboList = false;
    bool events = false;
    bool windows = false;
    bool origins = false;
    bool styles = false;
    bool focus = false;
    bool loop = false;
    bool clip = false;
    bool fonts = false;
};

template <typename F> bool Find(F& function, const char* name)
{
    function = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    return function != nullptr;
}

const CCalls& Calls()
{
    static const CCalls calls = []
    {
        CCalls c{};
        const bool objects = Find(c.unref, "g_object_unref") && Find(c.freeList, "g_list_free") &&
                             Find(c.isInstanceOf, "g_type_check_instance_is_a");
        c.drawing = Find(c.widgetDraw, "gtk_widget_draw") &&
                    Find(c.translateCoordinates, "gtk_widget_translate_coordinates") &&
                    Find(c.allocatedWidth, "gtk_widget_get_allocated_width") &&
                    Find(c.allocatedHeight, "gtk_widget_get_allocated_height") &&
                    Find(c.hasWindow, "gtk_widget_get_has_window") &&
                    Find(c.shapeCombineRegion, "gtk_widget_shape_combine_region") &&
                    Find(c.imageSurfaceCreate, "cairo_image_surface_create") &&
                    Find(c.surfaceFlush, "cairo_surface_flush") &&
                    Find(c.imageSurfaceData, "cairo_image_surface_get_data") &&
                    Find(c.imageSurfaceStride, "cairo_image_surface_get_stride") &&
                    Find(c.surfaceDestroy, "cairo_surface_destroy") &&
                    Find(c.create, "cairo_create") && Find(c.destroy, "cairo_destroy") &&
                    Find(c.regionCreateRectangle, "cairo_region_create_rectangle") &&
                    Find(c.regionSubtractRectangle, "cairo_region_subtract_rectangle") &&
                    Find(c.regionDestroy, "cairo_region_destroy");
        c.comboList = objects && Find(c.comboModel, "gtk_combo_box_get_model") &&
                      Find(c.listStoreType, "gtk_list_store_get_type") &&
                      Find(c.insertWithValues, "gtk_list_store_insert_with_values") &&
                      Find(c.setComboModel, "gtk_combo_box_set_model") &&
                      Find(c.columnCount, "gtk_tree_model_get_n_columns") &&
                      Find(c.columnType, "gtk_tree_model_get_column_type") &&
                      Find(c.newListStore, "gtk_list_store_newv");
        c.events = Find(c.currentEvent, "gtk_get_current_event") &&
                   Find(c.eventType, "gdk_event_get_event_type") &&
                   Find(c.requestMotions, "gdk_event_request_motions") &&
                   Find(c.freeEvent, "gdk_event_free");
        c.windows = objects && Find(c.listToplevels, "gtk_window_list_toplevels") &&
                    Find(c.typeHint, "gtk_window_get_type_hint") &&
                    Find(c.visible, "gtk_widget_get_visible") &&
                    Find(c.hide, "gtk_widget_hide") &&
                    Find(c.gdkWindow, "gtk_widget_get_window") &&
                    Find(c.serverTime, "gdk_x11_get_server_time") &&
                    Find(c.presentWithTime, "gtk_window_present_with_time") &&
                    Find(c.mapped, "gtk_widget_get_mapped") &&
                    Find(c.skipTaskbar, "gtk_window_set_skip_taskbar_hint") &&
                    Find(c.skipPager, "gtk_window_set_skip_pager_hint") &&
                    Find(c.isActive, "gtk_window_is_active") &&
                    Find(c.raise, "gdk_window_raise") &&
                    Find(c.defaultScreen, "gdk_screen_get_default") &&
                    Find(c.windowStack, "gdk_screen_get_window_stack") &&
                    Find(c.realize, "gtk_widget_realize") &&
                    Find(c.connect, "g_signal_connect_data") &&
                    Find(c.disconnect, "g_signal_handler_disconnect") &&
                    Find(c.transientFor, "gtk_window_get_transient_for");
        c.origins = c.windows && Find(c.position, "gdk_window_get_position") &&
                    Find(c.parent, "gdk_window_get_parent") &&
                    Find(c.type, "gdk_window_get_window_type") &&
                    Find(c.hasWindow, "gtk_widget_get_has_window") &&
                    Find(c.allocation, "gtk_widget_get_allocation");
        c.fonts = Find(c.defaultFontMap, "pango_cairo_font_map_get_default");
        c.styles = objects && Find(c.newProvider, "gtk_css_provider_new") &&
                   Find(c.loadFromData, "gtk_css_provider_load_from_data") &&
                   Find(c.defaultScreen, "gdk_screen_get_default") &&
                   Find(c.addProviderForScreen, "gtk_style_context_add_provider_for_screen") &&
                   Find(c.entryType, "gtk_entry_get_type") &&
                   Find(c.textArea, "gtk_entry_get_text_area");
        c.focus = Find(c.defaultDisplay, "gdk_display_get_default") &&
                  Find(c.xDisplay, "gdk_x11_display_get_xdisplay") &&
                  Find(c.xid, "gdk_x11_window_get_xid") &&
                  Find(c.getInputFocus, "XGetInputFocus") && Find(c.queryTree, "XQueryTree") &&
                  Find(c.xFree, "XFree");
        c.loop = Find(c.idleAddFull, "g_idle_add_full");
        c.clip = Find(c.copyClip, "cairo_copy_clip_rectangle_list") &&
                 Find(c.destroyList, "cairo_rectangle_list_destroy");
        return c;
    }();
    return calls;
}

// A window's rectangle (in its own coordinates) less the parts cut out of it.
Region* VisibleRegion(const CCalls& c, wxWindow* window, const std::vector<wxRect>& cutOut)
{
    const wxSize size = window->GetSize();
    const CairoRect whole{0, 0, size.x, size.y};
    Region* region = c.regionCreateRectangle(&whole);
    for (const wxRect& r : cutOut)
    {
        const CairoRect hole{r.x, r.y, r.width, r.height};
        c.regionSubtractRectangle(region, &hole);
    }
    return region;
}
} // namespace

namespace gtk
{
bool DrawClientArea(wxWindow* window, int width, int height, std::vector<unsigned>& pixels)
{
    const CCalls& c = Calls();
    wxWindow* top = wxGetTopLevelParent(window);
    if (!c.windows || !window || !top || width <= 0 || height <= 0)
        return false;
    // The whole top-level window is drawn, so that the client area gets the background and
    // the children as they are drawn on the screen; the client area is then cut out of it.
    Widget* topWidget = top->m_widget;
    Widget* client = window->m_wxwindow ? window->m_wxwindow : window->m_widget;
    int x = 0;
    int y = 0;
    if (!topWidget || !client || !c.translateCoordinates(client, topWidget, 0, 0, &x, &y))
        return false;
    const int topWidth = c.allocatedWidth(topWidget);
    const int topHeight = c.allocatedHeight(topWidget);
    if (topWidth <= 0 || topHeight <= 0)
        return false;
    Surface* surface = c.imageSurfaceCreate(kFormatRgb24, topWidth, topHeight);
    Cairo* cr = c.create(surface);
    c.widgetDraw(topWidget, cr);
    c.destroy(cr);
    c.surfaceFlush(surface);
    const unsigned char* data = c.imageSurfaceData(surface);
    const int stride = c.imageSurfaceStride(surface);
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            const int sx = x + column;
            const int sy = y + row;
            if (data && sx >= 0 && sy >= 0 && sx < topWidth && sy < topHeight)
                pixels[static_cast<size_t>(row) * width + column] =
                    reinterpret_cast<const unsigned*>(data + sy * stride)[sx] & 0xFFFFFFu;
        }
    c.surfaceDestroy(surface);
    return data != nullptr;
}

void SetVisibleShape(wxWindow* window, const std::vector<wxRect>& cutOut)
{
    const CCalls& c = Calls();
    if (!c.drawing || !window || !window->m_wxwindow || !window->m_widget ||
        !c.hasWindow(window->m_widget))
        return;
    if (cutOut.empty())
    {
        c.shapeCombineRegion(window->m_widget, nullptr);
        return;
    }
    Region* region = VisibleRegion(c, window, cutOut);
    c.shapeCombineRegion(window->m_widget, region);
    c.regionDestroy(region);
}

void RequestFurtherPointerMoves()
{
    const CCalls& c = Calls();
    if (!c.events)
        return;
    // The event being handled (a copy), or none outside the toolkit's handlers.
    void* event = c.currentEvent();
    if (!event)
        return;
    if (c.eventType(event) == kMotionNotify)
        c.requestMotions(event); // asks only when the move was a hint
    c.freeEvent(event);
}

bool InsertComboRow(void* comboWidget, int column, int position, const char* utf8)
{
    const CCalls& c = Calls();
    if (!c.comboList || !comboWidget || column < 0 || !utf8)
        return false;
    TreeModel* model = c.comboModel(comboWidget);
    if (!model || !c.isInstanceOf(model, c.listStoreType()))
        return false;
    c.insertWithValues(model, nullptr, position, column, utf8, -1);
    return true;
}

bool ClearComboRows(void* comboWidget)
{
    const CCalls& c = Calls();
    if (!c.comboList || !comboWidget)
        return false;
    TreeModel* model = c.comboModel(comboWidget);
    if (!model || !c.isInstanceOf(model, c.listStoreType()))
        return false;
    // An empty list of the same columns takes the old one's place: the popup drops its items
    // at once, and the old list goes unwatched.
    std::vector<unsigned long> types(static_cast<size_t>(c.columnCount(model)));
    for (size_t i = 0; i < types.size(); ++i)
        types[i] = c.columnType(model, static_cast<int>(i));
    if (types.empty())
        return false;
    ListStore* empty = c.newListStore(static_cast<int>(types.size()), types.data());
    if (!empty)
        return false;
    c.setComboModel(comboWidget, empty);
    c.unref(empty);
    return true;
}

void HideToolTips()
{
    const CCalls& c = Calls();
    if (!c.windows)
        return;
    void* list = c.listToplevels();
    for (auto* item = static_cast<CList*>(list); item; item = item->next)
        if (c.typeHint(item->data) == kTooltipHint && c.visible(item->data))
            c.hide(item->data);
    c.freeList(list);
}

bool HasSurface(const wxWindow* window)
{
    const CCalls& c = Calls();
    if (!window)
        return false;
    Widget* widget = window->m_wxwindow ? window->m_wxwindow : window->m_widget;
    return !c.windows || (widget && c.gdkWindow(widget));
}

void MakeSurfaceBeforeShowing(wxWindow* window)
{
    const CCalls& c = Calls();
    if (!c.windows || !window || !window->IsTopLevel() || !window->m_widget || window->IsShown() ||
        c.gdkWindow(window->m_widget))
        return;
    c.realize(window->m_widget);
}

bool KnownScreenOrigin(const wxWindow* window, wxPoint& origin)
{
    const CCalls& c = Calls();
    if (!c.origins || !window)
        return false;
    Widget* widget = window->m_wxwindow ? window->m_wxwindow : window->m_widget;
    void* surface = widget ? c.gdkWindow(widget) : nullptr;
    if (!surface)
        return false;
    // Up the surfaces to the top-level one, whose place the toolkit keeps in screen points.
    int x = 0;
    int y = 0;
    for (void* s = surface; s; s = c.parent(s))
    {
        int sx = 0;
        int sy = 0;
        c.position(s, &sx, &sy);
        x += sx;
        y += sy;
        if (c.type(s) != kChildSurface)
            break;
    }
    // A control without a surface of its own draws on its parent's at its allocation.
    if (!window->m_wxwindow && !c.hasWindow(window->m_widget))
    {
        CairoRect allocation{};
        c.allocation(window->m_widget, &allocation);
        x += allocation.x;
        y += allocation.y;
    }
    origin = wxPoint(x, y);
    return true;
}

void PresentWindow(wxWindow* window)
{
    const CCalls& c = Calls();
    if (!c.windows || !window || !window->IsTopLevel() || !window->m_widget)
        return;
    void* surface = c.gdkWindow(window->m_widget);
    if (!surface || !c.mapped(window->m_widget))
        return;
    // A request with the server's present time: a window manager honours it as the program's
    // own wish to show this window, which a request without a time may not get.
    c.presentWithTime(window->m_widget, c.serverTime(surface));
}

void RaiseWindow(wxWindow* window)
{
    const CCalls& c = Calls();
    if (!c.windows || !window || !window->IsTopLevel() || !window->m_widget)
    {
        if (window)
            window->Raise();
        return;
    }
    if (void* surface = c.gdkWindow(window->m_widget))
        c.raise(surface);
}

void KeepOutOfTaskBar(wxWindow* window)
{
    const CCalls& c = Calls();
    if (!c.windows || !window || !window->IsTopLevel() || !window->m_widget)
        return;
    c.skipTaskbar(window->m_widget, 1);
    c.skipPager(window->m_widget, 1);
}

void ReturnFocus(wxWindow* owner, wxWindow* focusBefore)
{
    wxWindow* top = owner ? wxGetTopLevelParent(owner) : nullptr;
    if (!top || !top->IsShown())
        return;
    PresentWindow(top);
    if (focusBefore && wxGetTopLevelParent(focusBefore) == top && focusBefore->IsShownOnScreen())
        focusBefore->SetFocus();
}

void UseNarrowFieldMargins()
{
    const CCalls& c = Calls();
    void* screen = c.styles ? c.defaultScreen() : nullptr;
    if (!screen)
        return;
    void* provider = c.newProvider();
    static const char kCss[] = "entry { padding-left: 3px; padding-right: 3px; }";
    if (c.loadFromData(provider, kCss, -1, nullptr))
        c.addProviderForScreen(screen, provider, kApplicationPriority);
    c.unref(provider);
}

void StartLookingUpFonts()
{
    const CCalls& c = Calls();
    if (c.fonts)
        c.defaultFontMap();
}

bool TextArea(wxWindow* field, wxRect& area)
{
    const CCalls& c = Calls();
    Widget* widget = field ? field->m_widget : nullptr;
    if (!c.styles || !widget || !c.isInstanceOf(widget, c.entryType()))
        return false;
    CairoRect r{};
    c.textArea(widget, &r);
    area = wxRect(r.x, r.y, r.width, r.height);
    return true;
}

bool PaintArea(const wxWindow* window, std::vector<wxRect>& area)
{
    area.clear();
    const CCalls& c = Calls();
    Cairo* context = window && c.clip ? window->GTKPaintContext() : nullptr;
    if (!context)
        return false;
    CCairoRectList* list = c.copyClip(context);
    if (!list)
        return false;
    const bool exact = list->status == 0; // CAIRO_STATUS_SUCCESS: the clip is rectangles
    for (int i = 0; exact && i < list->count; ++i)
    {
        const CCairoRect& r = list->rectangles[i];
        // Whole pixels covering the rectangle.
        const int left = static_cast<int>(std::floor(r.x));
        const int top = static_cast<int>(std::floor(r.y));
        const int right = static_cast<int>(std::ceil(r.x + r.width));
        const int bottom = static_cast<int>(std::ceil(r.y + r.height));
        if (right > left && bottom > top)
            area.emplace_back(left, top, right - left, bottom - top);
    }
    c.destroyList(list);
    return exact;
}

void PostAheadOfDrawing(std::function<void()> call)
{
    const CCalls& c = Calls();
    if (!c.loop)
    {
        if (wxTheApp)
            wxTheApp->CallAfter(std::move(call));
        return;
    }
    // One source per call, removed once it has run: the loop keeps sources of one priority in
    // the order they came, and a call that runs a nested loop does not hold up the next ones.
    auto* queued = new std::function<void()>(std::move(call));
    c.idleAddFull(
        kHighIdlePriority,
        [](void* data) -> int
        {
            (*static_cast<std::function<void()>*>(data))();
            return 0; // G_SOURCE_REMOVE
        },
        queued, [](void* data) { delete static_cast<std::function<void()>*>(data); });
}
} // namespace gtk
