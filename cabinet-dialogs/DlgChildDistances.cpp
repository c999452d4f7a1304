/*
 * Presents two distance fields with three icon buttons and passes each button click to the parent
 * as a notification, leaving the work to it. The panel neither reads nor checks the distances
 * itself. The side icons are loaded when the dialog starts and are kept until the panel object is
 * destroyed.
 */
#include "DlgChildDistances.h"

#include "InsertionPictures.h"
#include "LabelTargets.h"
#include "PanelIds.h"
#include "labels/XLabels.h"
#include "OrvexLabelTables.h"

CDlgChildDistances::~CDlgChildDistances()
{
    // A static control does not take ownership of an icon set on it, so the panel frees both. If
    // the dialog was never initialised the handles are null and DestroyIcon merely fails.
    DestroyIcon(m_hLeftIcon);
    DestroyIcon(m_hRightIcon);
}

UINT CDlgChildDistances::GetTemplateID() const
{
    return IDD_DLGCHILD_DISTANCES;
}

void CDlgChildDistances::DoDataExchange(CDataExchange* dx)
{
    CChildDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DIST_LEFT, m_editLeft);
    DDX_Control(dx, IDC_DIST_RIGHT, m_editRight);
    DDX_Control(dx, IDC_DIST_UNDO, m_btnUndo);
    DDX_Control(dx, IDC_DIST_LIMIT, m_btnLimit);
    DDX_Control(dx, IDC_DIST_BASE, m_btnBase);
}

BOOL CDlgChildDistances::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgChildDistancesLabels.Apply(&texts);
    CChildDialog::OnInitDialog();

    // The side pictures are 16 x 16 icons: a larger one would run over the frame beside it.
    m_hLeftIcon = AfxLoadIcon(IDI_DISTANCE_LEFT, 16, 16);
    m_hRightIcon = AfxLoadIcon(IDI_DISTANCE_RIGHT, 16, 16);
    if (auto* left = dynamic_cast<CStatic*>(GetDlgItem(IDC_DIST_LEFT_ICON)))
        left->SetIcon(m_hLeftIcon);
    if (auto* right = dynamic_cast<CStatic*>(GetDlgItem(IDC_DIST_RIGHT_ICON)))
        right->SetIcon(m_hRightIcon);

    m_btnBase.SetIconFromBits(PickBaseIcon());
    m_btnUndo.SetIconFromBits(TakeBackIcon());
    m_btnLimit.SetIconFromBits(LimitIcon());
    const struct
    {
        CSXButton* button;
        const wchar_t* key;
    } tips[] = {{&m_btnUndo, L"IDL_UNDO"}, {&m_btnBase, L"IDL_BASE"}, {&m_btnLimit, L"IDL_LIMIT"}};
    for (const auto& tip : tips)
    {
        const CString text = theDlgLabelsGroup.GetLabel(tip.key);
        // A key without a label text leaves its button's tooltip untouched.
        if (!text.IsEmpty())
            tip.button->SetTooltipText(text.Str().c_str());
    }
    return TRUE;
}

BOOL CDlgChildDistances::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Clicks from other control ids, and all other notification codes, fall through to the base
    // class.
    if (HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_DIST_UNDO:
            return NotifyParent(kDistancesTakeBack), TRUE;
        case IDC_DIST_LIMIT:
            return NotifyParent(kDistancesLimit), TRUE;
        case IDC_DIST_BASE:
            return NotifyParent(kDistancesPickBase), TRUE;
        default:
            break;
        }
    }
    return CChildDialog::OnCommand(wParam, lParam);
}

void CDlgChildDistances::EnableControls(BOOL disable)
{
    for (CWnd* control : {static_cast<CWnd*>(&m_editLeft), static_cast<CWnd*>(&m_editRight),
                          static_cast<CWnd*>(&m_btnUndo), static_cast<CWnd*>(&m_btnLimit),
                          static_cast<CWnd*>(&m_btnBase)})
    {
        // The check lets an owner call this before the dialog's controls exist; such a call has no
        // effect and is not remembered.
        if (control->GetSafeHwnd())
            control->EnableWindow(!disable);
    }
}
