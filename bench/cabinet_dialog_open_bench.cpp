// The cabinet insertion dialog in the real program, as a user meets it: Vellicor started as a
// process with a project of 0, 4 or 100 units (written by make-unit-project), the start dialog
// closed, then the insert flyout's "Cabinet" clicked with the real pointer (XTest) several times
// in a row, each dialog closed with Escape. Timed from the click on "Cabinet" to the dialog's
// first complete paint: the first picture of the dialog's window that the screen then keeps
// (unchanged for a second and a half), seen through the X server's damage reports, so the bench
// takes the processor only when the screen changes. The first opening of a process has no table
// kept from an earlier insertion and is reported apart; the later ones open with the kept table.
// With a base unit: in the first opening the dialog's button that picks the base, then a click on
// a unit of the plan, timed from that click to the paint of the dialog that opens again; the later
// openings have that base. Everything is run on the bare display and again under openbox
// (started and ended by the bench). Beside each time the program's processor time in it (every
// thread), which says more than the wall time on a busy machine. Goal: within 300 ms for every
// opening after the first.
//
// Needs an X server of its own with nothing else on it, at the size the figures are quoted for;
// the figures of a quiet machine come from two processors:
//   taskset -c 0,1 scripts/with-display.sh -s "-screen 0 1280x720x24" build/bin/cabinet_dialog_open_bench
// Options: --processes N (starts per case, 2), --openings N (per start, 5), --units 0,4,100,
// --wm bare,openbox, --pictures FOLDER (the screen of every painted dialog, as PPM files),
// --failures FOLDER (for an opening that failed: its steps timed from the launcher's click, the
// windows' stacking, focus and pointer at each click and at the end, the screen as the last click
// or key was sent and at the end).
// With VLCR_DIALOG_PROGRAM=<another build's bin/Vellicor> (and LD_LIBRARY_PATH=<its bin>) the
// same run times that build's program.
#include "DesktopWatch.h"
#include "ProgramRegistry.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace benchdesk;

// A time from a click to a paint, and the program's processor time in it.
struct STimed
{
    double wall = 0;
    double cpu = 0;
};

void WritePicture(const SPicture& picture, const fs::path& file)
{
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << picture.rect.w << " " << picture.rect.h << "\n255\n";
    for (std::uint32_t p : picture.pixels)
    {
        const char rgb[3] = {static_cast<char>((p >> 16) & 0xff), static_cast<char>((p >> 8) & 0xff),
                             static_cast<char>(p & 0xff)};
        out.write(rgb, 3);
    }
}

// The program's settings.
fs::path WriteRegistry()
{
    const fs::path folder =
        fs::temp_directory_path() / ("vlcr-dialog-open-" + std::to_string(getpid()));
    bench::WriteProgramRegistry(folder);
    return folder;
}

