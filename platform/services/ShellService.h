// Opening a file or a web address with the desktop's default handler (help files, web pages),
// through a replaceable service: tests install a recorder, nothing is started for them.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <chrono>
#include <string>
#include <vector>

class VLCR_PLATFORM_API IShellService
{
public:
    virtual ~IShellService();
    // Starts the handler of a file path or web address; false when it could not be started or
    // when it failed at once (nothing on the desktop can show the file). Does not wait for a
    // handler that runs on.
    virtual bool Open(const CString& fileOrAddress) = 0;
};

// The default service: starts a program ("xdg-open") with the text as its one argument. The
// program is started directly from an argument vector, never through a shell, so no character
// of the text is interpreted. A relative path starting with "-" is passed as "./-..." so that it
// cannot be taken for an option (xdg-open knows no "--" end of options). The handler is given
// failureWait to fail (xdg-open without a browser ends with a failure status at once).
class VLCR_PLATFORM_API CDesktopShellService : public IShellService
{
public:
    explicit CDesktopShellService(std::string program = "xdg-open",
                                  std::chrono::milliseconds failureWait = std::chrono::seconds(1));
    bool Open(const CString& fileOrAddress) override;

    // The argument vector for a text: the program, then the text in UTF-8.
    std::vector<std::string> GetArguments(const CString& fileOrAddress) const;

private:
    std::string m_program;
    std::chrono::milliseconds m_failureWait;
};

// The service in use (a CDesktopShellService until another is installed).
VLCR_PLATFORM_API IShellService& GetShellService();
// Installs a service (null: the default) and returns the previous one; the caller owns both.
VLCR_PLATFORM_API IShellService* SetShellService(IShellService* service);

// Opens a file or web address through the service in use.
VLCR_PLATFORM_API bool ShellOpen(const CString& fileOrAddress);
