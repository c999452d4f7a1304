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
// The sample kitchen, and the generated projects of 100, 1,000 and 4,000 units (bench/N-units.vlp,
// on OpenGL): the start of a large project should grow with its units and no faster (goal: the
// 4,000-unit plan painted within 5 s).
//
// Two drivers: OpenGL (on a machine without a GPU, Mesa's llvmpipe, whose own code is tens of
// megabytes of the peak) and Burning's Video (the engine's software renderer, no GL driver
// loaded: the peak is the program's own memory). Goals: 0.5 s to the painted plan on OpenGL,
// 90 MB peak on Burning's Video.
//
// What makes one start slower than another is mostly outside the program: on a virtual machine
// each page the process touches first (relocating its libraries and the GL driver's, the
// driver's zeroed buffers) costs more when the host is busy, so each start also reports its
// page faults. The start that learns the finished screen is reported too ("first_start_ms", at
// the 50 ms steps it reads the screen in): for the benchmark that runs first it is the first
// program of a fresh X server.
//
// Needs an X server of its own with nothing else on it, at the size the figures are quoted for:
//   scripts/with-display.sh -s "-screen 0 1280x720x24" build/bin/program_start_bench
// With VLCR_START_PROGRAM=<another build's bin/Vellicor> (and LD_LIBRARY_PATH=<its bin>) the
// same run times that build's program.
#include "DesktopWatch.h"
#include "ProgramRegistry.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using benchdesk::Clock;
using benchdesk::DifferentPixels;
using benchdesk::PixelAt;
using benchdesk::PixelsDiffer;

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

// A caret or a focus rectangle may differ from the learnt picture; a view still being drawn
// differs by thousands of pixels.
constexpr std::size_t kStrayPixels = 200;

// The whole screen, watched while a start is timed. The watching must not slow the start it
// times: the program, its driver's threads and the X server share the machine with it. So the
// screen is read only when the X server reports that something was drawn (the damage
// extension), through shared memory rather than the connection, and compared in place, stopping
// at the first pixels that tell it apart. Reading 3.5 MB over the connection every 2 ms took
// about a core of its own between this process and the server.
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
        if (!m_pDisplay)
            return;
        m_root = DefaultRootWindow(m_pDisplay);
        XWindowAttributes attributes{};
        XGetWindowAttributes(m_pDisplay, m_root, &attributes);
        m_width = attributes.width;
        m_height = attributes.height;
        ShareImage(attributes);
        m_pDamage = std::make_unique<benchdesk::CScreenDamage>(m_pDisplay, m_root);
    }
    ~Screen()
    {
        if (!m_pDisplay)
            return;
        m_pDamage.reset();
        if (m_pShared)
        {
            XShmDetach(m_pDisplay, &m_segment);
            XDestroyImage(m_pShared);
            shmdt(m_segment.shmaddr);
        }
        XCloseDisplay(m_pDisplay);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    bool IsOpen() const { return m_pDisplay != nullptr; }

    std::vector<std::uint32_t> Grab()
    {
        std::vector<std::uint32_t> pixels;
        XImage* image = Read();
        if (!image)
            return pixels;
        pixels.reserve(static_cast<std::size_t>(m_width) * m_height);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                pixels.push_back(PixelAt(image, x, y));
        Release(image);
        return pixels;
    }

    // Whether the screen now shows `picture`, but for a few stray pixels.
    bool Shows(const std::vector<std::uint32_t>& picture)
    {
        if (picture.size() != static_cast<std::size_t>(m_width) * m_height)
            return false;
        XImage* image = Read();
        if (!image)
            return false;
        std::size_t different = 0;
        for (int y = 0; y < m_height && different <= kStrayPixels; ++y)
        {
            const std::uint32_t* expected = picture.data() + static_cast<std::size_t>(y) * m_width;
            for (int x = 0; x < m_width; ++x)
                different += PixelsDiffer(PixelAt(image, x, y), expected[x]) ? 1 : 0;
        }
        Release(image);
        return different <= kStrayPixels;
    }

    // Waits until something was drawn on the screen since the last wait, or `longest` has
    // passed; without the damage extension, a short pause.
    void WaitForDrawing(std::chrono::milliseconds longest)
    {
        if (!m_pDamage || !m_pDamage->IsReported())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        else
            m_pDamage->Wait(longest);
    }

private:
    void ShareImage(const XWindowAttributes& attributes)
    {
        if (!XShmQueryExtension(m_pDisplay))
            return;
        m_pShared = XShmCreateImage(m_pDisplay, attributes.visual, attributes.depth, ZPixmap,
                                    nullptr, &m_segment, m_width, m_height);
        if (!m_pShared)
            return;
        m_segment.shmid = shmget(IPC_PRIVATE,
                                 static_cast<std::size_t>(m_pShared->bytes_per_line) * m_height,
                                 IPC_CREAT | 0600);
        if (m_segment.shmid >= 0)
        {
            m_segment.shmaddr = m_pShared->data = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
            m_segment.readOnly = False;
            // Removed now: the segment goes once both sides have let go of it, however this
            // process ends.
            const bool attached = m_segment.shmaddr != reinterpret_cast<char*>(-1) &&
                                  XShmAttach(m_pDisplay, &m_segment);
            XSync(m_pDisplay, False);
            shmctl(m_segment.shmid, IPC_RMID, nullptr);
            if (attached)
                return;
            if (m_segment.shmaddr != reinterpret_cast<char*>(-1))
                shmdt(m_segment.shmaddr);
        }
        m_pShared->data = nullptr;
        XDestroyImage(m_pShared);
        m_pShared = nullptr;
    }

    XImage* Read()
    {
        if (m_pShared && XShmGetImage(m_pDisplay, m_root, m_pShared, 0, 0, AllPlanes))
            return m_pShared;
        return XGetImage(m_pDisplay, m_root, 0, 0, m_width, m_height, AllPlanes, ZPixmap);
    }

    void Release(XImage* image)
    {
        if (image != m_pShared)
            XDestroyImage(image);
    }

    Display* m_pDisplay = nullptr;
    Window m_root = 0;
    int m_width = 0;
    int m_height = 0;
    XImage* m_pShared = nullptr;
    XShmSegmentInfo m_segment{};
    std::unique_ptr<benchdesk::CScreenDamage> m_pDamage;
};

