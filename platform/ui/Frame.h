// CFrameWnd: the program's main window. It shows the menu of its resource id, keeps dialog
// bars docked on its four sides around its view, translates its accelerators and routes
// commands: its own handlers first, then the active view (which passes on to its document),
// then the application. After each command and whenever a menu drops down, command-update
// decides which items are enabled: an item whose command no target handles is disabled.
//
// CControlBar / CDialogBar: a bar made from a dialog template (a child panel of the frame)
// and docked by its CBRS_ALIGN_ style. A bar's button clicks come to the bar first; what the
// bar does not handle goes to its frame.
#pragma once

#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "ui/View.h"

#include <memory>
#include <vector>

class CDocument;

// Bar styles.
enum : DWORD
{
    CBRS_BORDER_LEFT = 0x0100,
    CBRS_BORDER_TOP = 0x0200,
    CBRS_BORDER_RIGHT = 0x0400,
    CBRS_BORDER_BOTTOM = 0x0800,
    CBRS_ALIGN_LEFT = 0x1000,
    CBRS_ALIGN_TOP = 0x2000,
    CBRS_ALIGN_RIGHT = 0x4000,
    CBRS_ALIGN_BOTTOM = 0x8000,
    CBRS_ALIGN_ANY = 0xF000,
    CBRS_TOOLTIPS = 0x0010,
    CBRS_FLYBY = 0x0020,
    CBRS_SIZE_DYNAMIC = 0x0080,
    CBRS_SIZE_FIXED = 0x0004,
    CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
    CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
    CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT,
    CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT,
};

// Layout modes of CalcDynamicLayout.
enum : DWORD
{
    LM_STRETCH = 0x01,
    LM_HORZ = 0x02,
    LM_MRUWIDTH = 0x04,
    LM_HORZDOCK = 0x08,
    LM_VERTDOCK = 0x10,
    LM_LENGTHY = 0x20,
    LM_COMMIT = 0x40,
};

class CFrameWnd;

class VLCR_PLATFORM_API CControlBar : public CDialog
{
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    // The size the bar wants: the template's size (m_sizeDefault), stretched to the frame's
    // width (top and bottom bars) or height (left and right bars) when stretch is TRUE.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    // Draws the bar's borders (the CBRS_BORDER_ styles); called from OnPaint.
    virtual void DoPaint(CDC* dc);
    // Updates the states of the bar's buttons from the target's chain.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);

    void OnPaint() override;

    CSize m_sizeDefault;
    DWORD m_dwStyle = 0;
};

class VLCR_PLATFORM_API CDialogBar : public CControlBar
{
public:
    CDialogBar();
    ~CDialogBar() override;

    // Makes the bar from its template as a child of the frame, with the bar id nID, the
    // CBRS_ style and the template's size as its default size, and docks it on the side its
    // style names. The template's controls keep their ids.
    virtual BOOL Create(CWnd* parent, UINT nIDTemplate, UINT style, UINT nID);
    // The template by its number written as text ("#193" or "193").
    virtual BOOL Create(CWnd* parent, const wchar_t* templateName, UINT style, UINT nID);

    // Enables and disables the bar's buttons: each button's id is asked of target's chain
    // (CCmdUI::DoUpdate); with disableIfNoHandler a button nobody handles is disabled.
    void UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler);
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    // A button's click: the bar's own handlers (OnCmdMsg), else sent on to the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // WM_INITIALUPDATE and the rest.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class VLCR_PLATFORM_API CFrameWnd : public CWnd
{
public:
    DECLARE_DYNAMIC(CFrameWnd)

    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the frame window (hidden): title from string resource nIDResource (its text up to
    // the first "\n"), menu and accelerators of the same id (ui/Menu.h: LoadMenu,
    // AfxLoadAccelerators), then OnCreate, which makes the view of the context.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD style = WS_OVERLAPPEDWINDOW,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // May change the window's style and size before it is made; FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Makes the view (OnCreateClient); a program's frame calls this first, then makes its bars.
    int OnCreate(CREATESTRUCT* create) override;
    virtual BOOL OnCreateClient(CREATESTRUCT* create, CCreateContext* context);
    // Makes a view of the context's class in this frame; null on failure.
    CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The view's OnInitialUpdate (through WM_INITIALUPDATE to the view and the bars), the
    // title, and when makeVisible the window is shown.
    virtual void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    // The title from the document ("<document title> - <application>").
    virtual void OnUpdateFrameTitle(BOOL addToTitle);

    // Lays out the docked bars and the view over the client area: top and bottom bars span the
    // whole width, left and right bars the height between them, the view takes the rest.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // The rectangle of the client area that the view gets (after the bars).
    CRect GetViewRect() const;
    // Called by a bar when it is made; bars are laid out in the order they were docked.
    void DockControlBar(CControlBar* bar);
    const std::vector<CControlBar*>& GetControlBars() const { return m_bars; }
    // The idle update: every bar's buttons are enabled or disabled from the routing chain.
    void UpdateControlBars();

    CMenu* GetMenu() { return &m_menu; }
    // Shows the menu's current texts and states in the window's menu bar.
    void DrawMenuBar();
    // The recent files in place of the "Recent File" item (when none, a grey item of the
    // framework text "AFX_RECENT_FILE", in the program's language).
    void UpdateRecentFileItems(CMenu* menu);
    // Runs command-update for every command item of the menu (as when it drops down).
    void UpdateMenuItems(CMenu* menu);
    // Gives the menu bar's items the enabled and checked states the menu holds now.
    void ShowMenuStates();
    void SetAccelerators(std::vector<ACCEL> accelerators) { m_accelerators = std::move(accelerators); }
    const std::vector<ACCEL>& GetAccelerators() const { return m_accelerators; }

    // Routing: this frame's handlers, then the active view (and its document), then the
    // application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // A menu item, accelerator or bar command: routed (OnCmdMsg), then the bars updated.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Accelerators: a key that matches one whose command has a handler sends that command.
    BOOL PreTranslateMessage(MSG* message) override;
    // The close box: the document is asked to save its changes (SaveModified); when it
    // agrees the application closes its documents and the window is destroyed, which ends
    // the message loop when it is the main window.
    void OnClose() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    // Also stops being the application's main window (ending its message loop).
    BOOL DestroyWindow() override;

    // SW_SHOWMAXIMIZED maximises the window; IsZoomed tells whether it is.
    BOOL IsZoomed() const;
    // After ShowWindow (SW_SHOWMAXIMIZED) and UpdateWindow: runs the event loop until the
    // screen shows the window maximised and it has painted itself at that size (the desktop
    // maps a window, and a window manager maximises it, some time after it was asked to). FALSE
    // when that did not come within 30 s.
    BOOL WaitUntilShownMaximised();

protected:
    CCreateContext* m_pContext = nullptr; // while the frame is being made
    std::vector<std::unique_ptr<CView>> m_views; // the views this frame made (owned)
    CRect m_viewRect;
    CView* m_pActiveView = nullptr;
    std::vector<CControlBar*> m_bars;
    CMenu m_menu;
    std::vector<ACCEL> m_accelerators;
    UINT m_nIDResource = 0;
    CString m_strTitle;

private:
    void ForgetWindow();
    // Keys go to the focused window. A frame taking the keyboard again (a dialog over it
    // closed, the desktop gave it back) while none of its windows has the focus -- the one that
    // had it was disabled meanwhile, as a bar's button is while a tool runs -- gives it to its
    // active view, so that the accelerators and the menu bar's keys answer at once.
    void FocusViewWhenNothingHasFocus();
    std::vector<UINT> m_menuCommands; // the command of each item of the shown menu bar
};
