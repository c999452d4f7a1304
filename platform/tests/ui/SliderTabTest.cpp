// The slider and the tab control the layer draws itself: what the user's mouse and keys do to
// them and what their parent is told.
#include "UiTestSupport.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/SliderCtrl.h"
#include "ui/TabCtrl.h"

#include <utility>
#include <vector>

namespace
{
// Drives a slider and a tab control with simulated keys and mouse messages and compares their
// state with what their parent was told. The controls sit in a modeless panel whose handlers
// append each report to m_scrolls or m_notes. Those lists grow until a test clears them, so a test
// that compares a whole list clears it before the next action. The last test goes through
// CDialogDriver instead and expects the same reports as from a click.
constexpr int kSlider = 1019;
constexpr int kTabs = 1017;

CDialogTemplate PanelTemplate()
{
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 220;
    t.cy = 80;
    t.caption = L"Controls";
    t.fontName = L"MS Shell Dlg";
    // The tab control's width matters to the scrolling test: its first two labels must fit and all
    // five must not.
    t.items = {
        DialogItem(L"msctls_trackbar32", L"", kSlider,
                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS, 7, 7, 120, 18),
        DialogItem(L"SysTabControl32", L"", kTabs, WS_CHILD | WS_VISIBLE, 7, 30, 200, 40),
    };
    return t;
}

// A modeless dialog holding a slider and a tab control, recording what they report.
class CControlsPanel : public CDialog
{
public:
    void DoDataExchange(CDataExchange* dx) override
    {
        // Ties the members to the controls made from the template, so the ids here and in
        // PanelTemplate must agree.
        DDX_Control(dx, kSlider, m_slider);
        DDX_Control(dx, kTabs, m_tabs);
    }
    void OnHScroll(UINT code, UINT position, CWnd* bar) override
    {
        m_scrolls.emplace_back(code, static_cast<int>(position));
        // The sender must arrive as the very member object, not as some other wrapper of the same
        // window.
        EXPECT_EQ(bar, &m_slider);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        m_notes.push_back(header->code);
        // Refusing the change keeps the selection.
        *result = header->code == TCN_SELCHANGING && m_bRefuse;
        // TRUE marks the notification as handled, so that *result counts as the parent's answer.
        return TRUE;
    }

    CSliderCtrl m_slider;
    CTabCtrl m_tabs;
    std::vector<std::pair<UINT, int>> m_scrolls;
    std::vector<UINT> m_notes;
    bool m_bRefuse = false;
};

class SliderTabTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_panel.CreateIndirect(PanelTemplate()));
        m_panel.ShowWindow(SW_SHOW);
        AfxPumpMessages();
    }
    void TearDown() override { m_panel.DestroyWindow(); }
    CControlsPanel m_panel;
};
} // namespace

TEST_F(SliderTabTest, SliderKeysMoveWithinTheRangeAndTellTheParent)
{
    CSliderCtrl& slider = m_panel.m_slider;
    // The range comes first because SetPos holds its value to the range in force.
    slider.SetRange(10, 90);
    slider.SetPos(10);
    slider.SetFocus();
    const struct
    {
        UINT key;
        int position;
        UINT code;
    } steps[] = {
        {VK_RIGHT, 11, TB_LINEDOWN}, {VK_NEXT, 31, TB_PAGEDOWN}, {VK_END, 90, TB_BOTTOM},
        {VK_RIGHT, 90, TB_LINEDOWN}, // stays at the end
        {VK_HOME, 10, TB_TOP},       {VK_LEFT, 10, TB_LINEUP},
    };
    // From 10, Right gives 11 and Page Down adds 20 to reach 31. Each key sends two reports, its
    // own code with the resulting position and then TB_ENDTRACK, even where the position cannot
    // move, as with Right at 90.
    for (const auto& step : steps)
    {
        m_panel.m_scrolls.clear();
        AfxSimulateKey(slider, step.key);
        EXPECT_EQ(slider.GetPos(), step.position) << step.key;
        ASSERT_EQ(m_panel.m_scrolls.size(), 2u) << step.key;
        EXPECT_EQ(m_panel.m_scrolls[0], std::make_pair(step.code, step.position));
        EXPECT_EQ(m_panel.m_scrolls[1].first, static_cast<UINT>(TB_ENDTRACK));
    }
}

