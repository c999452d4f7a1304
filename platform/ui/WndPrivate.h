// Private to platform/ui: the state the layer keeps for each toolkit window it made, and the
// functions that make windows and deliver the toolkit's events to CWnd handlers.
#pragma once

#include "ui/Wnd.h"

#include <wx/region.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class wxDC;
class CDialog;

enum class EWndKind
{
    Host,            // a window of the program's own: painted and handled by its CWnd
    OwnerDrawButton, // a push button drawn by its parent's OnDrawItem / its own DrawItem
    Static,          // text, icon or bitmap drawn by the layer (or by a derived OnPaint)
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Edit,
    ComboBox,
    ListBox,
    Dialog, // a modal or modeless dialog window
    Panel,  // a dialog living inside another (a child panel)
    Frame,  // a top-level window made with CreateEx
};

// One per toolkit window the layer made; deleted when the window is destroyed. m_hWnd of the
// CWnd that receives the window's handlers points here.
struct CWndState
{
    wxWindow* window = nullptr;
    CWnd* owner = nullptr;
    std::unique_ptr<CWnd> defaultObject; // the layer's own object until a member subclasses it
    EWndKind kind = EWndKind::Host;
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString text;          // window text of the windows the layer draws itself
    CFont* font = nullptr; // not owned
    HICON icon = nullptr;  // static icon: not owned (the class library leaves it to the caller)
    CBitmap* bitmap = nullptr;
    HICON bigIcon = nullptr;   // top-level window's icons: not owned
    HICON smallIcon = nullptr;
    wxDC* paintDc = nullptr; // set while a paint event is being handled
    bool invalidated = false; // the window itself was invalidated since its last paint
    bool paintInvalidated = false; // during a paint: invalidated before it began
    bool pressed = false;    // owner-drawn button held down
    bool tracking = false;   // owner-drawn button has the capture from a press
    int defaultId = 0;       // dialog: the default push button's id (0: IDOK)
    // The window SetOwner gave (none: the parent owns the window); forgotten when it goes.
    wxWeakRef<wxWindow> ownerWindow;
    // The parts of a window the layer paints that siblings above it cover (its coordinates).
    std::vector<wxRect> covered;
    std::map<UINT_PTR, std::unique_ptr<wxTimer>> timers;
    // A shown top-level window: its client area's origin on the screen as last asked of the X
    // server, and the places the toolkit knew of the window then (the desktop's last word, the
    // program's own placing, its size). Asked anew only once one of them has changed.
    struct SScreenOrigin
    {
        bool asked = false;
        wxPoint known;
        wxPoint placed;
        wxSize size;
        wxPoint origin;
    } screenOrigin;
};

CWndState* StateOf(const CWnd* wnd);
CWndState* StateOf(const wxWindow* window);
wxWindow* WindowOf(const CWnd* wnd);
CWnd* WndOf(const wxWindow* window);
wxDC* CurrentPaintDC(const CWnd* wnd);
// The part of a window the layer paints that no sibling above it covers (its coordinates):
// false when nothing covers it, so painting needs no clip.
bool PaintVisibleRegion(const CWndState* state, wxRegion& visible);

// Makes the state of a new toolkit window, binds its events and attaches the CWnd to it. A
// null owner makes the layer's own object of the kind (a template control not yet subclassed).
CWndState* AttachWindow(wxWindow* window, CWnd* owner, EWndKind kind, UINT id, DWORD style,
                        DWORD exStyle, const CString& text);

// Makes a control of a class name ("Button", "Edit", "Static", "ComboBox", "ListBox" or any
// other name for a plain hosted window) at a pixel rectangle of the parent's client area.
CWndState* CreateControlWindow(const CString& className, const CString& text, DWORD style,
                               DWORD exStyle, const CRect& rect, CWnd* parent, UINT id, CWnd* owner,
                               const wxFont* font);

// Gives a window the keyboard focus. The controls losing and getting it are told at once
// (OnKillFocus / OnSetFocus, an edit's EN_KILLFOCUS / EN_SETFOCUS), also when the toolkit
// reports no focus change (a display without a window manager); the toolkit's own focus
// events tell them only what they were not told yet.
void MoveFocus(wxWindow* target);

// Asks a top-level window its size limits (OnGetMinMaxInfo), gives them to the desktop and
// brings a size about to be set within them.
void KeepSizeLimits(wxWindow* window, int& width, int& height);
// Gives a top-level window about to be shown its size limits: it opens within them as it opens
// again at a size it was moved to (which went through them). The desktop applies them as it
// maps the window, so the place asked for it stays.
void GiveSizeLimits(wxWindow* window);

// Places and sizes a window as MoveWindow and SetWindowPos do: a negative width or height (a
// layout worked out for a parent smaller than its contents) gives an empty window, never a
// size the toolkit refuses.
void PlaceWindow(wxWindow* window, int x, int y, int width, int height);

// Brings the drawing of a parent's children in line with their stacking order; called whenever
// a child is made, moved, shown, hidden, restacked or destroyed.
void RestackSiblings(wxWindow* parent);

// The dialog (modal, modeless or child panel) that contains a window, innermost first.
CDialog* EnclosingDialog(wxWindow* window);

// Runs the toolkit's default handling of the message being handled (CWnd::Default).
LRESULT RunDefault(CWndState* state, const MSG& message);

// Sends WM_COMMAND for a control's notification to its parent, as a control does.
void NotifyParent(CWndState* control, UINT code);

// The virtual-key code of a toolkit key code.
UINT VirtualKeyOf(int wxKeyCode);

// Enter, Escape and PreTranslateMessage for a key pressed in the focused window with the
// modifier keys (MK_SHIFT, MK_CONTROL, MK_ALT) its event says were held: true when the key was
// taken (the control does not see it).
bool HandleDialogKey(wxWindow* focus, UINT virtualKey, UINT modifiers);
// The modifier keys (MK_SHIFT, MK_CONTROL, MK_ALT) held with the key being handled, as its
// event tells them: a key is handled after it reached the program, when the keyboard may already
// have let go of them. Outside a key's handling, the keyboard's state now.
UINT HeldModifiers();

// The next test driver for a dialog starting its modal loop; false when none is queued.
bool TakeModalDriver(std::function<void(class CDialogDriver&)>& driver);
// Whether a test driver is queued for the next modal loop.
bool HasModalDriver();
// Records a driver that returned with its dialog still open.
void NoteDriverLeftOpen();
