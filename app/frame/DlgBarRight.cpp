/*
 * Runs the right bar in the same way as the bottom one: table-built buttons, presses forwarded to
 * the main window, and a layout recomputed from the bar's height. The rotate buttons follow
 * m_b3DButtons, both when it is set and at each later command update. Controls that are not
 * offered are still created and then hidden, so lookups by id find them.
 */
#include "DlgBarRight.h"

#include "MainWindowIds.h"
#include "ui/App.h"

namespace
{
// The last four rows have command 0, so HasCommandHandler does not claim their control ids through
// the table.
const BwDialogBar::SImageButton kButtons[] = {
    {IDC_RIGHT_MOVE_UP, 205, L"Move Up", L"IDT_MOV_U", ID_CAMERA_MOVE_UP},
    {IDC_RIGHT_MOVE_DOWN, 203, L"Move Down", L"IDT_MOV_D", ID_CAMERA_MOVE_DOWN},
    {IDC_RIGHT_ROTATE_UP, 219, L"Rotate Up", L"IDT_ROT_U", ID_CAMERA_ROTATE_UP},
    {IDC_RIGHT_ROTATE_DOWN, 218, L"Rotate Down", L"IDT_ROT_D", ID_CAMERA_ROTATE_DOWN},
    {IDC_RIGHT_PERSPECTIVE, 151, L"Perspective", L"IDT_PERSP", 0},
    {IDC_RIGHT_LIGHTS, 179, L"Lights", nullptr, 0},
    {IDC_RIGHT_IMAGE1, 183, L"", nullptr, 0},
    {IDC_RIGHT_IMAGE2, 185, L"", nullptr, 0},
};
} // namespace

void CDlgBarRight::DoDataExchange(CDataExchange* dx)
{
    BwDialogBar::DoDataExchange(dx);
    DDX_Control(dx, IDC_BAR_SLIDER, m_Slider);
}

BOOL CDlgBarRight::InitBar()
{
    if (!UpdateData(FALSE))
        return FALSE;
    const XLabels::CGroup group = LabelGroup(L"RightBar");
    for (const SImageButton& button : kButtons)
        AddImageButton(button, group);
    // Hiding comes after the loop above because AddImageButton creates each button visible.
    for (int id : {IDC_RIGHT_LIGHTS, IDC_RIGHT_PERSPECTIVE, IDC_RIGHT_IMAGE1, IDC_RIGHT_IMAGE2})
        if (CVlButton* button = GetImageButton(id))
            button->ShowWindow(SW_HIDE);
    m_Slider.ShowWindow(SW_HIDE);
    return TRUE;
}

void CDlgBarRight::Enable3DButtons(bool enable)
{
    // Stored for IsButtonAllowed, so that the next command update agrees with the state set
    // directly below.
    m_b3DButtons = enable;
    for (int id : {IDC_RIGHT_ROTATE_UP, IDC_RIGHT_ROTATE_DOWN})
        if (CVlButton* button = GetImageButton(id))
            button->EnableWindow(enable);
}

bool CDlgBarRight::IsButtonAllowed(int controlId) const
{
    if (controlId == IDC_RIGHT_ROTATE_UP || controlId == IDC_RIGHT_ROTATE_DOWN)
        return m_b3DButtons;
    return true;
}

BOOL CDlgBarRight::HasCommandHandler(UINT nID) const
{
    // Claims table buttons that have a command, and the vertical camera commands as a numeric
    // range, which depends on the order of those ids.
    return GetButtonCommand(static_cast<int>(nID)) != 0 ||
           (nID >= ID_CAMERA_MOVE_UP && nID <= ID_CAMERA_ROTATE_DOWN);
}

void CDlgBarRight::OnCommandHandler(UINT nID)
{
    SendCommandOn(nID);
    if (GetSafeHwnd())
        Invalidate();
}

void CDlgBarRight::OnBarInitialUpdate()
{
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
}

void CDlgBarRight::OnSize(UINT type, int cx, int cy)
{
    BwDialogBar::OnSize(type, cx, cy);
    // Without a visible window and its template controls there is nothing to measure, so early
    // sizes are dropped until OnBarInitialUpdate calls again.
    if (!GetSafeHwnd() || !IsWindowVisible() || !GetDlgItem(IDC_RIGHT_ROTATE_UP))
        return;
    SRightBarLayout current;
    // LayOutRightBar reads only rotateUp, for the button size and left edge, so the other
    // rectangles may stay unset. With h = 20 and cy = 400 Rotate Up goes to top 310 and Move Down
    // to 378.
    current.rotateUp = GetControlRect(IDC_RIGHT_ROTATE_UP);
    const SRightBarLayout next = LayOutRightBar(current, cy);
    // Perspective and Lights are placed although hidden; the two picture buttons and the slider
    // keep their template positions.
    const std::pair<int, const CRect*> places[] = {
        {IDC_RIGHT_MOVE_UP, &next.moveUp},         {IDC_RIGHT_MOVE_DOWN, &next.moveDown},
        {IDC_RIGHT_ROTATE_UP, &next.rotateUp},     {IDC_RIGHT_ROTATE_DOWN, &next.rotateDown},
        {IDC_RIGHT_PERSPECTIVE, &next.perspective}, {IDC_RIGHT_LIGHTS, &next.lights},
    };
    for (const auto& [id, rect] : places)
        if (CWnd* child = GetControl(id))
            child->MoveWindow(rect);
}
