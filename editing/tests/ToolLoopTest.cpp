// The tool loop under a display: which input reaches which handler of a tool, which codes end
// it, that the frame's and bars' commands wait for it, that closing the main window cancels it,
// and that the cursor is confined exactly while a tool lives.
#include "EditingTestSupport.h"

#include "services/MessageRecorder.h"
#include "ui/Cursor.h"
#include "ui/ToolLoop.h"
#include "view/Jig.h"

#include <string>
#include <vector>

using namespace edittest;

namespace
{
// The tool finds its view through a plain function, which cannot capture the fixture, so the view
// is handed over in this global. SetUp fills it, TearDown empties it, and the test without a view
// sets it to null before it makes its tool.
CWnd* g_activeView = nullptr;
CWnd* ActiveView()
{
    return g_activeView;
}

// A tool that writes down what reaches it.
class CRecordingJig : public CJig
{
public:
    EToolResult OnLButtonDown(const CPoint&) override
    {
        // Each logged word ends with a space, so the expected logs do too: one press reads "down
        // ", and an empty log means no press, move or wheel got through. Keys go to their own
        // list.
        log += "down ";
        return downCode;
    }
    EToolResult OnMouseMove(const CPoint& point) override
    {
        log += "move ";
        // This is a screen point, not a client one: the tests convert their client points with
        // ClientToScreen, or add the window's corner, before they compare.
        lastPoint = point;
        return EToolResult::kGoOn;
    }
    EToolResult OnKeyDown(UINT& key) override
    {
        // The key is noted before the base class judges it, so the Escape that ends the loop is
        // still the last entry in keys.
        keys.push_back(key);
        // The hook runs inside the tool's loop, before Run returns. Tests use it to read what the
        // bar has received while the tool is still alive.
        if (onKey)
            onKey();
        // The base class keeps the decision, which is what lets Escape cancel this tool while
        // other keys go on.
        return CJig::OnKeyDown(key);
    }
    EToolResult OnMouseWheel(int& delta) override
    {
        log += "wheel ";
        wheel = delta;
        return EToolResult::kGoOn;
    }
    EToolResult Step() override
    {
        // The count goes up before the comparison, so stepEndsAt = 1 ends the tool on its very
        // first step.
        ++steps;
        RECT clip;
        // The tests rely on GetClipCursor giving FALSE while nothing confines the cursor, so the
        // return value alone is the answer. Each step overwrites the flag, and the last one
        // stands.
        clippedDuringStep = GetClipCursor(&clip) != FALSE;
        return steps >= stepEndsAt ? stepCode : EToolResult::kGoOn;
    }

    std::string log;
    std::vector<UINT> keys;
    std::function<void()> onKey;
    CPoint lastPoint;
    int wheel = 0;
    int steps = 0;
    EToolResult downCode = EToolResult::kGoOn;
    EToolResult stepCode = EToolResult::kGoOn;
    // Far more steps than a test makes, so Step gives kGoOn unless a test lowers this.
    int stepEndsAt = 1 << 30;
    bool clippedDuringStep = false;
};

// Real windows: a frame with a bar in its top 40 pixels and the view in the 400 below. Bar and
// view are siblings, so input sent to the bar is not the view's, and the bar's counters show when
// it was delivered.
class ToolLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test body be skipped, but TearDown still runs, perhaps
        // without a frame.
        ASSERT_TRUE(StartToolkit()) << "needs a display (run under scripts/with-display.sh)";
        ASSERT_TRUE(m_frame.CreateEx(0, L"", L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(40, 40, 640, 480), nullptr, 0));
        ASSERT_TRUE(m_bar.Create(L"VellicorBar", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 40),
                                 &m_frame, 1));
        ASSERT_TRUE(m_view.Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE,
                                  CRect(0, 40, 600, 440), &m_frame, 2));
        // Handles what creating the windows has queued, so that it does not turn up later inside a
        // tool's loop.
        AfxPumpMessages();
        g_activeView = &m_view;
        CJig::SetActiveViewLocator(&ActiveView);
    }
    void TearDown() override
    {
        // The locator goes before the windows do, so no tool can be given a view that is already
        // destroyed.
        CJig::SetActiveViewLocator(nullptr);
        g_activeView = nullptr;
        // The frame may be gone already: the closing test destroys it itself.
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        AfxPumpMessages();
    }

    // Input that arrives once the loop waits, in this order.
    void Later(std::function<void()> action) { AfxPostCallback(std::move(action)); }

    CWnd m_frame;
    CCountingBar m_bar;
    CWnd m_view;
};

