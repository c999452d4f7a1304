/*
 * Carries out the CWnd calls on toolkit windows. The handle in m_hWnd is really a pointer to a
 * CWndState, which links the toolkit window with the CWnd that owns it and keeps what the toolkit
 * does not, such as style bits, fonts and timers. Calls go down through that state to the toolkit;
 * messages come up through SendMessage, which runs WindowProc guarded, and WindowProc picks the
 * virtual handler. An object gets its window from CreateEx or SubclassDlgItem, and ownership of
 * the state can move between objects, so the owner is looked up at the time of use.
 */
#include "ui/Wnd.h"

#include "ui/GtkCalls.h"

#include "services/Dispatch.h"
#include "ui/ToolLoopPrivate.h"
#include "ui/Toolkit.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace
{
// Posted messages find their window again by a serial number: the window may be gone by the
// time the event loop runs them.
std::unordered_map<std::uint64_t, CWndState*>& PostTargets()
{
    // PostMessage adds an entry and the delivery takes it out again, so a key serves one message.
    static std::unordered_map<std::uint64_t, CWndState*> targets;
    return targets;
}

// Where a shown top-level window's client area starts on the screen. A layout reads a child's
// place (the origin added) and converts it back (the origin taken off) and must find the same
// origin both times, also while a window manager frames and places the dialog meanwhile: the X
// server is asked once, and again only when the toolkit has heard of a move since (the desktop's
// configure events, the program's own placing or sizing).
wxPoint ShownClientOrigin(const wxWindow* top)
{
    // With no state to keep the answer in, or no origin known to the toolkit to compare it with,
    // the question is asked afresh each time.
    CWndState* state = StateOf(top);
    wxPoint known;
    if (!state || !gtk::KnownScreenOrigin(top, known))
        return top->ClientToScreen(wxPoint(0, 0));
    CWndState::SScreenOrigin& kept = state->screenOrigin;
    // The kept origin holds only while the known origin, the position and the size all match those
    // stored with it; a difference in one of them renews the whole record.
    if (!kept.asked || kept.known != known || kept.placed != top->GetPosition() ||
        kept.size != top->GetSize())
        kept = {true, known, top->GetPosition(), top->GetSize(), top->ClientToScreen(wxPoint(0, 0))};
    return kept.origin;
}

// Where a window's client area starts on the screen: added up from the positions the layer gave
// (a child moved a moment ago is where it was put) from its top-level window's client area. The
// toolkit knows where that is once the window is shown and has its drawing surface; before that
// (in OnInitDialog) it is the top-level window's position, as the class library can.
wxPoint ClientOrigin(const wxWindow* window)
{
    // For a child at (10,20) in a panel at (5,30), with no client offsets, the loop adds up to
    // (15,50). If the dialog's client area starts at (200,100) on the screen, the result is
    // (215,150).
    wxPoint origin = window->GetClientAreaOrigin();
    const wxWindow* top = window;
    for (; top->GetParent() && !top->IsTopLevel(); top = top->GetParent())
        origin += top->GetPosition() + top->GetParent()->GetClientAreaOrigin();
    // The sum already holds the top-level window's client offset and so does the origin from the
    // screen, so one of them is taken off.
    if (top->IsShown() && gtk::HasSurface(top))
        return origin - top->GetClientAreaOrigin() + ShownClientOrigin(top);
    return origin + top->GetPosition();
}

// Where the toolkit's control holds the text it is asked directly, since a person may have changed
// it after SetWindowText; the remaining kinds answer from the text kept in the state.
wxString WindowTextOf(const CWndState* state)
{
    wxWindow* w = state->window;
    switch (state->kind)
    {
    case EWndKind::Edit:
        return static_cast<wxTextCtrl*>(w)->GetValue();
    case EWndKind::ComboBox:
        if (auto* combo = dynamic_cast<wxComboBox*>(w))
            return combo->GetValue();
        // A drop-down list: the toolkit's or an owner-drawn one.
        if (auto* items = dynamic_cast<wxItemContainer*>(w))
            return items->GetStringSelection();
        return wxString();
    case EWndKind::PushButton:
    case EWndKind::CheckBox:
    case EWndKind::RadioButton:
    case EWndKind::GroupBox:
        return w->GetLabel();
    case EWndKind::Dialog:
    case EWndKind::Frame:
        return static_cast<wxTopLevelWindow*>(w)->GetTitle();
    default:
        return ToWx(state->text.GetString());
    }
}
} // namespace

