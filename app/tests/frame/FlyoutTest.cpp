// A flyout's hiding timer on a clock of the test's own, and the print button's choice.
#include "MainFrameTestSupport.h"

#include "MainWindowIds.h"

#include <chrono>
#include <functional>
#include <thread>

namespace
{
// A clock the test moves by hand; the flyout's timer fires when its interval has passed.
class CFakeClock
{
public:
    void Start(UINT elapse) { m_due = m_now + elapse, m_running = true; }
    void Stop() { m_running = false; }
    // Moves time on; true when the timer fell due (and it is then no longer pending until
    // started again, as a tick does).
    bool Advance(UINT milliseconds)
    {
        m_now += milliseconds;
        if (!m_running || m_now < m_due)
            return false;
        m_running = false;
        return true;
    }
    bool IsRunning() const { return m_running; }

private:
    unsigned long m_now = 0;
    unsigned long m_due = 0;
    bool m_running = false;
};

// The arch flyout on the fake clock, with the pointer where the test puts it.
class CClockedArchTool : public CDlgArchTool
{
public:
    using CDlgArchTool::CDlgArchTool;
    CFakeClock m_clock;
    POINT m_pointer{-1000, -1000};

protected:
    void StartHideTimer(UINT elapse) override
    {
        m_nTimerElapse = elapse;
        m_clock.Start(elapse);
    }
    void StopHideTimer() override
    {
        m_nTimerElapse = 0;
        m_clock.Stop();
    }
    bool GetPointerScreenPos(POINT& point) const override
    {
        point = m_pointer;
        return true;
    }
};

class FlyoutTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        m_launcher = m_frame->m_wndTopBar.GetImageButton(IDC_TOP_ARCH);
        ASSERT_NE(m_launcher, nullptr);
        m_flyout = std::make_unique<CClockedArchTool>(m_launcher);
        ASSERT_TRUE(m_flyout->CreateFlyout());
        m_flyout->ShowFlyout();
        Paint();
    }
    void TearDown() override
    {
        m_flyout.reset();
        MainFrameTest::TearDown();
    }
    // A repaint as the window system asks for it; the paint restarts the timer.
    void Paint()
    {
        m_flyout->m_nTimerElapse = 0;
        m_flyout->Invalidate();
        for (int round = 0; round < 200 && m_flyout->m_nTimerElapse == 0; ++round)
        {
            m_flyout->UpdateWindow();
            AfxPumpMessages();
            if (m_flyout->m_nTimerElapse == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_NE(m_flyout->m_nTimerElapse, 0u) << "the flyout was never painted";
    }
    // Each tick the clock gives is delivered as the window's timer message.
    void Advance(UINT milliseconds)
    {
        if (m_flyout->m_clock.Advance(milliseconds))
            m_flyout->OnTimer(CDlgToolFlyout::kHideTimer);
    }
    void PointerInside()
    {
        CRect rect;
        m_flyout->GetWindowRect(&rect);
        m_flyout->m_pointer = {rect.left + 5, rect.top + 5};
    }
    void PointerOutside() { m_flyout->m_pointer = {-1000, -1000}; }

    CWnd* m_launcher = nullptr;
    std::unique_ptr<CClockedArchTool> m_flyout;
};
} // namespace

TEST_F(FlyoutTest, UntouchedItHidesTwoSecondsAfterItWasPainted)
{
    EXPECT_EQ(m_flyout->m_nTimerElapse, 2000u);
    Advance(1999);
    EXPECT_TRUE(m_flyout->IsWindowVisible());
    Advance(1);
    EXPECT_FALSE(m_flyout->IsWindowVisible());
    EXPECT_EQ(m_flyout->m_nTimerElapse, 0u);
    EXPECT_FALSE(m_flyout->m_clock.IsRunning());
}

TEST_F(FlyoutTest, ThePointerKeepsItOpenAndLeavingHidesItWithinHalfASecond)
{
    PointerInside();
    Advance(2000);
    EXPECT_TRUE(m_flyout->IsWindowVisible());
    EXPECT_EQ(m_flyout->m_nTimerElapse, 500u);
    for (int tick = 0; tick < 10; ++tick)
        Advance(500);
    EXPECT_TRUE(m_flyout->IsWindowVisible());
    PointerOutside();
    Advance(499);
    EXPECT_TRUE(m_flyout->IsWindowVisible());
    Advance(1);
    EXPECT_FALSE(m_flyout->IsWindowVisible());
}

TEST_F(FlyoutTest, ARepaintGivesItTwoSecondsAgain)
{
    PointerInside();
    Advance(2000);
    EXPECT_EQ(m_flyout->m_nTimerElapse, 500u);
    Paint();
    EXPECT_EQ(m_flyout->m_nTimerElapse, 2000u);
    PointerOutside();
    Advance(500);
    EXPECT_TRUE(m_flyout->IsWindowVisible());
    Advance(1500);
    EXPECT_FALSE(m_flyout->IsWindowVisible());
}