// One row of the input table: what is sent to the view, what the tool answers to a press, and the
// result and the whole log that must follow.
struct InputCase
{
    const char* name;
    std::function<void(CWnd& view)> input; // ends with Escape unless the tool ends itself
    // What OnLButtonDown returns; it matters only in the rows that press the left button.
    EToolResult downCode;
    EToolResult expected;
    const char* log;
};

TEST_F(ToolLoopTest, InputReachesTheHandlersTheLoopGivesItTo)
{
    const InputCase cases[] = {
        {"Escape cancels", [](CWnd& v) { AfxSimulateKey(v, VK_ESCAPE); }, EToolResult::kGoOn,
         EToolResult::kCancelled, ""},
        {"a move without buttons reaches the move handler",
         [](CWnd& v)
         {
             AfxSimulateMouse(v, WM_MOUSEMOVE, CPoint(10, 10));
             AfxSimulateKey(v, VK_ESCAPE);
         },
         EToolResult::kGoOn, EToolResult::kCancelled, "move "},
        {"a move with the left button held does not",
         [](CWnd& v)
         {
             AfxSimulateMouse(v, WM_MOUSEMOVE, CPoint(10, 10), MK_LBUTTON);
             AfxSimulateKey(v, VK_ESCAPE);
         },
         EToolResult::kGoOn, EToolResult::kCancelled, ""},
        {"nor one with shift held",
         [](CWnd& v)
         {
             AfxSimulateMouse(v, WM_MOUSEMOVE, CPoint(10, 10), MK_SHIFT);
             AfxSimulateKey(v, VK_ESCAPE);
         },
         EToolResult::kGoOn, EToolResult::kCancelled, ""},
        {"the release of the left button reaches the move handler",
         [](CWnd& v)
         {
             // The release carries no button flag, unlike the held move above, and is logged as a
             // move. A tool that drags can therefore accept in its move handler.
             AfxSimulateMouse(v, WM_LBUTTONUP, CPoint(10, 10));
             AfxSimulateKey(v, VK_ESCAPE);
         },
         EToolResult::kGoOn, EToolResult::kCancelled, "move "},
        {"a press that accepts ends the loop with 1",
         [](CWnd& v) { AfxSimulateMouse(v, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON); },
         EToolResult::kAccepted, EToolResult::kAccepted, "down "},
        {"a press that goes on does not end it",
         [](CWnd& v)
         {
             AfxSimulateMouse(v, WM_LBUTTONDOWN, CPoint(5, 5), MK_LBUTTON);
             AfxSimulateKey(v, VK_ESCAPE);
         },
         EToolResult::kGoOn, EToolResult::kCancelled, "down "},
        {"the right button and other keys change nothing",
         [](CWnd& v)
         {
             AfxSimulateMouse(v, WM_RBUTTONDOWN, CPoint(5, 5), MK_RBUTTON);
             // This key does reach OnKeyDown, but it goes into keys and not into the log, so the
             // expected log stays empty.
             AfxSimulateKey(v, 'A', L'a');
             AfxSimulateKey(v, VK_ESCAPE);
         },
         EToolResult::kGoOn, EToolResult::kCancelled, ""},
    };
    for (const InputCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingJig jig;
        jig.downCode = c.downCode;
        // The input is posted before Run because Run returns only when the tool has ended. It is
        // carried out from inside the loop, while the captured locals still exist.
        Later([&] { c.input(m_view); });
        EXPECT_EQ(jig.Run(), c.expected);
        EXPECT_EQ(jig.log, c.log);
        // Drains what this row left in the queue, so it cannot reach the next row's tool.
        AfxPumpMessages();
    }
}