// Lets the owner adjust the limits, starting from the screen size as the maximum, and clamps width
// and height in place. With a minimum of 300x200 on a 1920x1080 screen, a request for 250x1200
// becomes 300x1080. Without an owner both stay as asked.
void KeepSizeLimits(wxWindow* window, int& width, int& height)
{
    CWndState* state = StateOf(window);
    if (!state || !state->owner)
        return;
    const wxSize screen = wxGetDisplaySize();
    MINMAXINFO info;
    info.ptMaxSize = {screen.x, screen.y};
    info.ptMaxTrackSize = {screen.x, screen.y};
    CWnd* owner = state->owner;
    AfxCallGuarded([&] { owner->OnGetMinMaxInfo(&info); });
    // The handler is the program's code and may have destroyed the window; nothing of it may be
    // touched then.
    if (!StateOf(window))
        return;
    const wxSize least(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    // A minimum above the maximum wins. std::clamp also needs its lower bound not to exceed the
    // upper one.
    const wxSize most(std::max(info.ptMaxTrackSize.x, least.x),
                      std::max(info.ptMaxTrackSize.y, least.y));
    // The desktop keeps a person's resizing within them too.
    window->SetSizeHints(least, most);
    width = std::clamp(width, least.x, most.x);
    height = std::clamp(height, least.y, most.y);
}

// Runs KeepSizeLimits for its effect on the size hints; the clamped size goes into a local copy
// and is dropped.
void GiveSizeLimits(wxWindow* window)
{
    if (!window || !window->IsTopLevel())
        return;
    wxSize size = window->GetSize();
    KeepSizeLimits(window, size.x, size.y);
}

void PlaceWindow(wxWindow* window, int x, int y, int width, int height)
{
    // The flag makes -1 a real coordinate, which the toolkit would otherwise read as "leave
    // unchanged". Negative sizes become 0.
    window->SetSize(x, y, std::max(width, 0), std::max(height, 0), wxSIZE_ALLOW_MINUS_ONE);
}

CWnd::CWnd() = default;

// The state must not go on naming a dead object, so either its default object takes over or the
// window is destroyed too. The derived part is already gone here: virtual handlers called on this
// object during the destruction are CWnd's own.
CWnd::~CWnd()
{
    if (CWndState* state = StateOf(this))
    {
        if (state->owner == this && state->defaultObject)
        {
            // A subclassed template control stays with its dialog; the layer's object takes it
            // back.
            state->owner = state->defaultObject.get();
            state->owner->m_hWnd = m_hWnd;
            m_hWnd = nullptr;
        }
        else
            DestroyWindow();
    }
}

// The handle is the state's address, so only null is caught; a handle kept after its window is
// gone must not be passed in.
CWnd* CWnd::FromHandle(HWND handle)
{
    return handle ? reinterpret_cast<CWndState*>(handle)->owner : nullptr;
}

BOOL CWnd::Create(const wchar_t* className, const wchar_t* windowName, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id)
{
    // One object holds one window at a time; a second creation is refused, not queued.
    if (m_hWnd || !AfxIsToolkitRunning())
        return FALSE;
    const CRect r(rect);
    CWndState* state = nullptr;
    // Only WS_CHILD together with a parent makes a control. A popup with a parent, or WS_CHILD
    // without one, becomes a top-level frame.
    if (!parent || !(style & WS_CHILD))
    {
        auto* frame = new wxFrame(WindowOf(parent), wxID_ANY, ToWx(windowName),
                                  wxPoint(r.left, r.top), wxSize(r.Width(), r.Height()));
        state = AttachWindow(frame, this, EWndKind::Frame, id, style, exStyle, windowName);
    }
    else
    {
        wxFont font;
        // A child starts with its parent's present font.
        if (CWndState* parentState = StateOf(parent))
            font = parentState->window->GetFont();
        state = CreateControlWindow(className ? className : L"", windowName ? windowName : L"",
                                    style, exStyle, r, parent, id, this, &font);
    }
    if (!state)
        return FALSE;
    CREATESTRUCT create;
    create.style = style;
    create.dwExStyle = exStyle;
    create.x = r.left, create.y = r.top, create.cx = r.Width(), create.cy = r.Height();
    int result = 0;
    // OnCreate runs when the window already exists, so the object can make its children there. An
    // exception counts like -1: the window is destroyed again and the caller gets FALSE.
    if (!AfxCallGuarded([&] { result = OnCreate(&create); }) || result == -1)
    {
        DestroyWindow();
        return FALSE;
    }
    // Shown after OnCreate, so the window appears with its contents. A top-level window that has a
    // parent is not shown by this step.
    if (!parent && (style & WS_VISIBLE))
        state->window->Show();
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return FALSE;
    // The toolkit destroys top-level windows later; the object lets go of it now.
    if (window->IsTopLevel())
    {
        CWndState* state = StateOf(this);
        window->Hide();
        window->DestroyChildren(); // at once, as the class library does
        window->Destroy();
        // The window and its state may outlive this call until the toolkit deletes them, and
        // events can still arrive. The default object, made now if there is none, becomes the
        // owner, so they do not reach this object, which may be freed right after.
        if (StateOf(window))
        {
            state->owner = state->defaultObject ? state->defaultObject.get() : nullptr;
            if (!state->owner)
            {
                state->defaultObject = std::make_unique<CWnd>();
                state->owner = state->defaultObject.get();
            }
            state->owner->m_hWnd = m_hWnd;
        }
        m_hWnd = nullptr;
        return TRUE;
    }
    // Read before the delete, since the window cannot be asked afterwards.
    wxWindow* parent = window->GetParent();
    delete window;
    RestackSiblings(parent);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (m_hWnd || !parent)
        return FALSE;
    CWnd* control = parent->GetDlgItem(static_cast<int>(id));
    CWndState* state = StateOf(control);
    // Only a control still owned by the layer's default object can be taken over; one that another
    // object has subclassed gives FALSE.
    if (!state || state->owner != state->defaultObject.get())
        return FALSE;
    // The default object stays in the state, so the destructor can give the control back to it.
    // Its handle is cleared because only the owner may hold it.
    state->defaultObject->m_hWnd = nullptr;
    state->owner = this;
    m_hWnd = reinterpret_cast<HWND>(state);
    return TRUE;
}

int CWnd::GetDlgCtrlID() const
{
    CWndState* state = StateOf(this);
    return state ? static_cast<int>(state->id) : 0;
}

CWnd* CWnd::GetParent() const
{
    wxWindow* window = WindowOf(this);
    // A top-level window reports no parent even if the toolkit gave it one, so walks up the
    // parents stay inside one top-level window.
    if (!window || window->IsTopLevel())
        return nullptr;
    return WndOf(window->GetParent());
}

CWnd* CWnd::GetDlgItem(int id) const
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return nullptr;
    // Looks at direct children only, and the first match wins when ids repeat. Dialogs and frames
    // opened over this window are toolkit children too, and are passed over.
    for (wxWindow* child : window->GetChildren())
    {
        CWndState* state = StateOf(child);
        if (state && static_cast<int>(state->id) == id && !child->IsTopLevel())
            return state->owner;
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    wxWindow* window = WindowOf(this);
    return window ? WndOf(wxGetTopLevelParent(window)) : nullptr;
}

CWnd* CWnd::GetOwner() const
{
    const CWndState* state = StateOf(this);
    // A destroyed top-level window lingers until the toolkit deletes it: it owns nothing.
    const wxWindow* owner = state ? state->ownerWindow.get() : nullptr;
    if (owner && !owner->IsBeingDeleted() &&
        !(wxTheApp && wxTheApp->IsScheduledForDestruction(const_cast<wxWindow*>(owner))))
        return WndOf(owner);
    return GetParent();
}

// A null owner clears the link, after which GetOwner falls back to the parent.
void CWnd::SetOwner(CWnd* owner)
{
    if (CWndState* state = StateOf(this))
        state->ownerWindow = WindowOf(owner);
}

void CWnd::SetWindowText(const wchar_t* text)
{
    CWndState* state = StateOf(this);
    if (!state)
        return;
    const wxString value = ToWx(text);
    // Kept for the kinds whose toolkit window holds no text; WindowTextOf reads it from here. Null
    // counts as empty.
    state->text = text ? text : L"";
    wxWindow* w = state->window;
    switch (state->kind)
    {
    case EWndKind::Edit:
        // SetValue also sends the toolkit's text-changed event, which ChangeValue would not.
        static_cast<wxTextCtrl*>(w)->SetValue(value);
        break;
    case EWndKind::ComboBox:
        // A drop-down list is no wxComboBox: its selection stays as it is, and GetWindowText goes
        // on returning the selected entry.
        if (auto* combo = dynamic_cast<wxComboBox*>(w))
            combo->SetValue(value);
        break;
    case EWndKind::PushButton:
    case EWndKind::CheckBox:
    case EWndKind::RadioButton:
    case EWndKind::GroupBox:
        w->SetLabel(value);
        break;
    case EWndKind::Dialog:
    case EWndKind::Frame:
        static_cast<wxTopLevelWindow*>(w)->SetTitle(value);
        break;
    default:
        // The new text lives in the state alone, so it takes a repaint to show it.
        w->Refresh();
        break;
    }
}

void CWnd::GetWindowText(CString& text) const
{
    CWndState* state = StateOf(this);
    text = state ? FromWx(WindowTextOf(state)) : CString();
}

int CWnd::GetWindowTextLength() const
{
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemText(int id, const wchar_t* text)
{
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    // A missing control therefore gives empty text and a length of 0, the same as an empty one.
    text.Empty();
    if (CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text.GetLength();
}

BOOL CWnd::ShowWindow(int command)
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return FALSE;
    // The result tells whether the window was shown before the call, not whether the call
    // succeeded.
    const bool wasVisible = window->IsShown();
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(window))
    {
        // A window with a menu bar is shown at once, at its own size (see
        // MakeSurfaceBeforeShowing); others still wait for their frame's sizes under a window
        // manager, which keeps their outer size as asked.
        auto* frame = dynamic_cast<wxFrame*>(top);
        if (frame && frame->GetMenuBar() && command != SW_HIDE)
            gtk::MakeSurfaceBeforeShowing(frame);
        if (command == SW_SHOWMAXIMIZED)
        {
            top->Maximize(true);
            // Without a window manager nobody maximises: the window takes the work area.
            if (!top->IsMaximized())
                top->SetSize(wxGetClientDisplayRect());
        }
        else if (command == SW_RESTORE)
            top->Maximize(false);
        else if (command == SW_SHOWNOACTIVATE)
        {
            // Returns at once, because the plain Show below could activate the window.
            top->ShowWithoutActivating();
            return wasVisible;
        }
    }
    // Every command but SW_HIDE ends in a plain show. SW_SHOWNORMAL does not undo a maximised
    // state; only SW_RESTORE does.
    window->Show(command != SW_HIDE);
    if (!window->IsTopLevel())
        RestackSiblings(window->GetParent());
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    // A child counts as visible only if it and each window up to its top-level one are shown. The
    // walk stops there, so a hidden owner of a dialog does not matter.
    for (wxWindow* w = WindowOf(this); w; w = w->GetParent())
    {
        if (!w->IsShown())
            return FALSE;
        if (w->IsTopLevel())
            return TRUE;
    }
    return FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return FALSE;
    const bool wasDisabled = !window->IsThisEnabled();
    // Nothing to do if the state already fits: enabling an enabled window compares false with
    // false and returns FALSE. OnEnable therefore hears of real changes only.
    if (wasDisabled == !enable)
        return wasDisabled;
    window->Enable(enable != FALSE);
    window->Refresh();
    AfxCallGuarded([&] { OnEnable(enable); });
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    wxWindow* window = WindowOf(this);
    return window && window->IsThisEnabled();
}

CWnd* CWnd::SetFocus()
{
    // Asked before the move, since afterwards it would name the new window.
    CWnd* previous = GetFocus();
    if (wxWindow* window = WindowOf(this))
        MoveFocus(window);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return WndOf(wxWindow::FindFocus());
}

DWORD CWnd::GetStyle() const
{
    CWndState* state = StateOf(this);
    if (!state)
        return 0;
    // These two bits are taken from the live window, because showing and enabling do not update
    // the stored style.
    DWORD style = state->style & ~(WS_VISIBLE | WS_DISABLED);
    if (state->window->IsShown())
        style |= WS_VISIBLE;
    if (!state->window->IsThisEnabled())
        style |= WS_DISABLED;
    return style;
}

DWORD CWnd::GetExStyle() const
{
    CWndState* state = StateOf(this);
    return state ? state->exStyle : 0;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    CWndState* state = StateOf(this);
    if (!state)
        return nullptr;
    HICON previous = std::exchange(bigIcon ? state->bigIcon : state->smallIcon, icon);
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(state->window))
    {
        // SetIcons replaces the whole set, so both sizes are put in again even if only one
        // changed.
        wxIconBundle icons;
        for (HICON each : {state->smallIcon, state->bigIcon})
            if (each && each->bitmap.IsOk())
            {
                wxIcon wx;
                wx.CopyFromBitmap(each->bitmap);
                icons.AddIcon(wx);
            }
        top->SetIcons(icons);
    }
    return previous;
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    CWndState* state = StateOf(this);
    return state ? (bigIcon ? state->bigIcon : state->smallIcon) : nullptr;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    CWndState* state = StateOf(this);
    if (!state)
        return FALSE;
    const DWORD before = state->style;
    // Removal comes first, so a bit in both masks ends up set: removing BS_TYPEMASK and adding
    // BS_DEFPUSHBUTTON turns 0xB into 0x1. Only the stored style changes; adding WS_VISIBLE here
    // does not show the window.
    state->style = (before & ~remove) | add;
    if (state->style != before)
        state->window->Refresh();
    return state->style != before;
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    const wxWindow* window = WindowOf(this);
    const wxSize size = window ? window->GetClientSize() : wxSize();
    *rect = CRect(0, 0, size.x, size.y);
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!rect)
        return;
    const wxWindow* window = WindowOf(this);
    if (!window)
    {
        *rect = CRect();
        return;
    }
    // This alone serves for a top-level window not yet on the screen. A child's position is
    // relative to its parent's client area, and a shown top-level window is asked for its place on
    // the screen.
    wxPoint origin = window->GetPosition();
    if (!window->IsTopLevel())
        origin = ClientOrigin(window->GetParent()) + window->GetPosition();
    else if (window->IsShown() && gtk::HasSurface(window))
        origin = window->GetScreenPosition();
    *rect = CRect(CPoint(origin.x, origin.y), CSize(window->GetSize().x, window->GetSize().y));
}

