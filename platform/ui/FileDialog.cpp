/*
 * Asks for a file in one of two ways: DoModal shows the toolkit's dialog to a person, or else
 * builds a small template and runs it as an ordinary CDialog. Both ways pass the answer through
 * ResolveName and leave it in m_strPath, from which GetFileName and GetFileExt cut their parts.
 * The toolkit gets the checks for missing and existing files as style flags; in the small dialog
 * OnOK makes them.
 */
#include "ui/FileDialog.h"

#include "ui/ModalToolTips.h"
#include "CFileFind.h"
#include "ui/ModalDriver.h"
#include "ui/GtkCalls.h"
#include "ui/ModalShowing.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"
#include "services/FrameworkTexts.h"

#include <wx/filedlg.h>

#include <sys/stat.h>

namespace
{
bool FileExists(const CString& path)
{
    struct stat info{};
    // A folder of that name does not count, while a link to a regular file does, as stat follows
    // links.
    return ::stat(ToUtf8(path.Str()).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int LastSeparator(const CString& path)
{
    // Gives -1 when there is neither separator, which lets callers use the result plus one as the
    // start of the name.
    return std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
}

// "name|patterns|name|patterns||" as the toolkit writes it: "name|patterns|name|patterns".
wxString ToolkitFilter(const CString& filter)
{
    CString text = filter;
    while (text.GetLength() > 0 && text[text.GetLength() - 1] == L'|')
        text = text.Left(text.GetLength() - 1);
    return ToWx(text.GetString());
}

CDialogTemplate FileNameTemplate(const wchar_t* caption)
{
    CDialogTemplate t = MakeDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU, 240, 52, {}, caption);
    t.items.push_back(DialogItem(L"Static", L"File name:", -1, WS_CHILD | WS_VISIBLE, 7, 9, 40, 8));
    t.items.push_back(DialogItem(L"Edit", L"", edt1, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER,
                                 50, 7, 183, 14));
    t.items.push_back(DialogItem(L"Button", L"OK", IDOK,
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 129, 31, 50, 14));
    t.items.push_back(DialogItem(L"Button", L"Cancel", IDCANCEL,
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP, 183, 31, 50, 14));
    return t;
}
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt, const wchar_t* fileName,
                         DWORD flags, const wchar_t* filter, CWnd* parent)
    : CDialog(0, parent), m_bOpenFileDialog(openFileDialog),
      m_strDefExt(defaultExt ? defaultExt : L""), m_strFileName(fileName ? fileName : L""),
      m_strFilter(filter ? filter : L"")
{
    m_ofn.Flags = flags;
}

CFileDialog::~CFileDialog() = default;

CString CFileDialog::ResolveName(const CString& typed) const
{
    CString path = typed;
    path.Trim();
    if (path.IsEmpty())
        return path;
    // "kitchen" with folder "/home/a" and extension "vlp" becomes "/home/a/kitchen.vlp";
    // "sub/kitchen" goes under the folder as well, since only a leading "/" keeps the folder out.
    if (path[0] != L'/' && m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
    {
        CString folder(m_ofn.lpstrInitialDir);
        if (folder[folder.GetLength() - 1] != L'/' && folder[folder.GetLength() - 1] != L'\\')
            folder += L'/';
        path = folder + path;
    }
    // Only a dot after the last separator starts an extension: in "/a.b/plan" the dot is at 2 and
    // the separator at 4, so the default is added. With neither, -1 <= -1 adds it too.
    const int dot = path.ReverseFind(L'.');
    if (!m_strDefExt.IsEmpty() && dot <= LastSeparator(path))
        path += CString(L".") + m_strDefExt;
    return path;
}

int CFileDialog::DoModal()
{
    // A named local, because title may point into it until the dialog is done.
    const CString defaultTitle = AfxFrameworkText(m_bOpenFileDialog ? L"AFX_OPEN_TITLE" : L"AFX_SAVE_AS");
    const wchar_t* title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : defaultTitle.GetString();
    if (AfxIsInteractive() && !HasModalDriver())
    {
        // The desktop's own file dialog for a person.
        long style = m_bOpenFileDialog ? wxFD_OPEN : wxFD_SAVE;
        if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST))
            style |= wxFD_FILE_MUST_EXIST;
        if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT))
            style |= wxFD_OVERWRITE_PROMPT;
        CString folder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : L"";
        CString name = m_strFileName;
        // "/home/a/plan.vlp" splits at 7 into "/home/a" and "plan.vlp". The folder part gives way
        // to an initial folder if one is set.
        if (const int slash = LastSeparator(name); slash >= 0)
        {
            if (folder.IsEmpty())
                folder = name.Left(slash);
            name = name.Mid(slash + 1);
        }
        wxFileDialog dialog(WindowOf(m_pParentWnd), ToWx(title), ToWx(folder.GetString()),
                            ToWx(name.GetString()), ToolkitFilter(m_strFilter), style);
        // The toolkit labels these two in its own language, not the program's.
        gtk::LabelCancelAcceptButtons(
            &dialog, ToWx(AfxFrameworkText(L"AFX_CANCEL").GetString()),
            ToWx(AfxFrameworkText(m_bOpenFileDialog ? L"AFX_OPEN" : L"AFX_SAVE").GetString()));
        const CModalToolTips tips(&dialog);
        // A weak reference, because the focused window may be destroyed while the dialog is up.
        const wxWeakRef<wxWindow> focusBefore(wxWindow::FindFocus());
        SetUpOnceShown(dialog, false);
        const int shown = dialog.ShowModal();
        gtk::ReturnFocus(WindowOf(m_pParentWnd ? m_pParentWnd : CWnd::GetSafeOwner(nullptr)),
                         focusBefore);
        if (shown != wxID_OK)
            return IDCANCEL;
        m_strPath = ResolveName(FromWx(dialog.GetPath()));
        return IDOK;
    }
    // Only this way reaches OnInitDialog and OnOK below; the toolkit's dialog calls neither.
    InitModalIndirect(FileNameTemplate(title), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CFileDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(edt1, m_strFileName);
    return TRUE;
}

void CFileDialog::OnOK()
{
    CString typed;
    GetDlgItemText(edt1, typed);
    const CString path = ResolveName(typed);
    // Returning without the base OnOK keeps the dialog open, here and after the refusals below.
    if (path.IsEmpty())
        return;
    if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !FileExists(path))
    {
        AfxMessageBox(AfxFrameworkText(L"AFX_FILE_NOT_FOUND", path), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && FileExists(path) &&
        AfxMessageBox(AfxFrameworkText(L"AFX_REPLACE_FILE", path), MB_YESNO | MB_ICONWARNING) !=
            IDYES)
        return;
    // Set only once the checks have passed, so a cancelled dialog leaves the earlier path as it
    // was.
    m_strPath = path;
    CDialog::OnOK();
}

CString CFileDialog::GetFileName() const
{
    return m_strPath.Mid(LastSeparator(m_strPath) + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    // Searched in the name alone, so a dot in a folder is not taken: "plan.tar.gz" gives "gz".
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}
