// Popup menus answered without a person. A test queues drivers; each popup menu that is shown
// (CMenu::TrackPopupMenu) takes the next one, which sees the items as the user would (ids,
// texts, grey and checked states, drop-downs flattened in menu order) and chooses one or
// dismisses the menu. A driver that does neither dismisses it.
//
// A popup without a driver waits for a person only in an interactive process (AfxSetInteractive);
// in any other process (every test) it is dismissed at once.
#pragma once

#include "CString.h"
#include "PlatformApi.h"
#include "ui/WinTypes.h"

#include <functional>
#include <vector>

class CMenu;

struct CPopupMenuEntry
{
    UINT id = 0;
    CString text;
    bool grayed = false; // grey or disabled: cannot be chosen
    bool checked = false;
};

class VLCR_PLATFORM_API CPopupMenuDriver
{
public:
    CPopupMenuDriver(CMenu& menu, CPoint screenPoint, UINT flags);

    // The command items (separators left out, drop-downs' items in place).
    const std::vector<CPopupMenuEntry>& GetItems() const { return m_items; }
    // The entry of a command id; null when the menu has none.
    const CPopupMenuEntry* Find(UINT id) const;
    CPoint GetPoint() const { return m_point; }
    UINT GetFlags() const { return m_flags; }

    // Chooses the item of that command as a click would; false (and nothing chosen) when the
    // menu has no such item or it is grey.
    bool Choose(UINT id);
    // Closes the menu without a choice, as Escape or a click elsewhere does.
    void Dismiss() { m_choice = 0; }
    UINT GetChoice() const { return m_choice; }

private:
    std::vector<CPopupMenuEntry> m_items;
    CPoint m_point;
    UINT m_flags = 0;
    UINT m_choice = 0;
};

using PopupMenuDriver = std::function<void(CPopupMenuDriver&)>;

// The queue of popup drivers for the lifetime of the object. Drivers left unused are dropped
// with it.
class VLCR_PLATFORM_API CPopupMenuDrivers
{
public:
    CPopupMenuDrivers();
    ~CPopupMenuDrivers();
    CPopupMenuDrivers(const CPopupMenuDrivers&) = delete;
    CPopupMenuDrivers& operator=(const CPopupMenuDrivers&) = delete;

    void Add(PopupMenuDriver driver);
    int GetPending() const;
};
