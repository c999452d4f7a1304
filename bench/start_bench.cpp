// Vellicor's start on the demo data folder of the build, in this process: the toolkit, the
// application's InitInstance (settings, libraries, archives, data files, frame, bars, view and
// its engine devices) up to the first painted plan, and the peak memory the process reached by
// then. Goals: first painted plan within 0.6 s, peak resident memory within 160 MB. The start
// dialog is left out (it waits for the user). Needs a display: xvfb-run -a bin/start_bench.
#include "BuildFolders.h"
#include "DomoraApp.h"
#include "DomoraFrameView.h"
#include "MainFrm.h"
#include "Resources.h"
#include "VellicorResources.h"
#include "registry/Registry.h"
#include "ui/Toolkit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>

namespace
{
namespace fs = std::filesystem;

// A registry of its own whose settings key names the build's demo data folder.
void WriteSettings(const fs::path& registry)
{
    fs::create_directories(registry);
    setenv("VELLICOR_REGISTRY_DIR", registry.c_str(), 1);
    RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0", L"",
                   CString(buildfolders::DemoData()));
    RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0", L"Country", L"ENU");
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_StartToFirstPaintedPlan(benchmark::State& state)
{
    const fs::path registry = fs::temp_directory_path() / "vlcr-start-bench-registry";
    WriteSettings(registry);
    AfxSetResourceHandle(&VellicorResourceModule());
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!AfxInitToolkit())
        {
            state.SkipWithError("no display");
            break;
        }
        CDomoraApp app(RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDomoraFrameView));
        app.m_RunStartDialog = [] {};
        app.SetCommandLine({L"Vellicor"});
        if (!app.InitInstance())
        {
            state.SkipWithError("start-up failed");
            break;
        }
        const CViewManager& view = app.m_State.m_ViewManager;
        const auto deadline = start + std::chrono::seconds(20);
        while (view.GetFrame(1).width == 0 && std::chrono::steady_clock::now() < deadline)
            AfxPumpMessages();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        state.counters["plan_painted"] = view.GetFrame(1).width > 0 ? 1 : 0;
        state.counters["peak_rss_MB"] = PeakResidentMegabytes();
        app.m_pMainWnd->DestroyWindow();
        AfxPumpMessages();
        app.ExitInstance();
    }
    fs::remove_all(registry);
}
BENCHMARK(BM_StartToFirstPaintedPlan)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
