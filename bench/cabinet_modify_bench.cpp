// A placed cabinet changed through DlgOrnelModUnit as the host calls it (this program links
// libOrvex.so), on the demo data folder of the build: its table text in, the modification dialog
// shown and painted, OK (the dialog confirms; without a change the text comes back as it went
// in). Two tables: a two-door base unit and an oven base
// (a cabinet with its built-in oven's tab). Goal: the round trip within 300 ms warm. Needs a
// display: scripts/with-display.sh bin/cabinet_modify_bench.
#include "BenchDialogs.h"
#include "BuildFolders.h"
#include "LibraryRegistry.h"
#include "OrvexExports.h"
#include "registry/Registry.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
bool Ready(benchmark::State& state)
{
    static bool ready = false;
    if (ready)
        return true;
    if (!AfxInitToolkit())
    {
        state.SkipWithError("needs a display");
        return false;
    }
    bench::SetUpLibraryRegistry("vlcr-cabinet-modify-bench");
    ready = true;
    return true;
}

void RoundTrip(benchmark::State& state, const wchar_t* reference)
{
    if (!Ready(state))
        return;
    CString placed;
    if (!GetXMLTabCabinet(L"Aldermoor", L"Aldermoor.xml", reference, placed))
    {
        state.SkipWithError("no demo table");
        return;
    }
    for (auto _ : state)
    {
        CModalDrivers drivers;
        bench::PaintThenClose(drivers, IDOK);
        CString table = placed;
        if (!DlgOrnelModUnit(table, L""))
        {
            state.SkipWithError("the dialog gave no table");
            return;
        }
        benchmark::DoNotOptimize(table);
    }
}

void BM_TwoDoorBaseUnitCold(benchmark::State& state)
{
    RoundTrip(state, L"BU2D60");
}
void BM_TwoDoorBaseUnitWarm(benchmark::State& state)
{
    RoundTrip(state, L"BU2D60");
}
void BM_OvenBase(benchmark::State& state)
{
    RoundTrip(state, L"BUOV60");
}
} // namespace

// The first round trip of each reads and indexes the catalog: it is the cold figure.
BENCHMARK(BM_TwoDoorBaseUnitCold)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoDoorBaseUnitWarm)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OvenBase)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_MAIN();
