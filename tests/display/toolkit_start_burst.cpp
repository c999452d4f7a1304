// toolkit_start_burst STARTS AT_ONCE OPENERS: starts the toolkit STARTS times, each in a process of
// its own and AT_ONCE at a time, as test programs start side by side on one display, while
// OPENERS processes beside them open and close a connection to the display over and over, as
// short-lived clients (xdotool, xprop, a test's helper) do. Every start and every opening must
// succeed: the standard error of each failed start is shown, and the counts. Exit status 0 only
// when nothing failed.
//
// This process itself never connects: a connection it held would keep the display from ever
// being left without clients, the moment a server that resets then drops connections.
#include "ui/Toolkit.h"

#include <X11/Xlib.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Opens and closes the display until the stop pipe is closed; the exit status is the number of
// failed openings (at most 255).
[[noreturn]] void OpenAndCloseUntilStopped(int stop)
{
    int failed = 0;
    pollfd ended{stop, POLLIN, 0};
    while (poll(&ended, 1, 0) == 0)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
        {
            ++failed;
            continue;
        }
        XSync(display, False);
        XCloseDisplay(display);
    }
    std::_Exit(failed > 255 ? 255 : failed);
}

struct SStart
{
    pid_t pid;
    std::FILE* errors; // the child's standard error
};

SStart StartToolkitInChild()
{
    std::FILE* errors = std::tmpfile();
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2(fileno(errors), STDERR_FILENO);
        std::_Exit(AfxInitToolkit() ? 0 : 1);
    }
    return {pid, errors};
}

// Waits for the start; false (with its standard error shown) when it failed.
bool Started(const SStart& start, int number)
{
    int status = 0;
    waitpid(start.pid, &status, 0);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok)
    {
        std::printf("start %d failed (%s %d); its standard error:\n", number,
                    WIFEXITED(status) ? "exit status" : "signal",
                    WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        std::rewind(start.errors);
        char line[512];
        while (std::fgets(line, sizeof line, start.errors))
            std::printf("    %s", line);
    }
    std::fclose(start.errors);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s starts at_once openers\n", argv[0]);
        return 2;
    }
    const int starts = std::atoi(argv[1]);
    const int atOnce = std::atoi(argv[2]);
    const int openers = std::atoi(argv[3]);
    if (starts < 1 || atOnce < 1 || openers < 0)
        return 2;

    int stop[2];
    if (pipe(stop) != 0)
        return 2;
    std::vector<pid_t> openerPids;
    for (int i = 0; i < openers; ++i)
    {
        const pid_t pid = fork();
        if (pid == 0)
        {
            close(stop[1]);
            OpenAndCloseUntilStopped(stop[0]);
        }
        openerPids.push_back(pid);
    }
    close(stop[0]);

    int failedStarts = 0;
    for (int first = 0; first < starts; first += atOnce)
    {
        std::vector<SStart> wave;
        for (int i = first; i < starts && i < first + atOnce; ++i)
            wave.push_back(StartToolkitInChild());
        for (size_t i = 0; i < wave.size(); ++i)
            failedStarts += Started(wave[i], first + static_cast<int>(i)) ? 0 : 1;
    }

    close(stop[1]);
    int failedOpenings = 0;
    for (const pid_t pid : openerPids)
    {
        int status = 0;
        waitpid(pid, &status, 0);
        failedOpenings += WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    std::printf("toolkit starts: %d of %d failed; openings beside them: %d failed\n", failedStarts,
                starts, failedOpenings);
    return failedStarts == 0 && failedOpenings == 0 ? 0 : 1;
}