struct Started
{
    pid_t pid = -1;
    Clock::time_point at;
};

// How long a start may take before it counts as unfinished; the 4,000-unit project needs several
// seconds on a busy machine.
constexpr std::chrono::seconds kGiveUp(60);

// The project a start opens: the sample kitchen (0) or the generated project of that many units.
std::string ProjectToOpen(int units)
{
    if (units == 0)
        return std::string(buildfolders::DemoData()) + "/Docs/Sample kitchen.vlp";
    return std::string(buildfolders::Build()) + "/bench/" + std::to_string(units) + "-units.vlp";
}

Started StartProgram(const fs::path& registry, Driver driver, const std::string& project)
{
    const std::string program = benchdesk::ProgramToRun(
        "VLCR_START_PROGRAM", std::string(buildfolders::Build()) + "/bin/Vellicor");
    std::vector<std::pair<std::string, std::string>> environment{
        {"VELLICOR_REGISTRY_DIR", registry.string()}};
    // With no GL driver to be found OpenGL cannot start, and the program falls back to
    // Burning's Video as it does on a machine without one.
    if (driver == Driver::BurningsVideo)
        environment.emplace_back("LIBGL_DRIVERS_PATH", "/nonexistent/vellicor-bench-no-gl-drivers");
    Started started;
    started.at = Clock::now();
    started.pid = benchdesk::Start(program.c_str(), {project}, environment);
    return started;
}

// True when the program has ended by itself (it could not start), reaped; its status in status.
bool HasEnded(pid_t pid, int& status)
{
    return waitpid(pid, &status, WNOHANG) == pid;
}

// The screen once the start is over, and when that start first showed it.
struct SLearnt
{
    std::vector<std::uint32_t> picture;
    // From the fork to the screen's last change, read every 50 ms or so. The learning start is
    // the first program of the benchmark: of the X server too when its benchmark runs first, so
    // it pays what only a server's first program pays (the toolkit's visual check).
    double firstShownMs = 0;
};

