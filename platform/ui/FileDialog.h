// CFileDialog: the Open and Save As dialogs. In the running program (a person is there and no
// test driver is queued) it is the desktop's file dialog. Otherwise it is a small dialog of the
// layer's own that the test drivers fill like any other (ui/ModalDriver.h): the file name
// edit edt1, OK and Cancel:
//
//     drivers.Add([](CDialogDriver& d) { d.SetText(edt1, L"/tmp/kitchen.vlp"); d.Click(IDOK); });
//
// A name without a folder is taken in the initial folder (m_ofn.lpstrInitialDir); a name
// without an extension gets the default extension. Save with OFN_OVERWRITEPROMPT asks before
// replacing an existing file ("<path> already exists.\nDo you want to replace it?", Yes/No:
// No keeps the dialog open); Open with OFN_FILEMUSTEXIST refuses a missing file ("<path>\nFile
// not found.") and keeps the dialog open.
#pragma once

#include "ui/Dialog.h"

enum : DWORD
{
    OFN_READONLY = 0x00000001,
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_NOCHANGEDIR = 0x00000008,
    OFN_PATHMUSTEXIST = 0x00000800,
    OFN_FILEMUSTEXIST = 0x00001000,
};

// The file name edit of the layer's file dialog.
enum : int
{
    edt1 = 0x0480,
};

struct OPENFILENAME
{
    DWORD Flags = 0;
    const wchar_t* lpstrInitialDir = nullptr; // not owned
    const wchar_t* lpstrTitle = nullptr;      // not owned
};

class VLCR_PLATFORM_API CFileDialog : public CDialog
{
public:
    // filter: pairs "name|patterns|" ended by "|" ("Vellicor Files (*.vlp)|*.vlp||").
    explicit CFileDialog(BOOL openFileDialog, const wchar_t* defaultExt = nullptr,
                         const wchar_t* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const wchar_t* filter = nullptr, CWnd* parent = nullptr);
    ~CFileDialog() override;

    // IDOK with a path chosen, IDCANCEL, or -1 (no driver and nobody to answer).
    int DoModal() override;

    // The chosen file: full path, name with extension, extension without ".".
    CString GetPathName() const { return m_strPath; }
    CString GetFileName() const;
    CString GetFileExt() const;

    BOOL OnInitDialog() override;
    void OnOK() override;

    OPENFILENAME m_ofn;

    // The path a typed name stands for (folder, default extension) as the dialog takes it.
    CString ResolveName(const CString& typed) const;

private:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFileName;
    CString m_strFilter;
    CString m_strPath;
};
