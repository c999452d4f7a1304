// The layer's calls past the toolkit, made to GTK, GDK, GLib, cairo and pango directly through
// their own headers. Outside the unity batches: the X headers that gdkx.h brings define macros
// (None, Status, Bool...) that would break the sources after it.
#include "ui/GtkCalls.h"

#include <wx/app.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <cairo.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>
#include <utility>

namespace
{
// A window's rectangle (in its own coordinates) less the parts cut out of it.
cairo_region_t* VisibleRegion(wxWindow* window, const std::vector<wxRect>& cutOut)
{
    const wxSize size = window->GetSize();
    const cairo_rectangle_int_t whole{0, 0, size.x, size.y};
    cairo_region_t* region = cairo_region_create_rectangle(&whole);
    for (const wxRect& r : cutOut)
    {
        const cairo_rectangle_int_t hole{r.x, r.y, r.width, r.height};
        cairo_region_subtract_rectangle(region, &hole);
    }
    return region;
}

// The widget a window draws its client area with.
GtkWidget* ClientWidget(const wxWindow* window)
{
    return window->m_wxwindow ? window->m_wxwindow : window->m_widget;
}

// A top-level window's own widget, or null for any other window.
GtkWidget* TopLevelWidget(const wxWindow* window)
{
    return window && window->IsTopLevel() ? window->m_widget : nullptr;
}
} // namespace

namespace gtk
{
bool DrawClientArea(wxWindow* window, int width, int height, std::vector<unsigned>& pixels)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || width <= 0 || height <= 0)
        return false;
    // The whole top-level window is drawn, so that the client area gets the background and
    // the children as they are drawn on the screen; the client area is then cut out of it.
    GtkWidget* topWidget = top->m_widget;
    GtkWidget* client = ClientWidget(window);
    int x = 0;
    int y = 0;
    if (!topWidget || !client || !gtk_widget_translate_coordinates(client, topWidget, 0, 0, &x, &y))
        return false;
    const int topWidth = gtk_widget_get_allocated_width(topWidget);
    const int topHeight = gtk_widget_get_allocated_height(topWidget);
    if (topWidth <= 0 || topHeight <= 0)
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, topWidth, topHeight);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(topWidget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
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
    cairo_surface_destroy(surface);
    return data != nullptr;
}

void SetVisibleShape(wxWindow* window, const std::vector<wxRect>& cutOut)
{
    if (!window || !window->m_wxwindow || !window->m_widget ||
        !gtk_widget_get_has_window(window->m_widget))
        return;
    if (cutOut.empty())
    {
        gtk_widget_shape_combine_region(window->m_widget, nullptr);
        return;
    }
    cairo_region_t* region = VisibleRegion(window, cutOut);
    gtk_widget_shape_combine_region(window->m_widget, region);
    cairo_region_destroy(region);
}

void RequestFurtherPointerMoves()
{
    // The event being handled (a copy), or none outside the toolkit's handlers.
    GdkEvent* event = gtk_get_current_event();
    if (!event)
        return;
    if (gdk_event_get_event_type(event) == GDK_MOTION_NOTIFY)
        gdk_event_request_motions(&event->motion); // asks only when the move was a hint
    gdk_event_free(event);
}

namespace
{
// The list of a text combo box widget, or null when it has none of the kind.
GtkListStore* ComboList(void* comboWidget)
{
    if (!comboWidget || !GTK_IS_COMBO_BOX(comboWidget))
        return nullptr;
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(comboWidget));
    return model && GTK_IS_LIST_STORE(model) ? GTK_LIST_STORE(model) : nullptr;
}
} // namespace

bool InsertComboRow(void* comboWidget, int column, int position, const char* utf8)
{
    GtkListStore* list = column >= 0 && utf8 ? ComboList(comboWidget) : nullptr;
    if (!list)
        return false;
    gtk_list_store_insert_with_values(list, nullptr, position, column, utf8, -1);
    return true;
}