TEST_F(ToolLoopTest, KeysArriveAsVirtualKeyCodesAndTheWheelSigned)
{
    CRecordingJig jig;
    Later(
        [&]
        {
            AfxSimulateWheel(m_view, -120, CPoint(50, 50));
            AfxSimulateKey(m_view, VK_NUMPAD0 + 7);
            AfxSimulateKey(m_view, VK_DECIMAL);
            AfxSimulateKey(m_view, VK_OEM_COMMA, L',');
            AfxSimulateKey(m_view, VK_OEM_PERIOD, L'.');
            AfxSimulateKey(m_view, '4', L'4');
            AfxSimulateKey(m_view, VK_RETURN);
            AfxSimulateKey(m_view, VK_LEFT);
            AfxSimulateKey(m_view, VK_ESCAPE);
        });
    EXPECT_EQ(jig.Run(), EToolResult::kCancelled);
    EXPECT_EQ(jig.wheel, -120);
    // Virtual key codes, not characters: VK_NUMPAD0 + 7 is 96 + 7 = 103, the keypad's decimal key
    // is 110, and the main comma and period are 188 and 190. A tool that reads typed numbers has
    // to know both kinds.
    const std::vector<UINT> expected = {103, 110, 188, 190, '4', 13, 37, 27};
    EXPECT_EQ(jig.keys, expected);
    // Step ran after each of the 8 messages that did not end the loop.
    EXPECT_EQ(jig.steps, 8);
}

TEST_F(ToolLoopTest, QueuedMovesCountAsTheNewestOne)
{
    CRecordingJig jig;
    Later(
        [&]
        {
            // All five moves are queued in one callback, before the loop can read the first. It
            // then hands the tool a single move, at x = 50.
            for (int x = 10; x <= 50; x += 10)
                AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(x, 20));
            AfxSimulateKey(m_view, VK_ESCAPE);
        });
    EXPECT_EQ(jig.Run(), EToolResult::kCancelled);
    EXPECT_EQ(jig.log, "move ");
    CPoint expected(50, 20);
    m_view.ClientToScreen(&expected);
    EXPECT_EQ(jig.lastPoint, expected);
}

TEST_F(ToolLoopTest, CommandsAndClicksForOtherWindowsWaitForTheTool)
{
    CRecordingJig jig;
    // Starting at -1 tells a hook that never ran from one that saw 0 commands.
    int commandsSeenByTool = -1;
    int clicksSeenByTool = -1;
    jig.onKey = [&]
    {
        commandsSeenByTool = m_bar.commands;
        clicksSeenByTool = m_bar.clicks;
    };
    Later(
        [&]
        {
            m_bar.PostMessage(WM_COMMAND, 32777);
            AfxSimulateMouse(m_bar, WM_LBUTTONDOWN, CPoint(3, 3), MK_LBUTTON);
        });
    // A callback of its own, behind the bar's input, so the command and the click are already
    // waiting when Escape ends the tool.
    Later([&] { AfxSimulateKey(m_view, VK_ESCAPE); });
    EXPECT_EQ(jig.Run(), EToolResult::kCancelled);
    EXPECT_EQ(commandsSeenByTool, 0);
    EXPECT_EQ(clicksSeenByTool, 0);
    // The held messages are not lost: they arrive once messages are pumped after the tool's end,
    // each exactly once.
    ASSERT_TRUE(PumpUntil([&] { return m_bar.commands == 1 && m_bar.clicks == 1; }));
    EXPECT_EQ(m_bar.lastCommand, 32777u);
}

