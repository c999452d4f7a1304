// Opening a file or a web address with the desktop's default handler (help files, web pages),
// through a replaceable service: tests install a recorder, nothing is started for them.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <functional>
#include <string>
#include <vector>

class VLCR_PLATFORM_API IShellService
{
public:
    // Called on the program's main thread when a handler ended without showing the file.
    using FailureHandler = std::function<void()>;
    // Called once on the main thread when the handler has ended, or once it has run for
    // kHandlerBusyBoundSeconds (it may run on as the browser itself), before any failure call: the
    // caller shows the busy pointer until then.
    using EndHandler = std::function<void()>;
    static constexpr int kHandlerBusyBoundSeconds = 10;

    virtual ~IShellService();
    // Starts the handler of a file path or web address; false when it could not be started.
    // The caller is never kept waiting: a handler may find out only seconds later that nothing
    // on the desktop can show the file (xdg-open looks for a browser first), so its end is
    // followed, and onFailure (when given) runs then, however late. A handler that ends well,
    // or that runs on as the browser itself, brings no call.
    virtual bool Open(const CString& fileOrAddress, FailureHandler onFailure, EndHandler onEnd) = 0;
};

// The default service: starts a program ("xdg-open") with the text as its one argument, its
// input and output on /dev/null (the program reports a failure in its own words). The
// program is started directly from an argument vector, never through a shell, so no character
// of the text is interpreted. A relative path starting with "-" is passed as "./-..." so that it
// cannot be taken for an option (xdg-open knows no "--" end of options). A thread of its own
// waits for each handler's end; an end with a failure status (xdg-open: 3 no program to show
// it, 4 the program failed) goes to the main thread through the installed poster.
class VLCR_PLATFORM_API CDesktopShellService : public IShellService
{
public:
    explicit CDesktopShellService(std::string program = "xdg-open");
    bool Open(const CString& fileOrAddress, FailureHandler onFailure, EndHandler onEnd) override;

    // The argument vector for a text: the program, then the text in UTF-8.
    std::vector<std::string> GetArguments(const CString& fileOrAddress) const;

private:
    std::string m_program;
};

// Queues a call to run on the program's main thread. The windowing layer installs its posted
// calls when it starts and removes them (null) when it ends; while none is installed, a
// handler's failure is only written to standard error (there is no window to tell it in).
using ShellCallPoster = std::function<void(std::function<void()>)>;
VLCR_PLATFORM_API void SetShellCallPoster(ShellCallPoster poster);

// The service in use (a CDesktopShellService until another is installed).
VLCR_PLATFORM_API IShellService& GetShellService();
// Installs a service (null: the default) and returns the previous one; the caller owns both.
VLCR_PLATFORM_API IShellService* SetShellService(IShellService* service);

// Opens a file or web address through the service in use (see IShellService::Open).
VLCR_PLATFORM_API bool ShellOpen(const CString& fileOrAddress,
                                 IShellService::FailureHandler onFailure = {},
                                 IShellService::EndHandler onEnd = {});
