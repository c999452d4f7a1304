#include "services/ShellService.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class CShellRecorder : public IShellService
{
public:
    bool Open(const CString& fileOrAddress, FailureHandler, EndHandler) override
    {
        m_opened.push_back(fileOrAddress);
        return true;
    }
    std::vector<CString> m_opened;
};

// A stand-in for the desktop's handler: a script that writes each argument it got on a line of
// a pipe, which the test reads.
class ShellServiceProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vlcr-shell-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_pipe = m_dir / "args";
        m_script = m_dir / "handler";
        ASSERT_EQ(mkfifo(m_pipe.c_str(), 0600), 0);
        std::ofstream(m_script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                << m_pipe.string() << "'\n";
        std::filesystem::permissions(m_script, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The arguments the handler received, one per line, read until it closes the pipe. The
    // guard only keeps a broken handler from hanging the test run.
    std::string ReadArguments(int fd) const
    {
        std::string received;
        for (;;)
        {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 30000) <= 0)
                return received + "<no answer>";
            char buffer[256];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0)
                return received;
            received.append(buffer, static_cast<size_t>(n));
        }
    }

    std::filesystem::path m_dir, m_pipe, m_script;
};
} // namespace

TEST(ShellService, ArgumentVectorNeverStartsWithAnOption)
{
    struct Case
    {
        const char* name;
        CString text;
        std::string argument;
    } cases[] = {
        {"absolute help file", L"/data/help/Vlcr.chm", "/data/help/Vlcr.chm"},
        {"web address", L"https://example.org/a?b=1&c=2", "https://example.org/a?b=1&c=2"},
        {"relative file starting with a dash", L"-rf", "./-rf"},
        {"long option look-alike", L"--help", "./--help"},
        {"dash inside is kept", L"a-b", "a-b"},
        {"shell characters stay literal", L"a b; rm $(id) `x` 'q'", "a b; rm $(id) `x` 'q'"},
        {"non-ASCII path in UTF-8", L"/datos/Cocina\u00F1.chm", "/datos/Cocina\xC3\xB1.chm"},
    };
    const CDesktopShellService service("handler");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(service.GetArguments(c.text), (std::vector<std::string>{"handler", c.argument}));
    }
}

TEST(ShellService, OpenFailsWhenNothingCanBeStarted)
{
    CDesktopShellService missing("vlcr-no-such-program-here");
    EXPECT_FALSE(missing.Open(L"/tmp/file.txt", {}, {}));
    CDesktopShellService present("true");
    EXPECT_FALSE(present.Open(L"", {}, {})); // nothing to open
}

namespace
{
// Stands in for the event loop: the calls the service posts are queued here, and the test
// runs them as the loop would.
class CPostedCalls
{
public:
    CPostedCalls()
    {
        SetShellCallPoster(
            [this](std::function<void()> call)
            {
                const std::lock_guard<std::mutex> hold(m_lock);
                m_calls.push_back(std::move(call));
            });
    }
    ~CPostedCalls() { SetShellCallPoster(nullptr); }
    // Runs the calls posted so far; how many there were.
    int Run()
    {
        std::vector<std::function<void()>> calls;
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            calls.swap(m_calls);
        }
        for (auto& call : calls)
            call();
        return static_cast<int>(calls.size());
    }

private:
    std::mutex m_lock;
    std::vector<std::function<void()>> m_calls;
};

