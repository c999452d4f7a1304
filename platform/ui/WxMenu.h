// Private to platform/ui: the toolkit's menus made from CMenu data (the menu bar and popups).
#pragma once

#include "ui/Menu.h"

#include <vector>

class wxMenu;

// The toolkit's item ids are below 0x7FFF while commands go up to 0xFFFF: items get ids from
// kFirstMenuItem on, and commands[id - kFirstMenuItem] is the command of each.
constexpr int kFirstMenuItem = 1000;

// Appends the items of source (drop-downs as sub-menus) with their texts and states.
void FillWxMenu(wxMenu* target, CMenu* source, std::vector<UINT>& commands);
