/*
 * Turns the button pressed into a number for the caller: photo stores 0, report stores 1, and both
 * end the dialog with IDOK. The set-up button leaves the dialog open.
 */
#include "DlgSelectPrint.h"

#include "LabelTargets.h"
#include "VellicorResourceIds.h"
#include "labels/VellicorLabelTables.h"
#include "ui/App.h"

CDlgSelectPrint::CDlgSelectPrint(CWnd* parent) : CDialog(IDD_DLG_SELECT_PRINT, parent) {}

void CDlgSelectPrint::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDlgSelectPrint::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgSelectPrintLabels.Apply(&texts);
    CDialog::OnInitDialog();
    // The button is attached in DoDataExchange, which the base OnInitDialog runs, so the icon can
    // only be set after it.
    m_btnCancel.SetIcon(IDI_CANCEL, 16, 16);
    return TRUE;
}

BOOL CDlgSelectPrint::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDC_PRINT_PHOTO:
        m_nPrintKind = 0;
        EndDialog(IDOK);
        return TRUE;
    case IDC_PRINT_REPORT:
        m_nPrintKind = 1;
        EndDialog(IDOK);
        return TRUE;
    case IDC_PRINT_SETUP:
        // Sent to this dialog itself: it comes back through OnCommand and lands in the next case
        // before SendMessage returns.
        SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_SETUP, 0), 0);
        return TRUE;
    case ID_FILE_PRINT_SETUP:
        // The application's standard printer set-up; the dialog stays open.
        if (CWinApp* app = AfxGetApp())
            app->OnCmdMsg(ID_FILE_PRINT_SETUP, CN_COMMAND, nullptr, nullptr);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
