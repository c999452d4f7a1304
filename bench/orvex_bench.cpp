// Cabinet tables per second from the demo kitchen catalog: cold (every table reads and indexes
// the catalog afresh) and warm (the catalog is cached), built by the library's table builder,
// and warm through the GetXMLTabCabinet entry point of libOrvex.so as the host calls it.
// Needs the demo data folder of the build.
#include "BuildFolders.h"
#include "OrvexExports.h"
#include "catalogs/CatalogCache.h"
#include "registry/Registry.h"
#include "settings/Settings.h"
#include "table/TabCabinetBuild.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace
{
const wchar_t* const kReferences[] = {L"BU2D60", L"BU1D40L", L"BUSK60", L"WU2D80", L"TUOV60"};

void Build(CBw7CatalogListA& cache, int& index, benchmark::State& state)
{
    CXMLTabCabinet table;
    const bool built = BuildCabinetTable(table, CTableBuildContext{&cache, nullptr}, L"Aldermoor",
                                         L"Aldermoor", kReferences[index++ % 5], true, true);
    CString text;
    table.GetXMLText(text);
    if (!built)
        state.SkipWithError("the demo catalog did not open");
    benchmark::DoNotOptimize(text);
}

void BM_TableCold(benchmark::State& state)
{
    g_strDataFolder = CString(std::string(buildfolders::DemoData()));
    int index = 0;
    for (auto _ : state)
    {
        CBw7CatalogListA cache;
        Build(cache, index, state);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TableWarm(benchmark::State& state)
{
    g_strDataFolder = CString(std::string(buildfolders::DemoData()));
    CBw7CatalogListA cache;
    int index = 0;
    for (auto _ : state)
        Build(cache, index, state);
    state.SetItemsProcessed(state.iterations());
}

void BM_GetXMLTabCabinetWarm(benchmark::State& state)
{
    namespace fs = std::filesystem;
    const fs::path registry = fs::temp_directory_path() / "vlcr-orvex-bench";
    fs::create_directories(registry);
    setenv("VELLICOR_REGISTRY_DIR", registry.c_str(), 1);
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"", CString(std::string(buildfolders::DemoData())));
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
    SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
    int index = 0;
    for (auto _ : state)
    {
        CString table;
        if (!GetXMLTabCabinet(L"Aldermoor", L"Aldermoor", kReferences[index++ % 5], table))
            state.SkipWithError("no table");
        benchmark::DoNotOptimize(table);
    }
    state.SetItemsProcessed(state.iterations());
    fs::remove_all(registry);
}
} // namespace

BENCHMARK(BM_TableCold);
BENCHMARK(BM_TableWarm);
BENCHMARK(BM_GetXMLTabCabinetWarm);
BENCHMARK_MAIN();
