// A window of the program's own (as the 3D view is): paint, size, mouse, wheel, keys, capture
// and timers reach its handlers, guarded, and PreTranslateMessage sees input first.
#include "Collections.h"
#include "UiTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/ModalDriver.h"
#include "ui/Wnd.h"

#include <optional>
#include <string>
#include <vector>

namespace
{
class CRecordingWnd : public CWnd
{
public:
    std::vector<std::string> m_calls;
    int m_paints = 0;
    CRect m_paintBox; // of the last paint
    bool m_paintInvalidated = false; // the last paint was asked for by the program
    CSize m_size;
    CPoint m_point;
    UINT m_flags = 0;
    short m_wheel = 0;
    UINT m_key = 0;
    UINT m_char = 0;
    int m_ticks = 0;
    bool m_throwOnLeftDown = false;
    bool m_swallowRightDown = false;
    // Paints and the program's own messages (WM_USER + n as "n") in the order they came.
    std::vector<std::string> m_order;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(0, 0, 255));
        ++m_paints;
        m_paintBox = dc.GetPaintBox();
        m_paintInvalidated = IsPaintInvalidated();
        m_order.push_back("paint");
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message > WM_USER && message < WM_USER + 10)
        {
            m_order.push_back(std::to_string(message - WM_USER));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnSize(UINT, int cx, int cy) override { m_size = CSize(cx, cy); }
    void OnLButtonDown(UINT flags, CPoint point) override
    {
        Note("LButtonDown", flags, point);
        if (m_throwOnLeftDown)
        {
            CStringArray empty;
            empty.GetAt(3); // the invalid-index exception, reported by the guard
        }
    }
    void OnLButtonUp(UINT flags, CPoint point) override { Note("LButtonUp", flags, point); }
    void OnLButtonDblClk(UINT flags, CPoint point) override { Note("LButtonDblClk", flags, point); }
    void OnRButtonDown(UINT flags, CPoint point) override { Note("RButtonDown", flags, point); }
    void OnMouseMove(UINT flags, CPoint point) override { Note("MouseMove", flags, point); }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override
    {
        Note("MouseWheel", flags, point);
        m_wheel = delta;
        return TRUE;
    }
    void OnKeyDown(UINT key, UINT, UINT) override
    {
        m_calls.push_back("KeyDown");
        m_key = key;
    }
    void OnChar(UINT ch, UINT, UINT) override
    {
        m_calls.push_back("Char");
        m_char = ch;
    }
    void OnTimer(UINT_PTR id) override
    {
        if (id == 7777)
            ++m_ticks;
    }
    BOOL PreTranslateMessage(MSG* message) override
    {
        return m_swallowRightDown && message->message == WM_RBUTTONDOWN;
    }

private:
    void Note(const char* name, UINT flags, CPoint point)
    {
        m_calls.push_back(name);
        m_flags = flags;
        m_point = point;
    }
};

// A top-level window holding the view-like child, shown for the test.
class Windows : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_frame.CreateEx(0, L"", L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(m_view.Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE,
                                  CRect(10, 10, 210, 160), &m_frame, 59648));
    }

    CMessageRecorder m_messages;
    CWnd m_frame;
    CRecordingWnd m_view;
};
} // namespace

