// The toolkit's start in a process of its own, as each program and each test process meets it.
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const char* const kChild = "VLCR_TOOLKIT_START_CHILD";
const char* const kThisTest = "ToolkitStart.TheEnvironmentCanChangeAsSoonAsTheToolkitHasStarted";
} // namespace

// Test processes (and a device made on first use) set environment variables right after the
// toolkit has started. A thread the toolkit starts then, reading the environment while it is
// being grown (the text library's font set-up does), crashes the process now and then. Each
// child starts the toolkit and at once adds enough variables to move the environment many
// times over while any such thread would run.
TEST(ToolkitStart, TheEnvironmentCanChangeAsSoonAsTheToolkitHasStarted)
{
    if (std::getenv(kChild))
    {
        if (!AfxInitToolkit())
            std::_Exit(2);
        for (int i = 0; i < 4000; ++i)
            setenv(("VLCR_TOOLKIT_START_FILL_" + std::to_string(i)).c_str(), "x", 1);
        std::_Exit(0);
    }
    for (int run = 0; run < 12; ++run)
    {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            setenv(kChild, "1", 1);
            const std::string filter = std::string("--gtest_filter=") + kThisTest;
            execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "start " << run << " ended by signal "
                                       << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        ASSERT_EQ(WEXITSTATUS(status), 0) << "start " << run;
    }
}
