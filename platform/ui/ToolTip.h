// Tooltips: a text shown by the toolkit while the mouse rests on a tool window. One object
// serves the tools added to it; relaying messages is not needed here (the toolkit watches the
// mouse itself), so RelayEvent and the z-order calls of the class library do nothing.
#pragma once

#include "CString.h"
#include "PlatformApi.h"
#include "ui/WinTypes.h"

#include <vector>

class VLCR_PLATFORM_API CToolTipCtrl
{
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl();
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;
    BOOL Create(CWnd* parent, DWORD style = 0);
    // Created: a tooltip object stands (the class library's handle test).
    HWND GetSafeHwnd() const
    {
        return m_created ? reinterpret_cast<HWND>(const_cast<CToolTipCtrl*>(this)) : nullptr;
    }
    // The tool: the whole of a window (the rectangle is not used).
    BOOL AddTool(CWnd* wnd, const wchar_t* text, const RECT* rect = nullptr, UINT_PTR id = 0);
    void UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id = 0);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    CString GetText(CWnd* wnd) const;
    // Whether the toolkit holds the tool's tooltip now (it shows under a resting pointer).
    bool IsGivenToToolkit(CWnd* wnd) const;
    void Activate(BOOL activate);
    bool IsActive() const { return m_active; }
    void RelayEvent(MSG*) {}
    BOOL SetWindowPos(const CWnd*, int, int, int, int, UINT) { return m_created; }
    // Gives each tool its tooltip, or none while it may not show (a modal window of another runs).
    void ShowTools() const;

private:
    struct CTool
    {
        CWnd* wnd;
        CString text;
    };
    void Show(const CTool& tool) const;

    std::vector<CTool> m_tools;
    bool m_created = false;
    bool m_active = true;
};

// Hides every tooltip shown now (a popup or a dialog opens where it is drawn).
VLCR_PLATFORM_API void AfxHideToolTips();
