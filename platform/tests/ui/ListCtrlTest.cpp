// The icon-view list the layer paints: what it tells its parent (selection changes with the new
// state, clicks, double clicks, drags), custom drawing with item and icon rectangles, painting
// only the cells in view, scrolling an entry into view and sorting by a callback.
#include "ui/ListCtrl.h"
#include "UiTestSupport.h"
#include "ui/ModalDriver.h"

#include <vector>

namespace
{
struct SNotice
{
    UINT code;
    int item;
    UINT newState;
};

class CParent : public CWnd
{
public:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == NM_CUSTOMDRAW)
        {
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
                *result = customDraw ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
            else
            {
                cells.push_back(draw->nmcd.rc);
                icons.push_back(draw->rcIcon);
                *result = CDRF_DODEFAULT;
            }
            return TRUE;
        }
        const auto* list = reinterpret_cast<const NMLISTVIEW*>(lParam);
        notices.push_back({header->code, list->iItem, list->uNewState});
        *result = 0;
        return TRUE;
    }
    bool customDraw = false;
    std::vector<SNotice> notices;
    std::vector<CRect> cells, icons;
};

class ListCtrl : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, L"", L"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      CRect(0, 0, 420, 300), nullptr, 0));
        ASSERT_TRUE(
            m_list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 400, 200), &m_parent, 77));
        m_images.Create(48, 48, ILC_COLOR24, 0, 1);
        m_list.SetImageList(&m_images, LVSIL_NORMAL);
        for (int i = 0; i < 40; ++i)
        {
            const int index = m_list.InsertItem(i, (L"Entry " + std::to_wstring(i)).c_str());
            m_list.SetItemData(index, static_cast<DWORD_PTR>(100 + i));
        }
    }
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const SNotice& n : m_parent.notices)
            codes.push_back(n.code);
        return codes;
    }

    CParent m_parent;
    CListCtrl m_list;
    CImageList m_images;
};

TEST_F(ListCtrl, AClickSelectsAndTellsTheNewStateThenTheClick)
{
    ASSERT_TRUE(AfxClickListItem(m_list, 2));
    ASSERT_EQ(m_parent.notices.size(), 2u);
    EXPECT_EQ(m_parent.notices[0].code, LVN_ITEMCHANGED);
    EXPECT_EQ(m_parent.notices[0].item, 2);
    EXPECT_EQ(m_parent.notices[0].newState, UINT(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(m_parent.notices[1].code, NM_CLICK);
    // Another entry: the first loses its state, the second gains it.
    m_parent.notices.clear();
    ASSERT_TRUE(AfxClickListItem(m_list, 5, true));
    EXPECT_EQ(Codes(), (std::vector<UINT>{LVN_ITEMCHANGED, LVN_ITEMCHANGED, NM_CLICK, NM_DBLCLK}));
    EXPECT_EQ(m_parent.notices[0].item, 2);
    EXPECT_EQ(m_parent.notices[0].newState, 0u);
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 5);
    // Focus alone is a change with state 1.
    m_parent.notices.clear();
    m_list.SetItemState(7, LVIS_FOCUSED, LVIS_FOCUSED);
    ASSERT_EQ(m_parent.notices.size(), 2u);
    EXPECT_EQ(m_parent.notices[1].newState, UINT(LVIS_FOCUSED));
    EXPECT_EQ(m_list.GetNextItem(-1, LVNI_SELECTED), 5);
}

TEST_F(ListCtrl, PressAndMoveStartsADrag)
{
    CRect icon;
    m_list.GetItemRect(1, &icon, LVIR_ICON);
    AfxSimulateMouse(m_list, WM_LBUTTONDOWN, icon.CenterPoint(), MK_LBUTTON);
    m_parent.notices.clear();
    CPoint moved = icon.CenterPoint();
    moved.Offset(2, 0);
    AfxSimulateMouse(m_list, WM_MOUSEMOVE, moved, MK_LBUTTON);
    EXPECT_TRUE(m_parent.notices.empty()); // under the drag distance
    moved.Offset(10, 0);
    AfxSimulateMouse(m_list, WM_MOUSEMOVE, moved, MK_LBUTTON);
    ASSERT_EQ(Codes(), (std::vector<UINT>{LVN_BEGINDRAG}));
    EXPECT_EQ(m_parent.notices[0].item, 1);
    AfxSimulateMouse(m_list, WM_LBUTTONUP, moved);
}

TEST_F(ListCtrl, OnlyTheCellsInViewArePaintedWithTheirRectangles)
{
    m_parent.customDraw = true;
    m_list.Invalidate();
    m_list.UpdateWindow();
    ASSERT_TRUE(uitest::PumpUntil([&] { return !m_parent.cells.empty(); }));
    const CSize cell = m_list.GetCellSize();
    const int columns = 400 / cell.cx;
    const int rows = (200 + cell.cy - 1) / cell.cy;
    EXPECT_EQ(m_list.GetLastPaintedCount(), columns * rows);
    ASSERT_FALSE(m_parent.cells.empty());
    // Each icon place is 48 x 48, centred across its cell, 2 pixels below its top.
    for (std::size_t i = 0; i < m_parent.cells.size(); ++i)
    {
        EXPECT_EQ(m_parent.icons[i].Size(), CSize(48, 48));
        EXPECT_EQ(m_parent.icons[i].top, m_parent.cells[i].top + 2);
        EXPECT_EQ(m_parent.icons[i].left - m_parent.cells[i].left,
                  m_parent.cells[i].right - m_parent.icons[i].right);
    }
    // The last entry scrolled into view lies inside the client area.
    EXPECT_TRUE(m_list.EnsureVisible(39, FALSE));
    CRect last;
    m_list.GetItemRect(39, &last, LVIR_BOUNDS);
    EXPECT_GE(last.top, 0);
    EXPECT_LE(last.bottom, 200);
    EXPECT_GT(m_list.GetTopIndex(), 0);
}

int CompareDescending(LPARAM a, LPARAM b, LPARAM)
{
    return static_cast<int>(b) - static_cast<int>(a);
}

TEST_F(ListCtrl, SortingCallsBackWithTheEntriesData)
{
    ASSERT_TRUE(m_list.SortItems(CompareDescending, 0));
    EXPECT_EQ(m_list.GetItemData(0), 139u);
    EXPECT_EQ(m_list.GetItemText(0, 0), L"Entry 39");
    EXPECT_EQ(m_list.GetItemData(39), 100u);
}
} // namespace
