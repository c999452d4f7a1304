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
        if (HasFatalFailure())
            return;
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

// The shade of a pixel: the mean of its three colours.
int Shade(COLORREF c)
{
    return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
}

// A list holding more rows than it shows has its scroll bar at its right edge, over the list's
// whole height, and the cells keep clear of it; a list whose entries fit has none, and gets it
// when entries are added, and loses it when they go.
TEST_F(ListCtrl, AListHoldingMoreThanItShowsHasAScrollBarBesideItsCells)
{
    ASSERT_TRUE(m_list.HasVerticalScrollBar());
    const CRect bar = m_list.GetVerticalScrollBarRect();
    EXPECT_EQ(bar.right, 400);
    EXPECT_EQ(bar.top, 0);
    EXPECT_EQ(bar.bottom, 200);
    EXPECT_GE(bar.Width(), 8);
    for (int i = 0; i < m_list.GetItemCount(); ++i)
    {
        CRect cell;
        m_list.GetItemRect(i, &cell, LVIR_BOUNDS);
        EXPECT_LE(cell.right, bar.left) << "entry " << i;
    }

    // One row high and a little more, with a border.
    const CSize cell = m_list.GetCellSize();
    CListCtrl fitting;
    ASSERT_TRUE(fitting.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_ICON,
                               CRect(0, 210, 400, 210 + cell.cy + 10), &m_parent, 78));
    fitting.SetImageList(&m_images, LVSIL_NORMAL);
    const int perRow = 400 / cell.cx;
    for (int i = 0; i < perRow; ++i)
        fitting.InsertItem(i, L"Fits");
    EXPECT_FALSE(fitting.HasVerticalScrollBar()) << "one row of " << perRow << " fits";
    fitting.InsertItem(perRow, L"A second row");
    ASSERT_TRUE(fitting.HasVerticalScrollBar());
    // Inside the border the layer draws round the list.
    EXPECT_EQ(fitting.GetVerticalScrollBarRect().right, 399);
    EXPECT_EQ(fitting.GetVerticalScrollBarRect().top, 1);
    EXPECT_EQ(fitting.GetVerticalScrollBarRect().bottom, cell.cy + 10 - 1);
    fitting.DeleteItem(perRow);
    EXPECT_FALSE(fitting.HasVerticalScrollBar());
    fitting.InsertItem(perRow, L"A second row");
    fitting.DeleteAllItems();
    EXPECT_FALSE(fitting.HasVerticalScrollBar());
}

// The scroll bar's moves, as the bar tells them, scroll the list: a line is a row of cells, a
// page the list's height, the thumb goes where it is dragged; none goes past either end.
TEST_F(ListCtrl, TheScrollBarsMovesScrollTheList)
{
    const int row = m_list.GetCellSize().cy;
    const int columns = m_list.GetVerticalScrollBarRect().left / m_list.GetCellSize().cx;
    const int rows = (40 + columns - 1) / columns;
    const int last = rows * row - 200; // the farthest the list scrolls
    ASSERT_GT(last, 200) << "the fixture holds more than a page below the first";
    const struct
    {
        const char* name;
        int from;
        UINT code;
        UINT position;
        int expected;
    } cases[] = {
        {"a line down", 0, SB_LINEDOWN, 0, row},
        {"a line up", 2 * row, SB_LINEUP, 0, row},
        {"a line up at the top", 0, SB_LINEUP, 0, 0},
        {"a page down", 10, SB_PAGEDOWN, 0, 210},
        {"a page up", 250, SB_PAGEUP, 0, 50},
        {"the thumb dragged", 0, SB_THUMBTRACK, 123, 123},
        {"the thumb let go", 0, SB_THUMBPOSITION, 77, 77},
        {"the thumb dragged past the end", 0, SB_THUMBTRACK, 60000, last},
        {"a page down at the end", last, SB_PAGEDOWN, 0, last},
        {"to the bottom", 0, SB_BOTTOM, 0, last},
        {"to the top", last, SB_TOP, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.from), 0);
        ASSERT_EQ(m_list.GetScrollPos(SB_VERT), c.from);
        m_list.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, c.position), 0);
        EXPECT_EQ(m_list.GetScrollPos(SB_VERT), c.expected);
        EXPECT_EQ(m_list.GetTopIndex(), c.expected / row * columns);
    }
}

