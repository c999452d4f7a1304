/*
 * Asks for one value, exchanged as text or as a number according to m_bTextMode, and keeps a
 * number at full precision unless its shown text is edited.
 */
#include "DlgBwPide.h"

#include "BuiltInIcons.h"
#include "LengthField.h"
#include "LibraryResourceIds.h"
#include "text/NumberText.h"

CDlgBwPide::CDlgBwPide(CWnd* parent) : CDialog(IDD_DLG_BWPIDE, parent) {}

void CDlgBwPide::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_PROMPT_VALUE, m_editValue);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_PROMPT_TEXT, m_staticPrompt);
    if (m_bTextMode)
        DDX_Text(dx, IDC_PROMPT_VALUE, m_strText);
    else
        DDX_TypedNumber(dx, IDC_PROMPT_VALUE, m_dNumber);
}

BOOL CDlgBwPide::OnInitDialog()
{
    // Kept before rounding: 2.3456 goes into the field as 2.35 but comes back as 2.3456 if left
    // alone.
    m_dCallerNumber = m_dNumber;
    m_dNumber = RoundToDecimals(m_dNumber, 2);
    CDialog::OnInitDialog();
    m_staticPrompt.SetWindowText(m_strPrompt.Str().c_str());
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    // Read after the base call, whose data exchange fills the field.
    m_editValue.GetWindowText(m_strShown);
    return TRUE;
}

void CDlgBwPide::OnOK()
{
    CString typed;
    m_editValue.GetWindowText(typed);
    if (typed.IsEmpty())
    {
        GotoDlgCtrl(&m_editValue);
        return;
    }
    if (!m_bTextMode && typed == m_strShown)
    {
        // Confirming the rounded text shown must not change the caller's number.
        m_dNumber = m_dCallerNumber;
        // Ends without a data exchange, which would read the rounded text back.
        EndDialog(IDOK);
        return;
    }
    CDialog::OnOK();
}

void CDlgBwPide::OnCancel()
{
    CDialog::OnCancel();
}
