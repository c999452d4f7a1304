/*
 * Finds the driver's file and loads it on a background thread, so that the work overlaps with the
 * rest of the start. StartLoadingOpenGLDriver chooses the folders from the process's ids and the
 * environment and starts the one shared preload; FinishLoadingOpenGLDriver joins its thread.
 */
#include "view/DriverPreload.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace
{
const char* const kDriverFile = "swrast_dri.so";

// The folders Mesa is installed with on the common Linux layouts.
const char* const kSystemDriverFolders[] = {
#if defined(__x86_64__)
    "/usr/lib/x86_64-linux-gnu/dri",
#elif defined(__aarch64__)
    "/usr/lib/aarch64-linux-gnu/dri",
#endif
    "/usr/lib64/dri",
    "/usr/lib/dri",
};

std::string DriverIn(std::string_view folder)
{
    if (folder.empty())
        return {};
    const std::filesystem::path file = std::filesystem::path(folder) / kDriverFile;
    std::error_code error;
    // With the error argument, a folder that is missing or cannot be read counts as not found
    // instead of throwing.
    return std::filesystem::is_regular_file(file, error) ? file.string() : std::string();
}

CLibraryPreload& ProgramPreload()
{
    static CLibraryPreload preload;
    return preload;
}
} // namespace

std::string FindOpenGLDriverLibrary(const char* driversPath)
{
    if (driversPath)
    {
        const std::string_view list(driversPath);
        std::size_t start = 0;
        while (start < list.size())
        {
            // For "/a:/b" the first end is 2 and start becomes 3; then no colon is left, end is
            // the length 5, and start 6 ends the loop.
            const std::size_t end = std::min(list.find(':', start), list.size());
            if (std::string found = DriverIn(list.substr(start, end - start)); !found.empty())
                return found;
            start = end + 1;
        }
        // A given list is final: the system's folders are not tried after it.
        return {};
    }
    for (const char* folder : kSystemDriverFolders)
        if (std::string found = DriverIn(folder); !found.empty())
            return found;
    return {};
}

const char* DriversPathFor(const SProcessIds& ids, const char* environmentValue)
{
    const bool ownUserAndGroup =
        ids.userId == ids.effectiveUserId && ids.groupId == ids.effectiveGroupId;
    return ownUserAndGroup ? environmentValue : nullptr;
}

bool CLibraryPreload::Start(const std::string& path)
{
    // The thread stays joinable after its load is done, so another Start is refused until Finish
    // has joined it.
    if (path.empty() || m_Thread.joinable())
        return false;
    m_bLoaded = false;
    m_Thread = std::thread([this, path] {
        // Kept for the life of the process, as Mesa keeps its driver.
        m_bLoaded = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL) != nullptr;
    });
    return true;
}

bool CLibraryPreload::Finish()
{
    if (m_Thread.joinable())
        m_Thread.join();
    // Read after the join, so the thread's write is complete and needs no lock.
    return m_bLoaded;
}

void StartLoadingOpenGLDriver()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    const SProcessIds ids{getuid(), geteuid(), getgid(), getegid()};
    ProgramPreload().Start(
        FindOpenGLDriverLibrary(DriversPathFor(ids, std::getenv("LIBGL_DRIVERS_PATH"))));
}

void FinishLoadingOpenGLDriver()
{
    ProgramPreload().Finish();
}
