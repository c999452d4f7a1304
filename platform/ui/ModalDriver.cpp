/*
 * Plays the user for dialogs and windows: it keeps a process-wide queue of drivers and turns their
 * actions into toolkit events or dialog commands. CModalDrivers fills the queue, TakeModalDriver
 * hands out its front, and CDialogDriver then acts on the controls of one dialog, found by id. A
 * driver's key first passes HandleDialogKey (PreTranslateMessage, then the Enter and Escape
 * rules), then the Tab order, and reaches the focused control last. Handlers run inside these
 * calls and may destroy windows, so several steps look a window's state up again before going on.
 */
#include "ui/ModalDriver.h"

#include "services/Dispatch.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/GtkCalls.h"
#include "ui/OwnerDrawn.h"
#include "ui/TabCtrl.h"
#include "ui/Toolkit.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cwctype>
#include <deque>
#include <optional>
#include <vector>

namespace
{
bool g_interactive = false;
// Shared by the whole process and served first in, first out; a CModalDrivers object holds no
// queue of its own.
std::deque<ModalDriver> g_drivers;
int g_leftOpen = 0;

// The gate for the acting methods of CDialogDriver: null for a control that is missing, hidden or
// disabled, which they report as false.
CWndState* Reachable(const CDialog& dialog, int id)
{
    CWndState* state = StateOf(dialog.GetDlgItem(id));
    if (!state || !state->window->IsShown() || !state->window->IsEnabled())
        return nullptr;
    return state;
}

// The event is handled before this returns, so whatever its handlers do to the window has already
// happened for the caller. The event object must be set by hand, as the toolkit does so only for
// events it makes itself.
void Process(wxWindow* window, wxEvent& event)
{
    event.SetEventObject(window);
    window->GetEventHandler()->SafelyProcessEvent(event);
}

// A message not listed here, WM_MOUSEMOVE among them, becomes a motion event.
wxEventType MouseEventType(UINT message)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
        return wxEVT_LEFT_DOWN;
    case WM_LBUTTONUP:
        return wxEVT_LEFT_UP;
    case WM_LBUTTONDBLCLK:
        return wxEVT_LEFT_DCLICK;
    case WM_RBUTTONDOWN:
        return wxEVT_RIGHT_DOWN;
    case WM_RBUTTONUP:
        return wxEVT_RIGHT_UP;
    default:
        return wxEVT_MOTION;
    }
}

// Letters and digits have the same code on both sides. Function and keypad keys are shifted as
// blocks: VK_F5 is VK_F1 + 4 and becomes WXK_F1 + 4. A key not listed passes unchanged.
int WxKeyOf(UINT vk)
{
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return static_cast<int>(vk);
    if (vk >= VK_F1 && vk < VK_F1 + 24)
        return WXK_F1 + static_cast<int>(vk - VK_F1);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
        return WXK_NUMPAD0 + static_cast<int>(vk - VK_NUMPAD0);
    switch (vk)
    {
    case VK_BACK:
        return WXK_BACK;
    case VK_TAB:
        return WXK_TAB;
    case VK_RETURN:
        return WXK_RETURN;
    case VK_ESCAPE:
        return WXK_ESCAPE;
    case VK_SPACE:
        return WXK_SPACE;
    case VK_DELETE:
        return WXK_DELETE;
    case VK_LEFT:
        return WXK_LEFT;
    case VK_UP:
        return WXK_UP;
    case VK_RIGHT:
        return WXK_RIGHT;
    case VK_DOWN:
        return WXK_DOWN;
    case VK_HOME:
        return WXK_HOME;
    case VK_END:
        return WXK_END;
    case VK_PRIOR:
        return WXK_PAGEUP;
    case VK_NEXT:
        return WXK_PAGEDOWN;
    case VK_INSERT:
        return WXK_INSERT;
    case VK_DECIMAL:
        return WXK_NUMPAD_DECIMAL;
    case VK_OEM_COMMA:
        return ',';
    case VK_OEM_PERIOD:
        return '.';
    case VK_OEM_MINUS:
        return '-';
    case VK_SHIFT:
        return WXK_SHIFT;
    case VK_CONTROL:
        return WXK_CONTROL;
    default:
        return static_cast<int>(vk);
    }
}

