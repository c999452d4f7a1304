// The small value types, constants and records of the windowing layer, with the names module
// code uses (UINT, COLORREF, message and style constants, DRAWITEMSTRUCT). Plain data only.
#pragma once

#include "ui/Geometry.h"

#include <cstdint>

using UINT = unsigned int;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using COLORREF = DWORD;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// A window as the toolkit knows it; null when no window exists. Only the layer looks inside.
struct HWND__;
using HWND = HWND__*;

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c)
{
    return c & 0xFF;
}
constexpr int GetGValue(COLORREF c)
{
    return (c >> 8) & 0xFF;
}
constexpr int GetBValue(COLORREF c)
{
    return (c >> 16) & 0xFF;
}

constexpr WORD LOWORD(std::uintptr_t v)
{
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v)
{
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high)
{
    return static_cast<WPARAM>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}

// Messages the layer delivers through CWnd::WindowProc, SendMessage and PreTranslateMessage.
enum : UINT
{
    WM_CLOSE = 0x0010,
    WM_SETFONT = 0x0030,
    WM_NOTIFY = 0x004E,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_COMMAND = 0x0111,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MOUSEWHEEL = 0x020A,
    WM_MOUSEHWHEEL = 0x020E,
    WM_USER = 0x0400,
    // The framework's own: a frame's windows update their command states, a bar or view gets
    // its first update after its frame was built.
    WM_IDLEUPDATECMDUI = 0x0363,
    WM_INITIALUPDATE = 0x0364,
};

// A window's scroll bars.
enum : int
{
    SB_HORZ = 0,
    SB_VERT = 1,
};

// Scroll codes of WM_HSCROLL / WM_VSCROLL (a slider sends the TB_ names of the same values).
enum : UINT
{
    SB_LINELEFT = 0,
    SB_LINERIGHT = 1,
    SB_PAGELEFT = 2,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_LEFT = 6,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    TB_LINEUP = 0,
    TB_LINEDOWN = 1,
    TB_PAGEUP = 2,
    TB_PAGEDOWN = 3,
    TB_THUMBPOSITION = 4,
    TB_THUMBTRACK = 5,
    TB_TOP = 6,
    TB_BOTTOM = 7,
    TB_ENDTRACK = 8,
};

// Dialog results and standard control ids (IDOK and IDCANCEL come with the message service).
enum : int
{
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
};

// Window styles.
enum : DWORD
{
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_DLGFRAME = 0x00400000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
};
enum : DWORD
{
    WS_EX_DLGMODALFRAME = 0x00000001,
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_CLIENTEDGE = 0x00000200,
};
// Dialog styles.
enum : DWORD
{
    DS_SETFONT = 0x0040,
    DS_MODALFRAME = 0x0080,
    DS_CONTROL = 0x0400,
    DS_CENTER = 0x0800,
};
// Button styles.
enum : DWORD
{
    BS_PUSHBUTTON = 0x0,
    BS_DEFPUSHBUTTON = 0x1,
    BS_CHECKBOX = 0x2,
    BS_AUTOCHECKBOX = 0x3,
    BS_RADIOBUTTON = 0x4,
    BS_GROUPBOX = 0x7,
    BS_AUTORADIOBUTTON = 0x9,
    BS_OWNERDRAW = 0xB,
    BS_TYPEMASK = 0xF,
};
// Edit styles.
enum : DWORD
{
    ES_LEFT = 0x0000,
    ES_CENTER = 0x0001,
    ES_RIGHT = 0x0002,
    ES_MULTILINE = 0x0004,
    ES_PASSWORD = 0x0020,
    ES_AUTOVSCROLL = 0x0040,
    ES_AUTOHSCROLL = 0x0080,
    ES_READONLY = 0x0800,
    ES_WANTRETURN = 0x1000,
    ES_NUMBER = 0x2000,
};
// Static styles.
enum : DWORD
{
    SS_LEFT = 0x0,
    SS_CENTER = 0x1,
    SS_RIGHT = 0x2,
    SS_ICON = 0x3,
    SS_BLACKRECT = 0x4,
    SS_BITMAP = 0xE,
    SS_TYPEMASK = 0x1F,
    SS_NOTIFY = 0x0100,
    SS_CENTERIMAGE = 0x0200,
};
// Combo box and list box styles.
enum : DWORD
{
    CBS_SIMPLE = 0x1,
    CBS_DROPDOWN = 0x2,
    CBS_DROPDOWNLIST = 0x3,
    CBS_OWNERDRAWFIXED = 0x10, // a drop-down list whose entries the program draws
    CBS_SORT = 0x100,
    LBS_NOTIFY = 0x1,
    LBS_SORT = 0x2,
    LBS_OWNERDRAWFIXED = 0x10, // a list box whose entries the program draws, all one height
};

