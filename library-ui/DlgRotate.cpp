/*
 * Turns the typed angle and the button pressed into the signed m_dAngle, and keeps the window
 * place and the typed text in statics for the next opening. Both turn buttons and Enter end in
 * OnRotate, which parses the text before it stores anything. Cancelling stores the place but not
 * the text.
 */
#include "DlgRotate.h"

#include "BuiltInIcons.h"
#include "LibraryResourceIds.h"
#include "labels/RefusalTexts.h"
#include "services/MessageService.h"
#include "units/TypedText.h"

CRect CDlgRotate::s_rcRotate(-1, -1, -1, -1);
CString CDlgRotate::s_strAngle;

CDlgRotate::CDlgRotate(CWnd* parent) : CDialog(IDD_DLG_ROTATE, parent) {}

void CDlgRotate::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_ROTATE_POSITIVE, m_btnPositive);
    DDX_Control(dx, IDC_ROTATE_NEGATIVE, m_btnNegative);
    DDX_Control(dx, IDC_ROTATE_ANGLE, m_editAngle);
}

BOOL CDlgRotate::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (s_rcRotate.left != -1)
        MoveWindow(&s_rcRotate);
    m_picture.CreateOverControl(this, IDC_ROTATE_PICTURE_PLACE, WS_CHILD | WS_VISIBLE);
    m_picture.SetBitmap(IDB_ROTATE);
    m_picture.m_bClickable = false;
    m_btnPositive.SetIcon(IDI_TURN_POSITIVE, 32, 32);
    m_btnNegative.SetIcon(IDI_TURN_NEGATIVE, 32, 32);
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    if (!s_strAngle.IsEmpty())
        m_editAngle.SetWindowText(s_strAngle.Str().c_str());
    return TRUE;
}

BOOL CDlgRotate::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
        switch (LOWORD(wParam))
        {
        case IDC_ROTATE_POSITIVE:
            OnRotate(false);
            return TRUE;
        case IDC_ROTATE_NEGATIVE:
            OnRotate(true);
            return TRUE;
        // Handled here so that the window place is kept. Escape arrives as IDCANCEL with a
        // notification code of 0, which equals BN_CLICKED, so it takes this path too.
        case IDCANCEL:
            OnCancelRotate();
            return TRUE;
        default:
            break;
        }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgRotate::OnOK()
{
    OnRotate(false);
}

void CDlgRotate::OnRotate(bool negative)
{
    CString typed;
    m_editAngle.GetWindowText(typed);
    double angle = 0;
    if (!ParseNumberText(typed, angle))
    {
        // Not a number: nothing turns, the angle stays to be corrected.
        AfxMessageBox(NumberRefusalText().Str().c_str(), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(&m_editAngle);
        return;
    }
    // The text is kept as typed, without the button's sense: 45 with the negative button gives
    // m_dAngle -45 but shows 45 next time. A typed -30 with that button gives 30.
    s_strAngle = typed;
    m_dAngle = negative ? -angle : angle;
    // Read before EndDialog, while the window still has its place on screen.
    GetWindowRect(&s_rcRotate);
    EndDialog(IDOK);
}

void CDlgRotate::OnCancelRotate()
{
    GetWindowRect(&s_rcRotate);
    EndDialog(IDCANCEL);
}
