// CWnd: a window of the layer. The object receives its window's messages through the virtual
// handlers below; the toolkit behind it is never visible. A window is made with Create /
// CreateEx, by a dialog from its template, or taken over from a dialog's control with
// SubclassDlgItem (DDX_Control). Destroying the object destroys its window; destroying the window
// (or its parent) leaves the object without one (m_hWnd null).
//
// Every handler is called guarded (AfxCallGuarded): an exception escaping it is reported once
// and the program goes on. Default() runs the toolkit's own handling of the message being
// handled (a button's press, a static's painting); the default handlers call it.
#pragma once

#include "CString.h"
#include "PlatformApi.h"
#include "ui/CmdTarget.h"
#include "ui/Dc.h"
#include "ui/Gdi.h"
#include "ui/WinTypes.h"

constexpr UINT DLGC_WANTALLKEYS = 0x0004;

class VLCR_PLATFORM_API CWnd : public CCmdTarget
{
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND handle);

    // A child window of a class name ("Button", "Edit", "Static", "ComboBox", "ListBox"; any
    // other name makes a window that this object paints and handles itself). Without a parent
    // and without WS_CHILD, a top-level window.
    virtual BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style,
                        const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();
    // Takes over the parent's control of that id: its messages come to this object from now on.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;
    CWnd* GetTopLevelParent() const;
    // The window that hears of this one (a control's selection notices): the one SetOwner gave
    // while it exists, else the parent.
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);

    void SetWindowText(const wchar_t* text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetDlgItemText(int id, const wchar_t* text);
    int GetDlgItemText(int id, CString& text) const;

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // The owner of a window opened for the user now (a message box, a dialog without parent):
    // the parent when given, else the innermost modal dialog that runs, else the main window.
    // A box owned by the main window while a dialog runs would bring the main window up over it.
    static CWnd* GetSafeOwner(CWnd* parent = nullptr);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // The big (caption, task switcher) or small icon of a top-level window (not owned; the
    // caller keeps it while the window lives); returns the previous one. The desktop draws
    // them: a minimised window is the desktop's business, not the window's.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    // Changes style bits; a border (WS_BORDER) is drawn by the layer and shows at once.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    void GetClientRect(RECT* rect) const;
    // In screen coordinates.
    void GetWindowRect(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    // Position in the parent's client area (top-level windows: on the screen).
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    // insertAfter: the sibling to go below, &wndTop or &wndBottom (null, or SWP_NOZORDER: the
    // place in the stacking stays). A window made later lies below the ones made before it.
    // The stacking is also the Tab order; overlapping siblings are drawn in the order they were
    // made whatever it says (ZOrder.cpp).
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndTop;
    static const CWnd wndBottom;
    // GW_CHILD: the topmost child; GW_HWNDNEXT / GW_HWNDPREV: the sibling below / above.
    CWnd* GetWindow(UINT command) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);

    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    // Paints what is invalid now, without waiting for the event loop.
    void UpdateWindow();
    // While the window paints: whether the program invalidated it since its last paint, as
    // against a paint the window system alone asks for (the window shown, uncovered, moved),
    // which finds the contents as the last paint left them.
    bool IsPaintInvalidated() const;

    // The font of a control (not owned; it must outlive the window).
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

    // A timer that calls OnTimer(id) every elapse milliseconds until KillTimer; setting an id
    // again restarts it.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Mouse capture: the window gets every mouse message until ReleaseCapture.
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // WM_COMMAND and WM_NOTIFY go to OnCommand and OnNotify, other messages to WindowProc.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The same, run later from the event loop.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Sees mouse and key messages before their handlers; TRUE keeps them from going further.
    // Key messages are offered to the focused window and then to each of its parents.
    virtual BOOL PreTranslateMessage(MSG* message);
    // WM_COMMAND: LOWORD(wParam) the control or command id, HIWORD(wParam) the notification
    // (BN_CLICKED, EN_CHANGE, CBN_SELCHANGE, ...), lParam the control's handle. TRUE: handled.
    // The default offers menu items, accelerators and button clicks (codes 0 and 1) to
    // OnCmdMsg as commands.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: wParam the control id, lParam an NMHDR* (possibly the head of a larger record).
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A control sees its own notification (WM_COMMAND code) before its parent; TRUE keeps it
    // from the parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Which keys a control keeps for itself inside a dialog: DLGC_WANTALLKEYS keeps Enter and
    // Escape from the dialog.
    virtual UINT OnGetDlgCode();

    virtual int OnCreate(CREATESTRUCT* create);
    virtual void OnDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnSize(UINT type, int cx, int cy);
    // A top-level window's size limits, asked before its size changes (the default leaves the
    // layer's: no minimum, the screen's size at most).
    virtual void OnGetMinMaxInfo(MINMAXINFO* info);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    // delta in multiples of WHEEL_DELTA, positive away from the user; point in screen pixels.
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    // The horizontal wheel (a tilted wheel, a touchpad's sideways stroke): delta positive to
    // the right; point in screen pixels.
    virtual BOOL OnMouseHWheel(UINT flags, short delta, CPoint point);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnCaptureChanged(CWnd* wnd);
    virtual void OnEnable(BOOL enable);
    // The close box of a top-level window (WM_CLOSE); the default destroys the window.
    virtual void OnClose();
    // A slider or scroll bar child moved (WM_HSCROLL / WM_VSCROLL): code SB_... / TB_...,
    // position for the thumb codes, the control that moved.
    virtual void OnHScroll(UINT code, UINT position, CWnd* scrollBar);
    virtual void OnVScroll(UINT code, UINT position, CWnd* scrollBar);
    // An owner-drawn child asks its parent to draw it; the default hands the request back to
    // the child's DrawItem.
    virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
    // A static child asks its parent for its colours: set the text and background colours on
    // the context and return the brush that fills its background (null: the default look).
    virtual CBrush* OnCtlColor(CDC* dc, CWnd* child, UINT kind);
    // The drawing of an owner-drawn control (buttons override it).
    virtual void DrawItem(LPDRAWITEMSTRUCT draw);

    // The toolkit's own handling of the message being handled.
    LRESULT Default();
};

VLCR_PLATFORM_API BOOL ReleaseCapture();
