// Filling list and combo boxes with the entries of XML items (ItemFill.h) by the refill rule:
// the previously selected text comes back selected, else the first entry. And the selection
// change a dialog makes in code, told to the owner as a user's would be.
#pragma once

#include "ItemFill.h"
#include "ui/Controls.h"

inline CString BoxEntryText(const CComboBox& box, int index)
{
    CString text;
    box.GetLBText(index, text);
    return text;
}

inline CString BoxEntryText(const CListBox& box, int index)
{
    CString text;
    box.GetText(index, text);
    return text;
}

// Adds the entries (emptying the box first when asked) and selects by the refill rule. With
// listGiven false (a null list) the box keeps what emptying left and nothing more is selected.
template <class Box>
void FillBox(Box& box, const std::vector<SFillEntry>& entries, bool empty, bool listGiven)
{
    CString remembered;
    const int previous = box.GetCurSel();
    if (previous >= 0)
        remembered = BoxEntryText(box, previous);
    if (empty)
        box.ResetContent();
    if (!listGiven)
        return;
    for (const SFillEntry& entry : entries)
    {
        const int index = box.AddString(entry.text.Str().c_str());
        if (index >= 0)
            box.SetItemDataPtr(index, entry.item);
    }
    const int again = FindReselectIndex(entries, previous >= 0 ? &remembered : nullptr);
    if (again >= 0)
    {
        // A sorting box placed the entry by its text: find it by its item and text.
        for (int i = 0; i < box.GetCount(); ++i)
        {
            if (box.GetItemDataPtr(i) == entries[again].item &&
                BoxEntryText(box, i) == entries[again].text)
            {
                box.SetCurSel(i);
                return;
            }
        }
    }
    if (box.GetCurSel() < 0 && box.GetCount() > 0)
        box.SetCurSel(0);
}

// Sends the control's owner (the window SetOwner gave, else its parent) WM_COMMAND with the
// control's id and code 1 (a selection change), as if the user had changed the selection; the
// answer, 0 without windows.
LRESULT NotifySelChange(CWnd* control);
