#include "ui/ShownTexts.h"

#include "ui/Controls.h"
#include "ui/ListCtrl.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <glib-unix.h>
#include <gtk/gtk.h>

namespace
{
void AddText(std::vector<std::string>& texts, const std::string& text)
{
    if (!text.empty())
        texts.push_back(text);
}

// The toolkit's own widgets: labels (buttons, menus and message boxes hold theirs in labels)
// and entries.
void CollectWidget(GtkWidget* widget, gpointer data)
{
    auto& texts = *static_cast<std::vector<std::string>*>(data);
    if (!gtk_widget_get_visible(widget))
        return;
    if (GTK_IS_LABEL(widget))
        AddText(texts, gtk_label_get_text(GTK_LABEL(widget)));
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
    if (CWnd* wnd = WndOf(window))
    {
        CString text;
        wnd->GetWindowText(text);
        AddText(texts, ToUtf8(text.Str()));
        if (auto* list = dynamic_cast<CListCtrl*>(wnd))
            for (int i = 0; i < list->GetItemCount(); ++i)
                AddText(texts, ToUtf8(list->GetItemText(i, 0).Str()));
        if (auto* combo = dynamic_cast<CComboBox*>(wnd))
            for (int i = 0; i < combo->GetCount(); ++i)
            {
                combo->GetLBText(i, text);
                AddText(texts, ToUtf8(text.Str()));
            }
        if (auto* box = dynamic_cast<CListBox*>(wnd))
            for (int i = 0; i < box->GetCount(); ++i)
            {
                box->GetText(i, text);
                AddText(texts, ToUtf8(text.Str()));
            }
    }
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
