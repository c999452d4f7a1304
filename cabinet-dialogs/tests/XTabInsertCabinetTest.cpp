// The tab strip of a cabinet's parts on the display: a click on a tab's tick switches the part
// off without changing the current tab, a click on a locked tab is swallowed, and a click on
// the tick of an unused part switches it on and selects it; the ticks as drawn.
#include "XTabInsertCabinet.h"

#include "GalleryCheck.h"
#include "table/TabCabinet.h"
#include "ui/Toolkit.h"
#include "ui/Gdi.h"
#include "ui/ModalDriver.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const wchar_t* const kTable = LR"(<Root>
  <Tab Category="CabinetCatalog" Kind="kCabinet" Cabinet="1" Name="Cabinet" bUse="1"/>
  <Tab Category="CabinetCatalog" Kind="kCabinet" Cabinet="2" Name="Second" bUse="0"/>
  <Tab Category="ApplianceCatalog" Kind="kOven" Cabinet="1" Name="Oven" bUse="1"/>
  <Tab Category="ApplianceCatalog" Kind="kHob" Cabinet="1" Name="Hob" bUse="0"/>
</Root>)";

class CHost : public CWnd
{
public:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == TCN_SELCHANGE)
            changes.push_back(static_cast<int>(wParam));
        return CWnd::OnNotify(wParam, lParam, result);
    }
    std::vector<int> changes;
};

class TabStripWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display";
        ASSERT_TRUE(m_host.CreateEx(0, L"", L"Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 420, 120), nullptr, 0));
        ASSERT_TRUE(m_tabs.Create(WS_CHILD | WS_VISIBLE | TCS_OWNERDRAWFIXED,
                                  CRect(5, 5, 405, 100), &m_host, 1155));
        ASSERT_TRUE(m_table.LoadFromString(kTable));
        m_tabs.GetState().SetTable(&m_table);
        m_tabs.SetItemList(m_table.GetTabList(false));
        AfxPumpMessages();
    }
    void TearDown() override { m_host.DestroyWindow(); }
    void Click(CPoint point)
    {
        AfxSimulateMouse(m_tabs, WM_LBUTTONDOWN, point, MK_LBUTTON);
        AfxSimulateMouse(m_tabs, WM_LBUTTONUP, point);
        AfxPumpMessages();
    }
    CPoint TickOf(int position)
    {
        return m_tabs.GetTickRect(position).CenterPoint();
    }
    CPoint BodyOf(int position)
    {
        CRect tab;
        m_tabs.GetItemRect(position, &tab);
        return CPoint(tab.right - 4, tab.CenterPoint().y);
    }
    // Whether the tick of the tab shows the green tick stroke (picture in window coordinates).
    bool TickShown(const CBitmap& picture, int position)
    {
        CRect box = m_tabs.GetTickRect(position);
        if (position == m_tabs.GetCurSel())
            box.OffsetRect(1, 1);
        CRect tabs;
        m_tabs.GetWindowRect(&tabs);
        m_host.ScreenToClient(&tabs);
        // The long stroke's middle: (box.left + 8, box.top + 5).
        const COLORREF pixel = picture.GetPixel(tabs.left + box.left + 8, tabs.top + box.top + 5);
        return pixel == RGB(0, 128, 0);
    }

    CHost m_host;
    CXTabInsertCabinet m_tabs;
    CXMLTabCabinet m_table;
};

TEST_F(TabStripWindow, ClicksOnTicksAndTabs)
{
    EXPECT_EQ(m_tabs.GetItemCount(), 4);
    EXPECT_TRUE(m_tabs.GetTickRect(0).IsRectEmpty()); // the first cabinet has no tick
    m_tabs.SetCurSel(0);

    Click(TickOf(2)); // the oven off: the current tab stays
    EXPECT_FALSE(m_tabs.GetState().IsTabOn(2));
    EXPECT_EQ(m_tabs.GetCurSel(), 0);
    EXPECT_TRUE(m_host.changes.empty());

    Click(BodyOf(2)); // locked now: swallowed
    EXPECT_EQ(m_tabs.GetCurSel(), 0);

    Click(TickOf(3)); // the hob on: selected, the parent told
    EXPECT_TRUE(m_tabs.GetState().IsTabOn(3));
    EXPECT_EQ(m_tabs.GetCurSel(), 3);
    EXPECT_EQ(m_host.changes, std::vector<int>{1155});

    Click(BodyOf(1)); // a part that is off is not shown, the second cabinet neither
    EXPECT_EQ(m_tabs.GetCurSel(), 3);
    Click(BodyOf(0)); // the first cabinet always
    EXPECT_EQ(m_tabs.GetCurSel(), 0);
}

TEST_F(TabStripWindow, TicksAsDrawn)
{
    m_tabs.SetCurSel(0);
    Click(TickOf(2)); // oven off; the hob stays off
    Click(TickOf(3)); // hob on
    m_tabs.SetCurSel(0);
    m_tabs.Invalidate();
    AfxPumpMessages();
    gallery::WritePicture(m_host, "Orvex_TabInsertCabinet");
    CBitmap picture;
    ASSERT_TRUE(gallery::LoadPicture((gallery::Folder() / "Orvex_TabInsertCabinet.png").string(),
                                     picture));
    EXPECT_FALSE(TickShown(picture, 2)); // oven: empty box
    EXPECT_TRUE(TickShown(picture, 3));  // hob: ticked
    EXPECT_FALSE(TickShown(picture, 1)); // second cabinet: not used
}
} // namespace
