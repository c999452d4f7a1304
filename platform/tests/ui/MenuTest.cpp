// Menu texts set by command id (found in the drop-downs) and by position (a menu-bar entry keeps
// its drop-down), on a menu bar the test builds.
#include "ui/Menu.h"

#include <gtest/gtest.h>

namespace
{
// Builds a bar with two drop-downs anew for each test, then rewrites texts with ModifyMenu and
// reads them back. Commands are addressed by id from the bar, which has to look inside its
// drop-downs to find them. Bar entries are addressed by index and pass their drop-down's pointer
// where a command would pass its id.
class Menus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These locals are gone once SetUp returns, yet the tests still reach both drop-downs
        // through m_bar, so the bar must hold them on its own after AppendMenu.
        CMenu file, help;
        ASSERT_TRUE(file.CreatePopupMenu());
        file.AppendMenu(MF_STRING, 57600, L"&New");
        file.AppendMenu(MF_STRING, 57601, L"&Open...");
        file.AppendMenu(MF_SEPARATOR);
        file.AppendMenu(MF_STRING, 57665, L"E&xit");
        ASSERT_TRUE(help.CreatePopupMenu());
        help.AppendMenu(MF_STRING, 57664, L"&About");
        ASSERT_TRUE(m_bar.CreateMenu());
        ASSERT_TRUE(m_bar.AppendMenu(MF_POPUP, &file, L"&File"));
        ASSERT_TRUE(m_bar.AppendMenu(MF_POPUP, &help, L"&Help"));
    }
    CMenu m_bar;
};
} // namespace

TEST_F(Menus, ItemTextsChangeByCommandAndKeepTheirIds)
{
    const struct
    {
        const char* name;
        UINT id;
        const wchar_t* text;
        bool found;
    } cases[] = {{"first drop-down", 57601, L"&Abrir...", true},
                 {"second drop-down", 57664, L"Acerca de", true},
                 {"no such command", 12345, L"x", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_bar.ModifyMenu(c.id, MF_BYCOMMAND | MF_STRING, c.id, c.text) != FALSE, c.found);
        // A new string on each pass, so the row with 12345 cannot pass or fail on text left from
        // the row before.
        CString text;
        m_bar.GetMenuString(c.id, text, MF_BYCOMMAND);
        EXPECT_EQ(text, c.found ? c.text : L"");
    }
    EXPECT_EQ(m_bar.GetSubMenu(0)->GetMenuItemID(1), 57601u);
    // New, Open, the separator and Exit: a separator counts as an item and takes a position.
    EXPECT_EQ(m_bar.GetSubMenu(0)->GetMenuItemCount(), 4);
}

TEST_F(Menus, MenuBarEntriesChangeByPositionAndKeepTheirDropDowns)
{
    CMenu* file = m_bar.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    // With MF_POPUP the third argument is the drop-down itself, cast to an integer; giving the
    // entry's present one changes the text alone.
    EXPECT_TRUE(m_bar.ModifyMenu(0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(file),
                                 L"&Archivo"));
    CString text;
    m_bar.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"&Archivo");
    EXPECT_EQ(m_bar.GetSubMenu(0), file);
    EXPECT_EQ(m_bar.GetMenuItemID(0), static_cast<UINT>(-1)) << "still a drop-down";
    EXPECT_EQ(file->GetMenuItemCount(), 4);

    // Another drop-down cannot be put in its place, and a position past the end is refused.
    CMenu* help = m_bar.GetSubMenu(1);
    EXPECT_FALSE(
        m_bar.ModifyMenu(0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"x"));
    EXPECT_FALSE(m_bar.ModifyMenu(5, MF_BYPOSITION | MF_STRING, 1, L"x"));
    EXPECT_EQ(m_bar.GetMenuItemCount(), 2);
}