void CWnd::ScreenToClient(POINT* point) const
{
    const wxWindow* window = WindowOf(this);
    if (!window || !point)
        return;
    // ClientToScreen adds the same origin, so the two undo each other: with the client area at
    // (215,150), screen point (220,160) is client point (5,10).
    const wxPoint p = wxPoint(point->x, point->y) - ClientOrigin(window);
    point->x = p.x, point->y = p.y;
}

void CWnd::ScreenToClient(RECT* rect) const
{
    if (!rect)
        return;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::ClientToScreen(POINT* point) const
{
    const wxWindow* window = WindowOf(this);
    if (!window || !point)
        return;
    const wxPoint p = wxPoint(point->x, point->y) + ClientOrigin(window);
    point->x = p.x, point->y = p.y;
}

void CWnd::ClientToScreen(RECT* rect) const
{
    if (!rect)
        return;
    POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return;
    // Limits apply to top-level windows only; a child gets the size asked for, with negative
    // values raised to 0 by PlaceWindow.
    if (window->IsTopLevel())
        KeepSizeLimits(window, width, height);
    PlaceWindow(window, x, y, width, height);
    if (!window->IsTopLevel())
        RestackSiblings(window->GetParent());
    if (repaint)
        window->Refresh();
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                   repaint);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return;
    if (wxWindow* owner = WindowOf(alternateOwner))
    {
        const wxRect outer = owner->GetScreenRect();
        const wxSize size = window->GetSize();
        // Half the spare room goes on each side: an owner at x 100, 800 wide, puts a window 300
        // wide at 100 + 250 = 350. A window larger than its owner sticks out equally on both
        // sides.
        window->Move(outer.x + (outer.width - size.x) / 2, outer.y + (outer.height - size.y) / 2);
    }
    else
        window->CentreOnParent();
}

