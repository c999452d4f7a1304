// The toolkit's events delivered to CWnd handlers, and the layer's default handling of the
// windows it draws itself (owner-drawn buttons, statics, hosted windows).
#include "ui/OwnerDrawn.h"
#include "ui/TextCombos.h"
#include "ui/WndPrivate.h"

#include "services/Dispatch.h"
#include "ui/ButtonMarks.h"
#include "ui/DrawnTexts.h"
#include "ui/Controls.h"
#include "ui/Cursor.h"
#include "ui/Dialog.h"
#include "ui/GtkCalls.h"
#include "ui/ModalDriver.h"
#include "ui/ToolLoopPrivate.h"
#include "ui/WxBridge.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/region.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// Maps each attached toolkit window to its state. AttachWindow adds the entry and OnDestroyEvent
// erases it, so a failed lookup tells the rest of the code that a window is gone or was never
// attached. The key is only compared and never followed, which lets callers look up a pointer
// whose window has been destroyed.
std::unordered_map<const wxWindow*, CWndState*>& Registry()
{
    static std::unordered_map<const wxWindow*, CWndState*> registry;
    return registry;
}

// The message being handled, for CWnd::Default (handlers may nest: a stack).
struct CCurrent
{
    // Only compared in CWnd::Default, not followed until it matches, because a handler may have
    // destroyed the window while its entry is still on the stack.
    CWndState* state;
    MSG message;
};
// The last entry is the message of the innermost handler. A handler that causes another delivery,
// such as a click that moves the focus, finds its own message on top again when the inner one
// returns.
std::vector<CCurrent>& CurrentMessages()
{
    static std::vector<CCurrent> stack;
    return stack;
}

// Runs one handler of a window guarded, with its message available to Default().
template <typename Handler>
void Deliver(CWndState* state, UINT message, WPARAM wParam, LPARAM lParam, Handler handler)
{
    MSG msg;
    // The handle of a window is the address of its CWndState, the same value that AttachWindow
    // stores in m_hWnd.
    msg.hwnd = reinterpret_cast<HWND>(state);
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    CurrentMessages().push_back({state, msg});
    // The guard keeps an escaping exception from skipping the pop below, which would leave a
    // finished message on top. After the handler only the stack is touched, since the state may
    // have been deleted by then.
    AfxCallGuarded([&] { handler(state->owner); });
    CurrentMessages().pop_back();
}

// Packs x into the low and y into the high 16 bits. The point (-5, 10) becomes 0x000AFFFB;
// UnpackPoint reads 0xFFFB as a short and gets -5 back.
LPARAM PackPoint(int x, int y)
{
    return static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16));
}
// The casts to short restore the sign. Negative coordinates are normal here: a captured mouse
// reports points to the left of or above the window.
CPoint UnpackPoint(LPARAM lParam)
{
    return CPoint(static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF));
}

UINT MouseFlags(const wxMouseState& mouse)
{
    UINT flags = 0;
    if (mouse.LeftIsDown())
        flags |= MK_LBUTTON;
    if (mouse.RightIsDown())
        flags |= MK_RBUTTON;
    if (mouse.MiddleIsDown())
        flags |= MK_MBUTTON;
    if (mouse.ShiftDown())
        flags |= MK_SHIFT;
    if (mouse.ControlDown())
        flags |= MK_CONTROL;
    return flags;
}

// Mouse messages are offered to PreTranslateMessage of the window and its parents first.
bool PreTranslated(wxWindow* window, UINT message, WPARAM wParam, LPARAM lParam, CPoint screen)
{
    bool taken = false;
    // Walks outward and ends after the top-level window, so the window that owns a dialog is not
    // asked about the dialog's mouse. Windows without a state are passed over but their parents
    // are still asked.
    for (wxWindow* w = window; w && !taken; w = w->IsTopLevel() ? nullptr : w->GetParent())
    {
        CWndState* state = StateOf(w);
        if (!state)
            continue;
        MSG msg;
        // The message names the window that was hit, not the parent being asked, so a parent can
        // tell which child the mouse is over.
        msg.hwnd = reinterpret_cast<HWND>(StateOf(window));
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        msg.pt = screen;
        AfxCallGuarded([&] { taken = state->owner->PreTranslateMessage(&msg) != FALSE; });
    }
    return taken;
}

