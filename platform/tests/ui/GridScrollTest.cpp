// The grid in a window of fixed size: its columns scrolled across when they are wider than the
// grid (the bar, the wheel with and without Shift, the horizontal wheel, Left and Right in a
// list, a cell scrolled into view, the bar's track and thumb), cells hit and drawn where they
// were scrolled to, fixed columns staying, and texts wider than their room ending in "…".
#include "ui/GridCtrl.h"
#include "UiTestSupport.h"
#include "ui/Dc.h"
#include "ui/ModalDriver.h"

#include <functional>
#include <map>
#include <numeric>
#include <vector>

namespace
{
// The grid's client size, and the columns of a list that is wider (545) and of one that fits.
constexpr int kGridWidth = 320;
constexpr int kGridHeight = 160;
constexpr int kRowHeight = 20;
const std::vector<int> kWideColumns = {30, 80, 220, 70, 50, 50, 45};
const std::vector<int> kFittingColumns = {30, 80, 100, 50, 50};

int Sum(const std::vector<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// What each cell was given to draw its contents in, by (row, column).
std::map<std::pair<int, int>, CRect> g_contentRects;

class CRecordingCell : public CGridCellBase
{
    DECLARE_DYNCREATE(CRecordingCell)

public:
    void Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect) override
    {
        g_contentRects[{row, col}] = rect;
        CGridCellBase::Draw(grid, dc, row, col, rect);
    }
};
IMPLEMENT_DYNCREATE(CRecordingCell, CGridCellBase)

class GridScroll : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_parent.CreateEx(0, L"", L"Grid", WS_POPUP | WS_VISIBLE,
                                      CRect(40, 40, 40 + kGridWidth + 20, 40 + kGridHeight + 20),
                                      nullptr, 0));
        // No border: the client area is the window's rectangle.
        ASSERT_TRUE(m_grid.Create(CRect(0, 0, kGridWidth, kGridHeight), &m_parent, 1040,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    }
    void TearDown() override
    {
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // A header row and `rows` data rows over columns of these widths, in list mode.
    void Shape(const std::vector<int>& widths, int rows)
    {
        m_grid.DeleteNonFixedRows(); // and the rows shown from the first
        m_grid.SetColumnCount(static_cast<int>(widths.size()));
        m_grid.SetRowCount(rows + 1);
        m_grid.SetFixedRowCount(1);
        m_grid.SetDefCellHeight(kRowHeight);
        for (int c = 0; c < static_cast<int>(widths.size()); ++c)
            m_grid.SetColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c < static_cast<int>(widths.size()); ++c)
                m_grid.SetItemText(r, c, CString(L"c") + FromUtf8(std::to_string(c)));
        m_grid.SetListMode(TRUE);
        m_grid.ResetScrollBars();
        AfxPumpMessages();
    }
    CRect Cell(int row, int col) const
    {
        CRect rect;
        m_grid.GetCellRect(row, col, &rect);
        return rect;
    }
    int LastColumn() const { return m_grid.GetColumnCount() - 1; }
    CWnd m_parent;
    CGridCtrl m_grid;
};

struct SMeans
{
    const char* name;
    std::function<void(CGridCtrl&)> scroll; // as far right as the means goes
};

// Every way of scrolling across, each used until it brings no change.
std::vector<SMeans> AllMeans()
{
    const auto repeat = [](const std::function<void(CGridCtrl&)>& once)
    {
        return [once](CGridCtrl& grid)
        {
            for (int i = 0; i < 20; ++i)
                once(grid);
        };
    };
    return {
        {"Right key", repeat([](CGridCtrl& g) { AfxSimulateKey(g, VK_RIGHT); })},
        {"horizontal wheel", repeat([](CGridCtrl& g) { AfxSimulateHWheel(g, WHEEL_DELTA, {50, 50}); })},
        {"wheel with Shift, towards the user",
         repeat([](CGridCtrl& g) { AfxSimulateWheel(g, -WHEEL_DELTA, {50, 50}, MK_SHIFT); })},
        {"scrolled into view", [](CGridCtrl& g) { g.EnsureVisible(1, g.GetColumnCount() - 1); }},
        {"click on the bar's track right of its thumb",
         repeat(
             [](CGridCtrl& g)
             {
                 const CRect bar = g.GetScrollBarRect(SB_HORZ);
                 const CPoint end(bar.right - 2, bar.CenterPoint().y);
                 AfxSimulateMouse(g, WM_LBUTTONDOWN, end, MK_LBUTTON);
                 AfxSimulateMouse(g, WM_LBUTTONUP, end);
             })},
    };
}
} // namespace

