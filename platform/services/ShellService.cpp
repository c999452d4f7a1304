#include "services/ShellService.h"

#include "services/ServiceSlot.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

IShellService::~IShellService() = default;

namespace
{
// The poster outlives every waiting thread (it is never destroyed), and a thread posts while
// holding the lock, so the windowing layer's end cannot come between the check and the post.
struct SPosterSlot
{
    std::mutex lock;
    ShellCallPoster poster;
};
SPosterSlot& PosterSlot()
{
    static auto* slot = new SPosterSlot;
    return *slot;
}

// Posts the caller's end call, once: the handler's end and the bound race for it.
void PostEnd(const std::shared_ptr<std::atomic<bool>>& posted, IShellService::EndHandler& onEnd)
{
    if (!onEnd || posted->exchange(true))
        return;
    SPosterSlot& slot = PosterSlot();
    const std::lock_guard<std::mutex> hold(slot.lock);
    if (slot.poster)
        slot.poster(std::move(onEnd));
}

void ReportFailure(const std::string& target, IShellService::FailureHandler onFailure)
{
    SPosterSlot& slot = PosterSlot();
    const std::lock_guard<std::mutex> hold(slot.lock);
    if (slot.poster && onFailure)
        slot.poster(std::move(onFailure));
    else
        std::fprintf(stderr, "Nothing could show %s\n", target.c_str());
}
} // namespace

void SetShellCallPoster(ShellCallPoster poster)
{
    SPosterSlot& slot = PosterSlot();
    const std::lock_guard<std::mutex> hold(slot.lock);
    slot.poster = std::move(poster);
}

CDesktopShellService::CDesktopShellService(std::string program) : m_program(std::move(program))
{
}

std::vector<std::string> CDesktopShellService::GetArguments(const CString& fileOrAddress) const
{
    std::string target = ToUtf8(fileOrAddress.Str());
    if (!target.empty() && target[0] == '-')
        target.insert(0, "./");
    return {m_program, target};
}

bool CDesktopShellService::Open(const CString& fileOrAddress, FailureHandler onFailure,
                                EndHandler onEnd)
{
    if (fileOrAddress.IsEmpty())
        return false;
    std::vector<std::string> arguments = GetArguments(fileOrAddress);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // The handler must not read the program's input, and what it writes is its own business:
    // xdg-open without a browser writes a score of lines about each it tried, and the program
    // says what failed in its own words.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
    {
        std::fprintf(stderr, "Could not start %s: %s\n", argv[0], std::strerror(error));
        return false;
    }
    // Its end is waited for on a thread of its own, which also reaps it. Only that one child
    // is waited for: the program's other children are not touched.
    const auto posted = std::make_shared<std::atomic<bool>>(false);
    if (onEnd)
    {
        // A handler that runs on as the browser keeps the pointer busy no longer than this.
        std::thread(
            [posted, end = onEnd]() mutable
            {
                std::this_thread::sleep_for(std::chrono::seconds(kHandlerBusyBoundSeconds));
                PostEnd(posted, end);
            })
            .detach();
    }
    std::thread(
        [pid, target = arguments[1], onFailure = std::move(onFailure), posted,
         onEnd = std::move(onEnd)]() mutable
        {
            int status = 0;
            pid_t ended;
            do
                ended = waitpid(pid, &status, 0);
            while (ended < 0 && errno == EINTR);
            PostEnd(posted, onEnd);
            // Ended by a signal (the user or the session closed the browser) is no failure to
            // show the page.
            if (ended == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
                ReportFailure(target, std::move(onFailure));
        })
        .detach();
    return true;
}

IShellService& GetShellService()
{
    return CServiceSlot<IShellService, CDesktopShellService>::Get();
}

IShellService* SetShellService(IShellService* service)
{
    return CServiceSlot<IShellService, CDesktopShellService>::Set(service);
}

bool ShellOpen(const CString& fileOrAddress, IShellService::FailureHandler onFailure,
               IShellService::EndHandler onEnd)
{
    return GetShellService().Open(fileOrAddress, std::move(onFailure), std::move(onEnd));
}
