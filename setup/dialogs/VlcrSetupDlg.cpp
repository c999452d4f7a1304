/*
 * Lets the user try the two 3D drivers and stores the chosen one as the "Flags" value of the
 * settings keys. OnInitDialog turns the stored choice into radio button ticks, and each test
 * button opens the trial dialog through RunTest, whose result moves the ticks. The radio buttons
 * hold the choice until OnOK reads them, so a test alone changes nothing in the settings.
 * WriteSettingsKey deals with the key the program reads, including its failures and its creation,
 * and its result decides whether the twin key is written too.
 */
#include "VlcrSetupDlg.h"

#include "DlgIrrTest.h"
#include "VlcrSetupResourceIds.h"
#include "services/MessageService.h"
#include "settings/DriverChoice.h"
#include "settings/Key.h"

namespace
{
const wchar_t* const kProduct = L"Vellicor";
const wchar_t* const kReadKey = L"D2.0";  // the key the program reads
const wchar_t* const kTwinKey = L"R2.0";

// Writes "Flags" into an existing key; false when the key does not open or the write fails.
bool WriteFlags(const wchar_t* version, std::int32_t choice)
{
    HKEY key = nullptr;
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, SettingsKeyPath(kProduct, version), &key) != ERROR_SUCCESS)
        return false;
    const DWORD value = static_cast<DWORD>(choice);
    // The result is kept rather than returned at once, so that the key is closed after a failed
    // write as well.
    const LONG written = RegSetValueExW(key, L"Flags", 0, REG_DWORD,
                                        reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
    return written == ERROR_SUCCESS;
}
} // namespace

CVlcrSetupDlg::CVlcrSetupDlg(CWnd* parent) : CDialog(IDD_VLCRSETUP_DIALOG, parent) {}

// Both icons loaded in OnInitDialog are owned by this dialog; a handle that is null is skipped.
CVlcrSetupDlg::~CVlcrSetupDlg()
{
    for (HICON icon : {m_hIcon, m_hSmallIcon})
        if (icon)
            DestroyIcon(icon);
}

void CVlcrSetupDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_TEST_DIRECTX, m_btnTestDirectX);
    DDX_Control(dx, IDC_TEST_OPENGL, m_btnTestOpenGL);
    DDX_Control(dx, IDC_RADIO_DIRECTX, m_radioDirectX);
    DDX_Control(dx, IDC_RADIO_OPENGL, m_radioOpenGL);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

// The twin key takes precedence: if it holds the OpenGL value and the other key the Direct3D 9
// value, OpenGL is returned. The key the program reads is consulted only while the choice is still
// kDriverFlagsNone.
std::int32_t CVlcrSetupDlg::ReadStoredChoice()
{
    std::int32_t choice = kDriverFlagsNone;
    ReadDriverFlags(kProduct, kTwinKey, choice);
    if (choice == kDriverFlagsNone)
        ReadDriverFlags(kProduct, kReadKey, choice);
    return choice;
}

BOOL CVlcrSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The desktop shows these in the caption and the task switcher, and for the minimised
    // window.
    m_hIcon = AfxLoadIcon(IDR_MAINFRAME, 32, 32);
    m_hSmallIcon = AfxLoadIcon(IDR_MAINFRAME, 16, 16);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hSmallIcon, FALSE);
    m_btnOK.SetIcon(IDI_SETUP_OK, 16, 16);
    m_btnCancel.SetIcon(IDI_SETUP_CANCEL, 16, 16);

    // The banner is the template's first control (it has no id of its own).
    if (auto* banner = dynamic_cast<CStatic*>(GetWindow(GW_CHILD)))
        if (m_bmpBanner.LoadBitmap(IDB_BANNER))
            banner->SetBitmap(&m_bmpBanner);

    const std::int32_t choice = ReadStoredChoice();

    m_btnTestDirectX.SetIcon(IDI_DIRECTX);
    m_btnTestDirectX.SetWindowText(L"DirectX 9");
    m_btnTestOpenGL.SetIcon(IDI_OPENGL);
    m_btnTestOpenGL.SetWindowText(L"OpenGL");
    for (CWinXPButtonST* button : {&m_btnTestDirectX, &m_btnTestOpenGL})
    {
        button->SetRounded(true);
        button->SetFrameColors(RGB(196, 222, 240), RGB(17, 54, 102));
        button->SetTransparent(true);
    }

    // Any other value (a newer or damaged one) ticks neither.
    if (choice == kDriverFlagsNone || choice == kDriverFlagsDirect3D9)
    {
        // With no stored choice DirectX is ticked as the default, so pressing OK straight away
        // stores kDriverFlagsDirect3D9, not kDriverFlagsNone.
        m_radioDirectX.SetCheck(BST_CHECKED);
        m_radioOpenGL.SetCheck(BST_UNCHECKED);
    }
    else if (choice == kDriverFlagsOpenGL)
    {
        m_radioDirectX.SetCheck(BST_UNCHECKED);
        m_radioOpenGL.SetCheck(BST_CHECKED);
    }
    return TRUE;
}

