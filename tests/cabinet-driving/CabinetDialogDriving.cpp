/*
 * Drives the cabinet dialog by walking its child windows and sending selections, clicks and mouse
 * messages to them. The browser and the pad are child dialogs, so a step first finds the shown
 * child that holds a known control and puts a second driver on it; ids then resolve inside that
 * child. An ASSERT in a helper returns from that helper alone, so a caller runs on to its next
 * step unless it checks for the failure itself.
 */
#include "CabinetDialogDriving.h"

#include "ui/Controls.h"
#include "ui/ListCtrl.h"
#include "ui/TabCtrl.h"

#include <gtest/gtest.h>

namespace cabinet_driving
{
CDialog& PanelOver(CDialog& dialog, int placeholder)
{
    CWnd* holder = dialog.GetDlgItem(placeholder);
    EXPECT_NE(holder, nullptr);
    // The panel must directly follow its placeholder in sibling order; another window between them
    // would be taken instead, or fail the cast.
    auto* panel = holder ? dynamic_cast<CDialog*>(holder->GetWindow(GW_HWNDNEXT)) : nullptr;
    EXPECT_NE(panel, nullptr) << "no panel over " << placeholder;
    return *panel;
}

CDialog* ChildWith(CWnd& parent, int control)
{
    // Direct children only, first match wins; hidden dialogs are passed over even when they hold
    // the same id.
    for (CWnd* child = parent.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        if (auto* dialog = dynamic_cast<CDialog*>(child);
            dialog && dialog->IsWindowVisible() && dialog->GetDlgItem(control))
            return dialog;
    return nullptr;
}

int IndexOf(CWnd* box, const wchar_t* text)
{
    // A null box, or one of another class, fails both casts and ends at -1.
    if (auto* list = dynamic_cast<CListBox*>(box))
        for (int i = 0; i < list->GetCount(); ++i)
        {
            CString entry;
            list->GetText(i, entry);
            if (entry == text)
                return i;
        }
    if (auto* combo = dynamic_cast<CComboBox*>(box))
        for (int i = 0; i < combo->GetCount(); ++i)
        {
            CString entry;
            combo->GetLBText(i, entry);
            if (entry == text)
                return i;
        }
    return -1;
}

bool Choose(CDialogDriver& d, int id, const wchar_t* text)
{
    const int index = IndexOf(d.Dialog().GetDlgItem(id), text);
    EXPECT_GE(index, 0) << ToUtf8(text);
    // The short circuit keeps -1 from reaching Select.
    return index >= 0 && d.Select(id, index);
}

void ChooseEntry(CDialogDriver& d, const wchar_t* group, const wchar_t* name)
{
    CDialog* panel = ChildWith(d.Dialog(), kWidths);
    ASSERT_NE(panel, nullptr);
    CDialogDriver browser(*panel);
    ASSERT_TRUE(Choose(browser, kGroups, group));
    auto* entries = dynamic_cast<CListCtrl*>(panel->GetDlgItem(kEntries));
    ASSERT_NE(entries, nullptr);
    int found = -1;
    // Without a break the last of several equal names wins, whereas ClickEntry takes the first.
    for (int i = 0; i < entries->GetItemCount(); ++i)
        if (entries->GetItemText(i, 0) == name)
            found = i;
    ASSERT_GE(found, 0) << ToUtf8(name);
    ASSERT_TRUE(AfxClickListItem(*entries, found));
}

void ChooseBaseUnitOneDoor(CDialogDriver& d, const wchar_t* group, const wchar_t* name)
{
    ChooseEntry(d, group, name);
    CDialog* panel = ChildWith(d.Dialog(), kWidths);
    ASSERT_NE(panel, nullptr);
    CDialogDriver browser(*panel);
    ASSERT_TRUE(Choose(browser, kWidths, L"40cm"));
    ASSERT_TRUE(browser.Click(kLeftSwing));
}

void ClickListEntry(CDialogDriver& d, int list, const wchar_t* name)
{
    CDialog* panel = ChildWith(d.Dialog(), list);
    ASSERT_NE(panel, nullptr);
    CDialogDriver browser(*panel);
    ClickEntry(browser, list, name);
}

void ClickEntry(CDialogDriver& d, int list, const wchar_t* text)
{
    auto* entries = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(list));
    ASSERT_NE(entries, nullptr);
    for (int i = 0; i < entries->GetItemCount(); ++i)
        if (entries->GetItemText(i, 0) == text)
        {
            EXPECT_TRUE(AfxClickListItem(*entries, i));
            return;
        }
    ADD_FAILURE() << "no entry " << ToUtf8(text);
}

void SwitchSecondCabinetOn(CDialogDriver& d)
{
    auto* tabs = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kCabinetTabs));
    ASSERT_NE(tabs, nullptr);
    CRect second;
    ASSERT_TRUE(tabs->GetItemRect(1, &second));
    // Eight pixels in from the tab's left edge, at mid height: a tab starting at 60 is pressed at
    // 68.
    const CPoint tick(second.left + 8, second.CenterPoint().y);
    AfxSimulateMouse(*tabs, WM_LBUTTONDOWN, tick, MK_LBUTTON);
    AfxSimulateMouse(*tabs, WM_LBUTTONUP, tick);
}

void ClickPad(CDialogDriver& d, int button)
{
    // The pad is recognised by kPadRight whichever button is wanted, so the button must lie in
    // that same child.
    CDialog* pad = ChildWith(d.Dialog(), kPadRight);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(CDialogDriver(*pad).Click(button));
}
} // namespace cabinet_driving