// The bare window behind the kinds that the layer draws. It has no toolkit border because
// OnPaintEvent draws WS_BORDER itself, asks for all characters so that Tab and Enter reach its key
// handlers, and repaints fully on a size change.
class CHostWindow : public wxWindow
{
public:
    CHostWindow(wxWindow* parent, const wxRect& rect, bool focusable)
        : wxWindow(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(),
                   wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
          m_focusable(focusable)
    {
        // Tells the toolkit that the paint handler fills the background too. OnPaintEvent runs
        // OnEraseBkgnd within the paint for that reason.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
    // Statics are made with m_focusable false, so neither a click nor Tab gives them the focus.
    bool AcceptsFocus() const override { return m_focusable && wxWindow::AcceptsFocus(); }
    bool AcceptsFocusFromKeyboard() const override { return AcceptsFocus(); }

private:
    bool m_focusable;
};

// The kinds that CreateControlWindow builds on CHostWindow. BindEvents gives them paint and key
// events, since the toolkit has no behaviour of its own for them.
bool DrawnByLayer(EWndKind kind)
{
    return kind == EWndKind::Host || kind == EWndKind::OwnerDrawButton || kind == EWndKind::Static;
}

// Native controls are left out: the toolkit handles their mouse, and the layer hears of the result
// through the notifications bound in BindEvents.
bool TakesMouse(EWndKind kind)
{
    return DrawnByLayer(kind) || kind == EWndKind::Dialog || kind == EWndKind::Panel ||
           kind == EWndKind::Frame;
}

void OnPaintEvent(CWndState* state)
{
    wxPaintDC dc(state->window);
    // Siblings above it stay in view: the toolkit does not clip a child by its shape.
    if (wxRegion visible; PaintVisibleRegion(state, visible))
        dc.SetDeviceClippingRegion(visible);
    // CurrentPaintDC hands this context out while the handlers run. It points to a local object,
    // so it must be null again before this function returns with the window alive.
    state->paintDc = &dc;
    // The flag is cleared before the handlers run, so one set during this paint counts for the
    // next paint and is not lost.
    state->paintInvalidated = std::exchange(state->invalidated, false);
    // An owner-drawn button gets no erase step; its look comes from the draw request that its
    // paint default sends.
    if (state->kind != EWndKind::OwnerDrawButton)
    {
        Deliver(state, 0x0014 /* erase */, 0, 0,
                [](CWnd* wnd)
                {
                    CPaintDC erase(wnd);
                    wnd->OnEraseBkgnd(&erase);
                });
    }
    // Kept apart from the state because OnPaint may destroy the window and delete the state with
    // it. The lookup after the delivery then returns null and nothing more is drawn.
    wxWindow* window = state->window;
    Deliver(state, 0x000F /* paint */, 0, 0, [](CWnd* wnd) { wnd->OnPaint(); });
    state = StateOf(window);
    if (!state)
        return;
    // Drawn last, so that what the handlers painted cannot cover it. The transparent brush leaves
    // the inside as it is, and the one-pixel line lies within the client area.
    if (state->style & WS_BORDER)
    {
        const wxSize size = state->window->GetClientSize();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
    state->paintDc = nullptr;
}

// Whether all that the toolkit paints of a window now lies under its shown children. The
// toolkit paints from the top-level window down: a child that repaints itself (a button's
// hover look) has its parent painted under it as well.
bool OnlyChildrenArePainted(const wxWindow* window)
{
    // With no known paint area the answer is false, so the caller runs OnPaint rather than leaving
    // the surface undrawn.
    std::vector<wxRect> area;
    if (!gtk::PaintArea(window, area) || area.empty())
        return false;
    // Starts as the whole area to be painted and loses each child's rectangle. An area at (10, 10)
    // of 80 by 24 under a button of the same place and size leaves nothing, so the answer is true;
    // an area 90 wide leaves a strip of 10 pixels and the answer is false.
    wxRegion rest;
    for (const wxRect& r : area)
        rest.Union(r);
    for (const wxWindow* child : window->GetChildren())
    {
        // Top-level children, such as dialogs opened from this window, are in the child list but
        // do not lie on its surface.
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        // A group frame is drawn as its outline only: what lies under it shows.
        if (const CWndState* s = StateOf(child); s && s->kind == EWndKind::GroupBox)
            continue;
        rest.Subtract(child->GetRect());
    }
    return rest.IsEmpty();
}

// Dialogs and panels: the toolkit draws their background; a dialog class may draw over it
// in OnPaint (a flyout's frame, a bar's borders). OnPaint runs when the dialog's own surface
// is to be painted (shown, uncovered, invalidated), not when only its children repaint
// themselves: a paint handler may restart a timer (a flyout's) or do work a child's hover
// must not repeat.
void OnDialogPaintEvent(CWndState* state)
{
    // Made even when the function returns early below: the toolkit expects a paint context in
    // every paint handler, or the area may stay invalid.
    wxPaintDC dc(state->window);
    const bool invalidated = std::exchange(state->invalidated, false);
    // An invalidation by the program always leads to OnPaint, even if children happen to cover the
    // whole area. The children are examined only for paints that the toolkit started alone.
    if (!invalidated && OnlyChildrenArePainted(state->window))
        return;
    state->paintDc = &dc;
    state->paintInvalidated = invalidated;
    wxWindow* window = state->window;
    Deliver(state, 0x000F /* paint */, 0, 0, [](CWnd* wnd) { wnd->OnPaint(); });
    // Looked up again because OnPaint may have closed the dialog, in which case there is no state
    // left to reset.
    if (CWndState* after = StateOf(window))
        after->paintDc = nullptr;
}

// Turns a toolkit mouse event into a message, moves the point if the cursor is confined, and then
// either gives the delivery to the tool loop or runs it at once. Event types without a message
// here return early and stay with the toolkit.
void OnMouseEvent(CWndState* state, wxMouseEvent& event)
{
    // Skipped first, so that the toolkit's own handling of the event goes on whichever way this
    // function returns.
    event.Skip();
    UINT message = 0;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
        message = WM_LBUTTONDOWN;
    else if (type == wxEVT_LEFT_UP)
        message = WM_LBUTTONUP;
    else if (type == wxEVT_LEFT_DCLICK)
        message = WM_LBUTTONDBLCLK;
    else if (type == wxEVT_RIGHT_DOWN)
        message = WM_RBUTTONDOWN;
    else if (type == wxEVT_RIGHT_UP)
        message = WM_RBUTTONUP;
    else if (type == wxEVT_MOTION)
        message = WM_MOUSEMOVE;
    else if (type == wxEVT_MOUSEWHEEL)
        message = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
    else
        return;
    CPoint point(event.GetX(), event.GetY());
    const wxPoint device = state->window->ClientToScreen(event.GetPosition());
    CPoint screen(device.x, device.y);
    // While a tool waits, the pointer over another window (a bar, a flyout, a dialog) is left
    // where it is: brought back into the view, a click meant for that window would land in the
    // view and be taken by the tool. The tool keeps the view's last point meanwhile.
    const bool elsewhere = ToolLoopWaitsForOther(state->window);
    const bool wheel = message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL;
    // ConfineCursorPoint corrects the screen point in place and returns true if it had to. Wheel
    // events are left out, since turning the wheel does not move the pointer.
    if (!wheel && !elsewhere && ConfineCursorPoint(screen))
    {
        // Kept inside the confinement: the pointer goes back and the point follows.
        const wxPoint client = state->window->ScreenToClient(wxPoint(screen.x, screen.y));
        state->window->WarpPointer(client.x, client.y);
        point = CPoint(client.x, client.y);
    }
    if (!elsewhere)
        NoteCursorPos(screen);
    const UINT flags = MouseFlags(event);
    const short delta = static_cast<short>(event.GetWheelRotation());
    // The wheel packs its rotation above the key flags and carries screen coordinates; the other
    // messages carry client coordinates. A rotation of -120 is stored as 0xFF88 in the high word.
    const WPARAM wParam = wheel ? MAKEWPARAM(flags, static_cast<WORD>(delta)) : flags;
    const LPARAM lParam = wheel ? PackPoint(screen.x, screen.y) : PackPoint(point.x, point.y);
    wxWindow* window = state->window;
    // Everything is captured by value, because the tool loop may keep this and run it after the
    // event and this call are gone. The window is held instead of the state for the same reason,
    // and is looked up again when the delivery runs.
    auto deliver = [window, message, wParam, lParam, flags, point, delta, screen]
    {
        CWndState* target = StateOf(window);
        if (!target || PreTranslated(window, message, wParam, lParam, screen))
            return;
        // Capturing by reference is enough here, as Deliver runs the handler before it returns.
        Deliver(target, message, wParam, lParam,
                [&](CWnd* wnd)
                {
                    switch (message)
                    {
                    case WM_LBUTTONDOWN:
                        wnd->OnLButtonDown(flags, point);
                        break;
                    case WM_LBUTTONUP:
                        wnd->OnLButtonUp(flags, point);
                        break;
                    case WM_LBUTTONDBLCLK:
                        wnd->OnLButtonDblClk(flags, point);
                        break;
                    case WM_RBUTTONDOWN:
                        wnd->OnRButtonDown(flags, point);
                        break;
                    case WM_RBUTTONUP:
                        wnd->OnRButtonUp(flags, point);
                        break;
                    case WM_MOUSEMOVE:
                        wnd->OnMouseMove(flags, point);
                        break;
                    case WM_MOUSEHWHEEL:
                        wnd->OnMouseHWheel(flags, delta, screen);
                        break;
                    // Only WM_MOUSEWHEEL is left at this point, since other event types returned
                    // before a message was built.
                    default:
                        wnd->OnMouseWheel(flags, delta, screen);
                        break;
                    }
                });
    };
    MSG msg;
    msg.hwnd = reinterpret_cast<HWND>(state);
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.pt = screen;
    // True means that the tool loop has taken the message together with its delivery. Delivering
    // it here as well would run the handlers twice.
    if (ToolLoopTakesInput(window, msg, deliver))
        return;
    deliver();
}

// Key presses and releases are translated to virtual keys, while characters keep their Unicode
// value. The tool loop is offered the message before the window's handler is.
void OnKeyEvent(CWndState* state, wxKeyEvent& event)
{
    const wxEventType type = event.GetEventType();
    const UINT message = type == wxEVT_KEY_DOWN ? WM_KEYDOWN
                         : type == wxEVT_KEY_UP ? WM_KEYUP
                                                : WM_CHAR;
    UINT key = 0;
    if (message == WM_CHAR)
    {
        key = static_cast<UINT>(event.GetUnicodeKey());
        // A character typed with Alt held is no text but a menu's or a control's letter
        // (a system character): the toolkit opens the menu bar's menu it marks.
        if (key == WXK_NONE || (event.AltDown() && !event.ControlDown()))
        {
            event.Skip();
            return;
        }
    }
    else
        key = VirtualKeyOf(event.GetKeyCode());
    MSG msg;
    msg.hwnd = reinterpret_cast<HWND>(state);
    msg.message = message;
    msg.wParam = key;
    GetCursorPos(&msg.pt);
    wxWindow* window = state->window;
    auto deliver = [window, message, key]
    {
        if (CWndState* target = StateOf(window))
            Deliver(target, message, key, 0,
                    [&](CWnd* wnd)
                    {
                        if (message == WM_KEYDOWN)
                            wnd->OnKeyDown(key, 1, 0);
                        else if (message == WM_KEYUP)
                            wnd->OnKeyUp(key, 1, 0);
                        else
                            wnd->OnChar(key, 1, 0);
                    });
    };
    if (ToolLoopTakesInput(window, msg, deliver))
        return;
    // Reached only if the tool loop did not take the key, so a key press taken by a tool makes no
    // character message.
    if (message == WM_KEYDOWN)
        event.Skip(); // lets the toolkit make the character message
    deliver();
}

// The window last told that it has the focus (null when the last one told has lost it).
wxWindow* g_focusTold = nullptr;

// Tells a window that it got or lost the focus; other is the window on the other side.
void TellFocus(wxWindow* window, bool gained, wxWindow* other)
{
    CWndState* state = StateOf(window);
    if (!state)
        return;
    // Recorded first: a handler may move the focus again.
    if (gained)
        g_focusTold = window;
    else if (g_focusTold == window)
        g_focusTold = nullptr;
    // Null when the other window is outside the layer or there is none, so handlers must expect a
    // null partner.
    CWnd* otherWnd = StateOf(other) ? WndOf(other) : nullptr;
    // Message 0 has no default handling, so a call to Default() from a focus handler does nothing.
    Deliver(state, 0, 0, 0,
            [&](CWnd* wnd)
            {
                if (gained)
                    wnd->OnSetFocus(otherWnd);
                else
                    wnd->OnKillFocus(otherWnd);
            });
    // The focus handler may have destroyed the window, so the state is looked up before the parent
    // is notified.
    state = StateOf(window);
    if (!state)
        return;
    if (state->kind == EWndKind::Edit)
        NotifyParent(state, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    // The button draws its focus look from the current focus (ODS_FOCUS), so it must be redrawn on
    // each change.
    if (state->kind == EWndKind::OwnerDrawButton)
        state->window->Refresh();
}

// Makes each window hear of a gain or a loss once, whatever order the toolkit reports them in. If
// the focus goes from A to B and B's gain arrives first, A is told of its loss here, then B of its
// gain; A's own late loss event finds B recorded and is dropped.
void OnFocusEvent(CWndState* state, wxFocusEvent& event, bool gained)
{
    event.Skip();
    wxWindow* window = state->window;
    if (gained)
    {
        if (g_focusTold == window)
            return; // the layer told it when it moved the focus
        if (wxWindow* previous = g_focusTold)
            TellFocus(previous, false, window);
        TellFocus(window, true, event.GetWindow());
    }
    else if (g_focusTold == window)
        TellFocus(window, false, event.GetWindow());
}

// The order matters. OnDestroy runs while the handle still works, then the timers stop, the
// objects lose their handles, the registry forgets the window, and the state is deleted last.
// Events that arrive later find no state and go back to the toolkit.
void OnDestroyEvent(CWndState* state, wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != state->window)
        return; // a child's destruction passing by
    Deliver(state, 0, 0, 0, [](CWnd* wnd) { wnd->OnDestroy(); });
    if (g_focusTold == state->window)
        g_focusTold = nullptr;
    for (auto& timer : state->timers)
        timer.second->Stop();
    // The owner and the default object can differ once a control has been taken over by an object
    // of the program, so both handles are cleared. The default object goes with the state, and
    // must not find a window to destroy by then.
    if (state->owner)
        state->owner->m_hWnd = nullptr;
    if (state->defaultObject)
        state->defaultObject->m_hWnd = nullptr;
    Registry().erase(state->window);
    ForgetDrawnTexts(state->window);
    delete state;
}

// Handlers find the window's state again on every event: a handler may destroy the window,
// and the toolkit may still send an event (a focus change) while a window is being destroyed.
template <typename Handler> auto For(wxWindow* window, Handler handler)
{
    return [window, handler](auto& event)
    {
        if (CWndState* state = StateOf(window))
            handler(state, event);
        else
            event.Skip();
    };
}

// Binds only what the window's kind needs. The state's kind must be set before the call, as later
// changes to it do not change the bindings.
void BindEvents(CWndState* state)
{
    wxWindow* w = state->window;
    w->Bind(wxEVT_DESTROY,
            For(w, [](CWndState* s, wxWindowDestroyEvent& e) { OnDestroyEvent(s, e); }));
    // Goes through WindowProc instead of calling OnTimer, so a class that overrides WindowProc
    // sees the timer message too.
    w->Bind(wxEVT_TIMER, For(w,
                             [](CWndState* s, wxTimerEvent& e)
                             {
                                 const UINT_PTR id = static_cast<UINT_PTR>(e.GetId());
                                 Deliver(s, WM_TIMER, id, 0,
                                         [id](CWnd* wnd) { wnd->WindowProc(WM_TIMER, id, 0); });
                             }));
    w->Bind(wxEVT_SIZE, For(w,
                            [](CWndState* s, wxSizeEvent& e)
                            {
                                e.Skip();
                                // The client size is read from the window, because the size in the
                                // event is that of the whole window including its frame.
                                const wxSize size = s->window->GetClientSize();
                                Deliver(s, 0x0005, 0, PackPoint(size.x, size.y),
                                        [&](CWnd* wnd) { wnd->OnSize(0, size.x, size.y); });
                            }));
    w->Bind(wxEVT_SET_FOCUS,
            For(w, [](CWndState* s, wxFocusEvent& e) { OnFocusEvent(s, e, true); }));
    w->Bind(wxEVT_KILL_FOCUS,
            For(w, [](CWndState* s, wxFocusEvent& e) { OnFocusEvent(s, e, false); }));
    // The toolkit requires a handler for this event in a window that captures the mouse. Clearing
    // both flags ends a press that was cut short, so a later button release does not count as a
    // click.
    w->Bind(wxEVT_MOUSE_CAPTURE_LOST,
            For(w,
                [](CWndState* s, wxMouseCaptureLostEvent&)
                {
                    s->tracking = false;
                    s->pressed = false;
                    Deliver(s, 0, 0, 0, [](CWnd* wnd) { wnd->OnCaptureChanged(nullptr); });
                }));
    if (state->kind == EWndKind::Dialog || state->kind == EWndKind::Panel)
        w->Bind(wxEVT_PAINT, For(w, [](CWndState* s, wxPaintEvent&) { OnDialogPaintEvent(s); }));
    if (DrawnByLayer(state->kind))
    {
        w->Bind(wxEVT_PAINT, For(w, [](CWndState* s, wxPaintEvent&) { OnPaintEvent(s); }));
        for (const auto& type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR})
            w->Bind(type, For(w, [](CWndState* s, wxKeyEvent& e) { OnKeyEvent(s, e); }));
    }
    if (TakesMouse(state->kind))
    {
        for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK,
                                 wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_MOUSEWHEEL})
            w->Bind(type, For(w, [](CWndState* s, wxMouseEvent& e) { OnMouseEvent(s, e); }));
    }
    // needed lists style bits that must all be set before the parent is told. The default of 0
    // passes for every style.
    auto notify = [w](const auto& type, UINT code, DWORD needed = 0)
    {
        w->Bind(type, For(w,
                          [code, needed](CWndState* s, wxCommandEvent&)
                          {
                              if ((s->style & needed) == needed)
                                  NotifyParent(s, code);
                          }));
    };
    switch (state->kind)
    {
    case EWndKind::Dialog:
        // The close box is Cancel, as Escape is.
        w->Bind(wxEVT_CLOSE_WINDOW,
                For(w,
                    [](CWndState* s, wxCloseEvent& e)
                    {
                        // When the close cannot be refused, the toolkit has to be allowed to
                        // destroy the window, so Cancel is not sent.
                        if (!e.CanVeto())
                        {
                            e.Skip();
                            return;
                        }
                        // Refusing the close leaves the decision to the dialog's Cancel command.
                        // It goes through SendMessage, the same way a click on a Cancel button
                        // arrives.
                        e.Veto();
                        s->owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                    }));
        [[fallthrough]];
    case EWndKind::Frame:
        w->Bind(wxEVT_CHAR_HOOK, For(w,
                                     [](CWndState* s, wxKeyEvent& e)
                                     {
                                         if (ToolLoopWaiting())
                                         {
                                             e.Skip(); // a running tool takes the keys
                                             return;
                                         }
                                         // With no focus, or with the focus in another top-level
                                         // window, the key is handled as if the window itself had
                                         // the focus.
                                         wxWindow* focus = wxWindow::FindFocus();
                                         if (!focus || wxGetTopLevelParent(focus) != s->window)
                                             focus = s->window;
                                         const UINT held = (e.ShiftDown() ? MK_SHIFT : 0u) |
                                                           (e.ControlDown() ? MK_CONTROL : 0u) |
                                                           (e.AltDown() ? MK_ALT : 0u);
                                         // A key that the dialog handling does not use is skipped,
                                         // so that it still reaches the focused control.
                                         if (!HandleDialogKey(focus, VirtualKeyOf(e.GetKeyCode()),
                                                              held))
                                             e.Skip();
                                     }));
        break;
    case EWndKind::PushButton:
        notify(wxEVT_BUTTON, BN_CLICKED);
        break;
    case EWndKind::CheckBox:
        notify(wxEVT_CHECKBOX, BN_CLICKED);
        break;
    case EWndKind::RadioButton:
        notify(wxEVT_RADIOBUTTON, BN_CLICKED);
        break;
    case EWndKind::Edit:
        notify(wxEVT_TEXT, EN_CHANGE);
        break;
    // Both selection events lead to the same code, because a combo box may be built on either of
    // the toolkit's two list controls.
    case EWndKind::ComboBox:
        notify(wxEVT_CHOICE, CBN_SELCHANGE);
        notify(wxEVT_COMBOBOX, CBN_SELCHANGE);
        notify(wxEVT_TEXT, CBN_EDITCHANGE);
        break;
    // List boxes report only with LBS_NOTIFY in their style; without it the parent hears nothing
    // of selections or double clicks.
    case EWndKind::ListBox:
        notify(wxEVT_LISTBOX, LBN_SELCHANGE, LBS_NOTIFY);
        notify(wxEVT_LISTBOX_DCLICK, LBN_DBLCLK, LBS_NOTIFY);
        break;
    default:
        break;
    }
}

