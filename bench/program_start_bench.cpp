// The real program's start as a user meets it: Vellicor started as a process with the sample
// kitchen on its command line, timed from the fork to the moment the screen shows what it shows
// once the start is over (the kitchen's plan and 3D view with the start dialog over them), and
// the peak resident memory the process reached by then. Everything is in: process start and
// dynamic linking, the settings and archives, the frame, the devices, the project's open, the
// first frames and the start dialog.
//
// What "over" looks like is learnt first: one start is left running until the screen has not
// changed for two seconds, and that screen is the picture every timed start must reach (within
// a few stray pixels: a caret may blink). Each timed start is then killed at once, and the kernel
// reports the peak resident memory of the process.
//
// Two drivers: OpenGL (on a machine without a GPU, Mesa's llvmpipe, whose own code is tens of
// megabytes of the peak) and Burning's Video (the engine's software renderer, no GL driver
// loaded: the peak is the program's own memory). Goals: 0.5 s to the painted plan on OpenGL,
// 90 MB peak on Burning's Video.
//
// Needs an X server of its own with nothing else on it, at the size the figures are quoted for:
//   scripts/with-display.sh -s "-screen 0 1280x720x24" build/bin/program_start_bench
// With VLCR_START_PROGRAM=<another build's bin/Vellicor> (and LD_LIBRARY_PATH=<its bin>) the
// same run times that build's program.
#include "ProgramRegistry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Driver
{
    OpenGL,
    BurningsVideo
};

// The program's settings, one folder per driver.
fs::path WriteRegistry(Driver driver)
{
    const fs::path folder = fs::temp_directory_path() /
        ("vlcr-program-start-" + std::to_string(getpid()) +
         (driver == Driver::OpenGL ? "-gl" : "-soft"));
    bench::WriteProgramRegistry(folder);
    return folder;
}

// The whole screen as 32-bit pixels.
class Screen
{
public:
    // The X server may turn a connection away for a moment while it is busy closing those of
    // a program just killed: tried for up to five seconds.
    Screen()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (!(m_pDisplay = XOpenDisplay(nullptr)) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ~Screen()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool IsOpen() const { return m_pDisplay != nullptr; }

    std::vector<std::uint32_t> Grab() const
    {
        const Window root = DefaultRootWindow(m_pDisplay);
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_pDisplay, root, &attributes);
        XImage* image = XGetImage(m_pDisplay, root, 0, 0, attributes.width, attributes.height,
                                  AllPlanes, ZPixmap);
        std::vector<std::uint32_t> pixels;
        if (!image)
            return pixels;
        pixels.reserve(static_cast<std::size_t>(attributes.width) * attributes.height);
        for (int y = 0; y < attributes.height; ++y)
        {
            if (image->bits_per_pixel == 32)
            {
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
                for (int x = 0; x < attributes.width; ++x)
                    pixels.push_back(row[x] & 0xffffffu);
            }
            else
            {
                for (int x = 0; x < attributes.width; ++x)
                    pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu);
            }
        }
        XDestroyImage(image);
        return pixels;
    }

private:
    Display* m_pDisplay = nullptr;
};

// Pixels that differ by more than a small step in any channel.
std::size_t DifferentPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size())
        return std::max(a.size(), b.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        for (int shift = 0; shift < 24; shift += 8)
        {
            const int p = static_cast<int>((a[i] >> shift) & 0xff);
            const int q = static_cast<int>((b[i] >> shift) & 0xff);
            if (std::abs(p - q) > 8)
            {
                ++count;
                break;
            }
        }
    }
    return count;
}

// A caret or a focus rectangle may differ from the learnt picture; a view still being drawn
// differs by thousands of pixels.
bool LooksLike(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& over)
{
    return DifferentPixels(shown, over) <= 200;
}

struct Started
{
    pid_t pid = -1;
    Clock::time_point at;
};

