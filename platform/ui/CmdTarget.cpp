/*
 * Offers commands and command-update requests to a target's overridable handlers and carries the
 * answer to a menu item or control. CCmdUI::DoUpdate first sends itself along the route so that a
 * target can set the state; if none decides, it may ask with CN_COMMAND whether a handler exists
 * and enable the item by that. AfxIsCommandEnabled runs the same steps with a CCmdUI that only
 * records the result.
 */
#include "ui/CmdTarget.h"

#include "ui/Menu.h"
#include "ui/Wnd.h"

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI)
    {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        if (!cmdUI)
            return FALSE;
        cmdUI->m_bContinueRouting = FALSE;
        // A target that called ContinueRouting answers FALSE although it decided, so an override
        // can pass the request on.
        if (OnUpdateCommandUI(cmdUI))
            return !cmdUI->m_bContinueRouting;
        return FALSE;
    }
    if (nCode != CN_COMMAND || !HasCommandHandler(nID))
        return FALSE;
    if (pHandlerInfo)
    {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    OnCommandHandler(nID);
    return TRUE;
}

BOOL CCmdTarget::HasCommandHandler(UINT) const
{
    return FALSE;
}

void CCmdTarget::OnCommandHandler(UINT) {}

BOOL CCmdTarget::OnUpdateCommandUI(CCmdUI*)
{
    return FALSE;
}

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nID, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
    else if (m_pOther)
        m_pOther->EnableWindow(bOn);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nID, MF_BYCOMMAND | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const wchar_t* text)
{
    if (m_pMenu)
    {
        const UINT state = m_pMenu->GetMenuState(m_nID, MF_BYCOMMAND);
        m_pMenu->ModifyMenu(m_nID, MF_BYCOMMAND | MF_STRING, m_nID, text);
        // ModifyMenu is given no grey or check flags, so the state read before it is put back; -1
        // means the item was not found.
        if (state != static_cast<UINT>(-1))
        {
            m_pMenu->EnableMenuItem(m_nID, MF_BYCOMMAND | (state & (MF_GRAYED | MF_DISABLED)));
            m_pMenu->CheckMenuItem(m_nID, MF_BYCOMMAND | (state & MF_CHECKED));
        }
    }
    else if (m_pOther)
        m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target)
        return FALSE;
    m_bEnableChanged = FALSE;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr))
        return TRUE;
    // A target may call Enable and still let routing go on; its choice must not be overwritten
    // here.
    if (disableIfNoHandler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
    }
    return FALSE;
}

namespace
{
// Asks the route whether a command would run, without touching any window.
class CCommandProbe : public CCmdUI
{
public:
    void Enable(BOOL on) override
    {
        m_bEnabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetText(const wchar_t*) override {}
    // Starts as TRUE, so a target that decides without calling Enable leaves the command enabled.
    BOOL m_bEnabled = TRUE;
};
} // namespace

BOOL AfxIsCommandEnabled(CCmdTarget* route, UINT nID)
{
    if (!route)
        return FALSE;
    CCommandProbe probe;
    probe.m_nID = nID;
    probe.DoUpdate(route, TRUE);
    return probe.m_bEnabled;
}