// Supplies the object for a control that was created without one, so that GetDlgItem and the
// handlers have something to work with. The class follows the kind, and a group box is a CButton
// as the other button types are.
std::unique_ptr<CWnd> MakeDefaultObject(EWndKind kind)
{
    switch (kind)
    {
    case EWndKind::OwnerDrawButton:
    case EWndKind::PushButton:
    case EWndKind::CheckBox:
    case EWndKind::RadioButton:
    case EWndKind::GroupBox:
        return std::make_unique<CButton>();
    case EWndKind::Edit:
        return std::make_unique<CEdit>();
    case EWndKind::Static:
        return std::make_unique<CStatic>();
    case EWndKind::ComboBox:
        return std::make_unique<CComboBox>();
    case EWndKind::ListBox:
        return std::make_unique<CListBox>();
    default:
        return std::make_unique<CWnd>();
    }
}

// The layer's painting of a static: the parent chooses the colours (OnCtlColor), then the
// icon, bitmap or text is drawn.
void PaintStatic(CWndState* state)
{
    CWnd* wnd = state->owner;
    CPaintDC dc(wnd);
    CRect client;
    wnd->GetClientRect(&client);
    dc.SetBkMode(TRANSPARENT);
    // Set before the parent is asked, so OnCtlColor can replace the colour on the same context. A
    // static in a disabled state starts with the grey one.
    dc.SetTextColor(GetSysColor(state->window->IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    if (CWnd* parent = wnd->GetParent())
        if (CBrush* brush = parent->OnCtlColor(&dc, wnd, CTLCOLOR_STATIC))
            dc.FillRect(&client, brush);
    const DWORD type = state->style & SS_TYPEMASK;
    if (type == SS_BLACKRECT)
        dc.FillSolidRect(&client, RGB(0, 0, 0));
    else if (type == SS_ICON && state->icon)
    {
        const CSize size = AfxGetIconSize(state->icon);
        // Without SS_CENTERIMAGE the icon stays at the top left. With it, an icon of 32 pixels in
        // a client area 48 wide starts at (48 - 32) / 2 = 8.
        CPoint at(0, 0);
        if (state->style & SS_CENTERIMAGE)
            at = CPoint((client.Width() - size.cx) / 2, (client.Height() - size.cy) / 2);
        dc.DrawState(at, size, state->icon, state->window->IsEnabled() ? DSS_NORMAL : DSS_DISABLED);
    }
    else if (type == SS_BITMAP && state->bitmap)
        dc.DrawState(CPoint(0, 0), state->bitmap->GetSize(), state->bitmap, DSS_NORMAL);
    else if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT)
    {
        dc.SelectObject(state->font);
        const UINT align = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
        dc.DrawText(state->text, &client, align | DT_WORDBREAK | DT_END_ELLIPSIS);
    }
}

// The owner-draw request of a button: to the parent's OnDrawItem, which hands it back.
void PaintOwnerDrawButton(CWndState* state)
{
    CWnd* wnd = state->owner;
    CPaintDC dc(wnd);
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = state->id;
    draw.itemAction = ODA_DRAWENTIRE;
    // The look follows the state at the time of painting, which is why each change of pressed,
    // focus or enabling needs a Refresh to show.
    if (state->pressed)
        draw.itemState |= ODS_SELECTED;
    if (wxWindow::FindFocus() == state->window)
        draw.itemState |= ODS_FOCUS;
    if (!state->window->IsEnabled())
        draw.itemState |= ODS_DISABLED;
    draw.hwndItem = wnd->m_hWnd;
    draw.pDC = &dc;
    wnd->GetClientRect(&draw.rcItem);
    // A button without a parent object draws itself directly, as there is nobody to pass the
    // request through.
    if (CWnd* parent = wnd->GetParent())
        parent->OnDrawItem(static_cast<int>(state->id), &draw);
    else
        wnd->DrawItem(&draw);
}

// Shared by mouse release and Space. Notifying comes last because the parent's command handler may
// close the dialog and delete this state.
void ClickOwnerDrawButton(CWndState* state)
{
    state->pressed = false;
    state->window->Refresh();
    NotifyParent(state, BN_CLICKED);
}
} // namespace

