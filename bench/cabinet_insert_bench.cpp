// The cabinet insertion dialog opened through DlgTabInsertCabinet as the host calls it (this
// program links libOrvex.so), on the demo data folder of the build, to its first paint (browser
// filled, default reference shown), then cancelled: with the demo kitchen catalog and with a
// generated catalog of 1,000 cabinet references (100 entries of 10 widths), and with the table the
// host keeps from an insertion and a base unit selected. The cold figure is
// the first call of the process (the catalog read and indexed), the warm ones the calls after.
// Goal: within 300 ms warm. Needs a display: scripts/with-display.sh bin/cabinet_insert_bench.
#include "BenchDialogs.h"
#include "BuildFolders.h"
#include "LibraryRegistry.h"
#include "CabinetDialogDriving.h"
#include "OrvexExports.h"
#include "registry/Registry.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
const fs::path kGenerated = fs::path(buildfolders::DemoData()) / "Catalog" / "BenchCabinets";

void SetUpLibrary()
{
    bench::SetUpLibraryRegistry("vlcr-cabinet-insert-bench");
}

// 100 one-door units in 10 widths each, in the cabinet kind the browser shows.
void WriteGeneratedCatalog()
{
    fs::create_directories(kGenerated);
    std::ofstream xml(kGenerated / "BenchCabinets.xml");
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Catalog Units=\"cm\">"
           "<Category K=\"CabinetCatalog\"><I K=\"kCabinet\" Name=\"All\">"
           "<I K=\"kBase\" Name=\"Generated units\"><Var Name=\"X\" Type=\"InputX\" Value=\"60\"/>"
           "<Var Name=\"Y\" Type=\"InputY\" Value=\"56\"/><Var Name=\"Z\" Type=\"InputZ\" Value=\"72\"/>";
    for (int e = 0; e < 100; ++e)
    {
        xml << "<I Name=\"Unit " << e << "\"";
        for (int w = 1; w <= 10; ++w)
            xml << " X_" << w << "=\"" << 20 + 10 * w << "cm\" ID_" << w << "=\"G" << e << "W" << w
                << "\"";
        xml << "/>";
    }
    xml << "</I></I></Category></Catalog>\n";
}

void Run(benchmark::State& state, const CString& tableText)
{
    for (auto _ : state)
    {
        CModalDrivers drivers;
        bench::PaintThenClose(drivers, IDCANCEL);
        CString table = tableText;
        benchmark::DoNotOptimize(DlgTabInsertCabinet(L"", L"", table, L""));
    }
}

const CString kDemoTable(L"<Root><UIVar Name=\"HasBase\" Value=\"1\"/></Root>");
const CString kGeneratedTable(
    L"<Root><Tab Category=\"CabinetCatalog\" Kind=\"kCabinet\" Cabinet=\"1\" Path=\"BenchCabinets\" "
    L"File=\"BenchCabinets.xml\"/></Root>");

// The table the host keeps from an insertion (a base unit one door placed by hand), given
// back with the base information the host writes when a unit is selected: the dialog's second
// opening in a plan with units, the case once seen to take seconds.
CString KeptTableWithBase()
{
    CString table;
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            cabinet_driving::ChooseBaseUnitOneDoor(d);
            cabinet_driving::ClickPad(d, cabinet_driving::kPadManual);
        });
    if (!DlgTabInsertCabinet(L"", L"", table, L""))
        return CString();
    const int end = table.Find(L"</Root>");
    if (end < 0)
        return CString();
    return table.Left(end) +
           L"<UIVar Name=\"HasBase\" Value=\"1\"/><UIVar Name=\"LimitLeft\" Value=\"60.00\"/>"
           L"</Root>";
}

bool Ready(benchmark::State& state)
{
    static bool ready = false;
    if (!ready && !AfxInitToolkit())
    {
        state.SkipWithError("needs a display");
        return false;
    }
    if (!ready)
    {
        SetUpLibrary();
        WriteGeneratedCatalog();
        ready = true;
    }
    return true;
}

void BM_DemoCatalogCold(benchmark::State& state)
{
    if (Ready(state))
        Run(state, kDemoTable);
}
void BM_DemoCatalogWarm(benchmark::State& state)
{
    if (Ready(state))
        Run(state, kDemoTable);
}
void BM_ThousandReferencesCold(benchmark::State& state)
{
    if (Ready(state))
        Run(state, kGeneratedTable);
}
void BM_ThousandReferencesWarm(benchmark::State& state)
{
    if (Ready(state))
        Run(state, kGeneratedTable);
}
void BM_DemoCatalogKeptTableWithBase(benchmark::State& state)
{
    if (!Ready(state))
        return;
    static const CString kept = KeptTableWithBase();
    if (kept.IsEmpty())
    {
        state.SkipWithError("the first insertion gave no table");
        return;
    }
    Run(state, kept);
}
// The cold ones run once, first, while nothing of their catalog is loaded.
BENCHMARK(BM_DemoCatalogCold)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoCatalogWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoCatalogKeptTableWithBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandReferencesCold)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandReferencesWarm)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(kGenerated);
    return 0;
}