void SendKey(wxWindow* window, wxEventType type, UINT vk, wchar_t ch)
{
    wxKeyEvent event(type);
    event.m_keyCode = WxKeyOf(vk);
    // The given character wins; without one a character event falls back to the key code, and key
    // down or key up carries no character.
    event.m_uniChar = ch ? ch : (type == wxEVT_CHAR ? static_cast<wchar_t>(vk) : 0);
    Process(window, event);
}

// What the focused control does with a key the dialog did not take.
void KeyIntoControl(wxWindow* focus, UINT vk, wchar_t ch)
{
    CWndState* state = StateOf(focus);
    if (!state)
        return;
    // Edits and the edit field of a combo box: typing replaces the selection.
    auto* edit = dynamic_cast<wxTextEntry*>(focus);
    // Text goes in through the text entry interface, not as key events. Characters below the
    // space, 0 included, write nothing, so a key without a character leaves the text alone.
    if (edit && (dynamic_cast<wxTextCtrl*>(focus) || dynamic_cast<wxComboBox*>(focus)))
    {
        // Null for a combo box, whose edit field therefore takes no line break from Enter.
        auto* multiLine = dynamic_cast<wxTextCtrl*>(focus);
        if (vk == VK_RETURN && multiLine && multiLine->IsMultiLine())
            edit->WriteText(L"\n");
        else if (vk == VK_BACK)
        {
            // Remove takes a half-open range: with the caret at 3 it removes the character at
            // index 2. At 0 there is nothing before the caret.
            const long at = edit->GetInsertionPoint();
            if (at > 0)
                edit->Remove(at - 1, at);
        }
        else if (ch >= L' ')
            edit->WriteText(wxString(ch));
        return;
    }
    // Only these kinds get real key events here; for the remaining kinds the key has no effect.
    if (state->kind == EWndKind::Host || state->kind == EWndKind::OwnerDrawButton)
    {
        SendKey(focus, wxEVT_KEY_DOWN, vk, 0);
        if (ch)
            SendKey(focus, wxEVT_CHAR, vk, ch);
        SendKey(focus, wxEVT_KEY_UP, vk, 0);
    }
}

// Click uses this to choose who moves the focus: these windows take it on their own button press,
// for the others Click moves it first.
bool DrawnByTheLayer(const CWndState* state)
{
    return state->kind == EWndKind::Host || state->kind == EWndKind::OwnerDrawButton ||
           state->kind == EWndKind::Static;
}

// A window without a state of the layer leaves code at 0 and so does not claim the keys.
bool WantsAllKeys(wxWindow* focus)
{
    CWndState* state = StateOf(focus);
    UINT code = 0;
    if (state)
        AfxCallGuarded([&] { code = state->owner->OnGetDlgCode(); });
    return (code & DLGC_WANTALLKEYS) != 0;
}

// The control after the focused one in the dialog's order that takes Tab, wrapping round.
wxWindow* NextTabStop(wxWindow* dialog, wxWindow* focus)
{
    if (!dialog)
        return nullptr;
    // The focused window is listed even when it is no tab stop, to mark its place in the order.
    // With stops A, B and C, B leads to C and C back to A.
    std::vector<wxWindow*> stops;
    for (wxWindow* child : dialog->GetChildren())
    {
        CWndState* state = StateOf(child);
        if (child == focus ||
            (state && (state->style & WS_TABSTOP) && child->IsShown() && child->IsEnabled()))
            stops.push_back(child);
    }
    if (stops.empty())
        return nullptr;
    auto at = std::find(stops.begin(), stops.end(), focus);
    // The focus is not a direct child of the dialog, for instance the dialog itself: Tab starts at
    // the first stop.
    if (at == stops.end())
        return stops.front();
    return ++at == stops.end() ? stops.front() : *at;
}

