// A tool loop started from inside the handler of a real pointer move (the first move of a drag,
// as the plan view starts its unit dragging tool) gets the moves that follow, made with the real
// pointer through the X server and delivered by the toolkit as a person's are.
#include "UiTestSupport.h"
#include "ui/ToolLoop.h"
#include "ui/Wnd.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Writes down the moves that reach the tool; the release ends it.
class CRecordingClient : public IToolLoopClient
{
public:
    int OnToolMessage(const MSG& message) override
    {
        if (message.message == WM_MOUSEMOVE)
            moves.push_back(message.pt);
        return message.message == WM_LBUTTONUP ? 1 : 0;
    }
    int OnToolStep() override { return 0; }

    std::vector<CPoint> moves; // screen points
};

// A window whose first move with the left button held runs a tool loop in that move's handler.
class CDragWnd : public CWnd
{
public:
    CRecordingClient client;
    bool pressed = false;
    bool running = false;
    int code = 0;
    CPoint lastMove{-1, -1};
    std::function<void()> tick;

protected:
    void OnLButtonDown(UINT, CPoint) override { pressed = true; }
    void OnMouseMove(UINT flags, CPoint point) override
    {
        lastMove = point;
        if (!(flags & MK_LBUTTON) || running || code != 0)
            return;
        running = true;
        code = AfxRunToolLoop(this, client);
        running = false;
    }
    void OnTimer(UINT_PTR) override
    {
        if (tick)
            tick();
    }
};

bool Holds(const std::vector<CPoint>& points, CPoint point)
{
    for (const CPoint& p : points)
        if (p == point)
            return true;
    return false;
}

std::string Describe(const std::vector<CPoint>& points)
{
    std::string text;
    for (const CPoint& p : points)
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return text.empty() ? "none" : text;
}

// One step of the pointer script: what the pointer does, then what must follow before the next.
// A step that may come before the window takes the pointer is made again now and then (act gets
// the attempt's number).
struct SPointerStep
{
    std::string name;
    std::function<void(int)> act;
    std::function<bool()> done;
    bool again = false;
};
} // namespace

class ToolLoopPointer : public UiTest
{
};

TEST_F(ToolLoopPointer, ALoopStartedByTheFirstMoveOfADragGetsTheMovesAfterIt)
{
    uitest::CXPointer pointer;
    ASSERT_TRUE(pointer.IsReady()) << "needs the X server's XTest extension (Xvfb has it)";
    CDragWnd window;
    // Away from the middle of the screen, where other test programs' dialogs open.
    ASSERT_TRUE(window.CreateEx(0, L"", L"Drag", WS_POPUP | WS_VISIBLE, CRect(1200, 560, 1500, 800),
                                nullptr, 0));
    for (int round = 0; round < 20; ++round) // the desktop shows the window
        AfxPumpMessages();

    auto screen = [&](int x, int y)
    {
        CPoint p(x, y);
        window.ClientToScreen(&p);
        return p;
    };
    const CPoint press = screen(40, 40);
    const CPoint start = screen(60, 50); // the first move with the button held: the tool starts
    const std::vector<CPoint> following = {screen(100, 70), screen(150, 100), screen(210, 140)};

    // Each step waits until the window or the tool has what it made; one that waits more than
    // about 3 s is a failure, and the script goes on with the release so that the loop ends.
    std::vector<SPointerStep> steps = {
        // The window may not take the pointer yet when it first moves: a pixel further, again.
        {"the pointer over the window",
         [&](int attempt) { pointer.MoveTo(press + CPoint(attempt % 2, 0)); },
         [&] { return window.lastMove.y == 40; }, true},
        {"the press", [&](int) { pointer.Press(); }, [&] { return window.pressed; }},
        {"the move that starts the tool", [&](int) { pointer.MoveTo(start); },
         [&] { return window.running; }},
    };
    for (const CPoint& p : following)
        steps.push_back({"a move after the start", [&pointer, p](int) { pointer.MoveTo(p); },
                         [&window, p] { return Holds(window.client.moves, p); }});
    steps.push_back({"the release", [&](int) { pointer.Release(); },
                     [&] { return !window.running && window.code != 0; }});

    size_t next = 0;
    bool acted = false;
    int waits = 0;
    bool finished = false;
    window.tick = [&]
    {
        if (finished)
            return;
        if (!acted)
        {
            steps[next].act(0);
            acted = true;
            waits = 0;
            return;
        }
        if (!steps[next].done())
        {
            if (++waits < 150)
            {
                if (steps[next].again && waits % 10 == 0)
                    steps[next].act(waits / 10);
                return;
            }
            ADD_FAILURE() << steps[next].name << " did not arrive; the window's last move "
                          << Describe({window.lastMove}) << ", the tool's moves "
                          << Describe(window.client.moves);
            if (next + 1 == steps.size())
            {
                // Not even the release ended the loop: the window goes, which ends it.
                finished = true;
                window.DestroyWindow();
                return;
            }
            next = steps.size() - 1;
            acted = false;
            return;
        }
        acted = false;
        finished = ++next == steps.size();
    };
    window.SetTimer(1, 20);
    // The loop runs inside this pump (in the window's move handler) until the release.
    for (int round = 0; round < 20 && !finished; ++round)
        uitest::PumpUntil([&] { return finished; });
    if (window.GetSafeHwnd())
        window.KillTimer(1);

    EXPECT_EQ(window.code, 1);
    // Every move made while the tool ran reached it, in order, each once the pointer stood there.
    EXPECT_EQ(Describe(window.client.moves), Describe(following));
    if (window.GetSafeHwnd())
        window.DestroyWindow();
}
