#include "services/ShellService.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

IShellService::~IShellService() = default;

CDesktopShellService::CDesktopShellService(std::string program,
                                           std::chrono::milliseconds failureWait)
    : m_program(std::move(program)), m_failureWait(failureWait)
{
}

std::vector<std::string> CDesktopShellService::GetArguments(const CString& fileOrAddress) const
{
    std::string target = ToUtf8(fileOrAddress.Str());
    if (!target.empty() && target[0] == '-')
        target.insert(0, "./");
    return {m_program, target};
}

bool CDesktopShellService::Open(const CString& fileOrAddress)
{
    if (fileOrAddress.IsEmpty())
        return false;
    std::vector<std::string> arguments = GetArguments(fileOrAddress);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The handler must not read the program's input.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        std::fprintf(stderr, "Could not start %s: %s\n", argv[0], std::strerror(error));
        return false;
    }
    // A handler that finds nothing to show the file with (no browser) ends at once with a
    // failure: it is waited for a short while. One that still runs then (a browser kept in the
    // foreground) counts as started. The program starts no threads: handlers that have ended
    // later are reaped at the next call, without making the caller wait for them.
    static std::vector<pid_t> running;
    std::erase_if(running, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    const auto deadline = std::chrono::steady_clock::now() + m_failureWait;
    for (;;)
    {
        int status = 0;
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    running.push_back(pid);
    return true;
}

namespace
{
CDesktopShellService g_defaultService;
IShellService* g_service = &g_defaultService;
} // namespace

IShellService& GetShellService()
{
    return *g_service;
}

IShellService* SetShellService(IShellService* service)
{
    IShellService* previous = g_service;
    g_service = service ? service : &g_defaultService;
    return previous;
}

bool ShellOpen(const CString& fileOrAddress)
{
    return g_service->Open(fileOrAddress);
}
