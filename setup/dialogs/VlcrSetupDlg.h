// CVlcrSetupDlg: VlcrSetup's dialog. It shows the stored 3D driver ("Flags" of the product's
// settings keys), lets the user try "DirectX 9" and "OpenGL" in the test window and writes the
// ticked choice into both keys with OK. Cancel writes nothing.
//
// Values of "Flags": 0 nothing chosen, 1 Direct3D 9, 2 OpenGL. Read from the "\R2.0" key
// first, from the "\D2.0" key when that gave 0; written into "\D2.0" (the key the program
// reads) and "\R2.0". The keys are an installer's to make: a missing "\R2.0" is passed over,
// a missing "\D2.0" is reported and the user may have it made, unless the settings file has a
// line that could not be read: then nothing is written.
#pragma once

#include "SXButton.h"
#include "WinXPButton.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

#include <cstdint>

class CVlcrSetupDlg : public CDialog
{
public:
    explicit CVlcrSetupDlg(CWnd* parent = nullptr);
    ~CVlcrSetupDlg() override;

    CWinXPButtonST m_btnTestDirectX;
    CWinXPButtonST m_btnTestOpenGL;
    CButton m_radioDirectX;
    CButton m_radioOpenGL;
    CSXButton m_btnOK;
    CSXButton m_btnCancel;

    // The stored choice as the dialog reads it (0 when no key holds one).
    static std::int32_t ReadStoredChoice();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    void OnTestDirectX();
    void OnTestOpenGL();

private:
    void RunTest(bool openGL, CButton& radio, CButton& other);
    enum class WriteResult
    {
        kWritten,
        kNotWritten,
        kFileUnread, // the key looked missing in a file with a line not understood: untouched
    };
    // Writes "Flags" into the "\D2.0" key. When the key is missing: in a settings file that
    // reads cleanly (or no file), asks to make it; in a file with a line not understood, names
    // the file and the line and changes nothing.
    WriteResult WriteSettingsKey(std::int32_t choice);

    CBitmap m_bmpBanner;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
};