struct SOptions
{
    int processes = 2;
    int openings = 5;
    std::vector<int> units{0, 4, 100};
    std::vector<std::string> managers{"bare", "openbox"};
    fs::path pictures; // where the screen of each opening goes, when given
    fs::path failures; // where the record of a failed opening goes, when given
};

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// One started program with a project, its start dialog closed.
class CProgram
{
public:
    CProgram(CDesktop& desktop, const fs::path& registry, int units, bool record)
        : m_Desktop(desktop), m_bRecord(record)
    {
        const std::string project =
            std::string(buildfolders::Build()) + "/bench/" + std::to_string(units) + "-units.vlp";
        const std::string program = ProgramToRun(
            "VLCR_DIALOG_PROGRAM", std::string(buildfolders::Build()) + "/bin/Vellicor");
        m_Pid = Start(program.c_str(), {project}, {{"VELLICOR_REGISTRY_DIR", registry.string()}});
    }
    ~CProgram() { Stop(m_Pid); }
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // The start dialog shown and closed, the project's plan on the screen.
    bool Ready()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        WaitForMainWindowAndDialog(m_Desktop, deadline);
        if (!m_Desktop.Dialog())
            return false;
        WaitForStillScreen(m_Desktop, milliseconds(1000), std::chrono::seconds(30));
        m_Desktop.Key(XK_Escape);
        while (Clock::now() < deadline && m_Desktop.Dialog())
            m_Desktop.WaitForDamage(milliseconds(100));
        return !m_Desktop.Dialog() &&
               WaitForStillScreen(m_Desktop, milliseconds(1000), std::chrono::seconds(30));
    }

    // From the flyout: the insert flyout beside the top bar's insert button, then a click on its
    // "Cabinet"; the time to the dialog's first complete paint. The dialog stays open.
    std::optional<STimed> OpenFromFlyout()
    {
        m_Trace.clear();
        m_BeforeClick = {};
        m_Start = Clock::now();
        const auto main = m_Desktop.MainWindow();
        if (!main)
            return std::nullopt;
        m_Desktop.Click(main->rect.x + 176, main->rect.y + 51);
        Note("launcher clicked (steady clock at the start " +
             std::to_string(static_cast<long long>(Ms(m_Start.time_since_epoch()))) + " ms)");
        const bool still = WaitForStillScreen(m_Desktop, milliseconds(500), std::chrono::seconds(10));
        // The flyout is a window of its own, not the dialog.
        const auto flyout = m_Desktop.Dialog();
        Note(std::string(still ? "screen still" : "screen kept changing") +
             (flyout ? ", flyout \"" + flyout->name + "\" found" : ", no flyout"));
        if (!flyout)
        {
            Record("after the launcher's click");
            if (m_bRecord)
            {
                // Late or never: a flyout that shows later is noted (the opening still fails).
                const auto deadline = Clock::now() + std::chrono::seconds(5);
                while (Clock::now() < deadline && !m_Desktop.Dialog())
                    m_Desktop.WaitForDamage(milliseconds(20));
                Note(m_Desktop.Dialog() ? "flyout shown" : "no flyout in 5 s");
            }
            return std::nullopt;
        }
        m_Desktop.Drain();
        return TimePaint(m_Desktop.Click(main->rect.x + 230, main->rect.y + 113,
                                         [this] { Record("as the item is clicked"); }),
                         flyout->id);
    }

    // In the open dialog, the button that picks the base unit (the distances panel's right
    // button, 49 and 104 pixels from the client area's lower right corner), then a click on the
    // plan symbol of a unit (the bench projects' base units' fill, 255,149,96, in a block of
    // 9 x 9 pixels of the main window); the time from that click to the first complete paint of
    // the dialog, which opens again with the unit as its base.
    std::optional<STimed> PickBase()
    {
        const auto dialog = m_Desktop.Dialog();
        const auto main = m_Desktop.MainWindow();
        if (!dialog || !main)
            return std::nullopt;
        m_Desktop.Click(dialog->rect.x + dialog->rect.w - 49, dialog->rect.y + dialog->rect.h - 104);
        if (!WaitForNoDialog())
            return std::nullopt;
        const SPicture screen = m_Desktop.Grab(main->rect);
        const auto isBase = [&](int x, int y)
        {
            const std::uint32_t p = screen.pixels[static_cast<std::size_t>(y) * screen.rect.w + x];
            const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            return std::abs(r - 255) <= 6 && std::abs(g - 149) <= 6 && std::abs(b - 96) <= 6;
        };
        for (int y = 4; y + 4 < screen.rect.h; y += 3)
            for (int x = 4; x + 4 < screen.rect.w; x += 3)
            {
                bool block = true;
                for (int dy = -4; dy <= 4 && block; ++dy)
                    for (int dx = -4; dx <= 4 && block; ++dx)
                        block = isBase(x + dx, y + dy);
                if (!block)
                    continue;
                m_Desktop.Drain();
                return TimePaint(m_Desktop.Click(screen.rect.x + x, screen.rect.y + y,
                                                 [this] { Record("as the unit is clicked"); }));
            }
        return std::nullopt;
    }

    // Escape, and the dialog gone.
    bool Close()
    {
        Record("as Escape is pressed");
        m_Desktop.Key(XK_Escape);
        const bool closed = WaitForNoDialog();
        Note(closed ? "closed" : "still open");
        return closed;
    }

    // What was recorded of the last opening: its steps, the desktop at each, the screen before
    // its last click or key, the screen now.
    std::string Trace() const { return m_Trace + "now:\n" + m_Desktop.Describe(); }
    const SPicture& ScreenBeforeClick() const { return m_BeforeClick; }

