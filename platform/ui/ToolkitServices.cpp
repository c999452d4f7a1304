/*
 * Connects the program's service interfaces to the toolkit. A message box request is translated
 * from MB_ flags to toolkit flags, run as a modal dialog and translated back to an ID result;
 * clipboard calls open the clipboard, move Unicode text and close it again.
 * AfxInstallToolkitServices registers both objects, together with the desktop print dialog.
 */
#include "ui/ToolkitServices.h"

#include "ui/ModalToolTips.h"
#include "services/ClipboardService.h"
#include "services/FrameworkTexts.h"
#include "services/MessageService.h"
#include "ui/DesktopPrintDialog.h"
#include "ui/GtkCalls.h"
#include "ui/ModalShowing.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>

namespace
{
class CToolkitMessageService : public IMessageService
{
public:
    // The style packs independent fields, so each is masked out by itself: MB_YESNO |
    // MB_ICONWARNING becomes wxYES_NO | wxICON_WARNING. An unlisted button set falls back to a
    // single OK, an unlisted icon to none.
    int Show(const CString& text, const CString& caption, unsigned int style) override
    {
        long flags = 0;
        switch (style & MB_TYPEMASK)
        {
        case MB_OKCANCEL:
            flags = wxOK | wxCANCEL;
            break;
        case MB_YESNO:
            flags = wxYES_NO;
            break;
        case MB_YESNOCANCEL:
            flags = wxYES_NO | wxCANCEL;
            break;
        default:
            flags = wxOK;
            break;
        }
        switch (style & MB_ICONMASK)
        {
        case MB_ICONERROR:
            flags |= wxICON_ERROR;
            break;
        case MB_ICONQUESTION:
            flags |= wxICON_QUESTION;
            break;
        case MB_ICONWARNING:
            flags |= wxICON_WARNING;
            break;
        case MB_ICONINFORMATION:
            flags |= wxICON_INFORMATION;
            break;
        default:
            break;
        }
        wxWindow* parent = WindowOf(CWnd::GetSafeOwner());
        // Without an owner window the box is tied to the program's top window, if there is one.
        if (!parent && wxTheApp)
            parent = wxTheApp->GetTopWindow();
        wxMessageDialog dialog(parent, ToWx(text.GetString()), ToWx(caption.GetString()), flags);
        // The toolkit would label the buttons in English whatever the program's language.
        const auto label = [](const wchar_t* key) { return ToWx(AfxFrameworkText(key).GetString()); };
        dialog.SetYesNoCancelLabels(label(L"AFX_YES"), label(L"AFX_NO"), label(L"AFX_CANCEL"));
        dialog.SetOKCancelLabels(label(L"AFX_OK"), label(L"AFX_CANCEL"));
        const CModalToolTips tips(&dialog);
        // Held weakly, because the focused window may be destroyed while the box is open.
        const wxWeakRef<wxWindow> focusBefore(wxWindow::FindFocus());
        SetUpOnceShown(dialog, false);
        const int shown = dialog.ShowModal();
        gtk::ReturnFocus(parent, focusBefore);
        switch (shown)
        {
        case wxID_YES:
            return IDYES;
        case wxID_NO:
            return IDNO;
        case wxID_CANCEL:
            return IDCANCEL;
        default:
            return IDOK;
        }
    }
};

class CToolkitClipboardService : public IClipboardService
{
public:
    bool SetText(const CString& text) override
    {
        wxClipboardLocker lock;
        if (!lock)
            return false;
        // The clipboard takes ownership of the data object, so it is not deleted here.
        return wxTheClipboard->SetData(new wxTextDataObject(ToWx(text.GetString())));
    }

    bool GetText(CString& text) override
    {
        // Emptied first, so a failed read never leaves the caller's old text behind.
        text.Empty();
        wxClipboardLocker lock;
        if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT))
            return false;
        wxTextDataObject data;
        if (!wxTheClipboard->GetData(data))
            return false;
        text = FromWx(data.GetText());
        return true;
    }
};
} // namespace

void AfxInstallToolkitServices()
{
    // Static, because the setters receive addresses that must stay valid after this function
    // returns.
    static CToolkitMessageService messages;
    static CToolkitClipboardService clipboard;
    SetMessageService(&messages);
    SetClipboardService(&clipboard);
    SetPrintDialogService(&DesktopPrintDialogService());
}