// What the user sees: the bar is drawn at the list's right edge with its thumb (darker than
// its trough) at the top, and once the keys have taken the list to its last entry, at the
// bottom.
TEST_F(ListCtrl, TheScrollBarIsDrawnWithItsThumbWhereTheListIs)
{
    const CRect bar = m_list.GetVerticalScrollBarRect();
    ASSERT_FALSE(bar.IsRectEmpty());
    // The mean shade of the bar's middle column in the top and bottom fifths of its height.
    struct SBands
    {
        int top, bottom;
    };
    const auto bands = [&](const char* name)
    {
        const std::string path = uitest::OutputPath(name);
        SBands shades{0, 0};
        EXPECT_TRUE(uitest::PumpUntil([&] { return AfxWriteWindowPicture(m_parent, path.c_str()); }));
        CBitmap picture;
        EXPECT_TRUE(uitest::LoadPicture(path, picture)) << path;
        const int x = bar.CenterPoint().x;
        const int band = bar.Height() / 5;
        for (int y = 0; y < band; ++y)
        {
            shades.top += Shade(picture.GetPixel(x, bar.top + 2 + y)) / band;
            shades.bottom += Shade(picture.GetPixel(x, bar.bottom - 3 - y)) / band;
        }
        return shades;
    };
    const SBands first = bands("list_scrollbar_top.png");
    EXPECT_LT(first.top + 40, first.bottom) << "no thumb at the top of the bar";
    m_list.SetFocus();
    AfxSimulateKey(m_list, VK_END);
    ASSERT_GT(m_list.GetTopIndex(), 0);
    const SBands last = bands("list_scrollbar_bottom.png");
    EXPECT_LT(last.bottom + 40, last.top) << "the thumb did not follow the list to its end";
}

// With the real pointer, as a person does it: the thumb pressed and dragged to the bar's bottom
// takes the list to its end, and it stays there once the button is let go.
TEST(ListCtrlPointer, DraggingTheScrollBarsThumbScrollsTheList)
{
    ASSERT_TRUE(uitest::StartToolkit()) << "needs a display (run under scripts/with-display.sh)";
    uitest::CXPointer pointer;
    ASSERT_TRUE(pointer.IsReady()) << "needs the X server's XTest extension (Xvfb has it)";
    CWnd window;
    // Away from the middle of the screen, where other test programs' dialogs open.
    ASSERT_TRUE(window.CreateEx(0, L"", L"List", WS_POPUP | WS_VISIBLE, CRect(1200, 560, 1600, 760),
                                nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 400, 200), &window, 77));
    CImageList images;
    images.Create(48, 48, ILC_COLOR24, 0, 1);
    list.SetImageList(&images, LVSIL_NORMAL);
    for (int i = 0; i < 40; ++i)
        list.InsertItem(i, (L"Entry " + std::to_wstring(i)).c_str());
    for (int round = 0; round < 20; ++round) // the desktop shows the window
        AfxPumpMessages();
    const CRect bar = list.GetVerticalScrollBarRect();
    ASSERT_FALSE(bar.IsRectEmpty());
    auto screen = [&](int x, int y)
    {
        CPoint p(x, y);
        list.ClientToScreen(&p);
        return p;
    };
    const int x = bar.CenterPoint().x;
    pointer.MoveTo(screen(x, bar.top + 10)); // on the thumb, at the top
    for (int round = 0; round < 20; ++round) // the toolkit sees the pointer there
        AfxPumpMessages();
    pointer.Press();
    for (int y = bar.top + 20; y <= bar.bottom + 20; y += 10)
    {
        pointer.MoveTo(screen(x, y));
        for (int round = 0; round < 5; ++round)
            AfxPumpMessages();
    }
    const CSize cell = list.GetCellSize();
    const int rows = (40 + bar.left / cell.cx - 1) / (bar.left / cell.cx);
    const int last = rows * cell.cy - 200;
    EXPECT_TRUE(uitest::PumpUntil([&] { return list.GetScrollPos(SB_VERT) == last; }))
        << "scrolled to " << list.GetScrollPos(SB_VERT) << " of " << last;
    pointer.Release();
    for (int round = 0; round < 20; ++round)
        AfxPumpMessages();
    EXPECT_EQ(list.GetScrollPos(SB_VERT), last);
    EXPECT_EQ(list.HitTest(CPoint(5, 199)), 36) << "the last row at the bottom";
    pointer.MoveTo(CPoint(1900, 1000)); // out of the way of the next test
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
