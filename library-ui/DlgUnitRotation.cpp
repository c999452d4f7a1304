/*
 * Sets the caller's angle either from a picture button at once or from the typed field on OK.
 * Clicks reach OnAngleButton through OnCommand, while Enter goes through OnOK, which looks at the
 * focus to decide which of the two was meant. Each path that ends with IDOK writes through
 * m_pAngle first, if it is set.
 */
#include "DlgUnitRotation.h"

#include "BuiltInIcons.h"
#include "LengthField.h"
#include "LibraryResourceIds.h"

namespace
{
// Gives the icon row for a variant: 0, -1 and -2 take rows 0, 1 and 2, and any other value, such
// as 5, takes row 3, so the index stays within 0 to 3.
int VariantRow(int variant)
{
    switch (variant)
    {
    case 0:
        return 0;
    case -1:
        return 1;
    case -2:
        return 2;
    default:
        return 3;
    }
}

// The angle of an angle button, or -1 for any other control.
double ButtonAngle(int id)
{
    switch (id)
    {
    case IDC_UNIT_0:
        return 0;
    case IDC_UNIT_90:
        return 90;
    case IDC_UNIT_180:
        return 180;
    case IDC_UNIT_270:
        return 270;
    default:
        return -1;
    }
}
} // namespace

CDlgUnitRotation::CDlgUnitRotation(CWnd* parent) : CDialog(IDD_DLG_UNIT_ROTATION, parent) {}

void CDlgUnitRotation::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_UNIT_ANGLE, m_editAngle);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDC_UNIT_HIDDEN, m_btnHidden);
    DDX_Control(dx, IDC_UNIT_270, m_btn270);
    DDX_Control(dx, IDC_UNIT_180, m_btn180);
    DDX_Control(dx, IDC_UNIT_90, m_btn90);
    DDX_Control(dx, IDC_UNIT_0, m_btn0);
    DDX_TypedNumber(dx, IDC_UNIT_ANGLE, m_dTypedAngle);
}

BOOL CDlgUnitRotation::OnInitDialog()
{
    // Must come before the base call, whose data exchange puts m_dTypedAngle into the field.
    if (m_pAngle)
        m_dTypedAngle = *m_pAngle;
    CDialog::OnInitDialog();
    const unsigned int* icons = kUnitRotationIcons[VariantRow(m_nVariant)];
    m_btn0.SetIcon(icons[0], 48, 48);
    m_btn90.SetIcon(icons[1], 48, 48);
    m_btn180.SetIcon(icons[2], 48, 48);
    m_btn270.SetIcon(icons[3], 48, 48);
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnHidden.SetIcon(IDI_UNIT_ROTATION_HINT, 32, 32);
    return TRUE;
}

BOOL CDlgUnitRotation::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const double degrees = ButtonAngle(LOWORD(wParam));
    // 0 is a real angle, so the test is for 0 or more; the -1 of other controls passes on to the
    // base class.
    if (HIWORD(wParam) == BN_CLICKED && degrees >= 0)
    {
        OnAngleButton(degrees);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgUnitRotation::OnAngleButton(double degrees)
{
    if (m_pAngle)
        *m_pAngle = degrees;
    EndDialog(IDOK);
}

void CDlgUnitRotation::OnOK()
{
    CWnd* focus = CWnd::GetFocus();
    const int focused = focus ? focus->GetDlgCtrlID() : 0;
    // With the focus on the 90 button Enter gives 90. On a control without an angle, or with no
    // focus at all, it gives 0, and the typed text isn't read.
    if (focused != IDOK && focused != IDC_UNIT_ANGLE)
    {
        const double degrees = ButtonAngle(focused);
        OnAngleButton(degrees < 0 ? 0 : degrees);
        return;
    }
    // A refused text returns here with the dialog open and the caller's angle unchanged.
    if (!UpdateData(TRUE))
    {
        GotoDlgCtrl(&m_editAngle);
        return;
    }
    if (m_pAngle)
        *m_pAngle = m_dTypedAngle;
    EndDialog(IDOK);
}
