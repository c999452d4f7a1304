/*
 * Lets the user pick one entry from the list in m_pWindows, which must be set before the dialog
 * opens. OnInitDialog fills the combo box from it, and OnOK leaves the pick in m_pChosen. With a
 * null or empty list the dialog ends at once with IDCANCEL.
 */
#include "ui/DlgSelectWindow.h"

#include "BuiltInIcons.h"
#include "model/WizardValues.h"
#include "resources/PlacementResourceIds.h"
#include "xml/XMLLists.h"

IMPLEMENT_DYNAMIC(CDlgSelectWindow, CObject)

CDlgSelectWindow::CDlgSelectWindow() : CDialog(IDD_WIZARD_SELECT_WINDOW) {}

CDlgSelectWindow::~CDlgSelectWindow() = default;

void CDlgSelectWindow::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_WIZ_WINDOW_LIST, m_Windows);
}

BOOL CDlgSelectWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_WIZ_WINDOW_CAPTION, WizardText(L"ID_SELECTWINDOW", L"Ventana Numero:"));
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    // Cleared before the early exits, so a cancelled run cannot leave an earlier pick behind.
    m_pChosen = nullptr;
    if (!m_pWindows)
    {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_Windows.SetItemList(m_pWindows, L"", true);
    if (m_Windows.GetCount() == 0)
    {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_Windows.SetCurSel(0);
    return TRUE;
}

void CDlgSelectWindow::OnOK()
{
    // Read before EndDialog, while the combo box window still exists.
    m_pChosen = CXComboBox::GetItemAt(-1, &m_Windows);
    EndDialog(IDOK);
}