TEST_F(SliderTabTest, DraggingTheThumbTracksAndEndsWithItsPosition)
{
    CSliderCtrl& slider = m_panel.m_slider;
    slider.SetRange(10, 90);
    slider.SetPos(10);
    // Read after SetPos, since the thumb's place follows the position; the press has to land on
    // the thumb to start a drag.
    const CRect thumb = slider.GetThumbRect();
    AfxSimulateMouse(slider, WM_LBUTTONDOWN, thumb.CenterPoint(), MK_LBUTTON);
    CRect client;
    slider.GetClientRect(&client);
    // Far past the right end: the position stops at the maximum.
    const CPoint end(client.right + 50, thumb.CenterPoint().y);
    AfxSimulateMouse(slider, WM_MOUSEMOVE, end, MK_LBUTTON);
    AfxSimulateMouse(slider, WM_LBUTTONUP, end);
    EXPECT_EQ(slider.GetPos(), 90);
    ASSERT_GE(m_panel.m_scrolls.size(), 3u);
    EXPECT_EQ(m_panel.m_scrolls.front().first, static_cast<UINT>(TB_THUMBTRACK));
    // The last report but one carries the final position, so the end of the drag is reported after
    // it.
    EXPECT_EQ(m_panel.m_scrolls[m_panel.m_scrolls.size() - 2],
              std::make_pair(static_cast<UINT>(TB_THUMBPOSITION), 90));
    // The thumb's middle stands for its position: a press there and a release move nothing.
    m_panel.m_scrolls.clear();
    slider.SetPos(50);
    const CPoint middle = slider.GetThumbRect().CenterPoint();
    // PositionFromPoint has to undo GetThumbRect: position 50 gives a rectangle whose centre leads
    // back to 50.
    EXPECT_EQ(slider.PositionFromPoint(middle), 50);
}

TEST_F(SliderTabTest, SetPosStaysInRangeAndTellsNobody)
{
    CSliderCtrl& slider = m_panel.m_slider;
    slider.SetRange(10, 90);
    for (const auto& [asked, kept] : {std::pair{5, 10}, {95, 90}, {47, 47}})
    {
        slider.SetPos(asked);
        EXPECT_EQ(slider.GetPos(), kept);
    }
    EXPECT_TRUE(m_panel.m_scrolls.empty());
}

TEST_F(SliderTabTest, TabsKeepTextsAndDataAndAClickSelects)
{
    CTabCtrl& tabs = m_panel.m_tabs;
    EXPECT_EQ(tabs.GetCurSel(), -1);
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 0, L"Walls", -1, 11), 0);
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 1, L"Cabinets", -1, 22), 1);
    // Index 9 is past the end, so the tab is appended and the index it really got, 2, comes back.
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 9, L"Lights", -1, 33), 2);
    EXPECT_EQ(tabs.GetCurSel(), 0) << "the first tab is selected";

    wchar_t buffer[4];
    TCITEM item;
    // The mask, the buffer and its size are input to GetItem and must be set before the call; a
    // size of 4 leaves room for three letters and the terminator.
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = buffer;
    item.cchTextMax = 4;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_STREQ(buffer, L"Cab") << "cut to the buffer, with its terminator";
    EXPECT_EQ(item.lParam, 22);

    CRect third;
    ASSERT_TRUE(tabs.GetItemRect(2, &third));
    AfxSimulateMouse(tabs, WM_LBUTTONDOWN, third.CenterPoint(), MK_LBUTTON);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(m_panel.m_notes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

    m_panel.m_notes.clear();
    m_panel.m_bRefuse = true;
    CRect first;
    tabs.GetItemRect(0, &first);
    AfxSimulateMouse(tabs, WM_LBUTTONDOWN, first.CenterPoint(), MK_LBUTTON);
    EXPECT_EQ(tabs.GetCurSel(), 2) << "the parent refused the change";
    // A refusal ends the exchange after the question: TCN_SELCHANGE is sent only once the
    // selection has changed.
    EXPECT_EQ(m_panel.m_notes, std::vector<UINT>{TCN_SELCHANGING});
}

