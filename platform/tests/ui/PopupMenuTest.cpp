// Popup menus shown over a window and answered by queued drivers: the chosen command reaches
// the owner or comes back as the result, a dismissed menu chooses nothing, grey items cannot be
// chosen, and nothing waits for a person.
#include "UiTestSupport.h"
#include "ui/Menu.h"
#include "ui/PopupMenuDriver.h"
#include "ui/Wnd.h"

#include <vector>

namespace
{
class CCommandOwner : public CWnd
{
public:
    std::vector<UINT> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

constexpr UINT kCopy = 32801;
constexpr UINT kPaste = 32802;
constexpr UINT kDelete = 32803;
constexpr UINT kDeep = 32804;

class PopupMenus : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_owner.CreateEx(0, L"", L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 300, 200), nullptr, 0));
        // The popup is the first drop-down, as the program loads it; Paste is grey.
        ASSERT_TRUE(m_menu.LoadMenuText(L"POPUP Row\nITEM 32801 &Copy\nITEM 32802 &Paste\n"
                                        L"SEPARATOR\nPOPUP More\nITEM 32804 Deep\nEND\n"
                                        L"ITEM 32803 &Delete\nEND\n"));
        m_popup = m_menu.GetSubMenu(0);
        ASSERT_NE(m_popup, nullptr);
        m_popup->EnableMenuItem(kPaste, MF_BYCOMMAND | MF_GRAYED);
    }
    void TearDown() override { m_owner.DestroyWindow(); }

    CCommandOwner m_owner;
    CMenu m_menu;
    CMenu* m_popup = nullptr;
};
} // namespace

TEST_F(PopupMenus, TheChoiceGoesToTheOwnerOrComesBack)
{
    const struct
    {
        const char* name;
        UINT flags;
        UINT choose; // 0: dismiss
        bool chosen; // the driver's Choose succeeds
        BOOL result;
        std::vector<UINT> sent;
    } cases[] = {
        {"command to the owner", TPM_LEFTALIGN | TPM_RIGHTBUTTON, kCopy, true, TRUE, {kCopy}},
        {"command returned", TPM_RETURNCMD | TPM_NONOTIFY, kDelete, true, BOOL(kDelete), {}},
        {"item of a nested drop-down", TPM_RETURNCMD, kDeep, true, BOOL(kDeep), {}},
        {"dismissed, returning", TPM_RETURNCMD, 0, false, 0, {}},
        {"dismissed, notifying", TPM_LEFTBUTTON, 0, false, TRUE, {}},
        {"grey item, returning", TPM_RETURNCMD, kPaste, false, 0, {}},
        {"grey item, notifying", TPM_LEFTBUTTON, kPaste, false, TRUE, {}},
        {"no such command", TPM_RETURNCMD, 999, false, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_owner.m_commands.clear();
        CPopupMenuDrivers drivers;
        bool chosen = !c.chosen;
        drivers.Add([&](CPopupMenuDriver& menu) {
            if (c.choose)
                chosen = menu.Choose(c.choose);
            else
            {
                menu.Dismiss();
                chosen = false;
            }
        });
        EXPECT_EQ(m_popup->TrackPopupMenu(c.flags, 40, 50, &m_owner), c.result);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(m_owner.m_commands, c.sent);
        EXPECT_EQ(drivers.GetPending(), 0);
    }
}

TEST_F(PopupMenus, TheDriverSeesTheItemsAsShown)
{
    CPopupMenuDrivers drivers;
    std::vector<UINT> ids;
    std::vector<CString> texts;
    std::vector<bool> grey;
    CPoint point;
    UINT flags = 0;
    drivers.Add([&](CPopupMenuDriver& menu) {
        for (const CPopupMenuEntry& entry : menu.GetItems())
        {
            ids.push_back(entry.id);
            texts.push_back(entry.text);
            grey.push_back(entry.grayed);
        }
        point = menu.GetPoint();
        flags = menu.GetFlags();
    });
    EXPECT_EQ(m_popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, 120, 80, &m_owner), 0);
    EXPECT_EQ(ids, (std::vector<UINT>{kCopy, kPaste, kDeep, kDelete})); // the separator is no item
    EXPECT_EQ(texts, (std::vector<CString>{L"&Copy", L"&Paste", L"Deep", L"&Delete"}));
    EXPECT_EQ(grey, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(point, CPoint(120, 80));
    EXPECT_EQ(flags, UINT(TPM_RETURNCMD | TPM_RIGHTBUTTON));
    EXPECT_TRUE(m_owner.m_commands.empty()); // a driver that chooses nothing dismisses
}

TEST_F(PopupMenus, WithoutADriverOrItemsNothingIsChosen)
{
    // A test process is not interactive: the menu is dismissed at once instead of waiting.
    EXPECT_EQ(m_popup->TrackPopupMenu(TPM_RETURNCMD, 10, 10, &m_owner), 0);
    EXPECT_TRUE(m_popup->TrackPopupMenu(TPM_LEFTBUTTON, 10, 10, &m_owner));
    EXPECT_TRUE(m_owner.m_commands.empty());

    // Menus with nothing to show are not shown, and leave the queued driver for the next one.
    CPopupMenuDrivers drivers;
    drivers.Add([](CPopupMenuDriver& menu) { menu.Choose(kCopy); });
    CMenu never, empty;
    ASSERT_TRUE(empty.CreatePopupMenu());
    EXPECT_FALSE(never.TrackPopupMenu(TPM_LEFTBUTTON, 0, 0, &m_owner));
    EXPECT_FALSE(empty.TrackPopupMenu(TPM_LEFTBUTTON, 0, 0, &m_owner));
    EXPECT_EQ(drivers.GetPending(), 1);
    EXPECT_EQ(m_popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &m_owner), BOOL(kCopy));
}
