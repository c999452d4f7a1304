#include "ui/ToolTip.h"

#include "ui/GtkCalls.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

BOOL CToolTipCtrl::Create(CWnd*, DWORD)
{
    m_created = true;
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const wchar_t* text, const RECT*, UINT_PTR)
{
    if (!m_created || !wnd)
        return FALSE;
    m_tools.push_back({wnd, text ? text : L""});
    Show(m_tools.back());
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR)
{
    for (CTool& tool : m_tools)
        if (tool.wnd == wnd)
        {
            tool.text = text ? text : L"";
            Show(tool);
        }
}

CString CToolTipCtrl::GetText(CWnd* wnd) const
{
    for (const CTool& tool : m_tools)
        if (tool.wnd == wnd)
            return tool.text;
    return CString();
}

void CToolTipCtrl::Activate(BOOL activate)
{
    m_active = activate != FALSE;
    for (const CTool& tool : m_tools)
        Show(tool);
}

void CToolTipCtrl::Show(const CTool& tool) const
{
    wxWindow* window = WindowOf(tool.wnd);
    if (!window)
        return;
    if (m_active && !tool.text.IsEmpty())
        window->SetToolTip(ToWx(tool.text.GetString()));
    else
        window->UnsetToolTip();
}

void AfxHideToolTips()
{
    gtk::HideToolTips();
}