// The erase argument is ignored here and in InvalidateRect; the background is erased either way.
void CWnd::Invalidate(BOOL)
{
    InvalidateRect(nullptr);
}

bool CWnd::IsPaintInvalidated() const
{
    const CWndState* state = StateOf(this);
    // Without an open paint context the answer is false, whatever the flag says.
    return state && state->paintDc && state->paintInvalidated;
}

void CWnd::InvalidateRect(const RECT* rect, BOOL)
{
    CWndState* state = StateOf(this);
    wxWindow* window = state ? state->window : nullptr;
    if (!window)
        return;
    // Its paint handler runs even where its children lie over the place.
    state->invalidated = true;
    if (rect)
    {
        const wxRect area = ToWx(*rect);
        window->Refresh(true, &area);
    }
    else
        window->Refresh();
}

void CWnd::UpdateWindow()
{
    if (wxWindow* window = WindowOf(this))
        window->Update();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    CWndState* state = StateOf(this);
    if (!state)
        return;
    // Only the pointer is kept and GetFont returns it, so the font object must live as long as it
    // is set here. A null font clears the pointer but leaves the toolkit window's font as it was.
    state->font = font;
    if (font && state->kind != EWndKind::Static && state->kind != EWndKind::Host)
        state->window->SetFont(MakeWxFont(*font));
    if (redraw)
        state->window->Refresh();
}

