/*
 * Decides which tool windows hold a toolkit tooltip at a given moment. The created controls are
 * kept in one list and the running modal windows in a stack, both shared by the whole process. A
 * change of text, of activation or of the modal stack ends in Show, which works the answer out
 * afresh and sets or removes the window's tooltip.
 */
#include "ui/ToolTip.h"

#include "ui/GtkCalls.h"
#include "ui/ModalToolTips.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/toplevel.h>
#include <wx/tooltip.h>

#include <algorithm>

namespace
{
std::vector<const CToolTipCtrl*>& Controls()
{
    static std::vector<const CToolTipCtrl*> controls;
    return controls;
}

// The modal windows running, the innermost last.
std::vector<const wxWindow*>& Modals()
{
    static std::vector<const wxWindow*> modals;
    return modals;
}

// A tool's tooltip shows unless a modal window runs that is not the tool's own window.
bool MayShowTipOf(const wxWindow* tool)
{
    // Only the innermost modal counts: with A and then B running, a tool in A gets no tip until B
    // ends. A null entry on top holds back every tip.
    return Modals().empty() || (Modals().back() && wxGetTopLevelParent(
                                                       const_cast<wxWindow*>(tool)) == Modals().back());
}

void ShowAllTools()
{
    for (const CToolTipCtrl* control : Controls())
        control->ShowTools();
}
} // namespace

CModalToolTips::CModalToolTips(const wxWindow* modal)
{
    // Pushed first, because ShowAllTools judges each tool by the top of the stack.
    Modals().push_back(modal);
    ShowAllTools();
    gtk::HideToolTips();
}

CModalToolTips::~CModalToolTips()
{
    // Takes off the top entry whichever window it is, so these objects must end in the reverse
    // order of their making.
    Modals().pop_back();
    ShowAllTools();
}

CToolTipCtrl::~CToolTipCtrl()
{
    // ShowAllTools would otherwise call through a dangling pointer.
    Controls().erase(std::remove(Controls().begin(), Controls().end(), this), Controls().end());
}

void CToolTipCtrl::ShowTools() const
{
    for (const CTool& tool : m_tools)
        Show(tool);
}

BOOL CToolTipCtrl::Create(CWnd*, DWORD)
{
    // A repeated Create must not list the control twice, though the destructor would remove both
    // entries.
    if (!m_created)
        Controls().push_back(this);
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

bool CToolTipCtrl::IsGivenToToolkit(CWnd* wnd) const
{
    const wxWindow* window = WindowOf(wnd);
    return window && window->GetToolTip() != nullptr;
}

void CToolTipCtrl::Activate(BOOL activate)
{
    // The texts stay in m_tools, so activating again brings them back.
    m_active = activate != FALSE;
    for (const CTool& tool : m_tools)
        Show(tool);
}

void CToolTipCtrl::Show(const CTool& tool) const
{
    wxWindow* window = WindowOf(tool.wnd);
    if (!window)
        return;
    if (m_active && !tool.text.IsEmpty() && MayShowTipOf(window))
        window->SetToolTip(ToWx(tool.text.GetString()));
    else
        window->UnsetToolTip();
}

void AfxHideToolTips()
{
    gtk::HideToolTips();
}