// Hidden while its timer runs (an item clicked with the pointer on it, then the item's dialog
// open for a while; or Escape), then shown again by a click on its launcher: a tick left from the
// earlier showing, with the pointer on the launcher, does not hide it before its paint; the paint
// gives it its two seconds.
TEST_F(FlyoutTest, ShownAgainItStaysUntilTwoSecondsAfterItsPaintWhateverHidItBefore)
{
    struct SCase
    {
        const char* name;
        std::function<void(CDlgToolFlyout&)> hide;
    };
    const SCase cases[] = {
        {"an item clicked", [](CDlgToolFlyout& flyout) { flyout.OnToolButton(2); }},
        {"Escape",
         [](CDlgToolFlyout& flyout)
         { flyout.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }},
    };
    View()->m_handled.insert(ID_INSERT_PILLAR);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_flyout->ShowFlyout();
        Paint();
        PointerInside();
        c.hide(*m_flyout);
        ASSERT_FALSE(m_flyout->IsWindowVisible());
        // The pointer rests where the flyout was.
        Advance(2000);
        Advance(500);
        // Then on the launcher, which shows the flyout; its paint is still to come.
        PointerOutside();
        m_flyout->ShowFlyout();
        Advance(500);
        EXPECT_TRUE(m_flyout->IsWindowVisible()) << "hidden before it was painted";
        Paint();
        Advance(1999);
        EXPECT_TRUE(m_flyout->IsWindowVisible());
        Advance(1);
        EXPECT_FALSE(m_flyout->IsWindowVisible());
    }
    EXPECT_EQ(View()->m_calls, std::vector<std::string>{"command 10048"});
}

// The launcher's tooltip would be drawn over the first item: it does not show while the flyout
// shows, not even when the pointer comes onto the launcher again, and shows at the launcher's next
// hover once the flyout has hidden, whatever hid it.
TEST_F(FlyoutTest, TheLaunchersTooltipDoesNotShowWhileTheFlyoutShows)
{
    auto* launcher = dynamic_cast<CVlButton*>(m_launcher);
    ASSERT_NE(launcher, nullptr);
    ASSERT_GT(launcher->GetToolTip().GetToolCount(), 0);
    // The pointer leaves the launcher (the hover ends at the hover timer's tick) and comes back.
    const auto hover = [launcher]
    {
        launcher->OnMouseMove(0, CPoint(-10, -10));
        launcher->OnTimer(CWndPlane::kHoverTimer);
        launcher->OnMouseMove(0, CPoint(5, 5));
    };
    struct SCase
    {
        const char* name;
        std::function<void()> hide;
    };
    const SCase cases[] = {
        {"an item clicked", [this] { m_flyout->OnToolButton(2); }},
        {"the timer, the pointer outside",
         [this]
         {
             PointerOutside();
             Advance(2000);
         }},
        {"Escape",
         [this] { m_flyout->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }},
    };
    View()->m_handled.insert(ID_INSERT_PILLAR);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_flyout->ShowFlyout();
        Paint();
        EXPECT_FALSE(launcher->GetToolTip().IsActive()) << "shown with the flyout";
        hover();
        EXPECT_FALSE(launcher->GetToolTip().IsActive()) << "shown at a hover with the flyout";
        c.hide();
        ASSERT_FALSE(m_flyout->IsWindowVisible());
        hover();
        EXPECT_TRUE(launcher->GetToolTip().IsActive()) << "not shown at a hover after the flyout";
    }
}

TEST_F(FlyoutTest, OtherTimersAreIgnored)
{
    m_flyout->OnTimer(123);
    EXPECT_TRUE(m_flyout->IsWindowVisible());
    EXPECT_EQ(m_flyout->m_nTimerElapse, 2000u);
}

TEST_F(FlyoutTest, ButtonsShowTheirIconsAndTexts)
{
    EXPECT_EQ(m_flyout->GetButtonCount(), 5);
    CString text;
    m_flyout->GetButton(0).GetWindowText(text);
    EXPECT_EQ(text, CString(L"Draw walls"));
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(m_flyout->GetButton(i).GetButtonIcon(), nullptr) << i;
    EXPECT_EQ(m_flyout->m_Commands.GetSize(), 5);
    EXPECT_EQ(m_flyout->m_Commands[1], static_cast<UINT>(ID_ROOM_WIZARD));
}

TEST_F(FlyoutTest, AKeyWithoutTextLeavesTheButtonWithItsIconAlone)
{
    m_flyout.reset();
    ASSERT_TRUE(theLabels.LoadFromString(
        L"<XLabels><Group ID=\"ArchTool\"><Label ID=\"IDT_ARCH\" ENU=\"Walls\"/></Group></XLabels>"));
    CacheLabelGroups();
    m_flyout = std::make_unique<CClockedArchTool>(m_launcher);
    ASSERT_TRUE(m_flyout->CreateFlyout());
    CString text;
    m_flyout->GetButton(0).GetWindowText(text);
    EXPECT_EQ(text, CString(L"Walls"));
    m_flyout->GetButton(1).GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_NE(m_flyout->GetButton(1).GetButtonIcon(), nullptr);
}

TEST_F(MainFrameTest, PrintCancelledStartsNoPreviewAndKeepsThePrintKind)
{
    // The print choice answers Cancel: nothing is sent and the kind stays.
    struct CCancelledPrint : CDlgProjectTool
    {
        using CDlgProjectTool::CDlgProjectTool;
        int RunPrintChoice(int& kind) override
        {
            kind = 1;
            return IDCANCEL;
        }
    };
    View()->m_handled.insert(ID_FILE_PRINT_PREVIEW);
    CCancelledPrint project(m_frame->m_wndTopBar.GetImageButton(IDC_TOP_PROJECT));
    ASSERT_TRUE(project.CreateFlyout());
    project.OnToolButton(3);
    EXPECT_TRUE(View()->m_calls.empty());
    EXPECT_EQ(m_host.GetPrintKind(), 0);

    struct CChosenPrint : CDlgProjectTool
    {
        using CDlgProjectTool::CDlgProjectTool;
        int RunPrintChoice(int& kind) override
        {
            kind = 1;
            return IDOK;
        }
    };
    CChosenPrint chosen(m_frame->m_wndTopBar.GetImageButton(IDC_TOP_PROJECT));
    ASSERT_TRUE(chosen.CreateFlyout());
    chosen.OnToolButton(3);
    EXPECT_EQ(m_host.GetPrintKind(), 1);
    EXPECT_EQ(View()->m_calls, std::vector<std::string>{"command 57609"});
}