CFont* CWnd::GetFont() const
{
    CWndState* state = StateOf(this);
    return state ? state->font : nullptr;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*)
{
    CWndState* state = StateOf(this);
    if (!state || id == 0)
        return 0;
    // Setting an id again reuses its timer and restarts it with the new interval. The timer
    // repeats until KillTimer; an interval of 0 becomes 1 millisecond.
    auto& timer = state->timers[id];
    if (!timer)
        timer = std::make_unique<wxTimer>(state->window, static_cast<int>(id));
    timer->Start(elapse == 0 ? 1 : static_cast<int>(elapse));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    CWndState* state = StateOf(this);
    if (!state)
        return FALSE;
    const auto it = state->timers.find(id);
    if (it == state->timers.end())
        return FALSE;
    it->second->Stop();
    // Erasing the entry destroys the timer object, so a later SetTimer with this id makes a new
    // one.
    state->timers.erase(it);
    return TRUE;
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    wxWindow* window = WindowOf(this);
    if (window && !window->HasCapture())
    {
        // The toolkit remembers a window that loses the capture to another and gives it back on
        // release. Releasing it first keeps the old window from getting the mouse again.
        if (wxWindow* other = wxWindow::GetCapture())
            other->ReleaseMouse();
        window->CaptureMouse();
    }
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return WndOf(wxWindow::GetCapture());
}

