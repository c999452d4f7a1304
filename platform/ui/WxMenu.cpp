/*
 * Copies a CMenu tree into a toolkit menu by recursion, one shared command list growing through
 * every level.
 */
#include "ui/WxMenu.h"

#include "ui/WxBridge.h"

#include <wx/menu.h>

void FillWxMenu(wxMenu* target, CMenu* source, std::vector<UINT>& commands)
{
    for (int i = 0; i < source->GetMenuItemCount(); ++i)
    {
        CString text;
        source->GetMenuString(i, text, MF_BYPOSITION);
        const UINT state = source->GetMenuState(i, MF_BYPOSITION);
        if (CMenu* sub = source->GetSubMenu(i))
        {
            auto* popup = new wxMenu;
            FillWxMenu(popup, sub, commands);
            target->AppendSubMenu(popup, ToWx(text.GetString()));
            continue;
        }
        const UINT id = source->GetMenuItemID(i);
        // Sub-menus were handled above, so an id of 0 here means a separator even without the
        // flag.
        if (id == 0 || (state & MF_SEPARATOR))
        {
            target->AppendSeparator();
            continue;
        }
        // The id comes from the list's new length: the first command gets 1000, the next 1001,
        // also across sub-menus.
        commands.push_back(id);
        const int itemId = kFirstMenuItem + static_cast<int>(commands.size()) - 1;
        wxMenuItem* item =
            target->Append(itemId, ToWx(text.GetString()), wxEmptyString,
                           (state & MF_CHECKED) ? wxITEM_CHECK : wxITEM_NORMAL);
        item->Enable(!(state & (MF_GRAYED | MF_DISABLED)));
        // The toolkit lets only an item made as wxITEM_CHECK be checked.
        if (state & MF_CHECKED)
            item->Check(true);
    }
}