// Reads the state straight from the handle without consulting the registry. It relies on
// OnDestroyEvent setting m_hWnd to null before the state is deleted.
CWndState* StateOf(const CWnd* wnd)
{
    return wnd ? reinterpret_cast<CWndState*>(wnd->m_hWnd) : nullptr;
}

// Null for windows that the layer did not attach, for destroyed ones, and for a null pointer,
// which is never a key.
CWndState* StateOf(const wxWindow* window)
{
    const auto it = Registry().find(window);
    return it == Registry().end() ? nullptr : it->second;
}

wxWindow* WindowOf(const CWnd* wnd)
{
    CWndState* state = StateOf(wnd);
    return state ? state->window : nullptr;
}

CWnd* WndOf(const wxWindow* window)
{
    CWndState* state = window ? StateOf(window) : nullptr;
    return state ? state->owner : nullptr;
}

// Null outside a paint, so a caller can tell whether the window is being painted now.
wxDC* CurrentPaintDC(const CWnd* wnd)
{
    CWndState* state = StateOf(wnd);
    return state ? state->paintDc : nullptr;
}

// Returns false, leaving visible alone, when nothing covers the window and no clipping is needed.
// Otherwise visible is the window's full rectangle from (0, 0) less the covered rectangles, which
// are in the window's own coordinates.
bool PaintVisibleRegion(const CWndState* state, wxRegion& visible)
{
    if (!state || !state->window || state->covered.empty())
        return false;
    visible = wxRegion(wxRect(state->window->GetSize()));
    for (const wxRect& r : state->covered)
        visible.Subtract(r);
    return true;
}