// Frees the mouse from whichever window has it, not from a particular CWnd.
BOOL ReleaseCapture()
{
    wxWindow* window = wxWindow::GetCapture();
    if (!window)
        return FALSE;
    window->ReleaseMouse();
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // While a tool waits for input, commands for other windows wait for it, and closing the
    // main window cancels it first.
    if (ToolLoopHoldsMessage(WindowOf(this), message, wParam, lParam))
        return 0;
    // Stays 0 if the handler throws, which the caller cannot tell from a handler that returned 0.
    LRESULT result = 0;
    AfxCallGuarded([&] { result = WindowProc(message, wParam, lParam); });
    return result;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWndState* state = StateOf(this);
    if (!state)
        return FALSE;
    static std::uint64_t serial = 0;
    const std::uint64_t key = ++serial;
    PostTargets()[key] = state;
    wxWindow* window = state->window;
    // The CWnd itself is not captured, as it may be deleted before the event loop gets here. A
    // pointer passed in wParam or lParam must stay valid until the delivery.
    std::function<void()> deliver = [key, window, message, wParam, lParam]
    {
        const auto it = PostTargets().find(key);
        CWndState* target = it == PostTargets().end() ? nullptr : it->second;
        PostTargets().erase(key);
        // Sent only if the window still has the state it had when posting. The message goes to the
        // owner of that moment, which may be an object that subclassed the control in between.
        if (target && StateOf(window) == target)
            target->owner->SendMessage(message, wParam, lParam);
    };
    // A running tool keeps other windows' messages waiting until it ends. A posted message
    // comes before the windows are drawn again: a button's command (a flyout to show) does not
    // wait behind a long repaint of the view that the press uncovered.
    gtk::PostAheadOfDrawing(
        [window, deliver]
        {
            AfxCallGuarded(
                [&]
                {
                    if (!ToolLoopDefers(window, deliver))
                        deliver();
                });
        });
    return TRUE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages not listed here give 0 and have no effect; a class with WM_USER messages of its own
    // overrides this method.
    switch (message)
    {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_NOTIFY:
    {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        return result;
    }
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_HSCROLL:
        // Code and position share wParam with 16 bits each, so a position of 65541 would arrive as
        // 5. The lParam is the handle of the scrolling control, and a null one gives a null CWnd.
        OnHScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)));
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<CFont*>(wParam), static_cast<BOOL>(lParam));
        return 0;
    default:
        return 0;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // Menu items (0), accelerators (1) and button clicks (BN_CLICKED, also 0) are commands.
    const UINT code = HIWORD(wParam);
    // An edit's EN_CHANGE arrives with 0x0300 in the high word and is refused here; a class that
    // wants such notifications overrides OnCommand.
    if (code > 1)
        return FALSE;
    return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr);
}

