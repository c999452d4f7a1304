/*
 * Runs a pad of four arrows, a manual placement button, a preview picture and two distance fields.
 * Clicks become notifications to the parent, which also asks for the distances and the multiple
 * choice when it needs them. m_bClickable and m_bShown shape the controls while the dialog is
 * initialised, so they must be set before that.
 */
#include "DlgChildPad.h"

#include "BuiltInIcons.h"
#include "InsertionPictures.h"
#include "LabelTargets.h"
#include "PanelIds.h"
#include "labels/XLabels.h"
#include "OrvexLabelTables.h"
#include "PadDistance.h"
#include "labels/RefusalTexts.h"
#include "services/MessageService.h"

#include <utility>

UINT CDlgChildPad::GetTemplateID() const
{
    return IDD_DLGCHILD_PAD;
}

void CDlgChildPad::DoDataExchange(CDataExchange* dx)
{
    CChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PAD_UP, m_btnUp);
    DDX_Control(dx, IDC_PAD_LEFT, m_btnLeft);
    DDX_Control(dx, IDC_PAD_RIGHT, m_btnRight);
    DDX_Control(dx, IDC_PAD_DOWN, m_btnDown);
    DDX_Control(dx, IDC_PAD_MANUAL, m_btnManual);
    DDX_Control(dx, IDC_PAD_MULTIPLE, m_chkMultiple);
    DDX_Control(dx, IDC_PAD_LAST, m_editLast);
    DDX_Control(dx, IDC_PAD_BACK, m_editBack);
}

BOOL CDlgChildPad::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgChildPadLabels.Apply(&texts);
    CChildDialog::OnInitDialog();

    // The arrow numbers run 0 up, 1 down, 2 left, 3 right, which differs from the order of these
    // lines.
    m_btnLeft.SetIconFromBits(BuiltInArrowIcon(2));
    m_btnRight.SetIconFromBits(BuiltInArrowIcon(3));
    m_btnUp.SetIconFromBits(BuiltInArrowIcon(0));
    m_btnDown.SetIconFromBits(BuiltInArrowIcon(1));
    m_btnManual.SetIconFromBits(HandPlacementIcon());

    XLabels::CGroup group;
    group.Attach(XLabels::GetGroup(&theLabels, L"DlgChildPad", false));
    const struct
    {
        CSXButton* button;
        const wchar_t* key;
    } tips[] = {{&m_btnManual, L"IDT_MANUAL"},
                {&m_btnLeft, L"IDT_LEFT"},
                {&m_btnRight, L"IDT_RIGHT"},
                {&m_btnUp, L"IDT_UP"},
                {&m_btnDown, L"IDT_DOWN"}};
    for (const auto& tip : tips)
    {
        const CString text = group.GetLabel(tip.key);
        if (!text.IsEmpty())
            tip.button->SetTooltipText(text.Str().c_str());
    }

    // A clickable preview is created over the placeholder control and gets a hover icon. Otherwise
    // a plain window is created at the placeholder's rectangle, converted from screen to client
    // coordinates. Both carry the same control id, so OnCommand has to tell them apart by
    // m_bClickable.
    if (m_bClickable)
    {
        m_preview.CreateOverControl(this, IDC_PAD_PREVIEW, WS_CHILD | WS_VISIBLE);
        m_preview.LoadBuiltInHoverIcon();
    }
    else if (CWnd* place = GetDlgItem(IDC_PAD_PREVIEW))
    {
        CRect rect;
        place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        m_preview.Create(L"VlcrPlane", L"", WS_CHILD | WS_VISIBLE, rect, this, IDC_PAD_PREVIEW);
        m_preview.m_bClickable = false;
        m_preview.m_bFillBackground = true;
    }
    m_preview.LoadBuiltInIcon();
    m_preview.Invalidate();

    if (!m_bShown)
        m_chkMultiple.ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CDlgChildPad::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_PAD_LEFT:
            return NotifyParent(kPadLeft), TRUE;
        case IDC_PAD_RIGHT:
            return NotifyParent(kPadRight), TRUE;
        case IDC_PAD_UP:
            return NotifyParent(kPadUp), TRUE;
        case IDC_PAD_DOWN:
            return NotifyParent(kPadDown), TRUE;
        case IDC_PAD_MANUAL:
            return NotifyParent(kPadManual), TRUE;
        case IDC_PAD_PREVIEW:
            // A click on a preview that is not clickable is swallowed here and does not reach the
            // base class.
            if (m_bClickable)
                NotifyParent(kPadPreview);
            return TRUE;
        default:
            break;
        }
    }
    return CChildDialog::OnCommand(wParam, lParam);
}

// Leaves the manual button and the multiple check box alone, which EnableMultiple handles.
void CDlgChildPad::EnableControls(BOOL enable)
{
    for (CWnd* control : {static_cast<CWnd*>(&m_btnUp), static_cast<CWnd*>(&m_btnDown),
                          static_cast<CWnd*>(&m_btnLeft), static_cast<CWnd*>(&m_btnRight),
                          static_cast<CWnd*>(&m_editLast), static_cast<CWnd*>(&m_editBack)})
    {
        if (control->GetSafeHwnd())
            control->EnableWindow(enable);
    }
}

// Covers two of the controls EnableControls sets, so the later call wins: to keep up and down
// disabled, call this after EnableControls(TRUE).
void CDlgChildPad::EnableUpDown(BOOL enable)
{
    if (m_btnUp.GetSafeHwnd())
        m_btnUp.EnableWindow(enable);
    if (m_btnDown.GetSafeHwnd())
        m_btnDown.EnableWindow(enable);
}

void CDlgChildPad::EnableMultiple(BOOL enable)
{
    if (m_chkMultiple.GetSafeHwnd())
        m_chkMultiple.EnableWindow(enable);
    if (m_btnManual.GetSafeHwnd())
        m_btnManual.EnableWindow(enable);
}

bool CDlgChildPad::GetDistances(double& back, double& last)
{
    // Works on copies so that the caller's values change together or not at all. If the back field
    // reads well and the last field is refused, back keeps its old value too.
    double read[2] = {back, last};
    // The back field is tested first, so when both are wrong the message and the focus concern
    // that one.
    for (auto [edit, value] : {std::pair{&m_editBack, &read[0]}, std::pair{&m_editLast, &read[1]}})
    {
        CString text;
        if (edit->GetSafeHwnd())
            edit->GetWindowText(text);
        if (!ReadPadDistance(text, *value))
        {
            // The focus is set after the message box closes, because closing it hands the focus
            // back to the window that had it before.
            AfxMessageBox(LengthRefusalText().Str().c_str(), MB_OK | MB_ICONEXCLAMATION);
            if (edit->GetSafeHwnd())
                edit->SetFocus();
            return false;
        }
    }
    back = read[0];
    last = read[1];
    return true;
}

bool CDlgChildPad::IsMultiple() const
{
    // Before the check box window exists the answer is false.
    return m_chkMultiple.GetSafeHwnd() &&
           const_cast<CButton&>(m_chkMultiple).GetCheck() == BST_CHECKED;
}