TEST_F(Windows, MouseAndWheelReachTheHandlersWithTheirPoints)
{
    const struct
    {
        const char* name;
        UINT message;
        CPoint point;
        UINT flags;
        const char* handler;
    } cases[] = {
        {"left down", WM_LBUTTONDOWN, CPoint(5, 6), MK_LBUTTON, "LButtonDown"},
        {"left up with shift", WM_LBUTTONUP, CPoint(7, 8), MK_SHIFT, "LButtonUp"},
        {"double click", WM_LBUTTONDBLCLK, CPoint(1, 2), MK_LBUTTON, "LButtonDblClk"},
        {"right down", WM_RBUTTONDOWN, CPoint(30, 40), MK_RBUTTON, "RButtonDown"},
        {"move with control", WM_MOUSEMOVE, CPoint(199, 149), MK_CONTROL, "MouseMove"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_view.m_calls.clear();
        AfxSimulateMouse(m_view, c.message, c.point, c.flags);
        ASSERT_EQ(m_view.m_calls, std::vector<std::string>{c.handler});
        EXPECT_EQ(m_view.m_point, c.point);
        EXPECT_EQ(m_view.m_flags, c.flags);
    }

    m_view.m_calls.clear();
    AfxSimulateWheel(m_view, -2 * WHEEL_DELTA, CPoint(20, 30));
    ASSERT_EQ(m_view.m_calls, std::vector<std::string>{"MouseWheel"});
    EXPECT_EQ(m_view.m_wheel, -2 * WHEEL_DELTA);
    POINT expected{20, 30};
    m_view.ClientToScreen(&expected);
    EXPECT_EQ(m_view.m_point, CPoint(expected.x, expected.y))
        << "the wheel's point is on the screen";
}

TEST_F(Windows, KeysGiveTheVirtualKeyAndTheCharacter)
{
    AfxSimulateKey(m_view, VK_LEFT);
    EXPECT_EQ(m_view.m_key, VK_LEFT);
    AfxSimulateKey(m_view, 'A', L'a');
    EXPECT_EQ(m_view.m_key, static_cast<UINT>('A'));
    EXPECT_EQ(m_view.m_char, static_cast<UINT>(L'a'));
    EXPECT_EQ(m_view.m_calls, (std::vector<std::string>{"KeyDown", "KeyDown", "Char"}));
}

TEST_F(Windows, SizeAndPaintReachTheHandlers)
{
    m_view.MoveWindow(10, 10, 321, 123);
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_size == CSize(321, 123); }))
        << "last size " << m_view.m_size.cx << " x " << m_view.m_size.cy;
    CRect client;
    m_view.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 321, 123));

    const int before = m_view.m_paints;
    m_view.Invalidate();
    m_view.UpdateWindow();
    EXPECT_TRUE(uitest::PumpUntil([&] { return m_view.m_paints > before; }));
}

// A paint tells the part of the window it redraws: all of it after the whole window was
// invalidated, only the rectangle invalidated otherwise; outside a paint, the whole window.
TEST_F(Windows, APaintTellsTheBoxItRedraws)
{
    m_view.MoveWindow(10, 10, 320, 200);
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_size == CSize(320, 200); }));
    const struct
    {
        const char* name;
        std::optional<CRect> invalidated; // none: the whole window
        CRect box;
    } cases[] = {
        {"whole window", std::nullopt, CRect(0, 0, 320, 200)},
        {"a rectangle inside", CRect(10, 20, 50, 60), CRect(10, 20, 50, 60)},
        {"a rectangle over the right edge", CRect(300, 0, 400, 30), CRect(300, 0, 320, 30)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 5; ++i) // earlier paints are over
            AfxPumpMessages();
        const int before = m_view.m_paints;
        if (c.invalidated)
            m_view.InvalidateRect(&*c.invalidated, FALSE);
        else
            m_view.Invalidate(FALSE);
        m_view.UpdateWindow();
        ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_paints > before; }));
        EXPECT_EQ(m_view.m_paintBox, c.box);
    }
    CPaintDC outside(&m_view);
    EXPECT_EQ(outside.GetPaintBox(), CRect(0, 0, 320, 200));
}

// A paint tells whether the program invalidated the window since its last paint, or whether
// the window system alone asks for it (a window over it gone); outside a paint it says no.
TEST_F(Windows, APaintTellsWhetherTheProgramAskedForIt)
{
    for (int i = 0; i < 5; ++i) // earlier paints are over
        AfxPumpMessages();
    int before = m_view.m_paints;
    m_view.Invalidate(FALSE);
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_paints > before; }));
    EXPECT_TRUE(m_view.m_paintInvalidated) << "invalidated";
    EXPECT_FALSE(m_view.IsPaintInvalidated()) << "outside a paint";

    // A window over the view, then gone: the view is painted again without being invalidated.
    CWnd cover;
    ASSERT_TRUE(cover.CreateEx(0, L"", L"Cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, 400, 300), nullptr, 0));
    CRecordingWnd inside;
    ASSERT_TRUE(inside.Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300),
                              &cover, 1));
    ASSERT_TRUE(uitest::PumpUntil([&] { return inside.m_paints > 0; })) << "no window over the view";
    before = m_view.m_paints;
    inside.DestroyWindow();
    uitest::CloseCover(cover, m_view);
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_paints > before; }))
        << "the uncovered view was not painted";
    EXPECT_FALSE(m_view.m_paintInvalidated) << "uncovered";

    // Invalidated again, the paint says so once more.
    before = m_view.m_paints;
    const CRect corner(5, 5, 20, 20);
    m_view.InvalidateRect(&corner, FALSE);
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_paints > before; }));
    EXPECT_TRUE(m_view.m_paintInvalidated) << "a rectangle invalidated";
}