void PressKey(CDialog& dialog, UINT vk, wchar_t ch)
{
    wxWindow* focus = wxWindow::FindFocus();
    wxWindow* own = WindowOf(&dialog);
    // Keys go where the focus is, inside this dialog's window; without a focus there, to the
    // dialog itself.
    bool inside = false;
    // The walk ends at the first top-level window, so a focus in another dialog does not count as
    // inside this one even if that dialog is its child.
    for (wxWindow* w = focus; w && !inside; w = w->IsTopLevel() ? nullptr : w->GetParent())
        inside = w == own;
    if (!inside)
        focus = own;
    // The modifiers are given as 0, so a driver's key counts as pressed with none held, whatever
    // the real keyboard shows.
    if (!focus || HandleDialogKey(focus, vk, 0))
        return;
    // Tab ends here even when there is no stop to go to; a control gets it only by asking for all
    // keys.
    if (vk == VK_TAB && !WantsAllKeys(focus))
    {
        if (wxWindow* next = NextTabStop(own, focus))
            MoveFocus(next);
        return;
    }
    KeyIntoControl(focus, vk, ch);
}

bool IsPushButton(const CWndState* state)
{
    return state &&
           (state->kind == EWndKind::PushButton || state->kind == EWndKind::OwnerDrawButton);
}
} // namespace

void AfxSetInteractive(bool interactive)
{
    g_interactive = interactive;
}

bool AfxIsInteractive()
{
    return g_interactive;
}

// The driver leaves the queue before it runs, so a dialog opened while it runs takes the one after
// it. On false the argument is unchanged.
bool TakeModalDriver(ModalDriver& driver)
{
    if (g_drivers.empty())
        return false;
    driver = std::move(g_drivers.front());
    g_drivers.pop_front();
    return true;
}

bool HasModalDriver()
{
    return !g_drivers.empty();
}

void NoteDriverLeftOpen()
{
    ++g_leftOpen;
}

// Starts from a clean slate: drivers and the count left by an earlier object are cleared. As both
// are process-wide, a second object made while one is alive would empty the first one's queue.
CModalDrivers::CModalDrivers()
{
    g_drivers.clear();
    g_leftOpen = 0;
}

// The count of dialogs left open stays until the next object is made.
CModalDrivers::~CModalDrivers()
{
    g_drivers.clear();
}

void CModalDrivers::Add(ModalDriver driver)
{
    g_drivers.push_back(std::move(driver));
}

int CModalDrivers::GetPending() const
{
    return static_cast<int>(g_drivers.size());
}

int CModalDrivers::GetLeftOpen() const
{
    return g_leftOpen;
}

namespace
{
// The modifiers of the key being handled; none outside a key's handling.
std::optional<UINT> g_keyModifiers;
} // namespace

// While a key is handled the answer is what its sender gave, even 0, so simulated keys do not
// depend on the real keyboard. Outside of that the keyboard is asked; Shift with Ctrl gives 0x04 |
// 0x08 = 0x0C.
UINT HeldModifiers()
{
    if (g_keyModifiers)
        return *g_keyModifiers;
    return (wxGetKeyState(WXK_SHIFT) ? MK_SHIFT : 0u) | (wxGetKeyState(WXK_CONTROL) ? MK_CONTROL : 0u) |
           (wxGetKeyState(WXK_ALT) ? MK_ALT : 0u);
}

