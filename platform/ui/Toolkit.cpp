#include "ui/Toolkit.h"

#include "ui/ButtonMarks.h"
#include "ui/GtkCalls.h"
#include "ui/ShownTexts.h"
#include "ui/StateReports.h"

#include "services/Dispatch.h"
#include "services/ShellService.h"

#include <cstdlib>
#include <filesystem>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>
#include <cstring>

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

    // Handlers bound to functions and lambdas come this way instead of HandleEvent.
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                          wxEvent& event) const override
    {
        AfxCallGuarded([&] { wxApp::CallEventHandler(handler, functor, event); });
    }

    // Posted calls are guarded where they are queued; anything else that reaches the loop's
    // own handler is survived too.
    bool OnExceptionInMainLoop() override { return true; }

    // The toolkit's user-interface locale stays its "C" one (the program's texts come from its
    // own tables, whatever the desktop's language), which is written left to right. The
    // toolkit's own answer is the same, but the first window asking for it built the toolkit's
    // table of every language first: milliseconds of the start.
    wxLayoutDirection GetLayoutDirection() const override { return wxLayout_LeftToRight; }
};

// The toolkit's own diagnostics go to standard error: in its default set-up they open message
// windows, which would wait for a person.
void ReportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg)
{
    std::fprintf(stderr, "toolkit assertion %s failed in %s (%s:%d): %s\n", cond.utf8_str().data(),
                 func.utf8_str().data(), file.utf8_str().data(), line, msg.utf8_str().data());
}

bool g_running = false;
wxEventLoopBase* g_loop = nullptr;
char g_programName[] = "Vellicor";
char* g_defaultArgv[] = {g_programName, nullptr};
} // namespace

namespace
{
bool g_toolkitLanguageSet = false;
bool g_toolkitLanguageIsEnglish = false;

// The toolkit has taken the environment's locale. Under the "C" locale (no LANG, as on a bare
// test display) the message catalogues show their English texts whatever language was chosen:
// the messages then take the same locale with UTF-8 text, which does look the language up.
// English needs no catalogue and keeps the messages' locale as it is.
void UseToolkitLanguage()
{
    if (!g_toolkitLanguageSet || g_toolkitLanguageIsEnglish)
        return;
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (messages && (std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
}

// The desktop's settings store (dconf) saves through the session bus. Without one (a bare X
// session, a test display) it cannot save anything, and every setting the toolkit changes (the
// file dialog keeps its size and folder) would write a warning: the settings then live in
// memory for the run. A desktop session, or a store chosen by the user, is left alone.
void KeepSettingsInMemoryWithoutSessionBus()
{
    if (std::getenv("GSETTINGS_BACKEND"))
        return;
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", error))
            return;
    }
    setenv("GSETTINGS_BACKEND", "memory", 0);
}
} // namespace

void AfxSetToolkitLanguage(const char* languages)
{
    if (!languages || !*languages)
        return;
    // The message catalogues take the list of languages from here ahead of the locale.
    setenv("LANGUAGE", languages, 1);
    g_toolkitLanguageIsEnglish = std::strncmp(languages, "en", 2) == 0;
    g_toolkitLanguageSet = true;
}

bool AfxInitToolkit(int argc, char** argv)
{
    if (g_running)
        return true;
    KeepSettingsInMemoryWithoutSessionBus();
    wxApp::SetInstance(new CToolkitApp);
    wxSetAssertHandler(ReportAssertion);
    if (!argv)
    {
        argc = 1;
        argv = g_defaultArgv;
    }
    if (!wxEntryStart(argc, argv))
        return false;
    UseToolkitLanguage();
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
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    gtk::UseNarrowFieldMargins();
    gtk::UseTemplateSizedMarks();
    // A desktop handler's late failure is told from the loop, as a posted call (queuing an
    // event is safe from the thread that waited for the handler).
    SetShellCallPoster([](std::function<void()> call) { AfxPostCallback(std::move(call)); });
    AfxWatchForShownTextRequests();
    AfxWatchForStateRequests();
    g_running = true;
    return true;
}

void AfxStartLookingUpFonts()
{
    if (g_running)
        gtk::StartLookingUpFonts();
}

void AfxTermToolkit()
{
    if (!g_running)
        return;
    SetShellCallPoster(nullptr);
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
