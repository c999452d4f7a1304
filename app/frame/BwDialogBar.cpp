/*
 * Gives the bars their shared creation, button table and command routing. Creating a bar ends in
 * the virtual InitBar, where derived bars add buttons; each one is kept as a window in m_buttons
 * and as a row in m_buttonTable. Enabling walks the table and asks both the bar and the frame,
 * while a press is translated through the same table into the command sent to the main window.
 */
#include "BwDialogBar.h"

#include "ui/App.h"

BOOL BwDialogBar::Create(CWnd* parent, UINT nIDTemplate, UINT style, UINT nID)
{
    if (!CDialogBar::Create(parent, nIDTemplate, style, nID))
        return FALSE;
    // InitBar needs the window and its template controls, so it runs only after the base creation
    // succeeded.
    return InitBar();
}

BOOL BwDialogBar::Create(CWnd* parent, const wchar_t* templateName, UINT style, UINT nID)
{
    if (!CDialogBar::Create(parent, templateName, style, nID))
        return FALSE;
    return InitBar();
}

BOOL BwDialogBar::InitBar()
{
    return UpdateData(FALSE);
}

void BwDialogBar::OnPaint()
{
    // Constructing the paint context validates the update region; without it Windows would keep
    // sending WM_PAINT.
    CPaintDC dc(this);
}

LRESULT BwDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITIALUPDATE)
        OnBarInitialUpdate();
    return CDialogBar::WindowProc(message, wParam, lParam);
}

BOOL BwDialogBar::PreTranslateMessage(MSG* message)
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
        OnUpdateCmdUI(frame, TRUE);
    return CDialogBar::PreTranslateMessage(message);
}

void BwDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    for (const SImageButton& entry : m_buttonTable)
    {
        CVlButton* button = GetImageButton(entry.controlId);
        if (!button || !button->GetSafeHwnd())
            continue;
        // The bar's own veto comes first; an allowed button is then greyed when its command is not
        // enabled on the frame. Command 0, a null target or a FALSE flag skips that second check.
        bool enable = IsButtonAllowed(entry.controlId);
        if (enable && entry.command && target && disableIfNoHandler)
            enable = AfxIsCommandEnabled(target, entry.command) != FALSE;
        // This runs for each message the bar sees, so the window is touched only when its state
        // really changes.
        if ((button->IsWindowEnabled() != FALSE) != enable)
            button->EnableWindow(enable);
    }
}

bool BwDialogBar::IsButtonAllowed(int) const
{
    return true;
}

CVlButton* BwDialogBar::GetImageButton(int controlId) const
{
    for (const auto& button : m_buttons)
        if (button->GetSafeHwnd() && button->GetDlgCtrlID() == controlId)
            return button.get();
    return nullptr;
}

CWnd* BwDialogBar::GetControl(int controlId) const
{
    if (CWnd* button = GetImageButton(controlId))
        return button;
    return GetDlgItem(controlId);
}

CRect BwDialogBar::GetControlRect(int controlId) const
{
    CRect rect;
    if (CWnd* control = GetControl(controlId))
    {
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void BwDialogBar::SendCommandOn(UINT nID)
{
    // nID may be a control id, translated through the table, or a command, which normally matches
    // no row and goes on unchanged. A button whose command is 0 sends its own control id.
    UINT command = GetButtonCommand(static_cast<int>(nID));
    if (!command)
        command = nID;
    if (CWnd* main = AfxGetMainWnd() ? AfxGetMainWnd() : GetParent())
        main->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

UINT BwDialogBar::GetButtonCommand(int controlId) const
{
    for (const SImageButton& entry : m_buttonTable)
        if (entry.controlId == controlId)
            return entry.command;
    return 0;
}

CVlButton* BwDialogBar::AddImageButton(const SImageButton& entry, const XLabels::CGroup& group)
{
    // A failed creation adds nothing to either list. On success the window and its row are added
    // together, and the raw pointer is taken before the move empties button.
    auto button = std::make_unique<CVlButton>();
    if (!button->CreateOverControl(this, static_cast<UINT>(entry.controlId), WS_CHILD | WS_VISIBLE))
        return nullptr;
    button->SetBitmap(entry.image);
    button->m_bCenterImage = true;
    button->SetTooltipText(BarTooltip(entry.tooltip, entry.labelKey, group));
    button->m_nReleaseDelay = 10;
    button->m_crFrameFill = RGB(196, 222, 240);
    button->m_crFramePen = RGB(17, 54, 102);
    button->m_bRoundFrame = true;
    CVlButton* made = button.get();
    m_buttons.push_back(std::move(button));
    m_buttonTable.push_back(entry);
    return made;
}

CString BarTooltip(const wchar_t* english, const wchar_t* labelKey, const XLabels::CGroup& group)
{
    if (labelKey)
    {
        const CString text = GetLabelText(labelKey, group);
        if (!text.IsEmpty())
            return text;
    }
    return english;
}

XLabels::CGroup LabelGroup(const wchar_t* name)
{
    XLabels::CGroup group;
    if (XLabels::CItemGroup* item = XLabels::GetGroup(&theLabels, name, false))
        group.Attach(item);
    return group;
}
