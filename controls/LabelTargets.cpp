/*
 * Lets one text table write to dialogs, drop-down menus and menu bars through the same interface.
 * HasItem tells whether the wrapped window has the item, and SetItemText replaces its text.
 */
#include "LabelTargets.h"

void CDialogLabelTarget::SetItemText(int id, const CString& text)
{
    m_dialog.SetDlgItemText(id, text.Str().c_str());
}

bool CMenuLabelTarget::HasItem(int id) const
{
    // The sign is tested before the cast, which would turn a negative id into a large one.
    // GetMenuState answers -1 for an id it does not find.
    return id > 0 &&
           m_menu.GetMenuState(static_cast<UINT>(id), MF_BYCOMMAND) != static_cast<UINT>(-1);
}

void CMenuLabelTarget::SetItemText(int id, const CString& text)
{
    // ModifyMenu replaces the flags together with the text, so the state is read first.
    const UINT state = m_menu.GetMenuState(static_cast<UINT>(id), MF_BYCOMMAND);
    if (state == static_cast<UINT>(-1))
        return;
    m_menu.ModifyMenu(static_cast<UINT>(id),
                      MF_BYCOMMAND | MF_STRING | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)),
                      static_cast<UINT_PTR>(id), text.Str().c_str());
}

bool CMenuBarLabelTarget::HasItem(int position) const
{
    return position >= 0 && position < m_menu.GetMenuItemCount();
}

void CMenuBarLabelTarget::SetItemText(int position, const CString& text)
{
    CMenu* dropDown = m_menu.GetSubMenu(position);
    if (dropDown)
        m_menu.ModifyMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP,
                          reinterpret_cast<UINT_PTR>(dropDown), text.Str().c_str());
    else
        m_menu.ModifyMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_STRING,
                          m_menu.GetMenuItemID(position), text.Str().c_str());
}