// Joins a toolkit window and its CWnd. The new state belongs to the window and is deleted in
// OnDestroyEvent; an owner passed in stays the caller's, while a default object is kept by the
// state. The registry entry is made before events are bound, since the bound handlers look the
// window up there.
CWndState* AttachWindow(wxWindow* window, CWnd* owner, EWndKind kind, UINT id, DWORD style,
                        DWORD exStyle, const CString& text)
{
    auto* state = new CWndState;
    state->window = window;
    state->kind = kind;
    state->id = id;
    state->style = style;
    state->exStyle = exStyle;
    state->text = text;
    if (!owner)
    {
        state->defaultObject = MakeDefaultObject(kind);
        owner = state->defaultObject.get();
    }
    state->owner = owner;
    owner->m_hWnd = reinterpret_cast<HWND>(state);
    Registry()[window] = state;
    BindEvents(state);
    return state;
}

// Chooses the toolkit control from the class name and style bits, applies font, visibility and
// enabling, and attaches it. Returns null if the parent has no window. An unknown class name is no
// error: it gives a window that the object paints itself.
CWndState* CreateControlWindow(const CString& className, const CString& text, DWORD style,
                               DWORD exStyle, const CRect& rect, CWnd* parent, UINT id, CWnd* owner,
                               const wxFont* font)
{
    wxWindow* parentWindow = WindowOf(parent);
    if (!parentWindow)
        return nullptr;
    const wxRect r = ToWx(rect);
    const wxString label = ToWx(text.GetString());
    wxWindow* window = nullptr;
    EWndKind kind = EWndKind::Host;
    const CString name = className;
    if (EqualNoCase(name.Str(), L"Button"))
    {
        // The button types are values within the mask, not separate bits, so they are compared
        // after masking. Types not named below become push buttons.
        const DWORD type = style & BS_TYPEMASK;
        if (type == BS_OWNERDRAW)
            kind = EWndKind::OwnerDrawButton, window = new CHostWindow(parentWindow, r, true);
        else if (type == BS_GROUPBOX)
            kind = EWndKind::GroupBox,
            window = new wxStaticBox(parentWindow, wxID_ANY, label, r.GetPosition(), r.GetSize());
        else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX)
            kind = EWndKind::CheckBox,
            window = new wxCheckBox(parentWindow, wxID_ANY, label, r.GetPosition(), r.GetSize());
        else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
        {
            // The toolkit keeps one button of a group checked. A hidden first member holds the
            // check while none of the group's own buttons has it (at the start, as on Windows,
            // and after SetCheck clears one).
            if (style & WS_GROUP)
                (new wxRadioButton(parentWindow, wxID_ANY, wxString(), r.GetPosition(),
                                   wxSize(1, 1), wxRB_GROUP))
                    ->Hide();
            // Made without a group flag, so it joins the group opened by the latest hidden button.
            // The order of creation therefore decides which radio buttons exclude one another.
            kind = EWndKind::RadioButton,
            window = new wxRadioButton(parentWindow, wxID_ANY, label, r.GetPosition(), r.GetSize(),
                                       0);
        }
        else
            kind = EWndKind::PushButton,
            window = new wxButton(parentWindow, wxID_ANY, label, r.GetPosition(), r.GetSize());
    }
    else if (EqualNoCase(name.Str(), L"Edit"))
    {
        long flags = 0;
        if (style & ES_MULTILINE)
            flags |= wxTE_MULTILINE;
        if (style & ES_PASSWORD)
            flags |= wxTE_PASSWORD;
        if (style & ES_READONLY)
            flags |= wxTE_READONLY;
        if (style & ES_CENTER)
            flags |= wxTE_CENTRE;
        else if (style & ES_RIGHT)
            flags |= wxTE_RIGHT;
        kind = EWndKind::Edit;
        window = new wxTextCtrl(parentWindow, wxID_ANY, label, r.GetPosition(), r.GetSize(), flags);
    }
    else if (EqualNoCase(name.Str(), L"Static"))
        kind = EWndKind::Static, window = new CHostWindow(parentWindow, r, false);
    else if (EqualNoCase(name.Str(), L"ComboBox"))
    {
        kind = EWndKind::ComboBox;
        const bool sort = (style & CBS_SORT) != 0;
        // The low two bits hold the combo type and are compared as one value. Owner drawing
        // applies only to drop-down lists; with an editable type the style is ignored and a text
        // combo is made.
        if ((style & 0x3) == CBS_DROPDOWNLIST && (style & CBS_OWNERDRAWFIXED))
            window = CreateOwnerDrawnCombo(parentWindow, r, sort);
        else if ((style & 0x3) == CBS_DROPDOWNLIST)
            window = CreateTextChoice(parentWindow, r, sort);
        else
            window = CreateTextCombo(parentWindow, r, label, sort, (style & 0x3) == CBS_SIMPLE);
    }
    else if (EqualNoCase(name.Str(), L"ListBox"))
    {
        kind = EWndKind::ListBox;
        if (style & LBS_OWNERDRAWFIXED)
            window = CreateOwnerDrawnList(parentWindow, r, (style & LBS_SORT) != 0);
        else
            window = new wxListBox(parentWindow, wxID_ANY, r.GetPosition(), r.GetSize(), 0,
                                   nullptr, wxLB_SINGLE | ((style & LBS_SORT) ? wxLB_SORT : 0));
    }
    else
        window = new CHostWindow(parentWindow, r, true);

    // A window that paints itself chooses its own font, so the given one is not applied to it.
    if (font && kind != EWndKind::Host)
        window->SetFont(*font);
    if (kind == EWndKind::CheckBox || kind == EWndKind::RadioButton)
        gtk::LetLabelShrink(window);
    // Hidden and disabled before AttachWindow binds the events, so the owner's handlers hear
    // nothing of this setup.
    if (!(style & WS_VISIBLE))
        window->Hide();
    if (style & WS_DISABLED)
        window->Disable();
    CWndState* state = AttachWindow(window, owner, kind, id, style, exStyle, text);
    RestackSiblings(parentWindow);
    // The parent's state remembers the default button by id. If several buttons have the style,
    // the one created last counts.
    if (kind == EWndKind::PushButton && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
        if (CWndState* dialog = StateOf(parentWindow))
            dialog->defaultId = static_cast<int>(id);
    return state;
}

