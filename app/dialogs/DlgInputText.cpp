/*
 * Lets the user type a text and pick one of four colour pictures, with a border marking the
 * current pick. The pictures are static controls whose clicks arrive in OnCommand, which turns the
 * control's position in the table into a colour number for OnChooseColor. The dialog owns the
 * loaded icons until it is destroyed.
 */
#include "DlgInputText.h"

#include "LabelTargets.h"
#include "VellicorResourceIds.h"
#include "labels/VellicorLabelTables.h"

namespace
{
// Both tables share one order, and index i stands for colour i + 1: IDC_INPUT_RED at index 2 is
// colour 3.
constexpr int kColourControls[4] = {IDC_INPUT_YELLOW, IDC_INPUT_CYAN, IDC_INPUT_RED,
                                    IDC_INPUT_GREEN};
constexpr unsigned int kColourIcons[4] = {IDI_TEXT_YELLOW, IDI_TEXT_CYAN, IDI_TEXT_RED,
                                          IDI_TEXT_GREEN};
} // namespace

CDlgInputText::CDlgInputText(CWnd* parent) : CDialog(IDD_DLG_INPUT_TEXT, parent) {}

CDlgInputText::~CDlgInputText()
{
    for (HICON icon : m_colourIcons)
        if (icon)
            DestroyIcon(icon);
}

void CDlgInputText::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_INPUT_TEXT, m_strText);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDlgInputText::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgInputTextLabels.Apply(&texts);
    CDialog::OnInitDialog();
    m_btnOK.SetIcon(IDI_OK, 16, 16);
    m_btnCancel.SetIcon(IDI_CANCEL, 16, 16);
    for (int i = 0; i < 4; ++i)
    {
        auto* icon = static_cast<CStatic*>(GetDlgItem(kColourControls[i]));
        if (!icon)
            continue;
        // Loaded once per object, so running the dialog again reuses the handles that the
        // destructor frees.
        if (!m_colourIcons[i])
            m_colourIcons[i] = AfxLoadIcon(kColourIcons[i], 32, 32);
        icon->SetIcon(m_colourIcons[i]);
    }
    if (CWnd* first = GetDlgItem(IDC_INPUT_YELLOW))
        first->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CDlgInputText::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // STN_CLICKED has the same value, 0, as BN_CLICKED, so button clicks get in here too; the id
    // decides, and the rest go on to CDialog.
    if (HIWORD(wParam) == STN_CLICKED)
        for (int i = 0; i < 4; ++i)
            if (LOWORD(wParam) == kColourControls[i])
            {
                OnChooseColor(i + 1);
                return TRUE;
            }
    return CDialog::OnCommand(wParam, lParam);
}

// The choice must be 1 to 4, as it indexes the table less one. The old border is removed before
// m_nColor changes, while it still names the old picture.
void CDlgInputText::OnChooseColor(int choice)
{
    if (choice == m_nColor)
        return;
    if (CWnd* current = GetDlgItem(kColourControls[m_nColor - 1]))
        current->ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
    if (CWnd* chosen = GetDlgItem(kColourControls[choice - 1]))
        chosen->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    m_nColor = choice;
}