// True means the key is used up and the caller must not pass it on. Each window up the parent
// chain may take any key; after that only Enter and Escape have a meaning for the dialog, and the
// rest returns false.
bool HandleDialogKey(wxWindow* focus, UINT vk, UINT modifiers)
{
    // Handling a key can open another dialog that handles keys of its own, so the outer value is
    // kept and put back on every return path by the destructor of restore.
    const std::optional<UINT> outer = g_keyModifiers;
    g_keyModifiers = modifiers;
    struct SRestore
    {
        const std::optional<UINT>& outer;
        ~SRestore() { g_keyModifiers = outer; }
    } restore{outer};
    // PreTranslateMessage of the focused window, then of each parent up to its top window.
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    // The message names the focused window for each parent asked, not the window whose turn it is.
    msg.hwnd = reinterpret_cast<HWND>(StateOf(focus));
    for (wxWindow* w = focus; w; w = w->IsTopLevel() ? nullptr : w->GetParent())
    {
        CWndState* state = StateOf(w);
        bool taken = false;
        if (state)
            AfxCallGuarded([&] { taken = state->owner->PreTranslateMessage(&msg) != FALSE; });
        if (taken)
            return true;
    }
    if (vk != VK_RETURN && vk != VK_ESCAPE)
        return false;
    CDialog* dialog = EnclosingDialog(focus);
    CWndState* focused = StateOf(focus);
    if (!dialog)
        return false;
    // A focused control may keep Enter or Escape for itself; the dialog having the focus itself is
    // not asked.
    if (focused && focused->owner != dialog)
    {
        UINT code = 0;
        AfxCallGuarded([&] { code = focused->owner->OnGetDlgCode(); });
        if (code & DLGC_WANTALLKEYS)
            return false;
        // A multi-line edit with ES_WANTRETURN keeps Enter for its line break. Without that style
        // Enter goes on to the default button.
        if (vk == VK_RETURN && focused->kind == EWndKind::Edit && (focused->style & ES_MULTILINE) &&
            (focused->style & ES_WANTRETURN))
            return false;
    }
    if (vk == VK_ESCAPE)
    {
        CWnd* cancel = dialog->GetDlgItem(IDCANCEL);
        // Escape cancels even when the dialog has no IDCANCEL control; the command then carries a
        // null window. A disabled one blocks the command, yet the key still counts as taken.
        if (!cancel || cancel->IsWindowEnabled())
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
        return true;
    }
    // Enter on a push button presses it; elsewhere it is the default button, IDOK when the
    // dialog names none, whether or not such a button exists.
    if (IsPushButton(focused) && focused->window->IsEnabled())
    {
        NotifyParent(focused, BN_CLICKED);
        return true;
    }
    const UINT id = dialog->GetDefID();
    CWnd* button = dialog->GetDlgItem(static_cast<int>(id));
    if (!button || button->IsWindowEnabled())
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
    return true;
}

bool CDialogDriver::SetText(int id, const wchar_t* text)
{
    CWndState* state = Reachable(m_dialog, id);
    if (!state)
        return false;
    state->owner->SetWindowText(text);
    return true;
}

// Reads without the Reachable check, so the text of a hidden or disabled control can be had too.
CString CDialogDriver::GetText(int id) const
{
    CString text;
    m_dialog.GetDlgItemText(id, text);
    return text;
}

bool CDialogDriver::Focus(int id)
{
    CWndState* state = Reachable(m_dialog, id);
    if (!state)
        return false;
    MoveFocus(state->window);
    return true;
}

bool CDialogDriver::Click(int id)
{
    CWndState* state = Reachable(m_dialog, id);
    if (!state)
        return false;
    // The window is kept apart from its state, because the state may be gone once handlers have
    // run.
    wxWindow* w = state->window;
    // Pressing a toolkit control gives it the focus first (the field left hears of it before
    // the click is reported); windows the layer draws take it on their own button press.
    if (!DrawnByTheLayer(state))
    {
        MoveFocus(w);
        // Moving the focus runs the handlers of the field left, which may hide, disable or replace
        // this control. The click goes on only if the id still leads to the same reachable window.
        state = Reachable(m_dialog, id);
        if (!state || state->window != w)
            return false;
    }
    switch (state->kind)
    {
    case EWndKind::PushButton:
    {
        wxCommandEvent event(wxEVT_BUTTON, w->GetId());
        Process(w, event);
        return true;
    }
    case EWndKind::CheckBox:
    {
        auto* box = static_cast<wxCheckBox*>(w);
        // SetValue sends no event, so the toggle is followed by the event a user's click would
        // cause, with the new value in it.
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, w->GetId());
        event.SetInt(box->GetValue());
        Process(w, event);
        return true;
    }
    case EWndKind::RadioButton:
    {
        static_cast<wxRadioButton*>(w)->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, w->GetId());
        Process(w, event);
        return true;
    }
    default:
    {
        // Windows the layer draws: the press and the release, in the middle.
        const wxSize size = w->GetClientSize();
        // A client area of 81 by 25 is clicked at (40, 12).
        const CPoint middle(size.x / 2, size.y / 2);
        AfxSimulateMouse(*state->owner, WM_LBUTTONDOWN, middle, MK_LBUTTON);
        // Handlers of the press may have destroyed the window; the release is sent only if it
        // still has a state.
        if (CWndState* again = StateOf(w))
            AfxSimulateMouse(*again->owner, WM_LBUTTONUP, middle, 0);
        return true;
    }
    }
}

