#include "services/ShellService.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class CShellRecorder : public IShellService
{
public:
    bool Open(const CString& fileOrAddress) override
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
    EXPECT_FALSE(missing.Open(L"/tmp/file.txt"));
    CDesktopShellService present("true");
    EXPECT_FALSE(present.Open(L"")); // nothing to open
}

// The desktop's handler without a program to show the file (xdg-open with no browser) ends at
// once with a failure status: that is no opened page.
TEST(ShellService, AHandlerThatFailsAtOnceIsNotAnOpenedPage)
{
    const struct
    {
        const char* name;
        const char* program;
        bool opened;
    } cases[] = {
        {"handler ends with success", "true", true},
        {"handler ends with a failure", "false", false},
        {"handler keeps running (a browser in the foreground)", "sleep", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // "sleep" gets the text "5" as its argument.
        CDesktopShellService service(c.program, std::chrono::milliseconds(3000));
        EXPECT_EQ(service.Open(L"5"), c.opened);
    }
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
        const bool started = service.Open(c.text);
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
