#include "ui/ToolLoop.h"

#include "services/Dispatch.h"
#include "ui/GtkCalls.h"
#include "ui/ToolLoopPrivate.h"
#include "ui/Toolkit.h"
#include "ui/Wnd.h"
#include "ui/WndPrivate.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

#include <deque>
#include <vector>

IToolLoopClient::~IToolLoopClient() = default;

namespace
{
// One running loop. Loops nest when a tool's handler starts another tool.
struct CToolLoop
{
    wxWindow* window = nullptr; // null: every window's input
    std::deque<MSG> input;
    bool waiting = false; // false while the client runs (its dialogs get their input as usual)
    int endCode = 0;      // set when the loop must end without the client (closing, destroyed)
    wxWindow* top = nullptr;    // the main window whose closing ends the loop
    bool closeAfter = false;
};

std::vector<CToolLoop*> g_loops;
// Input and notifications of other windows, delivered once the outermost loop has ended.
std::vector<std::function<void()>> g_deferred;

CToolLoop* WaitingLoop()
{
    return !g_loops.empty() && g_loops.back()->waiting ? g_loops.back() : nullptr;
}

bool IsLoopWindow(const CToolLoop* loop, wxWindow* window)
{
    return !loop->window || window == loop->window;
}

// Waits for the next input of the loop's window, running everything else meanwhile.
void WaitForInput(CToolLoop& loop)
{
    while (loop.input.empty() && loop.endCode == 0)
    {
        if (loop.window && !StateOf(loop.window))
        {
            loop.endCode = 3; // the view is gone
            break;
        }
        wxEventLoopBase* events = wxEventLoopBase::GetActive();
        if (wxTheApp && wxTheApp->HasPendingEvents())
            wxTheApp->ProcessPendingEvents();
        else if (events && events->Pending())
            events->Dispatch();
        else if (events)
            events->DispatchTimeout(50);
        else
            break;
    }
}

// The next message; a run of moves with the same buttons counts as its newest move.
MSG NextInput(CToolLoop& loop)
{
    MSG message = loop.input.front();
    loop.input.pop_front();
    while (message.message == WM_MOUSEMOVE && !loop.input.empty() &&
           loop.input.front().message == WM_MOUSEMOVE &&
           loop.input.front().wParam == message.wParam)
    {
        message = loop.input.front();
        loop.input.pop_front();
    }
    return message;
}

void DeliverDeferred()
{
    std::vector<std::function<void()>> deferred;
    deferred.swap(g_deferred);
    for (std::function<void()>& replay : deferred)
        AfxPostCallback(std::move(replay));
}

bool IsTopWindow(wxWindow* window)
{
    return window && wxTopLevelWindows.Find(window) != nullptr;
}

// The innermost loop whose main window this is.
CToolLoop* LoopOfTop(const wxObject* top)
{
    for (auto it = g_loops.rbegin(); it != g_loops.rend(); ++it)
        if ((*it)->top == top)
            return *it;
    return nullptr;
}

void CancelForClose(CToolLoop& loop)
{
    if (loop.endCode == 0)
        loop.endCode = 3;
    loop.closeAfter = true;
}

// Closing the main window cancels the tool first; the window closes after the loop.
void OnTopClose(wxCloseEvent& event)
{
    CToolLoop* loop = LoopOfTop(event.GetEventObject());
    if (!loop || !event.CanVeto())
    {
        if (loop && loop->endCode == 0)
            loop->endCode = 3;
        event.Skip();
        return;
    }
    event.Veto();
    CancelForClose(*loop);
}

int RunClient(CToolLoop& loop, const std::function<int()>& call)
{
    loop.waiting = false;
    int code = 0;
    AfxCallGuarded([&] { code = call(); });
    loop.waiting = true;
    return code;
}
} // namespace

int AfxRunToolLoop(CWnd* window, IToolLoopClient& client)
{
    CToolLoop loop;
    loop.window = window ? WindowOf(window) : nullptr;
    loop.top = loop.window ? wxGetTopLevelParent(loop.window)
                           : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    if (loop.top)
        loop.top->Bind(wxEVT_CLOSE_WINDOW, &OnTopClose);
    g_loops.push_back(&loop);
    loop.waiting = true;
    // A drag's tool starts in the handler of its first move: the moves after it must still come.
    gtk::RequestFurtherPointerMoves();

    int code = 0;
    while (code == 0)
    {
        WaitForInput(loop);
        if (loop.endCode != 0)
        {
            code = loop.endCode;
            break;
        }
        if (loop.input.empty())
        {
            code = 3; // no event loop to wait on: nothing will ever come
            break;
        }
        const MSG message = NextInput(loop);
        code = RunClient(loop, [&] { return client.OnToolMessage(message); });
        if (code == 0 && loop.endCode == 0)
            code = RunClient(loop, [&] { return client.OnToolStep(); });
        if (code == 0)
            code = loop.endCode;
    }

    g_loops.pop_back();
    if (IsTopWindow(loop.top))
        loop.top->Unbind(wxEVT_CLOSE_WINDOW, &OnTopClose);
    if (g_loops.empty())
        DeliverDeferred();
    if (loop.closeAfter && IsTopWindow(loop.top))
    {
        wxWindow* closing = loop.top;
        AfxPostCallback(
            [closing]
            {
                if (IsTopWindow(closing))
                    closing->Close();
            });
    }
    return code;
}

bool AfxIsToolLoopRunning()
{
    return !g_loops.empty();
}

bool ToolLoopWaiting()
{
    return WaitingLoop() != nullptr;
}

bool ToolLoopWaitsForOther(wxWindow* window)
{
    const CToolLoop* loop = WaitingLoop();
    return loop && !IsLoopWindow(loop, window);
}

bool ToolLoopTakesInput(wxWindow* window, const MSG& message, const std::function<void()>& replay)
{
    CToolLoop* loop = WaitingLoop();
    if (!loop)
        return false;
    if (!IsLoopWindow(loop, window))
    {
        g_deferred.push_back(replay);
        return true;
    }
    switch (message.message)
    {
    case WM_KEYDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
        loop->input.push_back(message);
        break;
    default:
        break; // key releases, characters and double clicks are the tool's to ignore
    }
    return true;
}

bool ToolLoopHoldsMessage(wxWindow* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CToolLoop* loop = WaitingLoop();
    if (!loop || !window)
        return false;
    if (message == WM_CLOSE && window == loop->top)
    {
        CancelForClose(*loop);
        return true;
    }
    if (message != WM_COMMAND || IsLoopWindow(loop, window))
        return false;
    g_deferred.push_back(
        [window, message, wParam, lParam]
        {
            if (CWndState* state = StateOf(window))
                state->owner->SendMessage(message, wParam, lParam);
        });
    return true;
}

bool ToolLoopDefers(wxWindow* window, const std::function<void()>& replay)
{
    CToolLoop* loop = WaitingLoop();
    if (!loop || IsLoopWindow(loop, window))
        return false;
    g_deferred.push_back(replay);
    return true;
}