// Control notifications, delivered to the parent as OnCommand(id, code).
enum : UINT
{
    BN_CLICKED = 0,
    STN_CLICKED = 0,
    BN_DOUBLECLICKED = 5,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_EDITCHANGE = 5,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
};
constexpr int CB_ERR = -1;
constexpr int LB_ERR = -1;

// Owner-draw requests.
enum : UINT
{
    ODT_LISTBOX = 2,
    ODT_COMBOBOX = 3,
    ODT_BUTTON = 4,
    ODT_STATIC = 5,
    ODT_TAB = 101,
    ODA_DRAWENTIRE = 0x1,
    ODA_SELECT = 0x2,
    ODA_FOCUS = 0x4,
    ODS_SELECTED = 0x1,
    ODS_GRAYED = 0x2,
    ODS_DISABLED = 0x4,
    ODS_CHECKED = 0x8,
    ODS_FOCUS = 0x10,
    ODS_DEFAULT = 0x20,
    ODS_COMBOBOXEDIT = 0x1000, // the combo box's own face, not an entry of its list
};

// Colour kinds of OnCtlColor.
enum : UINT
{
    CTLCOLOR_EDIT = 1,
    CTLCOLOR_BTN = 3,
    CTLCOLOR_DLG = 4,
    CTLCOLOR_STATIC = 6,
};

// ShowWindow.
enum : int
{
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMAXIMIZED = 3,
    SW_MAXIMIZE = 3,
    SW_SHOW = 5,
    SW_SHOWNOACTIVATE = 4, // shown without taking the focus (popups, progress frames)
    SW_RESTORE = 9,
};

// Mouse-message key states.
enum : UINT
{
    MK_LBUTTON = 0x1,
    MK_RBUTTON = 0x2,
    MK_SHIFT = 0x4,
    MK_CONTROL = 0x8,
    MK_MBUTTON = 0x10,
};
constexpr int WHEEL_DELTA = 120;

// Virtual keys; letters and digits are their upper-case characters.
enum : UINT
{
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_MINUS = 0xBD,
    VK_OEM_PERIOD = 0xBE,
    VK_F1 = 0x70,
};

// SetWindowPos.
enum : UINT
{
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOACTIVATE = 0x0010,
    SWP_FRAMECHANGED = 0x0020,
    SWP_SHOWWINDOW = 0x0040,
    SWP_HIDEWINDOW = 0x0080,
};

// GetWindow.
enum : UINT
{
    GW_HWNDNEXT = 2,
    GW_HWNDPREV = 3,
    GW_CHILD = 5,
};

class CWnd;
class CDC;

// A message as PreTranslateMessage sees it. pt is in screen coordinates.
struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    CPoint pt;
};

// The header of a WM_NOTIFY notification.
struct NMHDR
{
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

// An owner-draw request: the control asks its parent (OnDrawItem), which hands it back to the
// control's DrawItem.
struct DRAWITEMSTRUCT
{
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    CDC* pDC = nullptr; // valid during the call only
    CRect rcItem;
    DWORD_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// The size limits of a top-level window, asked of it (OnGetMinMaxInfo) before each change of its
// size; the layer keeps the size within the tracking sizes.
struct MINMAXINFO
{
    POINT ptReserved{0, 0};
    POINT ptMaxSize{0, 0};
    POINT ptMaxPosition{0, 0};
    POINT ptMinTrackSize{0, 0};
    POINT ptMaxTrackSize{0, 0};
};

// What OnCreate is told about the window being created.
struct CREATESTRUCT
{
    DWORD style = 0;
    DWORD dwExStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};
