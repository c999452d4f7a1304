// The tool flyouts of the top bar: small borderless popups under their launcher button with
// three to five large icon-and-text buttons. A button hides the flyout and sends its command
// to the main window. A flyout hides itself once the mouse has left it: each repaint starts
// the timer 7777 at 2000 ms; at each tick the pointer inside keeps it open for another 500 ms,
// outside hides it and stops the timer.
//
// A button whose command has no handler on the main window's route is disabled (its target
// comes with a later part of the program).
#pragma once

#include "Collections.h"
#include "WinXPButton.h"
#include "ui/Dialog.h"

#include <functional>
#include <vector>

// The placement of a flyout under its launcher.
class CDlgExtendTool
{
public:
    explicit CDlgExtendTool(CWnd* launcher) : m_pLauncher(launcher) {}
    virtual ~CDlgExtendTool() = default;
    // Keeps the flyout's size; its left edge at the launcher's left edge, its top 2 pixels
    // below the launcher's bottom edge (screen coordinates).
    virtual void PlaceTool(CWnd* flyout);
    CWnd* m_pLauncher;
};

// The flyouts of the top bar, each with its dialog template, label group and buttons.
enum class EToolFlyout
{
    Project,
    Arch,
    EditArch,
    Insert,
    Edit,
    Paint,
    Views
};

class CDlgToolFlyout : public CDialog, public CDlgExtendTool
{
public:
    static constexpr UINT_PTR kHideTimer = 7777;
    static constexpr UINT kFirstDelay = 2000;
    static constexpr UINT kNextDelay = 500;

    struct SButton
    {
        UINT icon;
        const wchar_t* labelKey;
        UINT command; // appended to the command list by the top bar
    };

    CDlgToolFlyout(UINT templateId, const wchar_t* labelGroup, std::vector<SButton> buttons,
                   CWnd* launcher);
    // The flyout of a kind, from its table.
    CDlgToolFlyout(EToolFlyout kind, CWnd* launcher);

    // Made modeless over the launcher, with its commands appended in order.
    BOOL CreateFlyout();
    // Placed under the launcher, the buttons' states from the main window's route, shown; its
    // timer starts with its paint.
    void ShowFlyout();
    // Hidden with its timer stopped: a hidden flyout has no timer running. While the flyout shows,
    // its launcher's tooltip does not.
    void HideFlyout();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void DoDataExchange(CDataExchange* dx) override;
    // Escape: hidden as by the timer.
    void OnCancel() override;

    // Button i (0 based): hidden, command i sent to the main window, the flyout ends.
    virtual void OnToolButton(int index);
    // Enables each button whose command has a handler on the route of target.
    void UpdateButtonStates(CCmdTarget* target);

    const std::vector<SButton>& GetButtonTable() const { return m_table; }
    CWinXPButtonST& GetButton(int index) { return m_Buttons[index]; }
    int GetButtonCount() const { return static_cast<int>(m_table.size()); }

    CArray<UINT, UINT> m_Commands;
    CString m_strLabelGroup;
    // The timer's current interval (0: stopped), as last started.
    UINT m_nTimerElapse = 0;

protected:
    // The timer, and where the pointer is: the window's own unless a test puts in a clock
    // and a pointer of its own.
    virtual void StartHideTimer(UINT elapse);
    virtual void StopHideTimer();
    virtual bool GetPointerScreenPos(POINT& point) const;
    CWnd* GetMainWindow() const;
    void HoldLaunchersToolTip(bool hold);

    std::vector<SButton> m_table;
    CWinXPButtonST m_Buttons[5];
};

class CDlgProjectTool : public CDlgToolFlyout
{
public:
    explicit CDlgProjectTool(CWnd* launcher);
    // The print button asks for the print kind first.
    void OnToolButton(int index) override;

protected:
    // The print choice dialog: IDOK with kind 0 (photo page) or 1 (estimate report).
    virtual int RunPrintChoice(int& kind);
};

// The flyouts that differ only in their table: each kind its own class, made from the table.
template <EToolFlyout Kind>
class CDlgTableFlyout : public CDlgToolFlyout
{
public:
    explicit CDlgTableFlyout(CWnd* launcher) : CDlgToolFlyout(Kind, launcher) {}
};

using CDlgArchTool = CDlgTableFlyout<EToolFlyout::Arch>;
using CDlgEditArchTool = CDlgTableFlyout<EToolFlyout::EditArch>;
using CDlgInsertTool = CDlgTableFlyout<EToolFlyout::Insert>;
using CDlgEditTool = CDlgTableFlyout<EToolFlyout::Edit>;
using CDlgPaintTool = CDlgTableFlyout<EToolFlyout::Paint>;
using CDlgViewsTool = CDlgTableFlyout<EToolFlyout::Views>;
