#include "ui/Toolkit.h"

#include "services/Dispatch.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/apptrait.h>
#include <wx/init.h>

namespace
{
// The toolkit's application object. Every event goes through HandleEvent, so this is the one
// place where a handler's exception is caught and reported, as the class library does.
class CToolkitApp : public wxApp
{
public:
    bool OnInit() override { return true; }

    void HandleEvent(wxEvtHandler* handler, wxEventFunction func, wxEvent& event) const override
    {
        AfxCallGuarded([&] { wxApp::HandleEvent(handler, func, event); });
    }

    // Posted calls are guarded where they are queued; anything else that reaches the loop's
    // own handler is survived too.
    bool OnExceptionInMainLoop() override { return true; }
};

bool g_running = false;
wxEventLoopBase* g_loop = nullptr;
char g_programName[] = "Vellicor";
char* g_defaultArgv[] = {g_programName, nullptr};
} // namespace

bool AfxInitToolkit(int argc, char** argv)
{
    if (g_running)
        return true;
    wxApp::SetInstance(new CToolkitApp);
    if (!argv)
    {
        argc = 1;
        argv = g_defaultArgv;
    }
    if (!wxEntryStart(argc, argv))
        return false;
    if (!wxTheApp || !wxTheApp->CallOnInit())
    {
        wxEntryCleanup();
        return false;
    }
    // Posted calls and pending events need an active loop to be dispatched outside Run.
    if (!wxEventLoopBase::GetActive())
    {
        g_loop = wxTheApp->GetTraits()->CreateEventLoop();
        wxEventLoopBase::SetActive(g_loop);
    }
    g_running = true;
    return true;
}

void AfxTermToolkit()
{
    if (!g_running)
        return;
    if (g_loop)
    {
        wxEventLoopBase::SetActive(nullptr);
        delete g_loop;
        g_loop = nullptr;
    }
    wxEntryCleanup();
    g_running = false;
}

bool AfxIsToolkitRunning()
{
    return g_running;
}

void AfxPostCallback(std::function<void()> callback)
{
    if (wxTheApp)
        wxTheApp->CallAfter([cb = std::move(callback)] { AfxCallGuarded(cb); });
}

void AfxPumpMessages()
{
    if (!wxTheApp)
        return;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int round = 0; round < 100; ++round)
    {
        bool any = false;
        while (loop && loop->Pending())
        {
            loop->Dispatch();
            any = true;
        }
        if (wxTheApp->HasPendingEvents())
        {
            wxTheApp->ProcessPendingEvents();
            any = true;
        }
        if (!any)
            break;
    }
}
