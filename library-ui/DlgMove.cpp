/*
 * Runs a modal dialog that turns one click on an arrow button into a finished answer: the length
 * in the edit field plus a direction code. Clicks arrive in OnCommand, which looks the control up
 * in a table and hands its code to OnDirection; that method closes the dialog only when the text
 * parses as a length. Closing by direction or by cancel stores the window rectangle in a static
 * member, which OnInitDialog applies at the next opening.
 */
#include "DlgMove.h"

#include "BuiltInIcons.h"
#include "LibraryResourceIds.h"
#include "labels/RefusalTexts.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "units/TypedText.h"

CRect CDlgMove::s_rcMove(-1, -1, -1, -1);

namespace
{
// Ties a button to the direction code the caller reads: a click on IDC_MOVE_HEIGHT_UP, for
// example, closes the dialog with m_nDirection 4.
struct CDirectionButton
{
    int id;
    int code;
};
constexpr CDirectionButton kDirections[] = {
    {IDC_MOVE_PLAN_UP, 0},    {IDC_MOVE_PLAN_DOWN, 1}, {IDC_MOVE_PLAN_LEFT, 2},
    {IDC_MOVE_PLAN_RIGHT, 3}, {IDC_MOVE_HEIGHT_UP, 4}, {IDC_MOVE_HEIGHT_DOWN, 5},
};
} // namespace

CDlgMove::CDlgMove(CWnd* parent) : CDialog(IDD_DLG_MOVE, parent) {}

void CDlgMove::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_MOVE_PLAN_UP, m_btnUp);
    DDX_Control(dx, IDC_MOVE_PLAN_DOWN, m_btnDown);
    DDX_Control(dx, IDC_MOVE_HEIGHT_UP, m_btnHeightUp);
    DDX_Control(dx, IDC_MOVE_HEIGHT_DOWN, m_btnHeightDown);
    DDX_Control(dx, IDC_MOVE_PLAN_LEFT, m_btnLeft);
    DDX_Control(dx, IDC_MOVE_PLAN_RIGHT, m_btnRight);
    DDX_Control(dx, IDC_MOVE_DISTANCE, m_editDistance);
}

BOOL CDlgMove::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (s_rcMove.left != -1)
        MoveWindow(&s_rcMove);
    m_planPicture.CreateOverControl(this, IDC_MOVE_PLAN_PLACE, WS_CHILD | WS_VISIBLE);
    m_planPicture.SetBitmap(IDB_MOVE_PLAN);
    m_planPicture.m_bClickable = false;
    m_heightPicture.CreateOverControl(this, IDC_MOVE_HEIGHT_PLACE, WS_CHILD | WS_VISIBLE);
    m_heightPicture.SetBitmap(IDB_MOVE_HEIGHT);
    m_heightPicture.m_bClickable = false;
    m_btnUp.SetIcon(IDI_ARROW_UP, 32, 32);
    m_btnHeightUp.SetIcon(IDI_ARROW_UP, 32, 32);
    m_btnDown.SetIcon(IDI_ARROW_DOWN, 32, 32);
    m_btnHeightDown.SetIcon(IDI_ARROW_DOWN, 32, 32);
    // The arguments 2 and 3 equal the codes of left and right in kDirections.
    m_btnLeft.SetIconFromBits(BuiltInArrowIcon(2));
    m_btnRight.SetIconFromBits(BuiltInArrowIcon(3));
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    m_editDistance.SetWindowText(NumberToString(m_dDistance).Str().c_str());
    m_editDistance.UpdateWindow();
    return TRUE;
}

BOOL CDlgMove::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // BN_CLICKED is 0, which the IDCANCEL command of the Esc key carries too, so Esc also ends in
    // OnCancelMove.
    if (HIWORD(wParam) == BN_CLICKED)
    {
        for (const CDirectionButton& button : kDirections)
            if (button.id == id)
            {
                OnDirection(button.code);
                return TRUE;
            }
        if (id == IDCANCEL)
        {
            OnCancelMove();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgMove::OnDirection(int code)
{
    CString text;
    m_editDistance.GetWindowText(text);
    if (!ParseLengthText(text, m_dDistance))
    {
        // Not a length: nothing moves, the distance stays to be corrected.
        AfxMessageBox(LengthRefusalText().Str().c_str(), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(&m_editDistance);
        return;
    }
    // Taken before EndDialog, while the window still has its place on the screen.
    GetWindowRect(&s_rcMove);
    m_nDirection = code;
    EndDialog(IDOK);
}

void CDlgMove::OnCancelMove()
{
    GetWindowRect(&s_rcMove);
    m_nDirection = -1;
    EndDialog(IDCANCEL);
}