// Waits until a file exists and its stand-in handler, whose process id it holds, has been
// reaped (the guard only keeps a broken service from hanging the test run).
bool WaitForHandlerEnd(const std::filesystem::path& pidFile)
{
    for (int i = 0; i < 3000; ++i)
    {
        pid_t pid = 0;
        if (std::ifstream(pidFile) >> pid && pid > 0 && kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace

// The desktop's handler may end long after it started: xdg-open without a browser ends with
// status 3 after seconds of looking for one. The caller is not kept waiting; the failure comes
// as a posted call when the handler ends, and a handler that ends well brings none.
// The cases run side by side, each with a handler and a failure count of its own: the slow
// handlers are all started before any posted call is run, so each case still shows that its
// failure came only when its handler ended, in one wait of 3 s instead of one per case.
TEST(ShellService, AHandlerThatFailsLateIsReportedAndOneThatSucceedsLateIsNot)
{
    struct Case
    {
        const char* name;
        const char* script;
        int failures;
        int reported = 0;
    } cases[] = {
        {"no method available, after 3 s", "sleep 3; exit 3", 1},
        {"the action failed, after 3 s", "sleep 3; exit 4", 1},
        {"the page shown, the handler ends after 3 s", "sleep 3; exit 0", 0},
        {"the action failed at once", "exit 4", 1},
        {"the page shown, the handler ends at once", "exit 0", 0},
    };
    const auto isSlow = [](const Case& c) { return std::string(c.script).starts_with("sleep"); };
    char pattern[] = "/tmp/vlcr-shell-late-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const auto pidFile = [&](const Case& c) { return dir / (std::to_string(&c - cases) + ".pid"); };
    CPostedCalls posted;
    // The slow handlers first, then the quick ones: a quick failure posted meanwhile must not be
    // taken for a slow handler's.
    for (bool slow : {true, false})
    {
        for (Case& c : cases)
        {
            if (isSlow(c) != slow)
                continue;
            SCOPED_TRACE(c.name);
            const std::filesystem::path script = dir / (std::to_string(&c - cases) + ".sh");
            std::ofstream(script) << "#!/bin/sh\necho $$ > '" << pidFile(c).string() << "'\n"
                                  << c.script << "\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
            CDesktopShellService service(script.string());
            EXPECT_TRUE(service.Open(L"/tmp/help/Vlcr.html", [&c] { ++c.reported; }, {}));
        }
        // Every Open returned without waiting for a handler that takes seconds: nothing came yet.
        if (slow)
        {
            EXPECT_EQ(posted.Run(), 0);
        }
    }
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WaitForHandlerEnd(pidFile(c)));
    }
    // The waiting threads post right after reaping their handlers.
    const auto allCame = [&]
    {
        for (const Case& c : cases)
            if (c.reported < c.failures)
                return false;
        return true;
    };
    for (int i = 0; i < 200 && !allCame(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        posted.Run();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    posted.Run();
    for (const Case& c : cases)
        EXPECT_EQ(c.reported, c.failures) << c.name;
    std::filesystem::remove_all(dir);
}

// What the handler writes (xdg-open without a browser: a line per browser it tried) reaches
// neither the program's output nor its error output; its failure is still reported.
TEST(ShellService, TheHandlersOutputIsNotThePrograms)
{
    char pattern[] = "/tmp/vlcr-shell-quiet-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path script = dir / "handler.sh";
    std::ofstream(script) << "#!/bin/sh\necho 'no web browser found'\n"
                          << "echo 'xdg-open: no method available' >&2\nexit 3\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const std::filesystem::path out = dir / "out.txt", err = dir / "err.txt";
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(1), savedErr = dup(2);
    const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(outFile, 1);
    dup2(errFile, 2);
    int reported = 0;
    {
        CPostedCalls posted;
        CDesktopShellService service(script.string());
        const bool started = service.Open(L"/tmp/help/Vlcr.html", [&reported] { ++reported; }, {});
        // The guard only keeps a broken service from hanging the test run.
        for (int i = 0; started && i < 3000 && reported == 0; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            posted.Run();
        }
    }
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    for (int fd : {savedOut, savedErr, outFile, errFile})
        close(fd);
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(std::filesystem::file_size(out), 0u);
    EXPECT_EQ(std::filesystem::file_size(err), 0u);
    std::filesystem::remove_all(dir);
}

// The caller's end call (its busy pointer ends there) comes once when the handler ends, well or
// not, and before the failure call of a handler that failed.
TEST(ShellService, TheEndOfTheHandlerIsToldOnceBeforeItsFailure)
{
    char pattern[] = "/tmp/vlcr-shell-end-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const struct
    {
        const char* name;
        const char* script;
        const char* calls;
    } cases[] = {
        {"shown", "exit 0", "end"},
        {"nothing to show it", "exit 3", "end failure"},
    };
    CPostedCalls posted;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path script = dir / (std::string(c.name) + ".sh");
        std::ofstream(script) << "#!/bin/sh\n" << c.script << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        std::string calls;
        CDesktopShellService service(script.string());
        ASSERT_TRUE(service.Open(
            L"/tmp/help/Vlcr.html", [&calls] { calls += calls.empty() ? "failure" : " failure"; },
            [&calls] { calls += calls.empty() ? "end" : " end"; }));
        // The guard only keeps a broken service from hanging the test run.
        for (int i = 0; i < 3000 && calls != c.calls; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            posted.Run();
        }
        // Nothing more comes after.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        posted.Run();
        EXPECT_EQ(calls, c.calls);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ShellServiceProgram, HandlerGetsTheTextAsOneArgument)
{
    struct Case
    {
        const char* name;
        CString text;
        std::string received;
    } cases[] = {
        {"spaces and shell characters", L"my file; echo $(id) > x", "my file; echo $(id) > x\n"},
        {"leading dash", L"-n", "./-n\n"},
        {"non-ASCII", L"/tmp/\u4E2D\u6587 \U0001F600.html",
         "/tmp/\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80.html\n"},
    };
    CDesktopShellService service(m_script.string());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int fd = open(m_pipe.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        const bool started = service.Open(c.text, {}, {});
        EXPECT_TRUE(started);
        if (started)
        {
            EXPECT_EQ(ReadArguments(fd), c.received);
        }
        close(fd);
    }
}

TEST(ShellService, ShellOpenGoesThroughTheInstalledService)
{
    CShellRecorder recorder;
    IShellService* previous = SetShellService(&recorder);
    EXPECT_TRUE(ShellOpen(L"/data/help/Vlcr.chm"));
    ASSERT_EQ(recorder.m_opened.size(), 1u);
    EXPECT_EQ(recorder.m_opened[0], L"/data/help/Vlcr.chm");

    EXPECT_EQ(SetShellService(nullptr), &recorder);
    EXPECT_NE(&GetShellService(), &recorder);
    SetShellService(previous);
}