namespace
{
// Chooses an entry of a combo box or list box as the user does: focus, selection, the
// toolkit's own notification (which the layer turns into the parent's command).
bool ChooseEntry(CWndState* state, int index)
{
    // Null for a window that holds no list of entries, which makes the choice fail as a wrong
    // index does.
    auto* items = dynamic_cast<wxItemContainer*>(state->window);
    if (!items || index < 0 || static_cast<unsigned>(index) >= items->GetCount())
        return false;
    wxWindow* list = state->window;
    MoveFocus(list);
    // Focus handlers may have destroyed the window. The pointer copied before is looked up, so the
    // old state is not read until it is known to be current.
    if (StateOf(list) != state)
        return false;
    items->SetSelection(index);
    wxEventType type = wxEVT_LISTBOX;
    // The combo box is tested first because under GTK a wxComboBox is a wxChoice as well and would
    // get the wrong event type.
    if (dynamic_cast<wxComboBox*>(state->window) || IsOwnerDrawnCombo(state->window))
        type = wxEVT_COMBOBOX;
    else if (dynamic_cast<wxChoice*>(state->window))
        type = wxEVT_CHOICE;
    wxCommandEvent event(type, state->window->GetId());
    event.SetInt(index);
    Process(state->window, event);
    return true;
}
} // namespace

bool CDialogDriver::Select(int id, int index)
{
    CWndState* state = Reachable(m_dialog, id);
    return state && ChooseEntry(state, index);
}

// Presses and releases the mouse in the middle of the tab, so the tab control itself does the
// asking and telling. True means the tab was clicked, not that the selection changed.
bool CDialogDriver::SelectTab(int id, int index)
{
    CWndState* state = Reachable(m_dialog, id);
    auto* tabs = state ? dynamic_cast<CTabCtrl*>(state->owner) : nullptr;
    CRect tab;
    if (!tabs || index < 0 || index >= tabs->GetItemCount() || !tabs->GetItemRect(index, &tab))
        return false;
    AfxSimulateMouse(*tabs, WM_LBUTTONDOWN, tab.CenterPoint(), MK_LBUTTON);
    if (CWndState* again = StateOf(state->window); again == state)
        AfxSimulateMouse(*tabs, WM_LBUTTONUP, tab.CenterPoint(), 0);
    return true;
}

void CDialogDriver::Key(UINT virtualKey)
{
    // Only Space brings a character with it. Key('A') puts no text into an edit; Type does.
    const wchar_t ch = virtualKey == VK_SPACE ? L' ' : 0;
    PressKey(m_dialog, virtualKey, ch);
}

void CDialogDriver::Type(const wchar_t* text)
{
    for (const wchar_t* p = text; p && *p; ++p)
    {
        if (*p == L'\n')
            PressKey(m_dialog, VK_RETURN, 0);
        else
        {
            const wchar_t upper = static_cast<wchar_t>(std::towupper(*p));
            // "a" is sent as key 0x41 with the character "a"; "." or a letter beyond ASCII goes as
            // key 0 with just its character. The test below 0x80 keeps such letters from being
            // taken for key codes.
            const UINT vk = (upper < 0x80 && std::iswalnum(upper)) ? static_cast<UINT>(upper) : 0;
            PressKey(m_dialog, vk, *p);
        }
    }
}

bool CDialogDriver::IsVisible(int id) const
{
    CWnd* control = m_dialog.GetDlgItem(id);
    return control && control->IsWindowVisible();
}

bool CDialogDriver::IsEnabled(int id) const
{
    CWnd* control = m_dialog.GetDlgItem(id);
    return control && control->IsWindowEnabled();
}

bool CDialogDriver::HasFocus(int id) const
{
    CWnd* control = m_dialog.GetDlgItem(id);
    return control && CWnd::GetFocus() == control;
}

void AfxSimulateMouse(CWnd& wnd, UINT message, CPoint point, UINT flags)
{
    wxWindow* window = WindowOf(&wnd);
    if (!window)
        return;
    wxMouseEvent event(MouseEventType(message));
    event.m_x = point.x;
    event.m_y = point.y;
    // The buttons held come from flags alone, not from the message: a press needs MK_LBUTTON given
    // as well, as Click does.
    event.m_leftDown = (flags & MK_LBUTTON) != 0;
    event.m_rightDown = (flags & MK_RBUTTON) != 0;
    event.m_middleDown = (flags & MK_MBUTTON) != 0;
    event.m_shiftDown = (flags & MK_SHIFT) != 0;
    event.m_controlDown = (flags & MK_CONTROL) != 0;
    Process(window, event);
}

