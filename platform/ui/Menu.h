// Menus as the program builds and changes them: items with a command id and a text, drop-downs,
// separators, found by command id (in drop-downs too) or by position. The main frame shows a
// menu bar made of a CMenu.
#pragma once

#include "CString.h"
#include "PlatformApi.h"
#include "ui/WinTypes.h"

#include <memory>
#include <vector>

enum : UINT
{
    MF_STRING = 0x0000,
    MF_BYCOMMAND = 0x0000,
    MF_ENABLED = 0x0000,
    MF_UNCHECKED = 0x0000,
    MF_GRAYED = 0x0001,
    MF_DISABLED = 0x0002,
    MF_CHECKED = 0x0008,
    MF_POPUP = 0x0010,
    MF_BYPOSITION = 0x0400,
    MF_SEPARATOR = 0x0800,
};

// How a popup menu is shown and answered. The menu's top-left corner is at the point (the other
// alignments are taken as that); either mouse button chooses an item.
enum : UINT
{
    TPM_LEFTBUTTON = 0x0000,
    TPM_RIGHTBUTTON = 0x0002,
    TPM_LEFTALIGN = 0x0000,
    TPM_CENTERALIGN = 0x0004,
    TPM_RIGHTALIGN = 0x0008,
    TPM_TOPALIGN = 0x0000,
    TPM_VCENTERALIGN = 0x0010,
    TPM_BOTTOMALIGN = 0x0020,
    TPM_NONOTIFY = 0x0080,
    TPM_RETURNCMD = 0x0100,
};

class CWnd;

// Keyboard shortcuts: virtual key with FCONTROL / FSHIFT / FALT, and the command it sends.
enum : BYTE
{
    FVIRTKEY = 0x01,
    FSHIFT = 0x04,
    FCONTROL = 0x08,
    FALT = 0x10,
};
struct ACCEL
{
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};

class VLCR_PLATFORM_API CMenu
{
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // The menu resource of that id: "MENU" data of the resource modules, UTF-8 text of one
    // entry a line: "POPUP <text>" ... "END" for a drop-down, "ITEM <id> <text>" (text may hold
    // "\t" and the shortcut shown), "SEPARATOR". FALSE when missing or malformed.
    BOOL LoadMenu(UINT id);
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    bool IsCreated() const { return m_created; }

    // A command item (id, text) or a separator.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr);
    // A drop-down: the items of popup move into a drop-down of this menu (popup is left empty).
    BOOL AppendMenu(UINT flags, CMenu* popup, const wchar_t* text);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id, const wchar_t* text);
    // Replaces an item found by command id (MF_BYCOMMAND, drop-downs searched too) or by
    // position (MF_BYPOSITION). With MF_POPUP and idNew the item's own drop-down
    // (reinterpret_cast<UINT_PTR>(GetSubMenu(position))) the item keeps its drop-down; without
    // MF_POPUP it becomes a command item with idNew.
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idNew = 0, const wchar_t* text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);

    int GetMenuItemCount() const;
    // The command id at a position; -1 for a drop-down, 0 for a separator or no such item.
    UINT GetMenuItemID(int position) const;
    CMenu* GetSubMenu(int position) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    // Previous state (MF_GRAYED / MF_CHECKED), or -1 when there is no such item.
    UINT EnableMenuItem(UINT item, UINT enable);
    UINT CheckMenuItem(UINT item, UINT check);
    UINT GetMenuState(UINT item, UINT flags) const;

    // Shows this menu as a popup at a screen point and waits for the user's choice (tests answer
    // through CPopupMenuDrivers, ui/PopupMenuDriver.h). With TPM_RETURNCMD: the chosen command
    // id, 0 when the menu was dismissed. Without it the chosen command goes to the owner as
    // WM_COMMAND (sent once the menu has closed) and the result is TRUE when the menu was
    // shown. FALSE / 0 for an empty menu or one that was never created. The owner's window
    // places the menu; the rectangle is not used.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

    // Reads a menu text as LoadMenu does (for tests and menus made in code).
    BOOL LoadMenuText(const CString& text);

private:
    struct CItem
    {
        UINT id = 0;
        UINT flags = 0;
        CString text;
        std::unique_ptr<CMenu> popup;
    };
    // The item of a command id (searched in drop-downs) or a position; null when absent.
    CItem* Find(UINT item, UINT flags);
    const CItem* Find(UINT item, UINT flags) const;

    std::vector<CItem> m_items;
    bool m_created = false;
};

// The accelerators of a resource id: "ACCELERATORS" data, UTF-8 text of one shortcut a line:
// "<key> <command id> [CONTROL] [SHIFT] [ALT]", the key a letter, a digit or a virtual-key
// number ("VK_DELETE" names are not read). Empty when missing.
VLCR_PLATFORM_API std::vector<ACCEL> AfxLoadAccelerators(UINT id);
