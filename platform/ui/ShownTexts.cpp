#include "ui/ShownTexts.h"

#include "ui/Controls.h"
#include "ui/DrawnTexts.h"
#include "ui/ListCtrl.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <glib-unix.h>
#include <gtk/gtk.h>

namespace
{
// The marks written after a text that ends in "…" and after one clipped.
constexpr const char* kEllipsisMark = "\t[ellipsis]";
constexpr const char* kCutMark = "\t[cut]";

void AddText(std::vector<std::string>& texts, const std::string& text,
             EShown shown = EShown::Whole)
{
    if (text.empty())
        return;
    texts.push_back(shown == EShown::Cut          ? text + kCutMark
                    : shown == EShown::Ellipsised ? text + kEllipsisMark
                                                  : text);
}

// A label the toolkit shortened at its end, or one shortened elsewhere or whose laid-out text
// is wider or taller than the label (clipped).
EShown LabelShowing(GtkLabel* label)
{
    GtkWidget* widget = GTK_WIDGET(label);
    if (!gtk_widget_get_mapped(widget))
        return EShown::Whole;
    PangoLayout* layout = gtk_label_get_layout(label);
    if (pango_layout_is_ellipsized(layout))
        return gtk_label_get_ellipsize(label) == PANGO_ELLIPSIZE_END ? EShown::Ellipsised
                                                                     : EShown::Cut;
    // A button's label is drawn over the button's padding when its own box is narrower: the
    // button is its box.
    GtkWidget* parent = gtk_widget_get_parent(widget);
    GtkWidget* boxOf = parent && GTK_IS_BUTTON(parent) ? parent : widget;
    GtkAllocation box;
    gtk_widget_get_allocation(boxOf, &box);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    return width > box.width || height > box.height ? EShown::Cut : EShown::Whole;
}

// The toolkit's own widgets: labels (buttons, menus and message boxes hold theirs in labels)
// and entries.
void CollectWidget(GtkWidget* widget, gpointer data)
{
    auto& texts = *static_cast<std::vector<std::string>*>(data);
    if (!gtk_widget_get_visible(widget))
        return;
    if (GTK_IS_LABEL(widget))
        AddText(texts, gtk_label_get_text(GTK_LABEL(widget)), LabelShowing(GTK_LABEL(widget)));
    else if (GTK_IS_ENTRY(widget))
        AddText(texts, gtk_entry_get_text(GTK_ENTRY(widget)));
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), CollectWidget, data);
}

// The layer's windows, whose texts the toolkit does not hold (owner-drawn statics and buttons)
// and the entries of lists and combo boxes.
void CollectWindow(wxWindow* window, std::vector<std::string>& texts)
{
    if (!window->IsShown())
        return;
    std::vector<SDrawnText> drawn = DrawnTextsOf(window);
    // The window's own text and its entries are written once, with the mark of their drawing.
    const auto add = [&](const CString& text, EShown shown)
    {
        const auto same = std::find_if(drawn.begin(), drawn.end(), [&](const SDrawnText& d)
                                       { return d.text == text.GetString(); });
        if (same != drawn.end())
        {
            shown = Worse(shown, same->shown);
            drawn.erase(same);
        }
        AddText(texts, ToUtf8(text.Str()), shown);
    };
    if (CWnd* wnd = WndOf(window))
    {
        CString text;
        wnd->GetWindowText(text);
        add(text, EShown::Whole);
        if (auto* list = dynamic_cast<CListCtrl*>(wnd))
            for (int i = 0; i < list->GetItemCount(); ++i)
                add(list->GetItemText(i, 0), list->LabelShowing(i));
        if (auto* combo = dynamic_cast<CComboBox*>(wnd))
            for (int i = 0; i < combo->GetCount(); ++i)
            {
                combo->GetLBText(i, text);
                add(text, EShown::Whole);
            }
        if (auto* box = dynamic_cast<CListBox*>(wnd))
            for (int i = 0; i < box->GetCount(); ++i)
            {
                box->GetText(i, text);
                add(text, EShown::Whole);
            }
    }
    // What the window's painting drew besides (owner-drawn buttons, tabs, grids).
    for (const SDrawnText& rest : drawn)
        AddText(texts, ToUtf8(rest.text), rest.shown);
    for (wxWindow* child : window->GetChildren())
        CollectWindow(child, texts);
}

gboolean WriteShownTexts(gpointer)
{
    const char* path = std::getenv("VLCR_SHOWN_TEXTS");
    if (!path)
        return G_SOURCE_CONTINUE;
    std::vector<std::string> texts;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
    {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (!gtk_widget_get_mapped(window))
            continue;
        if (const char* title = gtk_window_get_title(GTK_WINDOW(window)))
            AddText(texts, title);
        CollectWidget(window, &texts);
    }
    g_list_free(windows);
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShownOnScreen())
            CollectWindow(window, texts);
    for (const SDrawnText& printed : PrintedTexts())
        AddText(texts, ToUtf8(printed.text), printed.shown);
    std::ofstream out(path, std::ios::app);
    for (const std::string& text : texts)
        out << text << '\n';
    out << "--\n";
    return G_SOURCE_CONTINUE;
}
} // namespace

void AfxWatchForShownTextRequests()
{
    static bool watching = false;
    if (watching || !std::getenv("VLCR_SHOWN_TEXTS"))
        return;
    watching = true;
    g_unix_signal_add(SIGUSR1, WriteShownTexts, nullptr);
}