// Moves the focus and makes sure the handlers have been told on return, even where the toolkit
// reports focus changes later. The late report then finds g_focusTold already set and is dropped
// by OnFocusEvent.
void MoveFocus(wxWindow* target)
{
    if (!target)
        return;
    target->SetFocus();
    if (g_focusTold == target || wxWindow::FindFocus() != target)
        return; // the toolkit reported it already, or the window takes no focus
    wxWindow* previous = g_focusTold;
    if (previous)
        TellFocus(previous, false, target);
    // Checked again because the loss handler of the previous window may itself have moved the
    // focus to the target, which has then been told.
    if (g_focusTold != target)
        TellFocus(target, true, previous);
}

// Finds the nearest CDialog around a window, the window itself included. A dialog window whose
// object is not a CDialog is passed over, and the search ends at the top-level window, so a
// dialog's owner is never returned. Null if there is none.
CDialog* EnclosingDialog(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent())
    {
        CWndState* state = StateOf(w);
        if (state && (state->kind == EWndKind::Dialog || state->kind == EWndKind::Panel))
            if (auto* dialog = dynamic_cast<CDialog*>(state->owner))
                return dialog;
        if (w->IsTopLevel())
            break;
    }
    return nullptr;
}

void NotifyParent(CWndState* control, UINT code)
{
    wxWindow* window = control->window;
    // While the tool loop defers notifications, this one is queued by window and code. The window
    // is looked up again when it runs, and nothing is sent if the control has been destroyed in
    // the meantime.
    if (ToolLoopDefers(window, [window, code]
                       {
                           if (CWndState* again = StateOf(window))
                               NotifyParent(again, code);
                       }))
        return;
    // The id goes into the low word and the code into the high one: code 0x0300 from control 1001
    // gives 0x030003E9.
    const WPARAM wParam = MAKEWPARAM(control->id, code);
    const LPARAM lParam = reinterpret_cast<LPARAM>(control->owner->m_hWnd);
    // Stays false if OnChildNotify throws, so the parent still hears of the notification.
    bool reflected = false;
    AfxCallGuarded(
        [&]
        {
            LRESULT result = 0;
            reflected = control->owner->OnChildNotify(WM_COMMAND, wParam, lParam, &result) != FALSE;
        });
    if (reflected || control->window->IsTopLevel())
        return;
    if (CWnd* parent = WndOf(control->window->GetParent()))
        parent->SendMessage(WM_COMMAND, wParam, lParam);
}