// A list whose columns fit shows no bar and nothing scrolls it; one wider than the grid (545
// pixels in 320) shows a bar along the bottom, and every means of scrolling brings its last
// column whole to the right edge, where the column is hit and a click there selects its row.
TEST_F(GridScroll, EveryMeansReachesTheLastColumnOfAListWiderThanTheGrid)
{
    const struct
    {
        const char* name;
        std::vector<int> widths;
        int lastPosition; // how far the columns are scrolled at the end
    } grids[] = {
        {"columns that fit", kFittingColumns, 0},
        {"columns wider than the grid", kWideColumns, Sum(kWideColumns) - kGridWidth},
    };
    for (const auto& g : grids)
        for (const SMeans& means : AllMeans())
        {
            SCOPED_TRACE(testing::Message() << g.name << ", " << means.name);
            Shape(g.widths, 3);
            m_grid.SetHorzScrollPos(0);
            const bool wide = g.lastPosition > 0;
            EXPECT_EQ(m_grid.HasHorizontalScroll(), wide);
            EXPECT_FALSE(m_grid.HasVerticalScroll());
            EXPECT_EQ(m_grid.GetScrollBarRect(SB_HORZ),
                      wide ? CRect(0, kGridHeight - 16, kGridWidth, kGridHeight) : CRect());
            means.scroll(m_grid);
            AfxPumpMessages();
            EXPECT_EQ(m_grid.GetHorzScrollPos(), g.lastPosition);
            const CRect last = Cell(2, LastColumn());
            EXPECT_EQ(last.right, Sum(g.widths) - g.lastPosition);
            EXPECT_LE(last.right, m_grid.GetCellsArea().right) << "the last column shows whole";
            EXPECT_EQ(m_grid.GetCellFromPt(last.CenterPoint()), CCellID(2, LastColumn()));
            AfxSimulateMouse(m_grid, WM_LBUTTONDOWN, last.CenterPoint(), MK_LBUTTON);
            AfxSimulateMouse(m_grid, WM_LBUTTONUP, last.CenterPoint());
            EXPECT_TRUE(m_grid.IsCellSelected(2, LastColumn()));
            EXPECT_TRUE(m_grid.IsCellSelected(2, 0)) << "the whole row";
        }
}

// Left and Right in a list take the columns one at a time: each step starts the next (or the
// one before) at the left edge, the last step stops where the last column ends at the right.
// Columns start at 0, 30, 110, 330...; 225 is as far as 545 pixels scroll in 320.
TEST_F(GridScroll, LeftAndRightStepFromColumnToColumn)
{
    Shape(kWideColumns, 3);
    std::vector<int> positions;
    for (const UINT key : {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT, VK_LEFT,
                           VK_LEFT})
    {
        AfxSimulateKey(m_grid, key);
        positions.push_back(m_grid.GetHorzScrollPos());
    }
    EXPECT_EQ(positions, (std::vector<int>{30, 110, 225, 225, 110, 30, 0, 0}));
    // Outside a list the keys are not the columns'.
    m_grid.SetListMode(FALSE);
    AfxSimulateKey(m_grid, VK_RIGHT);
    EXPECT_EQ(m_grid.GetHorzScrollPos(), 0);
}

