// The start dialog over the main window, as a user on a loaded desktop meets it: the real program
// started with the sample kitchen (or a project given) under openbox, 20 times, while busy
// loops keep the machine's processors occupied (4 by default). Each start is left until its
// screen has kept still for a second and a half after the start dialog showed; then the window
// manager's stacking and the keyboard focus tell whether the dialog ended above the main window
// with the focus. Reports each start and how many of them ended so (goal: every one).
//
// Needs an X server of its own with nothing else on it:
//   scripts/with-display.sh -s "-screen 0 1280x720x24" build/bin/start_dialog_stack_bench
// Options: --starts N (20), --busy N (4), --project FILE.
// With VLCR_START_PROGRAM=<another build's bin/Vellicor> (and LD_LIBRARY_PATH=<its bin>) the
// same run counts that build's program.
#include "DesktopWatch.h"
#include "ProgramRegistry.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace benchdesk;

// A process that keeps one processor busy until it is killed.
pid_t StartBusyLoop()
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        volatile unsigned long spin = 0;
        for (;;)
            spin = spin + 1;
    }
    return pid;
}

std::string Hex(unsigned long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lx", value);
    return text;
}

struct SOutcome
{
    bool shown = false;  // both windows came within the minute
    bool above = false;  // the dialog above the main window in the window manager's stacking
    bool focused = false; // the dialog has the keyboard focus
    double dialogAfterMs = 0;
    std::string desktop; // the desktop as text, when the dialog did not end on top with the focus
};

// One start: the program until its start dialog has kept still, then what the desktop shows.
SOutcome RunOnce(CDesktop& desktop, const fs::path& registry, const std::string& project)
{
    const std::string program = ProgramToRun(
        "VLCR_START_PROGRAM", std::string(buildfolders::Build()) + "/bin/Vellicor");
    bench::WriteProgramRegistry(registry);
    const auto started = Clock::now();
    const pid_t pid =
        Start(program.c_str(), {project}, {{"VELLICOR_REGISTRY_DIR", registry.string()}});
    SOutcome outcome;
    WaitForMainWindowAndDialog(desktop, started + std::chrono::seconds(60));
    const auto main = desktop.MainWindow();
    const auto dialog = desktop.Dialog();
    if (main && dialog)
    {
        outcome.shown = true;
        outcome.dialogAfterMs = Ms(Clock::now() - started);
        WaitForStillScreen(desktop, milliseconds(1500), std::chrono::seconds(20));
        const std::vector<unsigned long> stack = desktop.Stacking();
        const auto mainAt = std::find(stack.begin(), stack.end(), main->id);
        const auto dialogAt = std::find(stack.begin(), stack.end(), dialog->id);
        outcome.above = mainAt != stack.end() && dialogAt != stack.end() && dialogAt > mainAt;
        outcome.focused = desktop.HasKeyboardFocus(dialog->id);
        if (!outcome.above || !outcome.focused)
            outcome.desktop = "dialog 0x" + Hex(dialog->id) + ", main window 0x" + Hex(main->id) +
                              "\n" + desktop.Describe();
    }
    Stop(pid);
    // The windows gone before the next start.
    const auto gone = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < gone && (desktop.MainWindow() || desktop.Dialog()))
        desktop.WaitForDamage(milliseconds(100));
    return outcome;
}
} // namespace

int main(int argc, char** argv)
{
    int starts = 20;
    int busy = 4;
    std::string project = std::string(buildfolders::DemoData()) + "/Docs/Sample kitchen.vlp";
    const auto take = [&](const std::string& name, const std::string& value)
    {
        if (name == "--starts")
            starts = std::max(1, std::atoi(value.c_str()));
        else if (name == "--busy")
            busy = std::max(0, std::atoi(value.c_str()));
        else if (name == "--project")
            project = value;
        else
            return false;
        return true;
    };
    if (!ReadOptions(argc, argv, take))
        return 2;
    CDesktop desktop;
    if (!SaysWhetherUsable(desktop))
        return 1;
    const pid_t wm = StartOpenbox(desktop);
    if (wm < 0)
        return 1;
    std::vector<pid_t> loops;
    for (int i = 0; i < busy; ++i)
        loops.push_back(StartBusyLoop());
    const fs::path registry =
        fs::temp_directory_path() / ("vlcr-start-stack-" + std::to_string(getpid()));
    std::printf("start dialog over the main window with the focus: %d starts under openbox, %d "
                "busy loops, screen %d x %d\n",
                starts, busy, desktop.Width(), desktop.Height());
    int good = 0;
    for (int i = 0; i < starts; ++i)
    {
        const SOutcome o = RunOnce(desktop, registry, project);
        const bool ok = o.shown && o.above && o.focused;
        good += ok ? 1 : 0;
        std::printf("start %2d: %s%s%s (dialog seen after %.0f ms) load %s\n", i + 1,
                    !o.shown ? "no start dialog" : ok ? "on top with the focus" : "",
                    o.shown && !o.above ? "under the main window " : "",
                    o.shown && !o.focused ? "without the focus" : "", o.dialogAfterMs,
                    LoadAverage().c_str());
        std::fputs(o.desktop.c_str(), stdout);
        std::fflush(stdout);
    }
    std::printf("%d of %d starts ended with the start dialog on top with the focus\n", good,
                starts);
    for (pid_t loop : loops)
        Stop(loop);
    EndGently(wm);
    fs::remove_all(registry);
    return good == starts ? 0 : 1;
}
