#include "ui/DesktopPrintDialog.h"

#include "ui/ModalToolTips.h"
#include "services/FrameworkTexts.h"
#include "ui/GtkCalls.h"
#include "ui/Wnd.h"
#include "ui/WndPrivate.h"

#include <wx/app.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace
{
// Holders that let go of GLib's objects and memory on every way out.
struct CUnref
{
    void operator()(void* object) const { g_object_unref(object); }
};
template <typename T> using CObject = std::unique_ptr<T, CUnref>;
struct CKeyFileFree
{
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
using CKeyFile = std::unique_ptr<GKeyFile, CKeyFileFree>;
struct CGFree
{
    void operator()(void* memory) const { g_free(memory); }
};
using CGString = std::unique_ptr<char, CGFree>;

CString FromGtk(const char* text)
{
    return text ? FromUtf8(text) : CString();
}

// The dialog's settings and page set-up kept as one text between openings; fresh ones when the
// text is empty or unreadable. The page set-up of a fresh start is the choice's paper.
struct CDialogState
{
    CObject<GtkPrintSettings> settings;
    CObject<GtkPageSetup> pageSetup;
};

// Where "Print to File" starts: the proposed file, unless the file last chosen has its name
// (the user chose a folder of their own for this project) or was chosen while the same file
// was proposed (the user's own file for this project); a bare name in the user's documents
// folder, else the home folder.
void ProposeOutputFile(GtkPrintSettings* settings, const CPrintChoice& choice)
{
    if (choice.proposedFile.IsEmpty())
        return;
    std::filesystem::path proposed(ToUtf8(choice.proposedFile.Str()));
    if (!choice.file.IsEmpty() &&
        (choice.fileChosenFor == choice.proposedFile ||
         std::filesystem::path(ToUtf8(choice.file.Str())).filename() == proposed.filename()))
        return;
    if (!proposed.has_parent_path())
    {
        const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
        proposed = std::filesystem::path(documents ? documents : g_get_home_dir()) / proposed;
    }
    CGString uri(g_filename_to_uri(proposed.c_str(), nullptr, nullptr));
    if (uri)
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
}

CDialogState ReadState(const CPrintChoice& choice)
{
    CDialogState state;
    CKeyFile file(g_key_file_new());
    if (!choice.dialogState.empty() &&
        g_key_file_load_from_data(file.get(), choice.dialogState.data(), choice.dialogState.size(),
                                  G_KEY_FILE_NONE, nullptr))
    {
        state.settings.reset(gtk_print_settings_new_from_key_file(file.get(), nullptr, nullptr));
        state.pageSetup.reset(gtk_page_setup_new_from_key_file(file.get(), nullptr, nullptr));
    }
    if (!state.settings)
        state.settings.reset(gtk_print_settings_new());
    if (!state.pageSetup)
    {
        state.pageSetup.reset(gtk_page_setup_new());
        const std::string name = ToUtf8(choice.paperName.Str());
        if (!name.empty())
        {
            GtkPaperSize* paper = gtk_paper_size_new(name.c_str());
            gtk_page_setup_set_paper_size(state.pageSetup.get(), paper);
            gtk_paper_size_free(paper);
        }
        gtk_page_setup_set_orientation(state.pageSetup.get(), choice.landscape
                                                                  ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                                  : GTK_PAGE_ORIENTATION_PORTRAIT);
    }
    return state;
}

std::string WriteState(GtkPrintSettings* settings, GtkPageSetup* pageSetup)
{
    CKeyFile file(g_key_file_new());
    gtk_print_settings_to_key_file(settings, file.get(), nullptr);
    gtk_page_setup_to_key_file(pageSetup, file.get(), nullptr);
    gsize length = 0;
    CGString data(g_key_file_to_data(file.get(), &length, nullptr));
    return data ? std::string(data.get(), length) : std::string();
}

// The top-level toolkit window the dialog belongs to: the active window of the program.
GtkWindow* OwnerWindow(wxWindow*& owner)
{
    owner = WindowOf(CWnd::GetSafeOwner());
    if (!owner && wxTheApp)
        owner = wxTheApp->GetTopWindow();
    if (!owner)
        return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(static_cast<GtkWidget*>(owner->GetHandle()));
    return top && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// Without a window manager nobody gives a new window the focus: it asks for it once shown.
gboolean PresentOnMap(GtkWidget* widget, GdkEvent*, gpointer)
{
    gtk_window_present(GTK_WINDOW(widget));
    return FALSE;
}

// A search of the print system's printers by name. Its callbacks may outlive a caller that
// stopped waiting: the search is then abandoned and frees itself when the print system ends it.
struct CFind
{
    std::string name;
    GtkPrinter* printer = nullptr; // a reference of the search's
    bool done = false;
    bool abandoned = false;
};

gboolean MatchPrinter(GtkPrinter* printer, gpointer data)
{
    auto* find = static_cast<CFind*>(data);
    if (find->abandoned || find->printer)
        return TRUE;
    if (find->name != gtk_printer_get_name(printer))
        return FALSE;
    find->printer = GTK_PRINTER(g_object_ref(printer));
    return TRUE;
}

void FindEnded(gpointer data)
{
    auto* find = static_cast<CFind*>(data);
    if (!find->abandoned)
    {
        find->done = true;
        return;
    }
    if (find->printer)
        g_object_unref(find->printer);
    delete find;
}

struct CSent
{
    bool done = false;
    std::string error;
};

void JobSent(GtkPrintJob*, gpointer data, const GError* error)
{
    auto* sent = static_cast<CSent*>(data);
    if (error)
        sent->error = error->message ? error->message : "";
    sent->done = true;
}

class CDesktopPrintDialog : public IPrintDialogService
{
public:
    bool Choose(CPrintChoice& choice, bool setUp) override
    {
        wxWindow* owner = nullptr;
        GtkWindow* parent = OwnerWindow(owner);
        const std::string title =
            ToUtf8(AfxFrameworkText(setUp ? L"AFX_PRINT_SETUP" : L"AFX_PRINT").Str());
        GtkWidget* widget = gtk_print_unix_dialog_new(title.c_str(), parent);
        auto* dialog = GTK_PRINT_UNIX_DIALOG(widget);
        // The program writes PDF only: "Print to File" offers no other format, and the copies,
        // page order and scaling are offered only where the print system does them itself.
        gtk_print_unix_dialog_set_manual_capabilities(dialog, GTK_PRINT_CAPABILITY_GENERATE_PDF);
        gtk_print_unix_dialog_set_embed_page_setup(dialog, TRUE);
        const CDialogState state = ReadState(choice);
        ProposeOutputFile(state.settings.get(), choice);
        gtk_print_unix_dialog_set_settings(dialog, state.settings.get());
        gtk_print_unix_dialog_set_page_setup(dialog, state.pageSetup.get());
        if (setUp)
            if (GtkWidget* button =
                    gtk_dialog_get_widget_for_response(GTK_DIALOG(widget), GTK_RESPONSE_OK))
                gtk_button_set_label(GTK_BUTTON(button), "_OK");
        g_signal_connect(widget, "map-event", G_CALLBACK(PresentOnMap), nullptr);

        const CModalToolTips tips(nullptr);
        const wxWeakRef<wxWindow> focusBefore(wxWindow::FindFocus());
        const int response = gtk_dialog_run(GTK_DIALOG(widget));
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
        const bool chosen = response == GTK_RESPONSE_OK && printer;
        if (chosen)
            Take(choice, dialog, printer);
        gtk_widget_destroy(widget);
        gtk::ReturnFocus(owner, focusBefore);
        return chosen;
    }

    bool SendToPrinter(const CPrintChoice& choice, const CString& pdfFile, const CString& title,
                       CString& error) override
    {
        CObject<GtkPrinter> printer(FindPrinter(ToUtf8(choice.printer.Str())));
        if (!printer)
        {
            error = AfxFrameworkText(L"AFX_PRINTER_NOT_FOUND", choice.printer);
            return false;
        }
        if (!gtk_printer_accepts_pdf(printer.get()))
        {
            error = AfxFrameworkText(L"AFX_PRINTER_NO_PDF", choice.printer);
            return false;
        }
        const CDialogState state = ReadState(choice);
        CObject<GtkPrintJob> job(gtk_print_job_new(ToUtf8(title.Str()).c_str(), printer.get(),
                                                   state.settings.get(), state.pageSetup.get()));
        GError* failure = nullptr;
        if (!gtk_print_job_set_source_file(job.get(), ToUtf8(pdfFile.Str()).c_str(), &failure))
        {
            error = AfxFrameworkText(L"AFX_PRINTER_REFUSED", choice.printer) +
                    FromGtk(failure ? failure->message : nullptr);
            if (failure)
                g_error_free(failure);
            return false;
        }
        CSent sent;
        gtk_print_job_send(job.get(), JobSent, &sent, nullptr);
        // The print system reads the file while the program's events go on.
        while (!sent.done)
            g_main_context_iteration(nullptr, TRUE);
        if (sent.error.empty())
            return true;
        error = AfxFrameworkText(L"AFX_PRINTER_REFUSED", choice.printer) + FromUtf8(sent.error);
        return false;
    }

private:
    // The dialog's choice into the program's: the printer, where "Print to File" writes, the
    // paper and orientation, and the dialog's own state for its next opening.
    void Take(CPrintChoice& choice, GtkPrintUnixDialog* dialog, GtkPrinter* printer)
    {
        CObject<GtkPrintSettings> settings(gtk_print_unix_dialog_get_settings(dialog));
        GtkPageSetup* pageSetup = gtk_print_unix_dialog_get_page_setup(dialog);
        choice.printer = FromGtk(gtk_printer_get_name(printer));
        choice.file.Empty();
        choice.fileChosenFor = choice.proposedFile;
        if (gtk_printer_is_virtual(printer))
            if (const char* uri =
                    gtk_print_settings_get(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI))
            {
                // A file of this machine is written by the program itself; any other place
                // (a folder of the network) is left to the print system.
                CGString path(g_filename_from_uri(uri, nullptr, nullptr));
                if (path)
                    choice.file = FromUtf8(path.get());
            }
        GtkPaperSize* paper = gtk_page_setup_get_paper_size(pageSetup);
        choice.paperName = FromGtk(gtk_paper_size_get_name(paper));
        const double width = gtk_paper_size_get_width(paper, GTK_UNIT_INCH);
        const double height = gtk_paper_size_get_height(paper, GTK_UNIT_INCH);
        choice.paperWidth = std::min(width, height);
        choice.paperHeight = std::max(width, height);
        const GtkPageOrientation orientation = gtk_page_setup_get_orientation(pageSetup);
        // A sheet wider than high in its own portrait is landscape as the program lays it out.
        const bool turned = orientation == GTK_PAGE_ORIENTATION_LANDSCAPE ||
                            orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
        choice.landscape = turned != (width > height);
        choice.dialogState = WriteState(settings.get(), pageSetup);
        m_printer.reset(GTK_PRINTER(g_object_ref(printer)));
    }

    // The printer of that name: the one chosen last, else the print system's (waited for up
    // to 10 s: a print server that does not answer must not hold the program); null when
    // there is none of that name. The caller owns a reference.
    GtkPrinter* FindPrinter(const std::string& name)
    {
        if (m_printer && name == gtk_printer_get_name(m_printer.get()))
            return GTK_PRINTER(g_object_ref(m_printer.get()));
        auto* find = new CFind{name};
        gtk_enumerate_printers(MatchPrinter, find, FindEnded, FALSE);
        const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
        while (!find->done && !find->printer && g_get_monotonic_time() < deadline)
            if (!g_main_context_iteration(nullptr, FALSE))
                g_usleep(10000);
        GtkPrinter* printer = find->printer;
        find->printer = nullptr;
        if (find->done)
            delete find;
        else
            find->abandoned = true;
        return printer;
    }

    CObject<GtkPrinter> m_printer;
};
} // namespace

IPrintDialogService& DesktopPrintDialogService()
{
    // Never destroyed: it may hold a printer of the toolkit, which is gone at the process's end.
    static auto* service = new CDesktopPrintDialog;
    return *service;
}
