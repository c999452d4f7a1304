/*
 * Asks a question and reports the answer through the DoModal result and m_nChoice. The texts must
 * be set before DoModal, since OnInitDialog copies them into the controls.
 */
#include "DlgYesNoModification.h"

#include "BuiltInIcons.h"
#include "LibraryResourceIds.h"
#include "labels/XLabels.h"

CDlgYesNoModification::CDlgYesNoModification() : CDialog(IDD_DLG_YESNO_MODIFICATION) {}

bool AskInsertAnyway(const wchar_t* messageLabel)
{
    CDlgYesNoModification question;
    question.m_strMessage = theLabelsGroup.GetLabel(messageLabel);
    question.m_strThirdText = theLabelsGroup.GetLabel(L"50491");
    // Cancel, or a dialog that fails to open, counts as no.
    return question.DoModal() == IDOK;
}

void CDlgYesNoModification::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_QUESTION_MESSAGE, m_message);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDC_QUESTION_THIRD, m_btnThird);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDlgYesNoModification::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnThird.SetWindowText(m_strThirdText.Str().c_str());
    // The button gets its text but stays out of sight; its handler in OnCommand still works if it
    // is shown.
    m_btnThird.ShowWindow(SW_HIDE);
    m_message.SetWindowText(m_strMessage.Str().c_str());
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    return TRUE;
}

BOOL CDlgYesNoModification::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_QUESTION_THIRD && HIWORD(wParam) == BN_CLICKED)
    {
        // The third button also ends with IDOK, so only m_nChoice tells it from OK, which leaves
        // the value at -1.
        m_nChoice = 2;
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