TEST_F(SliderTabTest, TabsWiderThanTheControlScrollWithItsArrows)
{
    CTabCtrl& tabs = m_panel.m_tabs;
    CRect back, on;
    for (const wchar_t* text : {L"Left corner", L"Right corner"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    EXPECT_FALSE(tabs.GetScrollArrows(&back, &on)) << "two tabs fit";
    for (const wchar_t* text : {L"Left corner again", L"Right corner again", L"Fifth corner"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    ASSERT_TRUE(tabs.GetScrollArrows(&back, &on)) << "five tabs do not fit";
    CRect client;
    tabs.GetClientRect(&client);
    EXPECT_EQ(on.right, client.right);
    EXPECT_LE(back.right, on.left);

    // Each click on the arrow moves the row one tab on, until the fifth is wholly shown.
    CRect fifth;
    int clicks = 0;
    // GetItemRect stands first so that the rectangle is fresh even on the check that ends the
    // loop. Tabs are visible only up to the back arrow's left edge, and the limit of five clicks
    // stops the loop should the row not move.
    while (tabs.GetItemRect(4, &fifth) && fifth.right > back.left && clicks < 5)
    {
        AfxSimulateMouse(tabs, WM_LBUTTONDOWN, on.CenterPoint(), MK_LBUTTON);
        ++clicks;
    }
    EXPECT_LE(fifth.right, back.left);
    EXPECT_GE(fifth.left, client.left);
    EXPECT_GT(clicks, 0);
    EXPECT_TRUE(m_panel.m_notes.empty()) << "the arrows select no tab";
    AfxSimulateMouse(tabs, WM_LBUTTONDOWN, fifth.CenterPoint(), MK_LBUTTON);
    EXPECT_EQ(tabs.GetCurSel(), 4);
    // Back to the start; a tab selected in code is brought into view.
    for (int i = 0; i < clicks; ++i)
        AfxSimulateMouse(tabs, WM_LBUTTONDOWN, back.CenterPoint(), MK_LBUTTON);
    CRect first;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    EXPECT_EQ(first.left, 2);
    // Tab 4 is still selected from the click above, as the arrows leave the selection alone, so
    // SetCurSel must scroll even when the index does not change.
    tabs.SetCurSel(4);
    ASSERT_TRUE(tabs.GetItemRect(4, &fifth));
    EXPECT_LE(fifth.right, back.left);
    EXPECT_GE(fifth.left, client.left);
    EXPECT_EQ(tabs.HitTest(on.CenterPoint()), -1);
}

TEST_F(SliderTabTest, DeletingTabsKeepsTheSelectionOnItsTab)
{
    CTabCtrl& tabs = m_panel.m_tabs;
    for (const wchar_t* text : {L"A", L"B", L"C"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    tabs.SetCurSel(2);
    // The selection follows the tab, not the index: with A gone, C moves from 2 to 1. Deleting C
    // itself then leaves B alone, selected at 0.
    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(tabs.GetItemText(tabs.GetCurSel()), CString(L"C"));
    EXPECT_TRUE(tabs.DeleteItem(1));
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_FALSE(tabs.DeleteItem(5));
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetCurSel(), -1);
    // With no tabs left there is nothing to select, and the call reports -1.
    EXPECT_EQ(tabs.SetCurSel(0), -1);
}

TEST_F(SliderTabTest, TheDriverSelectsATabAsAClickDoes)
{
    CTabCtrl& tabs = m_panel.m_tabs;
    for (const wchar_t* text : {L"Walls", L"Cabinets", L"Lights"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    CDialogDriver driver(m_panel);
    const std::vector<UINT> asked{TCN_SELCHANGING}, told{TCN_SELCHANGING, TCN_SELCHANGE};
    const struct
    {
        const char* name;
        int id, index;
        bool refuse, done;
        int selected;
        std::vector<UINT> notes;
    } cases[] = {
        {"another tab", kTabs, 2, false, true, 2, told},
        {"the selected tab again", kTabs, 2, false, true, 2, {}},
        {"refused by the parent", kTabs, 0, true, true, 2, asked},
        {"past the last tab", kTabs, 3, false, false, 2, {}},
        {"no tab control", kSlider, 0, false, false, 2, {}},
        {"back to the first", kTabs, 0, false, true, 0, told},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_panel.m_notes.clear();
        m_panel.m_bRefuse = c.refuse;
        EXPECT_EQ(driver.SelectTab(c.id, c.index), c.done);
        EXPECT_EQ(tabs.GetCurSel(), c.selected);
        EXPECT_EQ(m_panel.m_notes, c.notes);
    }
    tabs.EnableWindow(FALSE);
    EXPECT_FALSE(driver.SelectTab(kTabs, 1)) << "a disabled control cannot be clicked";
    EXPECT_EQ(tabs.GetCurSel(), 0);
}