bool ClearComboRows(void* comboWidget)
{
    GtkListStore* list = ComboList(comboWidget);
    if (!list)
        return false;
    // An empty list of the same columns takes the old one's place: the popup drops its items
    // at once, and the old list goes unwatched.
    GtkTreeModel* model = GTK_TREE_MODEL(list);
    std::vector<GType> types(static_cast<size_t>(gtk_tree_model_get_n_columns(model)));
    for (size_t i = 0; i < types.size(); ++i)
        types[i] = gtk_tree_model_get_column_type(model, static_cast<int>(i));
    if (types.empty())
        return false;
    GtkListStore* empty = gtk_list_store_newv(static_cast<int>(types.size()), types.data());
    if (!empty)
        return false;
    gtk_combo_box_set_model(GTK_COMBO_BOX(comboWidget), GTK_TREE_MODEL(empty));
    g_object_unref(empty);
    return true;
}

namespace
{
// "&x" marks the letter Alt chooses here, "_x" in the toolkit; "&&" is a plain "&".
std::string ToolkitMnemonics(const wxString& label)
{
    std::string text;
    const std::string utf8 = label.utf8_string();
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        if (utf8[i] == '&' && i + 1 < utf8.size())
            text += utf8[++i] == '&' ? "&" : std::string("_") + utf8[i];
        else if (utf8[i] == '_')
            text += "__";
        else
            text += utf8[i];
    }
    return text;
}
} // namespace

void LabelCancelAcceptButtons(wxWindow* dialog, const wxString& cancel, const wxString& accept)
{
    GtkWidget* widget = dialog ? dialog->GetHandle() : nullptr;
    if (!widget || !GTK_IS_DIALOG(widget))
        return;
    for (const auto& [response, label] :
         {std::pair{GTK_RESPONSE_CANCEL, &cancel}, std::pair{GTK_RESPONSE_ACCEPT, &accept}})
    {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), response);
        if (!button || !GTK_IS_BUTTON(button))
            continue;
        gtk_button_set_label(GTK_BUTTON(button), ToolkitMnemonics(*label).c_str());
        gtk_button_set_use_underline(GTK_BUTTON(button), TRUE);
    }
}

void HideToolTips()
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (gtk_window_get_type_hint(GTK_WINDOW(widget)) == GDK_WINDOW_TYPE_HINT_TOOLTIP &&
            gtk_widget_get_visible(widget))
            gtk_widget_hide(widget);
    }
    g_list_free(windows);
}

bool HasSurface(const wxWindow* window)
{
    GtkWidget* widget = window ? ClientWidget(window) : nullptr;
    return widget && gtk_widget_get_window(widget);
}

void MakeSurfaceBeforeShowing(wxWindow* window)
{
    GtkWidget* widget = TopLevelWidget(window);
    if (!widget || window->IsShown() || gtk_widget_get_window(widget))
        return;
    gtk_widget_realize(widget);
}

bool KnownScreenOrigin(const wxWindow* window, wxPoint& origin)
{
    GtkWidget* widget = window ? ClientWidget(window) : nullptr;
    GdkWindow* surface = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!surface)
        return false;
    // Up the surfaces to the top-level one, whose place the toolkit keeps in screen points.
    int x = 0;
    int y = 0;
    for (GdkWindow* s = surface; s; s = gdk_window_get_parent(s))
    {
        int sx = 0;
        int sy = 0;
        gdk_window_get_position(s, &sx, &sy);
        x += sx;
        y += sy;
        if (gdk_window_get_window_type(s) != GDK_WINDOW_CHILD)
            break;
    }
    // A control without a surface of its own draws on its parent's at its allocation.
    if (!window->m_wxwindow && !gtk_widget_get_has_window(window->m_widget))
    {
        GtkAllocation allocation{};
        gtk_widget_get_allocation(window->m_widget, &allocation);
        x += allocation.x;
        y += allocation.y;
    }
    origin = wxPoint(x, y);
    return true;
}