// A layout worked out for a parent smaller than its contents gives negative sizes: the window
// becomes empty in that direction (and the toolkit is never asked for a negative size).
TEST_F(Windows, ANegativeSizeGivesAnEmptyWindow)
{
    const struct
    {
        const char* name;
        bool setWindowPos;
        int width, height;
        CSize expected;
    } cases[] = {
        {"MoveWindow, negative width", false, -12, 40, CSize(0, 40)},
        {"MoveWindow, negative height", false, 30, -1, CSize(30, 0)},
        {"SetWindowPos, both negative", true, -3, -90, CSize(0, 0)},
        {"SetWindowPos, a size again", true, 25, 15, CSize(25, 15)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.setWindowPos)
            m_view.SetWindowPos(nullptr, 4, 5, c.width, c.height, SWP_NOZORDER);
        else
            m_view.MoveWindow(4, 5, c.width, c.height);
        CRect window;
        m_view.GetWindowRect(&window);
        EXPECT_EQ(window.Size(), c.expected);
        CRect client;
        m_view.GetClientRect(&client);
        EXPECT_EQ(client.Size(), c.expected);
    }
}

TEST_F(Windows, AHandlersExceptionIsReportedOnceAndLaterMessagesArrive)
{
    m_view.m_throwOnLeftDown = true;
    AfxSimulateMouse(m_view, WM_LBUTTONDOWN, CPoint(1, 1), MK_LBUTTON);
    EXPECT_EQ(m_messages.GetCount(), 1);
    EXPECT_EQ(m_messages.GetLastIcon(), static_cast<unsigned>(MB_ICONERROR));
    AfxSimulateMouse(m_view, WM_LBUTTONUP, CPoint(2, 2));
    EXPECT_EQ(m_view.m_calls, (std::vector<std::string>{"LButtonDown", "LButtonUp"}));
    EXPECT_EQ(m_messages.GetCount(), 1);
}

TEST_F(Windows, PreTranslateMessageSeesInputFirst)
{
    m_view.m_swallowRightDown = true;
    AfxSimulateMouse(m_view, WM_RBUTTONDOWN, CPoint(3, 3), MK_RBUTTON);
    AfxSimulateMouse(m_view, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
    EXPECT_EQ(m_view.m_calls, std::vector<std::string>{"LButtonDown"});
}

TEST_F(Windows, CaptureIsTakenAndReleased)
{
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    m_view.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &m_view);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_FALSE(ReleaseCapture());
}

TEST_F(Windows, TimersTickUntilKilled)
{
    EXPECT_EQ(m_view.SetTimer(7777, 5), 7777u);
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_ticks >= 3; }));
    EXPECT_TRUE(m_view.KillTimer(7777));
    const int ticks = m_view.m_ticks;
    for (int i = 0; i < 20; ++i)
        uitest::PumpUntil([] { return true; });
    AfxPumpMessages();
    EXPECT_EQ(m_view.m_ticks, ticks);
    EXPECT_FALSE(m_view.KillTimer(7777)) << "no such timer any more";
}

TEST_F(Windows, DestroyingTheParentLeavesTheChildObjectWithoutAWindow)
{
    m_view.SetTimer(7777, 5);
    m_frame.DestroyWindow();
    EXPECT_EQ(m_frame.GetSafeHwnd(), nullptr);
    AfxPumpMessages();
    EXPECT_EQ(m_view.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(m_view.KillTimer(7777));
}

// Posted messages come in the order they were posted and before a repaint that was pending when
// they were posted, as a button's command comes before the repaint its press caused.
TEST_F(Windows, PostedMessagesComeInOrderBeforeAPendingRepaint)
{
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_paints > 0; })) << "never painted";
    AfxPumpMessages();
    m_view.m_order.clear();
    m_view.Invalidate();
    for (UINT n = 1; n <= 3; ++n)
        m_view.PostMessage(WM_USER + n, 0, 0);
    ASSERT_TRUE(uitest::PumpUntil([&] { return m_view.m_order.size() >= 4; }));
    AfxPumpMessages();
    EXPECT_EQ(m_view.m_order, (std::vector<std::string>{"1", "2", "3", "paint"}));
}