// Default handling for the owner-drawn button and the static; for other kinds it does nothing and
// returns 0. The message may refer into the stack of Deliver, which can move when a nested handler
// runs, so it must be read before anything here that can deliver another message.
LRESULT RunDefault(CWndState* state, const MSG& message)
{
    if (!state || !state->window)
        return 0;
    if (state->kind == EWndKind::OwnerDrawButton)
    {
        switch (message.message)
        {
        case 0x000F:
            PaintOwnerDrawButton(state);
            break;
        // A double click replaces the second press, so it is treated as one; otherwise every other
        // press of fast clicking would be lost.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (state->window->IsEnabled())
            {
                wxWindow* button = state->window;
                MoveFocus(button);
                // Moving the focus runs handlers that may destroy the button. The old state
                // pointer is only compared here, and used again only if the window still has the
                // same state.
                if (StateOf(button) != state)
                    break;
                // With the capture, moves and the release arrive even outside the button, which
                // the tracking below depends on.
                if (!state->window->HasCapture())
                    state->window->CaptureMouse();
                // tracking lasts from press to release; pressed also requires the pointer to be
                // inside, and decides both the drawn look and whether the release is a click.
                state->tracking = state->pressed = true;
                state->window->Refresh();
            }
            break;
        case WM_MOUSEMOVE:
            if (state->tracking)
            {
                const CPoint p = UnpackPoint(message.lParam);
                const bool inside = wxRect(state->window->GetClientSize()).Contains(p.x, p.y);
                // Redraws only when the pointer crosses the edge, not on each move. Dragging back
                // inside presses the button again.
                if (inside != state->pressed)
                    state->pressed = inside, state->window->Refresh();
            }
            break;
        case WM_LBUTTONUP:
            if (state->tracking)
            {
                state->tracking = false;
                // Remembered before pressed is cleared. The capture is given up and the flags are
                // reset before the click is reported, so the parent's handler finds the button at
                // rest and may destroy it.
                const bool click = state->pressed;
                if (state->window->HasCapture())
                    state->window->ReleaseMouse();
                state->pressed = false;
                state->window->Refresh();
                if (click)
                    ClickOwnerDrawButton(state);
            }
            break;
        // Space clicks on the key press itself, without a pressed look and without waiting for the
        // release.
        case WM_KEYDOWN:
            if (message.wParam == VK_SPACE && state->window->IsEnabled())
                ClickOwnerDrawButton(state);
            break;
        default:
            break;
        }
    }
    else if (state->kind == EWndKind::Static)
    {
        if (message.message == 0x000F)
            PaintStatic(state);
        else if (message.message == WM_LBUTTONDOWN && (state->style & SS_NOTIFY))
            NotifyParent(state, STN_CLICKED);
    }
    return 0;
}