void CWnd::OnClose()
{
    // An override that does not call this keeps the window open, for instance after asking about
    // unsaved work.
    DestroyWindow();
}

void CWnd::OnHScroll(UINT, UINT, CWnd*) {}

void CWnd::OnVScroll(UINT, UINT, CWnd*) {}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

UINT CWnd::OnGetDlgCode()
{
    return 0;
}

int CWnd::OnCreate(CREATESTRUCT*)
{
    // Anything but -1 lets CreateEx go on.
    return 0;
}

void CWnd::OnDestroy() {}

void CWnd::OnPaint()
{
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC* dc)
{
    wxWindow* window = WindowOf(this);
    if (!window || !dc)
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // A child is filled with its parent's background colour, so it blends in; a top-level window
    // uses its own.
    const wxWindow* parent = window->IsTopLevel() ? window : window->GetParent();
    dc->FillSolidRect(&client, FromWx(parent->GetBackgroundColour()));
    return TRUE;
}

void CWnd::OnSize(UINT, int, int) {}
// Leaves the record as KeepSizeLimits filled it: no minimum, and the screen size as the maximum.
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {}
void CWnd::OnTimer(UINT_PTR) {}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}

BOOL CWnd::OnMouseHWheel(UINT, short, CPoint)
{
    return FALSE;
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnChar(UINT, UINT, UINT) {}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnCaptureChanged(CWnd*) {}
void CWnd::OnEnable(BOOL) {}

void CWnd::OnDrawItem(int id, LPDRAWITEMSTRUCT draw)
{
    // The request is dropped if no direct child has the id. A parent that overrides this draws the
    // item itself, and the control's DrawItem then runs only if the override calls it.
    if (CWnd* child = GetDlgItem(id))
        child->DrawItem(draw);
}

CBrush* CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return nullptr;
}

void CWnd::DrawItem(LPDRAWITEMSTRUCT) {}
