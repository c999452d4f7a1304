/*
 * Keeps a menu as a tree of entries in memory, where a drop-down is an entry that owns a nested
 * menu. A menu must be created before entries go in; destroying it drops the whole tree and lets
 * it be created again. Changes and queries by command share one depth-first search that goes down
 * into the drop-downs, while MF_BYPOSITION picks an entry of this menu's own level only.
 */
#include "ui/Menu.h"

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::CreateMenu()
{
    if (m_created)
        return FALSE;
    m_created = true;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

BOOL CMenu::DestroyMenu()
{
    const bool was = m_created;
    m_items.clear();
    m_created = false;
    return was;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const wchar_t* text)
{
    // The largest UINT is past any real position, so the insertion clamps it to the end: with 3
    // entries the new one goes in at 3.
    return InsertMenu(static_cast<UINT>(-1), flags | MF_BYPOSITION, id, text);
}

BOOL CMenu::AppendMenu(UINT flags, CMenu* popup, const wchar_t* text)
{
    // Refusing the menu itself keeps the tree free of a menu that holds itself.
    if (!m_created || !popup || popup == this)
        return FALSE;
    CItem item;
    item.flags = (flags | MF_POPUP) & ~MF_BYPOSITION;
    item.text = text ? text : L"";
    item.popup = std::make_unique<CMenu>();
    item.popup->m_created = true;
    // The entries move into a new menu owned by this entry, so the caller's object stays created
    // but empty. Later changes must go through GetSubMenu, as the caller's object is no longer
    // tied to the tree.
    item.popup->m_items = std::move(popup->m_items);
    popup->m_items.clear();
    m_items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const wchar_t* text)
{
    if (!m_created || (flags & MF_POPUP))
        return FALSE;
    CItem item;
    item.id = (flags & MF_SEPARATOR) ? 0 : static_cast<UINT>(id);
    // MF_BYPOSITION says how the position was given and is no state of the entry, so it is not
    // stored.
    item.flags = flags & ~MF_BYPOSITION;
    item.text = text ? text : L"";
    std::size_t at = m_items.size();
    if (flags & MF_BYPOSITION)
        at = position < m_items.size() ? position : m_items.size();
    else
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (!m_items[i].popup && m_items[i].id == position)
                at = i;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idNew, const wchar_t* text)
{
    CItem* item = Find(position, flags);
    if (!item)
        return FALSE;
    // An existing drop-down survives only when the caller passes back its own pointer, as
    // GetSubMenu gives it; otherwise the entry turns into a plain one and its nested menu is
    // destroyed.
    const bool keepsPopup =
        (flags & MF_POPUP) && item->popup && idNew == reinterpret_cast<UINT_PTR>(item->popup.get());
    if ((flags & MF_POPUP) && !keepsPopup)
        return FALSE; // a drop-down is given only by appending one
    if (!keepsPopup)
    {
        item->popup.reset();
        item->id = (flags & MF_SEPARATOR) ? 0 : static_cast<UINT>(idNew);
    }
    // The flags are replaced, not merged: a check mark or grayed state that is not passed again is
    // lost.
    item->flags = flags & ~MF_BYPOSITION;
    item->text = text ? text : L"";
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    if (flags & MF_BYPOSITION)
    {
        if (position >= m_items.size())
            return FALSE;
        m_items.erase(m_items.begin() + position);
        return TRUE;
    }
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        if (!m_items[i].popup && m_items[i].id == position)
        {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
            return TRUE;
        }
        // The same command search runs inside the drop-down and stops at the first entry removed.
        if (m_items[i].popup && m_items[i].popup->DeleteMenu(position, flags))
            return TRUE;
    }
    return FALSE;
}

int CMenu::GetMenuItemCount() const
{
    return m_created ? static_cast<int>(m_items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_items.size())
        return 0;
    const CItem& item = m_items[position];
    // A drop-down has no command and answers -1; 0 stands for a separator as well as a bad
    // position.
    return item.popup ? static_cast<UINT>(-1) : item.id;
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_items.size())
        return nullptr;
    return m_items[position].popup.get();
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const CItem* found = Find(item, flags);
    text = found ? found->text : CString();
    return text.GetLength();
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable)
{
    CItem* found = Find(item, enable);
    if (!found)
        return static_cast<UINT>(-1);
    // The one argument carries both the lookup mode and the new state; with neither MF_GRAYED nor
    // MF_DISABLED in it, the entry becomes enabled.
    const UINT previous = found->flags & (MF_GRAYED | MF_DISABLED);
    found->flags =
        (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check)
{
    CItem* found = Find(item, check);
    if (!found)
        return static_cast<UINT>(-1);
    const UINT previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    const CItem* found = Find(item, flags);
    return found ? (found->flags & ~MF_BYPOSITION) : static_cast<UINT>(-1);
}

CMenu::CItem* CMenu::Find(UINT item, UINT flags)
{
    return const_cast<CItem*>(static_cast<const CMenu*>(this)->Find(item, flags));
}

const CMenu::CItem* CMenu::Find(UINT item, UINT flags) const
{
    if (flags & MF_BYPOSITION)
        return item < m_items.size() ? &m_items[item] : nullptr;
    for (const CItem& entry : m_items)
    {
        // Separators are stored with id 0, so they are passed over lest a search for command 0
        // find one.
        if (!entry.popup && !(entry.flags & MF_SEPARATOR) && entry.id == item)
            return &entry;
        if (entry.popup)
            if (const CItem* inner = entry.popup->Find(item, flags))
                return inner;
    }
    return nullptr;
}
