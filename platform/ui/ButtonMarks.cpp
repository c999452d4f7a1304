#include "ui/ButtonMarks.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace gtk
{
void UseTemplateSizedMarks()
{
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    static const char kCss[] = "check, radio { min-width: 13px; min-height: 13px; }";
    if (gtk_css_provider_load_from_data(provider, kCss, -1, nullptr))
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

namespace
{
// An empty label is hidden: shown, it still asks for the spacing after the mark, which a button
// of the mark's size does not have.
void ShowLabelWithText(GtkWidget* label)
{
    const char* text = gtk_label_get_label(GTK_LABEL(label));
    gtk_widget_set_visible(label, text && *text);
}

void OnLabelChanged(GObject* label, GParamSpec*, gpointer)
{
    ShowLabelWithText(GTK_WIDGET(label));
}
} // namespace

void LetLabelShrink(wxWindow* button)
{
    GtkWidget* widget = button ? button->GetHandle() : nullptr;
    if (!widget || !GTK_IS_BIN(widget))
        return;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
    if (!label || !GTK_IS_LABEL(label))
        return;
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    ShowLabelWithText(label);
    g_signal_connect(label, "notify::label", G_CALLBACK(OnLabelChanged), nullptr);
}
} // namespace gtk