Started StartProgram(const fs::path& registry, Driver driver)
{
    const std::string project = std::string(buildfolders::DemoData()) + "/Docs/Sample kitchen.vlp";
    const std::string ownProgram = std::string(buildfolders::Build()) + "/bin/Vellicor";
    Started started;
    started.at = Clock::now();
    started.pid = fork();
    if (started.pid == 0)
    {
        setenv("VELLICOR_REGISTRY_DIR", registry.c_str(), 1);
        // With no GL driver to be found OpenGL cannot start, and the program falls back to
        // Burning's Video as it does on a machine without one.
        if (driver == Driver::BurningsVideo)
            setenv("LIBGL_DRIVERS_PATH", "/nonexistent/vellicor-bench-no-gl-drivers", 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // VLCR_START_PROGRAM names another build's program: a before and after in one run.
        const char* program = std::getenv("VLCR_START_PROGRAM");
        if (!program || !*program)
            program = ownProgram.c_str();
        execl(program, program, project.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return started;
}

struct Spent
{
    double peakMegabytes = 0;
    double processorMilliseconds = 0; // user and system, every thread
};

// True when the program has ended by itself (it could not start), reaped; its status in status.
bool HasEnded(pid_t pid, int& status)
{
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Kills the program; what it used until then.
Spent Stop(pid_t pid)
{
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {static_cast<double>(usage.ru_maxrss) / 1024.0, // kilobytes on Linux
            ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// The screen once the start is over: unchanged for two seconds (20 s at the most).
std::optional<std::vector<std::uint32_t>> LearnTheFinishedScreen(const Screen& screen,
                                                                 const fs::path& registry,
                                                                 Driver driver)
{
    const std::vector<std::uint32_t> empty = screen.Grab();
    const Started started = StartProgram(registry, driver);
    std::vector<std::uint32_t> last = screen.Grab();
    auto steadySince = Clock::now();
    std::optional<std::vector<std::uint32_t>> finished;
    while (Clock::now() - started.at < std::chrono::seconds(20))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<std::uint32_t> now = screen.Grab();
        if (DifferentPixels(now, last) > 0 || DifferentPixels(now, empty) == 0)
        {
            last = std::move(now);
            steadySince = Clock::now();
        }
        else if (Clock::now() - steadySince >= std::chrono::seconds(2))
        {
            finished = std::move(now);
            break;
        }
    }
    Stop(started.pid);
    return finished;
}

// Waits until the program's windows are gone from the screen.
void WaitForEmptyScreen(const Screen& screen, const std::vector<std::uint32_t>& empty)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (DifferentPixels(screen.Grab(), empty) > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// How a program that ended by itself ended, in words.
std::string DescribeEnd(int status)
{
    if (WIFEXITED(status))
        return "the program ended with status " + std::to_string(WEXITSTATUS(status)) +
               " before its plan was painted";
    if (WIFSIGNALED(status))
        return "the program was ended by signal " + std::to_string(WTERMSIG(status)) +
               " before its plan was painted";
    return "the program ended before its plan was painted";
}

// Every repetition runs its one iteration whatever goes wrong, and a failure is reported inside
// it: a repetition that returned before its loop counts no iteration, and the statistics over
// repetitions of unequal iteration counts stop the whole run.
void StartToPaintedPlan(benchmark::State& state, Driver driver)
{
    // One connection for the whole run.
    static Screen screen;
    const fs::path registry = WriteRegistry(driver);
    std::string failure;
    std::vector<std::uint32_t> empty;
    // Learnt once per driver; the repetitions reuse it.
    static std::map<Driver, std::optional<std::vector<std::uint32_t>>> learnt;
    if (!screen.IsOpen())
        failure = "no display";
    else
    {
        empty = screen.Grab();
        if (!learnt.count(driver))
            learnt[driver] = LearnTheFinishedScreen(screen, registry, driver);
        if (!learnt[driver])
            failure = "the screen never settled within 20 s";
        else
            WaitForEmptyScreen(screen, empty);
    }
    Spent spent;
    for (auto _ : state)
    {
        if (!failure.empty())
        {
            state.SkipWithError(failure.c_str());
            break;
        }
        const std::vector<std::uint32_t>& finished = *learnt[driver];
        const Started started = StartProgram(registry, driver);
        bool painted = false;
        int status = 0;
        bool ended = false;
        while (Clock::now() - started.at < std::chrono::seconds(20))
        {
            if (LooksLike(screen.Grab(), finished))
            {
                painted = true;
                break;
            }
            if ((ended = HasEnded(started.pid, status)))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (ended)
        {
            failure = DescribeEnd(status);
            state.SkipWithError(failure.c_str());
            break;
        }
        const std::chrono::duration<double> elapsed = Clock::now() - started.at;
        spent = Stop(started.pid);
        state.SetIterationTime(elapsed.count());
        // A start that never reached its finished screen counts with the 20 s it was given and
        // says so.
        state.counters["unfinished"] = painted ? 0 : 1;
        state.PauseTiming();
        WaitForEmptyScreen(screen, empty);
        state.ResumeTiming();
    }
    if (failure.empty())
    {
        state.counters["peak_rss_MB"] = spent.peakMegabytes;
        // The program's own processor time says more than the wall time on a busy machine.
        state.counters["program_cpu_ms"] = spent.processorMilliseconds;
    }
    fs::remove_all(registry);
}

void BM_StartOpenGL(benchmark::State& state)
{
    StartToPaintedPlan(state, Driver::OpenGL);
}
void BM_StartBurningsVideo(benchmark::State& state)
{
    StartToPaintedPlan(state, Driver::BurningsVideo);
}
BENCHMARK(BM_StartOpenGL)->UseManualTime()->Iterations(1)->Repetitions(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartBurningsVideo)->UseManualTime()->Iterations(1)->Repetitions(7)
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