TEST_F(ToolLoopTest, ClosingTheMainWindowCancelsTheToolThenCloses)
{
    const struct
    {
        const char* name;
        std::function<void(CWnd& frame)> close;
    } ways[] = {
        {"the close box", [](CWnd& frame) { AfxSimulateClose(frame); }},
        {"the program's exit command", [](CWnd& frame) { frame.SendMessage(WM_CLOSE); }},
    };
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.name);
        // The previous way of closing destroyed the frame, so the windows are built anew for this
        // one.
        if (!m_frame.GetSafeHwnd())
            SetUp();
        // Another window stays open, so the closed one is hidden at once (the last one would
        // wait for the program's idle time to go).
        CWnd other;
        ASSERT_TRUE(other.CreateEx(0, L"", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(700, 40, 900, 200), nullptr, 0));
        CRecordingJig jig;
        Later([&] { way.close(m_frame); });
        EXPECT_EQ(jig.Run(), EToolResult::kCancelled);
        // The tool has ended; the window is still there until the close goes on.
        ASSERT_NE(m_frame.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(m_frame.IsWindowVisible());
        // Either outcome counts as closed, since a close may destroy the window or only hide it.
        EXPECT_TRUE(
            PumpUntil([&] { return !m_frame.GetSafeHwnd() || !m_frame.IsWindowVisible(); }));
        other.DestroyWindow();
        // A window that was only hidden still has its handle. Destroying it here makes the next
        // pass start from a new frame.
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        AfxPumpMessages();
    }
}

TEST_F(ToolLoopTest, AMenuCommandSentToTheFrameWaitsForTheTool)
{
    CRecordingJig jig;
    int seenByTool = -1;
    jig.onKey = [&] { seenByTool = m_bar.commands; };
    Later(
        [&]
        {
            // Sent, not posted: a sent command would normally be handled before the call returns,
            // and so before the Escape. The 0 seen by the tool shows that it was held back all the
            // same.
            m_bar.SendMessage(WM_COMMAND, 57600);
            AfxSimulateKey(m_view, VK_ESCAPE);
        });
    EXPECT_EQ(jig.Run(), EToolResult::kCancelled);
    EXPECT_EQ(seenByTool, 0);
    ASSERT_TRUE(PumpUntil([&] { return m_bar.commands == 1; }));
    EXPECT_EQ(m_bar.lastCommand, 57600u);
}

TEST_F(ToolLoopTest, TheCursorIsConfinedWhileAToolLivesAndFreeAfterAnyResult)
{
    for (EToolResult result :
         {EToolResult::kAccepted, EToolResult::kNothing, EToolResult::kCancelled})
    {
        SCOPED_TRACE(static_cast<int>(result));
        RECT clip;
        {
            CRecordingJig jig;
            jig.stepCode = result;
            jig.stepEndsAt = 1;
            // The confinement starts when the tool is constructed; Run has not been called yet.
            ASSERT_TRUE(GetClipCursor(&clip));
            CRect window;
            m_view.GetWindowRect(&window);
            // The clip is the view's window less 3 pixels on each side: 594 by 394 for a view of
            // 600 by 400.
            EXPECT_EQ(CRect(clip), CRect(window.left + 3, window.top + 3, window.right - 3,
                                         window.bottom - 3));
            // The loop steps after a message that does not end it, so one harmless key is enough
            // to reach the Step that returns the result.
            Later([&] { AfxSimulateKey(m_view, 'A'); });
            EXPECT_EQ(jig.Run(), result);
            EXPECT_TRUE(jig.clippedDuringStep);
        }
        // Checked after the inner block, when the tool has been destroyed: the confinement lasts
        // as long as the tool object.
        EXPECT_FALSE(GetClipCursor(&clip));
    }
}