private:
    // The dialog's client area (the top window but the main window and `other`), grabbed at each
    // change from the click pressed then: the time of the first picture the dialog then keeps
    // (unchanged for a second and a half), and the program's processor time to it. Nothing when
    // no dialog showed within 30 s.
    std::optional<STimed> TimePaint(Clock::time_point pressed, Window other = 0)
    {
        const double cpuAtPress = ProcessorMs();
        SPicture kept;
        auto keptSince = Clock::now();
        double cpuAtKept = 0;
        bool shown = false;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        const auto still = milliseconds(1500);
        while (Clock::now() < deadline)
        {
            // A look at least every tenth of a second, should a change go unreported.
            m_Desktop.WaitForDamage(milliseconds(shown ? 100 : 20));
            const auto dialog = m_Desktop.Dialog();
            if (!dialog || dialog->id == other)
                continue;
            if (!shown)
                Note("dialog \"" + dialog->name + "\" seen");
            const auto at = Clock::now();
            const double cpu = ProcessorMs();
            SPicture now = m_Desktop.Grab(dialog->rect);
            // A caret may blink.
            if (!shown || DifferentPixels(now, kept) > 40)
            {
                kept = std::move(now);
                keptSince = at;
                cpuAtKept = cpu;
                shown = true;
            }
            if (Clock::now() - keptSince >= still)
                break;
        }
        if (!shown)
        {
            Note("no dialog seen");
            return std::nullopt;
        }
        Note("dialog painted");
        m_LastDialogScreen = m_Desktop.GrabScreen();
        return STimed{Ms(keptSince - pressed), cpuAtKept - cpuAtPress};
    }

    // The processor time the program has had so far, every thread.
    double ProcessorMs() const
    {
        double ns = 0;
        std::error_code error;
        for (const auto& task :
             fs::directory_iterator("/proc/" + std::to_string(m_Pid) + "/task", error))
        {
            std::ifstream stat(task.path() / "schedstat");
            double onCpu = 0;
            if (stat >> onCpu)
                ns += onCpu;
        }
        return ns / 1e6;
    }

    // A step of the opening, timed from the launcher's click.
    void Note(const std::string& text)
    {
        char at[32];
        std::snprintf(at, sizeof at, "%6.0f ms: ", Ms(Clock::now() - m_Start));
        m_Trace += at + text + "\n";
    }
    // The desktop as a click or key meets it (when recording).
    void Record(const std::string& when)
    {
        if (!m_bRecord)
            return;
        m_BeforeClick = m_Desktop.GrabScreen();
        Note(when + ":\n" + m_Desktop.Describe());
    }

    bool WaitForNoDialog()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline && m_Desktop.Dialog())
            m_Desktop.WaitForDamage(milliseconds(100));
        return !m_Desktop.Dialog() &&
               WaitForStillScreen(m_Desktop, milliseconds(1000), std::chrono::seconds(30));
    }

public:
    // The screen as the last opened dialog was painted.
    const SPicture& LastDialogScreen() const { return m_LastDialogScreen; }

