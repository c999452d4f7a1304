// Vellicor's start on the demo data folder of the build, in this process: the toolkit, the
// application's InitInstance (settings, libraries, archives, data files, frame, bars, view and
// its engine devices) up to the first painted plan, and the peak memory the process reached by
// then. Goals: first painted plan within 0.6 s, peak resident memory within 160 MB. The start
// dialog is left out (it waits for the user). Needs a display: scripts/with-display.sh bin/start_bench.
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
        while (view.GetFrame(EViewMode::kPlan).width == 0 &&
               std::chrono::steady_clock::now() < deadline)
            AfxPumpMessages();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        state.counters["plan_painted"] = view.GetFrame(EViewMode::kPlan).width > 0 ? 1 : 0;
        state.counters["peak_rss_MB"] = PeakResidentMegabytes();
        app.m_pMainWnd->DestroyWindow();
        AfxPumpMessages();
        app.ExitInstance();
    }
    fs::remove_all(registry);
}
BENCHMARK(BM_StartToFirstPaintedPlan)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The sample kitchen started in the plan, then the top bar's 2D/3D: from the click to the first
// 3D frame, the 3D device's creation included when the program makes it only then
// (device_made_at_switch 1).
void BM_FirstSwitchTo3D(benchmark::State& state)
{
    const fs::path registry = fs::temp_directory_path() / "vlcr-start-bench-registry";
    WriteSettings(registry);
    AfxSetResourceHandle(&VellicorResourceModule());
    const std::string project = std::string(buildfolders::DemoData()) + "/Docs/Sample kitchen.vlp";
    for (auto _ : state)
    {
        if (!AfxInitToolkit())
        {
            state.SkipWithError("no display");
            break;
        }
        CDomoraApp app(RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDomoraFrameView));
        app.m_RunStartDialog = [] {};
        app.SetCommandLine({L"Vellicor", FromUtf8(project)});
        if (!app.InitInstance())
        {
            state.SkipWithError("start-up failed");
            break;
        }
        const CViewManager& view = app.m_State.m_ViewManager;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (view.GetFrame(EViewMode::kPlan).width == 0 &&
               std::chrono::steady_clock::now() < deadline)
            AfxPumpMessages();
        auto* frame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
        if (!frame || view.m_DisplayMode != EViewMode::kPlan)
        {
            state.SkipWithError("no plan shown");
            break;
        }
        state.counters["device_made_at_switch"] = view.Is3DDeviceWaiting() ? 1 : 0;
        const auto start = std::chrono::steady_clock::now();
        frame->m_wndTopBar.OnView2D3D();
        deadline = start + std::chrono::seconds(20);
        while (view.GetFrame(EViewMode::k3D).width == 0 &&
               std::chrono::steady_clock::now() < deadline)
            AfxPumpMessages();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        state.counters["frame_3d"] = view.GetFrame(EViewMode::k3D).width > 0 ? 1 : 0;
        app.m_pMainWnd->DestroyWindow();
        AfxPumpMessages();
        app.ExitInstance();
    }
    fs::remove_all(registry);
}
BENCHMARK(BM_FirstSwitchTo3D)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