void PresentWindow(wxWindow* window)
{
    GtkWidget* widget = TopLevelWidget(window);
    GdkWindow* surface = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!surface || !gtk_widget_get_mapped(widget) || !GDK_IS_X11_WINDOW(surface))
        return;
    // A request with the server's present time: a window manager honours it as the program's
    // own wish to show this window, which a request without a time may not get.
    gtk_window_present_with_time(GTK_WINDOW(widget), gdk_x11_get_server_time(surface));
}

void RaiseWindow(wxWindow* window)
{
    GtkWidget* widget = TopLevelWidget(window);
    if (!widget)
    {
        if (window)
            window->Raise();
        return;
    }
    if (GdkWindow* surface = gtk_widget_get_window(widget))
        gdk_window_raise(surface);
}

void KeepOutOfTaskBar(wxWindow* window)
{
    GtkWidget* widget = TopLevelWidget(window);
    if (!widget)
        return;
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(widget), TRUE);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(widget), TRUE);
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
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    static const char kCss[] = "entry { padding-left: 3px; padding-right: 3px; }";
    if (gtk_css_provider_load_from_data(provider, kCss, -1, nullptr))
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

void StartLookingUpFonts()
{
    pango_cairo_font_map_get_default();
}

bool TextArea(wxWindow* field, wxRect& area)
{
    GtkWidget* widget = field ? field->m_widget : nullptr;
    if (!widget || !GTK_IS_ENTRY(widget))
        return false;
    GdkRectangle r{};
    gtk_entry_get_text_area(GTK_ENTRY(widget), &r);
    area = wxRect(r.x, r.y, r.width, r.height);
    return true;
}

bool PaintArea(const wxWindow* window, std::vector<wxRect>& area)
{
    area.clear();
    cairo_t* context = window ? window->GTKPaintContext() : nullptr;
    if (!context)
        return false;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(context);
    if (!list)
        return false;
    const bool exact = list->status == CAIRO_STATUS_SUCCESS; // the clip is rectangles
    for (int i = 0; exact && i < list->num_rectangles; ++i)
    {
        const cairo_rectangle_t& r = list->rectangles[i];
        // Whole pixels covering the rectangle.
        const int left = static_cast<int>(std::floor(r.x));
        const int top = static_cast<int>(std::floor(r.y));
        const int right = static_cast<int>(std::ceil(r.x + r.width));
        const int bottom = static_cast<int>(std::ceil(r.y + r.height));
        if (right > left && bottom > top)
            area.emplace_back(left, top, right - left, bottom - top);
    }
    cairo_rectangle_list_destroy(list);
    return exact;
}

void PostAheadOfDrawing(std::function<void()> call)
{
    // One source per call, removed once it has run: the loop keeps sources of one priority in
    // the order they came, and a call that runs a nested loop does not hold up the next ones.
    // Above the toolkit's layout (G_PRIORITY_HIGH_IDLE + 10) and drawing (+ 20), after input
    // and timers.
    g_idle_add_full(
        G_PRIORITY_HIGH_IDLE,
        [](gpointer data) -> gboolean
        {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(call)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

SInkSpan InkSpanOf(const wxFont& font, const wxString& text, int advance)
{
    const wxNativeFontInfo* info = font.IsOk() ? font.GetNativeFontInfo() : nullptr;
    if (!info)
        return {0, advance};
    PangoContext* context = gdk_pango_context_get();
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, info->description);
    pango_layout_set_text(layout, text.utf8_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    g_object_unref(layout);
    g_object_unref(context);
    if (logical.width <= 0 || ink.width <= 0)
        return {0, advance};
    const double scale = static_cast<double>(advance) / logical.width;
    return {static_cast<int>(std::floor((ink.x - logical.x) * scale)),
            static_cast<int>(std::ceil((ink.x + ink.width - logical.x) * scale))};
}
} // namespace gtk