namespace
{
void SimulateWheel(CWnd& wnd, short delta, CPoint point, UINT flags, wxMouseWheelAxis axis)
{
    wxWindow* window = WindowOf(&wnd);
    if (!window)
        return;
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.m_x = point.x;
    event.m_y = point.y;
    event.m_shiftDown = (flags & MK_SHIFT) != 0;
    event.m_controlDown = (flags & MK_CONTROL) != 0;
    event.m_wheelRotation = delta;
    // The rotation is measured against this unit: with WHEEL_DELTA at 120, a delta of -240 is two
    // notches.
    event.m_wheelDelta = WHEEL_DELTA;
    event.m_linesPerAction = 3;
    event.m_wheelAxis = axis;
    Process(window, event);
}
} // namespace

void AfxSimulateWheel(CWnd& wnd, short delta, CPoint point, UINT flags)
{
    SimulateWheel(wnd, delta, point, flags, wxMOUSE_WHEEL_VERTICAL);
}

void AfxSimulateHWheel(CWnd& wnd, short delta, CPoint point)
{
    SimulateWheel(wnd, delta, point, 0, wxMOUSE_WHEEL_HORIZONTAL);
}

bool AfxSimulateChoose(CWnd& list, int index)
{
    wxWindow* window = WindowOf(&list);
    CWndState* state = window ? StateOf(window) : nullptr;
    return state && window->IsShown() && window->IsEnabled() && ChooseEntry(state, index);
}

void AfxSimulateKey(CWnd& wnd, UINT virtualKey, wchar_t ch, UINT modifiers)
{
    wxWindow* window = WindowOf(&wnd);
    if (!window)
        return;
    // A key taken by a window up the chain or by the dialog's rules produces no key events at all.
    if (HandleDialogKey(window, virtualKey, modifiers))
        return;
    SendKey(window, wxEVT_KEY_DOWN, virtualKey, 0);
    // The key-down handler may have destroyed the window, so its state is looked up before each
    // further event.
    if (ch && StateOf(window))
        SendKey(window, wxEVT_CHAR, virtualKey, ch);
    if (StateOf(window))
        SendKey(window, wxEVT_KEY_UP, virtualKey, 0);
}

void AfxSimulateClose(CWnd& wnd)
{
    if (wxWindow* window = WindowOf(&wnd))
        window->Close(false);
}

bool AfxWriteWindowPicture(CWnd& wnd, const char* pngPath)
{
    wxWindow* window = WindowOf(&wnd);
    if (!window || !pngPath || !window->IsShownOnScreen())
        return false;
    // Let the toolkit finish what is pending (sizes, texts) before the window is drawn. The
    // picture is drawn from the window itself into memory, not read from the screen: a window
    // of another program over it does not spoil it.
    window->Refresh();
    window->Update();
    // Ten rounds with a sleep of 10 ms give pending layout and drawing at least 100 ms.
    for (int round = 0; round < 10; ++round)
    {
        AfxPumpMessages();
        wxMilliSleep(10);
    }
    AfxPumpMessages();
    // Taken after the pumping, since sizes may change until then.
    const wxSize size = window->GetClientSize();
    std::vector<unsigned> pixels;
    if (!gtk::DrawClientArea(window, size.x, size.y, pixels))
        return false;
    wxImage picture(size.x, size.y);
    unsigned char* rgb = picture.GetData();
    // Each value holds red, green and blue from bit 16 down, and the top byte is dropped:
    // 0x00FF8040 gives FF, 80, 40. The image has room for size.x * size.y pixels of three bytes,
    // so pixels must not hold more values than that.
    for (unsigned pixel : pixels)
    {
        *rgb++ = static_cast<unsigned char>(pixel >> 16);
        *rgb++ = static_cast<unsigned char>(pixel >> 8);
        *rgb++ = static_cast<unsigned char>(pixel);
    }
    return picture.SaveFile(wxString::FromUTF8(pngPath), wxBITMAP_TYPE_PNG);
}