// The wheel, from 100 pixels across: a notch scrolls 48 pixels across with Shift (away from
// the user back towards the first column) or on the horizontal wheel; without Shift it scrolls
// across only while the rows need no scrolling, else three rows down.
TEST_F(GridScroll, TheWheelScrollsAcrossWithShiftOrAloneWhenOnlyTheColumnsNeedIt)
{
    const struct
    {
        const char* name;
        int rows;
        std::function<void(CGridCtrl&)> notch;
        int position;
        int topRowShift; // the first data row shown afterwards, less 1
    } cases[] = {
        {"horizontal wheel to the right", 3,
         [](CGridCtrl& g) { AfxSimulateHWheel(g, WHEEL_DELTA, {5, 5}); }, 148, 0},
        {"horizontal wheel to the left", 3,
         [](CGridCtrl& g) { AfxSimulateHWheel(g, -WHEEL_DELTA, {5, 5}); }, 52, 0},
        {"Shift, towards the user", 30,
         [](CGridCtrl& g) { AfxSimulateWheel(g, -WHEEL_DELTA, {5, 5}, MK_SHIFT); }, 148, 0},
        {"Shift, away from the user", 30,
         [](CGridCtrl& g) { AfxSimulateWheel(g, WHEEL_DELTA, {5, 5}, MK_SHIFT); }, 52, 0},
        {"alone over rows that fit", 3,
         [](CGridCtrl& g) { AfxSimulateWheel(g, -WHEEL_DELTA, {5, 5}); }, 148, 0},
        {"alone over rows that scroll", 30,
         [](CGridCtrl& g) { AfxSimulateWheel(g, -WHEEL_DELTA, {5, 5}); }, 100, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Shape(kWideColumns, c.rows);
        m_grid.SetHorzScrollPos(100);
        c.notch(m_grid);
        EXPECT_EQ(m_grid.GetHorzScrollPos(), c.position);
        EXPECT_EQ(m_grid.GetCellFromPt(CPoint(5, kRowHeight + 5)).row, 1 + c.topRowShift);
    }
}

// A cell is scrolled into view both ways: one left of the room comes to its left edge, one
// past its right edge to its right edge, one wider than the room shows its start; the rows
// scroll too, and with both bars the last cell shows whole inside them.
TEST_F(GridScroll, ACellIsScrolledIntoViewAcrossAndDown)
{
    Shape(kWideColumns, 30);
    ASSERT_TRUE(m_grid.HasHorizontalScroll());
    ASSERT_TRUE(m_grid.HasVerticalScroll());
    const CRect area = m_grid.GetCellsArea();
    EXPECT_EQ(area, CRect(0, 0, kGridWidth - 16, kGridHeight - 16));
    const struct
    {
        int from;
        int col;
        int position;
    } cases[] = {
        {0, 3, 400 - (kGridWidth - 16)}, // 330..400 ends at the right edge
        {200, 1, 30},                    // 30..110 starts at the left edge
        {0, 2, 330 - (kGridWidth - 16)},  // 110..330
        {20, 1, 20},                     // already whole: nothing moves
        {0, 6, Sum(kWideColumns) - (kGridWidth - 16)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "column " << c.col << " from " << c.from);
        m_grid.SetHorzScrollPos(c.from);
        EXPECT_TRUE(m_grid.EnsureVisible(5, c.col));
        EXPECT_EQ(m_grid.GetHorzScrollPos(), c.position);
    }
    // A column wider than the room (110..510 in 304) shows its start.
    m_grid.SetColumnWidth(2, 400);
    m_grid.SetHorzScrollPos(0);
    m_grid.EnsureVisible(5, 2);
    EXPECT_EQ(m_grid.GetHorzScrollPos(), 110);
    m_grid.SetColumnWidth(2, kWideColumns[2]);
    const int lastRow = m_grid.GetRowCount() - 1;
    m_grid.EnsureVisible(lastRow, LastColumn());
    const CRect last = Cell(lastRow, LastColumn());
    EXPECT_EQ(last.right, area.right);
    EXPECT_EQ(last.bottom, area.bottom - (area.Height() - kRowHeight) % kRowHeight);
    EXPECT_EQ(m_grid.GetCellFromPt(last.CenterPoint()), CCellID(lastRow, LastColumn()));
    // The bars are no cells.
    EXPECT_FALSE(m_grid.GetCellFromPt(CPoint(kGridWidth - 8, 50)).IsValid());
    EXPECT_FALSE(m_grid.GetCellFromPt(CPoint(50, kGridHeight - 8)).IsValid());
    // Widened until the columns fit, the grid shows them from the first again.
    m_grid.MoveWindow(0, 0, Sum(kWideColumns) + 16, kGridHeight);
    EXPECT_FALSE(m_grid.HasHorizontalScroll());
    EXPECT_EQ(m_grid.GetHorzScrollPos(), 0);
    EXPECT_EQ(Cell(1, 0).left, 0);
}

// Fixed columns stay where they are; a scrolled column that slid under them is hidden there and
// hit where it shows. Fixed rows scroll across with the columns.
TEST_F(GridScroll, FixedColumnsStayAndCoverWhatSlidUnderThem)
{
    Shape(kWideColumns, 3);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetHorzScrollPos(100);
    EXPECT_EQ(Cell(2, 0), CRect(0, 2 * kRowHeight, 30, 3 * kRowHeight));
    EXPECT_EQ(Cell(2, 1).left, 30 - 100);
    EXPECT_EQ(Cell(0, 2).left, 110 - 100) << "the header scrolls with its column";
    const int y = 2 * kRowHeight + 5;
    EXPECT_EQ(m_grid.GetCellFromPt(CPoint(20, y)), CCellID(2, 0));
    EXPECT_EQ(m_grid.GetCellFromPt(CPoint(35, y)), CCellID(2, 2));
    // A cell of a fixed column is scrolled into view without moving the columns.
    m_grid.EnsureVisible(2, 0);
    EXPECT_EQ(m_grid.GetHorzScrollPos(), 100);
}

// The thumb is dragged along its track: its whole travel spans all the columns, and a drag
// past the end stops at the last position; a click left of the thumb pages back.
TEST_F(GridScroll, TheThumbDragsTheColumnsAndTheTrackPages)
{
    Shape(kWideColumns, 3);
    const CRect bar = m_grid.GetScrollBarRect(SB_HORZ);
    // The thumb is as long as the room is of all the columns: 320 of 545 of the track's 320.
    const int thumb = kGridWidth * kGridWidth / Sum(kWideColumns);
    const CPoint grip(bar.left + thumb / 2, bar.CenterPoint().y);
    AfxSimulateMouse(m_grid, WM_LBUTTONDOWN, grip, MK_LBUTTON);
    const int travel = kGridWidth - thumb;
    AfxSimulateMouse(m_grid, WM_MOUSEMOVE, grip + CPoint(travel / 2, 0), MK_LBUTTON);
    EXPECT_EQ(m_grid.GetHorzScrollPos(), travel / 2 * 225 / travel);
    AfxSimulateMouse(m_grid, WM_MOUSEMOVE, grip + CPoint(travel + 40, 0), MK_LBUTTON);
    EXPECT_EQ(m_grid.GetHorzScrollPos(), 225);
    AfxSimulateMouse(m_grid, WM_LBUTTONUP, grip + CPoint(travel + 40, 0));
    AfxSimulateMouse(m_grid, WM_MOUSEMOVE, grip, 0);
    EXPECT_EQ(m_grid.GetHorzScrollPos(), 225) << "the drag ended with the button";
    EXPECT_FALSE(m_grid.IsCellSelected(1, 0)) << "a click on the bar selects nothing";
    AfxSimulateMouse(m_grid, WM_LBUTTONDOWN, CPoint(bar.left + 2, bar.CenterPoint().y), MK_LBUTTON);
    AfxSimulateMouse(m_grid, WM_LBUTTONUP, CPoint(bar.left + 2, bar.CenterPoint().y));
    EXPECT_EQ(m_grid.GetHorzScrollPos(), 0);
}

// The cells are painted where they were scrolled to, the fixed column over what slid under it,
// and the thumb at the end of the bar: the last cell's green in its rectangle, the fixed
// column's red at the left edge, no blue of the cell that slid under it, the thumb's grey at the
// bar's right end and the track's lighter grey at its left end.
TEST_F(GridScroll, TheCellsArePaintedWhereTheyWereScrolledTo)
{
    constexpr COLORREF kGreen = RGB(0, 200, 0), kRed = RGB(220, 0, 0), kBlue = RGB(0, 0, 230);
    Shape(kWideColumns, 3);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetItemBkColour(2, 0, kRed);
    m_grid.SetItemBkColour(2, 1, kBlue);
    m_grid.SetItemBkColour(2, LastColumn(), kGreen);
    m_grid.EnsureVisible(2, LastColumn());
    ASSERT_EQ(m_grid.GetHorzScrollPos(), 225);
    const std::string path = uitest::OutputPath("grid_scrolled_to_its_last_column.png");
    ASSERT_TRUE(uitest::PumpUntil([&] { return AfxWriteWindowPicture(m_grid, path.c_str()); }));
    CBitmap picture;
    ASSERT_TRUE(uitest::LoadPicture(path, picture));
    const CRect last = Cell(2, LastColumn());
    EXPECT_EQ(picture.GetPixel(last.left + 3, last.top + 3), kGreen) << path;
    EXPECT_EQ(picture.GetPixel(last.right - 3, last.bottom - 4), kGreen) << path;
    EXPECT_EQ(picture.GetPixel(3, last.top + 3), kRed) << path;
    int blue = 0;
    for (int y = 0; y < kGridHeight; ++y)
        for (int x = 0; x < kGridWidth; ++x)
            blue += picture.GetPixel(x, y) == kBlue;
    EXPECT_EQ(blue, 0) << "column 1 (30..110, scrolled 225) is hidden: " << path;
    const CRect bar = m_grid.GetScrollBarRect(SB_HORZ);
    EXPECT_EQ(picture.GetPixel(bar.right - 4, bar.CenterPoint().y), RGB(160, 160, 160)) << path;
    EXPECT_EQ(picture.GetPixel(bar.left + 4, bar.CenterPoint().y), RGB(230, 230, 230)) << path;
}

// Scrolling ends an edit in place (kept): left open, its editor would sit over another cell.
TEST_F(GridScroll, ScrollingAcrossEndsAnEditKeepingItsText)
{
    Shape(kWideColumns, 3);
    m_grid.SetListMode(FALSE);
    ASSERT_TRUE(m_grid.EditCell(1, 1));
    CWnd* editor = CWnd::GetFocus();
    ASSERT_NE(editor, nullptr);
    editor->SetWindowText(L"typed");
    AfxSimulateHWheel(m_grid, WHEEL_DELTA, {5, 5});
    EXPECT_FALSE(m_grid.IsEditing());
    EXPECT_EQ(m_grid.GetItemText(1, 1), CString(L"typed"));
    EXPECT_EQ(m_grid.GetHorzScrollPos(), 48);
}

// A cell the right edge of the room cuts lays its contents out in what shows of it (so a
// text that does not fit there ends in "…"); the cells inside, and the fixed ones, keep theirs.
// A sliver too narrow for "…" shows its background only: its text would be a few pixels of ink.
TEST_F(GridScroll, ACellCutByTheRightEdgeDrawsItsContentsInWhatShowsOfIt)
{
    Shape(kWideColumns, 3);
    for (int col = 0; col < m_grid.GetColumnCount(); ++col)
        ASSERT_TRUE(m_grid.SetCellType(1, col, RUNTIME_CLASS(CRecordingCell)));
    const auto paintAt = [this](int scroll)
    {
        g_contentRects.clear();
        m_grid.SetHorzScrollPos(scroll);
        m_grid.Invalidate();
        return uitest::PumpUntil([] { return g_contentRects.count(std::make_pair(1, 2)) > 0; });
    };
    ASSERT_TRUE(paintAt(50));
    // Column 3 (330..400) is at 280..350: its contents get 280..320.
    const CRect cut = g_contentRects[{1, 3}], inside = g_contentRects[{1, 2}];
    EXPECT_EQ(cut, CRect(280, kRowHeight, kGridWidth, 2 * kRowHeight));
    EXPECT_EQ(inside, Cell(1, 2));
    EXPECT_EQ(g_contentRects.count(std::make_pair(1, 4)), 0u) << "a column wholly past the edge is not drawn";
    // Column 3 at 316..386: 4 pixels show, too few for "…".
    ASSERT_TRUE(paintAt(14));
    EXPECT_EQ(g_contentRects.count(std::make_pair(1, 3)), 0u) << "a sliver at the edge draws no text";
}

namespace
{
// A memory canvas of white for drawing one cell.
struct SCellCanvas
{
    SCellCanvas(int width, int height)
    {
        bitmap.CreateBitmap(width, height, 1, 32, nullptr);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    std::vector<COLORREF> Pixels()
    {
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        return bitmap.GetPixels();
    }
    CBitmap bitmap;
    CDC dc;
};
} // namespace

// A text wider than its cell ends in "…" (cut off, "1250cm" would read "125"); one that fits
// shows whole. The cell's inside is its rectangle less 2 pixels each side.
TEST_F(GridScroll, ACellsTextWiderThanItsCellEndsInAnEllipsis)
{
    const CString wide = L"Mueble bajo para fregadero, trasera abierta";
    const struct
    {
        const char* name;
        const CRuntimeClass* type;
        UINT format;
        CString text;
        int width;
        bool fits;
    } cases[] = {
        {"centred, wider", RUNTIME_CLASS(CGridCellBase), DT_CENTER | DT_VCENTER | DT_SINGLELINE,
         wide, 90, false},
        {"left aligned, wider", RUNTIME_CLASS(CGridCellBase), DT_LEFT | DT_VCENTER | DT_SINGLELINE,
         wide, 90, false},
        {"check cell, wider", RUNTIME_CLASS(CGridCellCheck), DT_LEFT | DT_VCENTER | DT_SINGLELINE,
         wide, 90, false},
        {"centred, fitting", RUNTIME_CLASS(CGridCellBase), DT_CENTER | DT_VCENTER | DT_SINGLELINE,
         L"60cm", 90, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGridCtrl grid; // no window: the cell draws into the canvas alone
        grid.SetColumnCount(1);
        grid.SetRowCount(1);
        ASSERT_TRUE(grid.SetCellType(0, 0, c.type));
        grid.SetItemText(0, 0, c.text);
        grid.SetItemFormat(0, 0, c.format);
        const CRect cell(0, 0, c.width, kRowHeight);
        SCellCanvas drawn(c.width, kRowHeight), ellipsised(c.width, kRowHeight),
            cut(c.width, kRowHeight);
        grid.GetCell(0, 0)->Draw(grid, drawn.dc, 0, 0, cell);
        // The same text in the same place, shortened at its end and merely clipped; a check
        // cell's text stands right of its box, over the cell's height.
        const bool check = c.type == RUNTIME_CLASS(CGridCellCheck);
        CRect inside = cell;
        if (check)
            inside.left = CGridCellCheck::CheckRect(cell).right + 2;
        else
            inside.DeflateRect(2, 1);
        for (SCellCanvas* canvas : {&ellipsised, &cut})
        {
            if (check)
            {
                CRect box = CGridCellCheck::CheckRect(cell);
                canvas->dc.DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_TRANSPARENT);
            }
            canvas->dc.SetBkMode(TRANSPARENT);
            canvas->dc.SetTextColor(RGB(0, 0, 0));
        }
        CRect a = inside, b = inside;
        ellipsised.dc.DrawText(c.text, &a, c.format | DT_NOPREFIX | DT_END_ELLIPSIS);
        cut.dc.DrawText(c.text, &b, c.format | DT_NOPREFIX);
        const std::vector<COLORREF> shown = drawn.Pixels();
        EXPECT_TRUE(shown == ellipsised.Pixels()) << "the text does not end in an ellipsis";
        EXPECT_EQ(shown == cut.Pixels(), c.fits) << "a text that fits shows whole";
    }
}