private:
    CDesktop& m_Desktop;
    pid_t m_Pid = -1;
    SPicture m_LastDialogScreen;
    bool m_bRecord = false;
    Clock::time_point m_Start = Clock::now();
    std::string m_Trace;
    SPicture m_BeforeClick;
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median wall time (its range, count) and the median processor time of the program.
std::string Figures(const std::vector<STimed>& timed)
{
    if (timed.empty())
        return "-";
    std::vector<double> wall, cpu;
    for (const STimed& t : timed)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    char text[96];
    std::snprintf(text, sizeof text, "%4.0f (%.0f-%.0f, %zu) %4.0f", Median(wall),
                  *std::min_element(wall.begin(), wall.end()),
                  *std::max_element(wall.begin(), wall.end()), wall.size(), Median(cpu));
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    SOptions options;
    const auto take = [&options](const std::string& name, const std::string& value)
    {
        if (name == "--processes")
            options.processes = std::max(1, std::atoi(value.c_str()));
        else if (name == "--openings")
            options.openings = std::max(2, std::atoi(value.c_str()));
        else if (name == "--units")
        {
            options.units.clear();
            for (const std::string& u : Split(value))
                options.units.push_back(std::atoi(u.c_str()));
        }
        else if (name == "--wm")
            options.managers = Split(value);
        else if (name == "--pictures")
        {
            options.pictures = value;
            fs::create_directories(options.pictures);
        }
        else if (name == "--failures")
        {
            options.failures = value;
            fs::create_directories(options.failures);
        }
        else
            return false;
        return true;
    };
    if (!ReadOptions(argc, argv, take))
        return 2;
    CDesktop desktop;
    if (!SaysWhetherUsable(desktop))
        return 1;
    const fs::path registry = WriteRegistry();
    std::printf("cabinet insertion dialog, click to first complete paint (ms): median (min-max, "
                "count) and the program's median processor time; screen %d x %d, goal 300 ms "
                "after the first\n",
                desktop.Width(), desktop.Height());
    std::printf("%-8s %6s %-5s | %-29s | %-29s | %-29s | load\n", "desktop", "units", "base",
                "first opening", "base picked in it", "later openings (kept)");
    bool failed = false;
    SPicture shownScreen;
    for (const std::string& manager : options.managers)
    {
        pid_t wm = -1;
        if (manager == "openbox")
        {
            wm = StartOpenbox(desktop);
            if (wm < 0)
            {
                failed = true;
                continue;
            }
        }
        for (int units : options.units)
            for (bool base : {false, true})
            {
                if (base && units == 0)
                    continue;
                std::vector<STimed> first, picked, later;
                std::string problems;
                const auto note = [&](const std::optional<STimed>& ms, std::vector<STimed>& to,
                                      const std::string& what, int p, int o)
                {
                    if (!ms)
                        return false;
                    to.push_back(*ms);
                    if (!options.pictures.empty())
                        WritePicture(shownScreen, options.pictures /
                                         (manager + "-" + std::to_string(units) +
                                          (base ? "-base-" : "-") + std::to_string(p) + "-" +
                                          std::to_string(o) + "-" + what + ".ppm"));
                    return true;
                };
                for (int p = 0; p < options.processes; ++p)
                {
                    // Every start from the same settings: a dialog's remembered size is the
                    // one of the first opening.
                    WriteRegistry();
                    CProgram program(desktop, registry, units, !options.failures.empty());
                    if (!program.Ready())
                    {
                        problems += " [no start]";
                        continue;
                    }
                    for (int o = 0; o < options.openings; ++o)
                    {
                        bool shown = false;
                        {
                            const auto ms = program.OpenFromFlyout();
                            shownScreen = program.LastDialogScreen();
                            shown = note(ms, o == 0 ? first : later, o == 0 ? "first" : "later", p, o);
                        }
                        if (shown && o == 0 && base)
                        {
                            const auto ms = program.PickBase();
                            shownScreen = program.LastDialogScreen();
                            shown = note(ms, picked, "picked", p, o);
                        }
                        if (!shown || !program.Close())
                        {
                            problems += " [a dialog did not show or close]";
                            if (!options.failures.empty())
                            {
                                const fs::path name =
                                    options.failures /
                                    (manager + "-" + std::to_string(units) + (base ? "-base-" : "-") +
                                     std::to_string(p) + "-" + std::to_string(o));
                                std::ofstream(name.string() + ".txt") << program.Trace();
                                WritePicture(program.ScreenBeforeClick(),
                                             name.string() + "-before.ppm");
                                WritePicture(desktop.GrabScreen(), name.string() + "-after.ppm");
                            }
                            break;
                        }
                    }
                }
                failed = failed || !problems.empty();
                std::printf("%-8s %6d %-5s | %-29s | %-29s | %-29s | %s%s\n", manager.c_str(),
                            units, base ? "yes" : "no", Figures(first).c_str(),
                            Figures(picked).c_str(), Figures(later).c_str(), LoadAverage().c_str(),
                            problems.c_str());
                std::fflush(stdout);
            }
        if (wm > 0)
        {
            EndGently(wm);
            std::this_thread::sleep_for(milliseconds(500));
        }
    }
    fs::remove_all(registry);
    return failed ? 1 : 0;
}