LRESULT CWnd::Default()
{
    auto& stack = CurrentMessages();
    // Returns 0 when no message is being handled or the innermost one belongs to another window,
    // so calling Default() on a different object from within a handler has no effect.
    if (stack.empty() || stack.back().state != StateOf(this))
        return 0;
    return RunDefault(stack.back().state, stack.back().message);
}

// Translates toolkit key codes to virtual keys. Letters become their capitals, so 'a' (97) gives
// 65 whatever the Shift state; digits and capitals pass unchanged.
UINT VirtualKeyOf(int code)
{
    if (code >= 'a' && code <= 'z')
        return static_cast<UINT>(code - 'a' + 'A');
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
        return static_cast<UINT>(code);
    // Numpad digits and function keys are consecutive in both numberings, so an offset is enough:
    // the fourth digit key, WXK_NUMPAD3, gives VK_NUMPAD0 + 3.
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9)
        return VK_NUMPAD0 + static_cast<UINT>(code - WXK_NUMPAD0);
    if (code >= WXK_F1 && code <= WXK_F24)
        return VK_F1 + static_cast<UINT>(code - WXK_F1);
    switch (code)
    {
    case WXK_BACK:
        return VK_BACK;
    case WXK_TAB:
        return VK_TAB;
    // Both Enter keys give VK_RETURN, so handlers cannot tell the numpad's from the main one.
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        return VK_RETURN;
    case WXK_ESCAPE:
        return VK_ESCAPE;
    case WXK_SPACE:
        return VK_SPACE;
    case WXK_DELETE:
        return VK_DELETE;
    case WXK_SHIFT:
        return VK_SHIFT;
    case WXK_CONTROL:
        return VK_CONTROL;
    case WXK_ALT:
        return VK_MENU;
    case WXK_PAGEUP:
        return VK_PRIOR;
    case WXK_PAGEDOWN:
        return VK_NEXT;
    case WXK_END:
        return VK_END;
    case WXK_HOME:
        return VK_HOME;
    case WXK_LEFT:
        return VK_LEFT;
    case WXK_UP:
        return VK_UP;
    case WXK_RIGHT:
        return VK_RIGHT;
    case WXK_DOWN:
        return VK_DOWN;
    case WXK_INSERT:
        return VK_INSERT;
    case WXK_ADD:
    case WXK_NUMPAD_ADD:
        return VK_ADD;
    case WXK_NUMPAD_DECIMAL:
    case WXK_DECIMAL:
        return VK_DECIMAL;
    // The punctuation keys need their own cases because their character codes mean other virtual
    // keys: '.' is 0x2E, which is VK_DELETE, and '-' is 0x2D, which is VK_INSERT.
    case ',':
        return VK_OEM_COMMA;
    case '.':
        return VK_OEM_PERIOD;
    case '-':
        return VK_OEM_MINUS;
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT:
        return VK_SUBTRACT;
    default:
        // Any other code is cut to its low byte, so the result stays within 0 to 255. Plain
        // characters below 256 pass unchanged, while a larger code such as 0x12C becomes 0x2C; a
        // special key that matters needs a case above.
        return static_cast<UINT>(code) & 0xFF;
    }
}
