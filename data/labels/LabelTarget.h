// What the text table needs of a window to put texts on it: a dialog (items are control ids),
// a drop-down menu (items are command ids) or a menu bar (items are positions). The window
// layer implements it; the text table knows no window.
#pragma once

#include "CString.h"

class ILabelTarget
{
public:
    virtual ~ILabelTarget() = default;
    virtual bool HasItem(int id) const = 0;
    virtual void SetItemText(int id, const CString& text) = 0;
    // The dialog's caption; menus ignore it.
    virtual void SetCaption(const CString& text) = 0;
};