// The screen once the start is over: unchanged for two seconds (kGiveUp at the most).
std::optional<SLearnt> LearnTheFinishedScreen(Screen& screen, const fs::path& registry,
                                              Driver driver, const std::string& project)
{
    const std::vector<std::uint32_t> empty = screen.Grab();
    const Started started = StartProgram(registry, driver, project);
    std::vector<std::uint32_t> last = screen.Grab();
    auto steadySince = Clock::now();
    std::optional<SLearnt> finished;
    while (Clock::now() - started.at < kGiveUp)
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
            const std::chrono::duration<double, std::milli> shown = steadySince - started.at;
            finished = SLearnt{std::move(now), shown.count()};
            break;
        }
    }
    benchdesk::Stop(started.pid);
    return finished;
}

// Waits until the program's windows are gone from the screen.
void WaitForEmptyScreen(Screen& screen, const std::vector<std::uint32_t>& empty)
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
void StartToPaintedPlan(benchmark::State& state, Driver driver, int units)
{
    const std::string project = ProjectToOpen(units);
    // One connection for the whole run.
    static Screen screen;
    const fs::path registry = WriteRegistry(driver);
    std::string failure;
    std::vector<std::uint32_t> empty;
    // Learnt once per driver and project; the repetitions reuse it.
    static std::map<std::pair<Driver, int>, std::optional<SLearnt>> learnt;
    const std::pair<Driver, int> key{driver, units};
    if (!screen.IsOpen())
        failure = "no display";
    else if (!fs::exists(project))
        failure = "no project " + project + " (build the target unit_project)";
    else
    {
        empty = screen.Grab();
        if (!learnt.count(key))
            learnt[key] = LearnTheFinishedScreen(screen, registry, driver, project);
        if (!learnt[key])
            failure = "the screen never settled within " + std::to_string(kGiveUp.count()) + " s";
        else
            WaitForEmptyScreen(screen, empty);
    }
    benchdesk::SSpent spent;
    for (auto _ : state)
    {
        if (!failure.empty())
        {
            state.SkipWithError(failure.c_str());
            break;
        }
        const std::vector<std::uint32_t>& finished = learnt[key]->picture;
        const Started started = StartProgram(registry, driver, project);
        bool painted = false;
        int status = 0;
        bool ended = false;
        while (Clock::now() - started.at < kGiveUp)
        {
            if (screen.Shows(finished))
            {
                painted = true;
                break;
            }
            if ((ended = HasEnded(started.pid, status)))
                break;
            // Read again as soon as anything is drawn; a program that ended is noticed within
            // the 50 ms.
            screen.WaitForDrawing(std::chrono::milliseconds(50));
        }
        if (ended)
        {
            failure = DescribeEnd(status);
            state.SkipWithError(failure.c_str());
            break;
        }
        const std::chrono::duration<double> elapsed = Clock::now() - started.at;
        spent = benchdesk::Stop(started.pid);
        state.SetIterationTime(elapsed.count());
        // A start that never reached its finished screen counts with the time it was given and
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
        state.counters["page_faults"] = spent.pageFaults;
        state.counters["first_start_ms"] = learnt[key]->firstShownMs;
    }
    fs::remove_all(registry);
}

void BM_StartOpenGL(benchmark::State& state)
{
    StartToPaintedPlan(state, Driver::OpenGL, 0);
}
void BM_StartBurningsVideo(benchmark::State& state)
{
    StartToPaintedPlan(state, Driver::BurningsVideo, 0);
}
void BM_StartUnitsOpenGL(benchmark::State& state)
{
    StartToPaintedPlan(state, Driver::OpenGL, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_StartOpenGL)->UseManualTime()->Iterations(1)->Repetitions(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartBurningsVideo)->UseManualTime()->Iterations(1)->Repetitions(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUnitsOpenGL)->Arg(100)->Arg(1000)->Arg(4000)->UseManualTime()->Iterations(1)
    ->Repetitions(3)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
