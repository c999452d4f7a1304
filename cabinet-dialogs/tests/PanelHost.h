// The host dialogs the panels are tested in: placeholders the panels are created over and a
// Cancel button, in dialog units.
#pragma once

#include "DialogTemplate.h"
#include "ui/WinTypes.h"

#include <utility>
#include <vector>

// A hidden static control a panel is created over.
inline CDialogItemTemplate Placeholder(int id, short x, short y, short cx, short cy)
{
    return DialogItem(L"Static", L"", id, WS_CHILD, x, y, cx, cy);
}

// A host of cx × cy holding the placeholders, with a Cancel button cancelCx wide at (cancelX,
// cancelY).
inline CDialogTemplate PanelHostTemplate(short cx, short cy,
                                         std::vector<CDialogItemTemplate> placeholders,
                                         short cancelX, short cancelY, short cancelCx)
{
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    t.fontName = L"MS Shell Dlg";
    t.items = std::move(placeholders);
    t.items.push_back(DialogItem(L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE, cancelX,
                                 cancelY, cancelCx, 14));
    return t;
}