// Only clicks on the two test buttons are handled here; everything else, OK and Cancel included,
// must reach the base class.
BOOL CVlcrSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
        switch (LOWORD(wParam))
        {
        case IDC_TEST_DIRECTX:
            OnTestDirectX();
            return TRUE;
        case IDC_TEST_OPENGL:
            OnTestOpenGL();
            return TRUE;
        default:
            break;
        }
    return CDialog::OnCommand(wParam, lParam);
}

void CVlcrSetupDlg::OnTestDirectX()
{
    RunTest(false, m_radioDirectX, m_radioOpenGL);
}

void CVlcrSetupDlg::OnTestOpenGL()
{
    RunTest(true, m_radioOpenGL, m_radioDirectX);
}

// The first radio button belongs to the driver under test, the second to its rival. Both are set
// by hand on success, so that exactly one ends up ticked.
void CVlcrSetupDlg::RunTest(bool openGL, CButton& radio, CButton& other)
{
    CDlgIrrTest test(this);
    test.m_bOpenGL = openGL;
    if (test.DoModal() == IDOK)
    {
        radio.SetCheck(BST_CHECKED);
        other.SetCheck(BST_UNCHECKED);
    }
    else
    {
        // Any result but IDOK counts as a failed test. The rival's tick is left alone: cancelling
        // the OpenGL test while DirectX is ticked keeps DirectX, but cancelling the test of the
        // ticked driver leaves neither ticked.
        radio.SetCheck(BST_UNCHECKED);
    }
}

// Tries the plain write first and looks for the cause only when that fails. The order of the
// checks matters: a key that exists but refuses the write is reported, an unreadable settings file
// stops everything, and only then is the user offered a new key. Each failure is told to the user
// here, except a No to the question, so the caller need not report again.
CVlcrSetupDlg::WriteResult CVlcrSetupDlg::WriteSettingsKey(std::int32_t choice)
{
    if (WriteFlags(kReadKey, choice))
        return WriteResult::kWritten;
    const CString path = CString(L"HKEY_LOCAL_MACHINE\\") + SettingsKeyPath(kProduct, kReadKey);
    HKEY probe = nullptr;
    // Opening the key again tells the two causes of a failed write apart: if it opens, the key
    // exists and creating it would not help.
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, SettingsKeyPath(kProduct, kReadKey), &probe) ==
        ERROR_SUCCESS)
    {
        RegCloseKey(probe);
        AfxMessageBox(L"The 3D driver could not be written into " + path + L".",
                      MB_OK | MB_ICONERROR);
        return WriteResult::kNotWritten;
    }
    // A key may look missing only because its file has a line that could not be read: making
    // the key then would leave the settings the user sees behind that line.
    CString file, text;
    // A line number above 0 names the line that could not be read; otherwise the message speaks of
    // the file as a whole and quotes no text.
    int line = 0;
    if (RegFindUnreadLine(HKEY_LOCAL_MACHINE, file, line, text))
    {
        CString message;
        if (line > 0)
            message.Format(L"The settings file %ls cannot be read at line %d:\n\n%ls\n\n",
                           file.GetString(), line, text.GetString());
        else
            message.Format(L"The settings file %ls cannot be read.\n\n", file.GetString());
        message += L"The 3D driver was not written and nothing was changed. Correct the file and "
                   L"run VlcrSetup again.";
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
        return WriteResult::kFileUnread;
    }
    const CString question =
        L"The settings key " + path +
        L" does not exist, so Vellicor would not see the chosen 3D driver.\n\n"
        L"Create the key now with the driver value \"Flags\"?";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return WriteResult::kNotWritten;
    HKEY created = nullptr;
    // The outcome of the creation is not reported by itself: the second WriteFlags needs an
    // existing key, so it fails if the creation did, and one message covers both cases.
    if (RegCreateKeyW(HKEY_LOCAL_MACHINE, SettingsKeyPath(kProduct, kReadKey), &created) ==
        ERROR_SUCCESS)
        RegCloseKey(created);
    if (WriteFlags(kReadKey, choice))
        return WriteResult::kWritten;
    AfxMessageBox(L"The settings key " + path + L" could not be created.", MB_OK | MB_ICONERROR);
    return WriteResult::kNotWritten;
}

// Starts from kDriverFlagsNone, which is what gets stored when neither button is ticked, for
// instance after an unknown stored value. If both were ticked, the later check would make OpenGL
// win.
void CVlcrSetupDlg::OnOK()
{
    std::int32_t choice = kDriverFlagsNone;
    if (m_radioDirectX.GetCheck() == BST_CHECKED)
        choice = kDriverFlagsDirect3D9;
    if (m_radioOpenGL.GetCheck() == BST_CHECKED)
        choice = kDriverFlagsOpenGL;
    // The twin key is optional: missing, it is passed over without a word; a settings file
    // that could not be read is left as it is.
    if (WriteSettingsKey(choice) != WriteResult::kFileUnread)
        WriteFlags(kTwinKey, choice);
    // The dialog closes whatever became of the writes. With kNotWritten, such as after a No to
    // creating the key, an existing twin key has still received the choice.
    EndDialog(IDOK);
}
