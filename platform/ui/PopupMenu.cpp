// Popup menus: a drop-down of the program's menu data shown at a point, answered by the user
// (the toolkit's popup menu) or, in tests, by a queued driver.
#include "ui/Menu.h"
#include "ui/ModalDriver.h"
#include "ui/PopupMenuDriver.h"
#include "ui/Wnd.h"
#include "ui/WndPrivate.h"
#include "ui/WxMenu.h"

#include <wx/app.h>
#include <wx/menu.h>

#include <deque>

namespace
{
// One queue for the whole process: CPopupMenuDrivers fills and clears it, TrackPopupMenu takes
// from the front. It has no lock, so both belong on one thread.
std::deque<PopupMenuDriver> g_popupDrivers;

void CollectEntries(CMenu& menu, std::vector<CPopupMenuEntry>& entries)
{
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
    {
        if (CMenu* sub = menu.GetSubMenu(i))
        {
            // Depth first: a drop-down gives no entry of its own, its items take its place.
            CollectEntries(*sub, entries);
            continue;
        }
        const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
        const UINT id = menu.GetMenuItemID(i);
        // Id 0 also means "nothing chosen" in m_choice, so such an item could not be told from a
        // dismissal.
        if (id == 0 || (state & MF_SEPARATOR))
            continue;
        CPopupMenuEntry entry;
        entry.id = id;
        menu.GetMenuString(i, entry.text, MF_BYPOSITION);
        entry.grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
        entry.checked = (state & MF_CHECKED) != 0;
        entries.push_back(entry);
    }
}

// The user's choice in the toolkit's popup menu over the owner's window; 0 when dismissed.
UINT AskUser(CMenu& menu, int x, int y, CWnd* owner)
{
    wxWindow* window = WindowOf(owner);
    if (!window && wxTheApp)
        window = wxTheApp->GetTopWindow();
    if (!window)
        return 0;
    wxMenu popup;
    std::vector<UINT> commands;
    FillWxMenu(&popup, &menu, commands);
    const int chosen = window->GetPopupMenuSelectionFromUser(popup, window->ScreenToClient({x, y}));
    // The toolkit's ids count up from kFirstMenuItem in the order of commands: kFirstMenuItem + 2
    // stands for commands[2].
    const int index = chosen - kFirstMenuItem;
    if (chosen == wxID_NONE || index < 0 || index >= static_cast<int>(commands.size()))
        return 0;
    return commands[static_cast<std::size_t>(index)];
}
} // namespace

CPopupMenuDriver::CPopupMenuDriver(CMenu& menu, CPoint screenPoint, UINT flags)
    : m_point(screenPoint), m_flags(flags)
{
    CollectEntries(menu, m_items);
}

const CPopupMenuEntry* CPopupMenuDriver::Find(UINT id) const
{
    for (const CPopupMenuEntry& entry : m_items)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

bool CPopupMenuDriver::Choose(UINT id)
{
    // A refused id leaves m_choice as it was, so an earlier successful choice stands.
    const CPopupMenuEntry* entry = Find(id);
    if (!entry || entry->grayed)
        return false;
    m_choice = id;
    return true;
}

CPopupMenuDrivers::CPopupMenuDrivers()
{
    // Cleared here as well as in the destructor: a second object made while one is alive empties
    // the queue they share.
    g_popupDrivers.clear();
}

CPopupMenuDrivers::~CPopupMenuDrivers()
{
    g_popupDrivers.clear();
}

void CPopupMenuDrivers::Add(PopupMenuDriver driver)
{
    g_popupDrivers.push_back(std::move(driver));
}

int CPopupMenuDrivers::GetPending() const
{
    return static_cast<int>(g_popupDrivers.size());
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*)
{
    // Returns before a driver is taken, so a driver queued for this popup stays for the next one.
    if (!m_created || m_items.empty())
        return FALSE;
    UINT command = 0;
    if (!g_popupDrivers.empty())
    {
        // Taken off the queue before it runs, so a driver that opens another popup meets the next
        // driver, not itself.
        PopupMenuDriver driver = std::move(g_popupDrivers.front());
        g_popupDrivers.pop_front();
        CPopupMenuDriver answer(*this, CPoint(x, y), flags);
        // An empty function would throw when called; it counts as a dismissal.
        if (driver)
            driver(answer);
        command = answer.GetChoice();
    }
    else if (AfxIsInteractive())
        command = AskUser(*this, x, y, owner);
    // With TPM_RETURNCMD the result is the command id, 0 when dismissed, and no WM_COMMAND is
    // sent. Otherwise TRUE says just that the menu was handled.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(command);
    if (command && owner)
        owner->SendMessage(WM_COMMAND, command, 0);
    return TRUE;
}
