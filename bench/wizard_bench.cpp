// The room wizard opened through PageWizard1 as the host calls it (this program links
// libPathlume.so), on the demo data folder of the build, to its first page painted (the room
// shapes read, the picture list filled and drawn), then cancelled. Needs a display:
// scripts/with-display.sh bin/wizard_bench.
#include "BenchDialogs.h"
#include "BuildFolders.h"
#include "OrvexExports.h"
#include "exports/PathlumeExports.h"
#include "registry/Registry.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace
{
void SetUpLibraries()
{
    namespace fs = std::filesystem;
    const fs::path registry = fs::temp_directory_path() / "vlcr-wizard-bench";
    fs::create_directories(registry);
    setenv("VELLICOR_REGISTRY_DIR", registry.c_str(), 1);
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"", CString(buildfolders::DemoData()));
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ENU");
    SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
    SetKeyBw2000Pathlume(L"Vellicor", L"D2.0");
}

void BM_WizardFirstPagePainted(benchmark::State& state)
{
    if (!AfxInitToolkit())
    {
        state.SkipWithError("needs a display");
        return;
    }
    SetUpLibraries();
    for (auto _ : state)
    {
        CModalDrivers drivers;
        bench::PaintThenClose(drivers, IDCANCEL);
        CString xml;
        benchmark::DoNotOptimize(PageWizard1(xml));
    }
}
BENCHMARK(BM_WizardFirstPagePainted)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