TEST_F(ToolLoopTest, AConfinedPointerIsKeptInsideTheView)
{
    CRect window;
    m_view.GetWindowRect(&window);
    CRecordingJig jig;
    // A move far to the left of the view arrives at the confinement's left edge.
    Later(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(-200, 100));
            AfxSimulateKey(m_view, VK_ESCAPE);
        });
    EXPECT_EQ(jig.Run(), EToolResult::kCancelled);
    // Only the coordinate outside the clip is changed: x = -200 becomes the left edge plus 3,
    // while y = 100 lies inside and stays.
    EXPECT_EQ(jig.lastPoint.x, window.left + 3);
    EXPECT_EQ(jig.lastPoint.y, window.top + 100);
    // The view has no border, so its client origin is its window's corner and the screen point
    // comes back as (3, 100).
    CPoint client = jig.GetCursorClientPoint();
    EXPECT_EQ(client, CPoint(3, 100));
}

TEST_F(ToolLoopTest, APointerOverAnotherWindowStaysThereAndItsClickIsNotTheTools)
{
    // The pointer goes from the view up onto the bar and clicks there: the tool keeps the
    // view's last point (the bar's point is not pulled to the view's top edge, where the
    // click would become the tool's) and the click waits for the bar.
    CRect window;
    m_view.GetWindowRect(&window);
    CRecordingJig jig;
    int clicksSeenByTool = -1;
    CPoint cursorAtKey;
    jig.onKey = [&]
    {
        clicksSeenByTool = m_bar.clicks;
        // Read while the tool still lives, since the cursor is free to go elsewhere once the tool
        // has gone.
        GetCursorPos(&cursorAtKey);
    };
    Later(
        [&]
        {
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(100, 120));
            AfxSimulateMouse(m_bar, WM_MOUSEMOVE, CPoint(30, 20));
            AfxSimulateMouse(m_bar, WM_LBUTTONDOWN, CPoint(30, 20), MK_LBUTTON);
            AfxSimulateMouse(m_bar, WM_LBUTTONUP, CPoint(30, 20));
        });
    Later([&] { AfxSimulateKey(m_view, VK_ESCAPE); });
    EXPECT_EQ(jig.Run(), EToolResult::kCancelled);
    // Just the view's own move is logged; the bar's move, press and release leave no trace in the
    // tool.
    EXPECT_EQ(jig.log, "move ");
    EXPECT_EQ(clicksSeenByTool, 0);
    EXPECT_EQ(cursorAtKey, CPoint(window.left + 100, window.top + 120));
    ASSERT_TRUE(PumpUntil([&] { return m_bar.clicks == 1; }));
}

TEST_F(ToolLoopTest, WithoutAViewTheLoopStillEndsOnTheHandlersCodes)
{
    // This has to come before the tool is made, because the tool looks for its view and confines
    // the cursor on construction.
    g_activeView = nullptr;
    CRecordingJig jig;
    EXPECT_EQ(jig.GetView(), nullptr);
    RECT clip;
    EXPECT_FALSE(GetClipCursor(&clip));
    // With no view to send it to, the key goes to the bar, and the loop still gives it to the
    // tool.
    Later([&] { AfxSimulateKey(m_bar, VK_ESCAPE); });
    EXPECT_EQ(jig.Run(), EToolResult::kCancelled);
}
} // namespace

// The commands that run a placing tool act on its result: only an accepted run keeps what the
// tool did; a code no tool gives counts as nothing to act on, as the commands have always
// taken any code but 1.
TEST(ToolResult, RunsCodesAsTheCommandsReadThem)
{
    const struct
    {
        int code;
        EToolResult result;
    } cases[] = {
        {1, EToolResult::kAccepted}, {2, EToolResult::kNothing}, {3, EToolResult::kCancelled},
        {0, EToolResult::kNothing},  {4, EToolResult::kNothing}, {-1, EToolResult::kNothing},
    };
    // Codes 1 to 3 map to their own results; 0, 4 and -1 lie outside that range and must all read
    // as kNothing, never as accepted or cancelled.
    for (const auto& c : cases)
        EXPECT_EQ(ToolResultOf(c.code), c.result) << "code " << c.code;
}
