// Modal loops driven without a person. A test queues drivers; each dialog that starts its modal
// loop takes the next one, which runs inside the loop once the dialog is shown and acts through
// the layer as a user would: sets texts, clicks buttons, presses Enter or Escape, types into the
// focused control. The dialog then ends as the user would end it. A driver that returns with
// its dialog still open ends it with -1 (and says so on standard error), so a wrong test fails
// instead of hanging.
//
// A process is not interactive until the program says so (AfxSetInteractive at start-up): then
// a dialog without a driver waits for a person. In any other process (every test) such a dialog
// does not open: DoModal returns -1 at once.
#pragma once

#include "CString.h"
#include "PlatformApi.h"
#include "ui/WinTypes.h"

#include <functional>

class CDialog;
class CWnd;

VLCR_PLATFORM_API void AfxSetInteractive(bool interactive);
VLCR_PLATFORM_API bool AfxIsInteractive();

// The actions of a driver on its running dialog. Each returns false (and does nothing) when the
// control is missing, hidden or disabled, as a user could not reach it either.
class VLCR_PLATFORM_API CDialogDriver
{
public:
    explicit CDialogDriver(CDialog& dialog) : m_dialog(dialog) {}
    CDialog& Dialog() const { return m_dialog; }

    // Replaces a control's text as typing it over would (an edit tells its parent EN_CHANGE).
    bool SetText(int id, const wchar_t* text);
    CString GetText(int id) const;
    bool Focus(int id);
    // A click: push and owner-drawn buttons press and release, check boxes toggle, radio
    // buttons check, notifying statics report it.
    bool Click(int id);
    // Chooses an entry of a combo box or list box as the user does (the parent is notified).
    bool Select(int id, int index);
    // Clicks a tab of a tab control: the parent is asked (TCN_SELCHANGING) and, unless it
    // refuses, told (TCN_SELCHANGE); the selected tab clicked again tells nobody. False for a
    // tab that is not there or a control that is no tab control.
    bool SelectTab(int id, int index);
    // A key pressed in the focused control: Enter and Escape go through the dialog's rules.
    void Key(UINT virtualKey);
    // Characters typed into the focused control; "\n" presses Enter.
    void Type(const wchar_t* text);
    bool IsVisible(int id) const;
    bool IsEnabled(int id) const;
    bool HasFocus(int id) const;

private:
    CDialog& m_dialog;
};

using ModalDriver = std::function<void(CDialogDriver&)>;

// The queue of drivers for the lifetime of the object (one at a time). Drivers left unused
// are dropped with it.
class VLCR_PLATFORM_API CModalDrivers
{
public:
    CModalDrivers();
    ~CModalDrivers();
    CModalDrivers(const CModalDrivers&) = delete;
    CModalDrivers& operator=(const CModalDrivers&) = delete;

    void Add(ModalDriver driver);
    int GetPending() const;
    // Drivers that returned with their dialog still open.
    int GetLeftOpen() const;
};

// Input delivered to a window through the same path as the toolkit's own events.
VLCR_PLATFORM_API void AfxSimulateMouse(CWnd& wnd, UINT message, CPoint point, UINT flags = 0);
// The wheel (flags MK_SHIFT, MK_CONTROL held), or the horizontal wheel.
VLCR_PLATFORM_API void AfxSimulateWheel(CWnd& wnd, short delta, CPoint point, UINT flags = 0);
VLCR_PLATFORM_API void AfxSimulateHWheel(CWnd& wnd, short delta, CPoint point);
// The Alt key among the modifier keys of a key (with MK_SHIFT and MK_CONTROL).
constexpr UINT MK_ALT = 0x20;
// Key down, its character (for printable keys) and key up, with the modifier keys (MK_SHIFT,
// MK_CONTROL, MK_ALT) held.
VLCR_PLATFORM_API void AfxSimulateKey(CWnd& wnd, UINT virtualKey, wchar_t ch = 0,
                                      UINT modifiers = 0);
// An entry of a shown, enabled combo box or list box chosen as the user does (the parent is
// notified); false for no such entry.
VLCR_PLATFORM_API bool AfxSimulateChoose(CWnd& list, int index);
// The close box of a top-level window pressed (the window's close handling may refuse it).
VLCR_PLATFORM_API void AfxSimulateClose(CWnd& wnd);

// Writes the client area of a shown window as the user sees it, as a PNG file; false when the
// window is not shown or the file cannot be written.
VLCR_PLATFORM_API bool AfxWriteWindowPicture(CWnd& wnd, const char* pngPath);
