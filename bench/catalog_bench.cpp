// Opening kitchen catalogs: the demo catalog and generated ones of 10,000 and 100,000
// references, read cold (parse, label check, reference lists) and then served from the cache;
// one lookup of a reference ID by width and hinge side, and lookups of references by ID.
#include "BuildFolders.h"
#include "catalogs/CatalogCache.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <sys/resource.h>
#include <string>

namespace
{
const std::filesystem::path kDemoFolder =
    std::filesystem::path(buildfolders::DemoSources()) / "folder";

// Catalog/<name>/<name>.xml under root: groups of 50 hinged entries of two widths each (200
// references a group), each entry with two variables, one front and two coding parts.
void WriteGeneratedCatalog(const std::filesystem::path& root, const std::string& name, int groups)
{
    std::filesystem::create_directories(root / "Catalog" / name);
    std::ofstream out(root / "Catalog" / name / (name + ".xml"), std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<Catalog Units=\"cm\"><Category K=\"CabinetCatalog\">";
    for (int g = 0; g < groups; ++g)
    {
        out << "<I K=\"kBase\" Name=\"Group " << g << "\" Coding_1_T=\"G" << g << "\">"
            << "<Var Name=\"Height\" Type=\"InputY\" Value=\"72\"/>";
        for (int e = 0; e < 50; ++e)
        {
            const int n = g * 50 + e;
            out << "<I Name=\"Unit " << n << "\" RL=\"1\" IDC=\"C" << n % 7 << "\""
                << " X_1=\"40cm\" ID_1L=\"U" << n << "-40L\" ID_1R=\"U" << n << "-40R\""
                << " X_2=\"60cm\" ID_2L=\"U" << n << "-60L\" ID_2R=\"U" << n << "-60R\""
                << " Coding_2_V=\"X\"><Var Name=\"Width\" Type=\"InputX\" Value=\"60\"/>"
                << "<Front ID=\"F\"><Open ID=\"O\" IDDC=\"DC1\"/></Front></I>";
        }
        out << "</I>";
    }
    out << "</Category></Catalog>\n";
}

// A data folder holding Catalog/Big/Big.xml (50 groups: 10,000 references) and
// Catalog/Huge/Huge.xml (500 groups: 100,000 references).
std::filesystem::path GeneratedFolder()
{
    static const std::filesystem::path folder = []
    {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / "vlcr-catalog-bench";
        WriteGeneratedCatalog(root, "Big", 50);
        WriteGeneratedCatalog(root, "Huge", 500);
        return root;
    }();
    return folder;
}

struct ThreadTimes
{
    double user = 0;
    double system = 0;
};

ThreadTimes GetThreadTimes()
{
    struct rusage usage = {};
    getrusage(RUSAGE_THREAD, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// Every open reads the file and builds the catalog anew. Before each one the memory freed by
// the last is handed back to the system, so each open starts on fresh memory as in a new
// process and opens of different sizes compare like with like (otherwise a small catalog,
// opened many times, reuses the pages of its last open while a large one, opened once, pays
// for every first touch). Closing is not timed.
void OpenCold(benchmark::State& state, const std::filesystem::path& base, const wchar_t* folder,
              const wchar_t* file)
{
    std::optional<CBw7CatalogListA> cache;
    double userSeconds = 0;
    double systemSeconds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        cache.reset();
        malloc_trim(0);
        cache.emplace();
        cache->SetOverrideFolder(CString(base.string()));
        const ThreadTimes before = GetThreadTimes();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache->GetCatalog(folder, file));
        state.PauseTiming();
        const ThreadTimes after = GetThreadTimes();
        userSeconds += after.user - before.user;
        systemSeconds += after.system - before.system;
        state.ResumeTiming();
    }
    // The system's share is mostly first touches of fresh pages.
    const double opens = static_cast<double>(state.iterations());
    state.counters["user_ms"] = 1000 * userSeconds / opens;
    state.counters["system_ms"] = 1000 * systemSeconds / opens;
}

void OpenCached(benchmark::State& state, const std::filesystem::path& base, const wchar_t* folder,
                const wchar_t* file)
{
    CBw7CatalogListA cache;
    cache.SetOverrideFolder(CString(base.string()));
    if (!cache.GetCatalog(folder, file))
        state.SkipWithError("catalog not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.GetCatalog(folder, file));
}

void BM_DemoCatalogCold(benchmark::State& state)
{
    OpenCold(state, kDemoFolder, L"Aldermoor", L"Aldermoor");
}
void BM_DemoCatalogCached(benchmark::State& state)
{
    OpenCached(state, kDemoFolder, L"Aldermoor", L"aldermoor.XML");
}
void BM_GeneratedCatalogCold(benchmark::State& state)
{
    OpenCold(state, GeneratedFolder(), L"Big", L"Big");
}
void BM_HugeCatalogCold(benchmark::State& state)
{
    OpenCold(state, GeneratedFolder(), L"Huge", L"Huge");
}
void BM_GeneratedCatalogCached(benchmark::State& state)
{
    OpenCached(state, GeneratedFolder(), L"Big", L"big.xml");
}

// The catalog of 10,000 references opened through the cache, and its flat reference list.
CBw7CatalogA* OpenBig(CBw7CatalogListA& cache)
{
    cache.SetOverrideFolder(CString(GeneratedFolder().string()));
    return cache.GetCatalog(L"Big", L"Big");
}
const CXMLDataList* CabinetReferences(CBw7CatalogA* catalog)
{
    return catalog ? catalog->GetCategoryReferences(L"CabinetCatalog") : nullptr;
}

// The reference ID of one entry for a width and a hinge side, as the dialogs ask for it.
void BM_GetVariantID(benchmark::State& state)
{
    CBw7CatalogListA cache;
    CBw7CatalogA::CReference reference;
    reference.Attach(FindItemByAttribute(CabinetReferences(OpenBig(cache)), L"ID", L"U2499-60R"));
    CBw7CatalogA::CI entry;
    if (!entry.Attach(reference.GetCatalogItem()))
        state.SkipWithError("entry not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(entry.GetVariantID(L"60cm", true, false));
}

// The same entry found by its reference ID in the flat list of 10,000 and then resolved.
void BM_FindReferenceAndResolve(benchmark::State& state)
{
    CBw7CatalogListA cache;
    CBw7CatalogA* catalog = OpenBig(cache);
    const CXMLDataList* references = CabinetReferences(catalog);
    for (auto _ : state)
    {
        CBw7CatalogA::CReference reference;
        reference.Attach(FindItemByAttribute(references, L"ID", L"U2499-60R"));
        CBw7CatalogA::CI entry;
        entry.Attach(reference.GetCatalogItem());
        benchmark::DoNotOptimize(entry.ResolveReferenceID(catalog, false, L"60cm"));
    }
}

// One reference found by its ID among 10,000, as the tables and dialogs look them up: the last
// of the list, written in another case.
void FindReferenceByID(benchmark::State& state,
                       CXMLItem* (*find)(const CXMLDataList*, const wchar_t*, const wchar_t*))
{
    CBw7CatalogListA cache;
    const CXMLDataList* references = CabinetReferences(OpenBig(cache));
    if (!find(references, L"ID", L"u2499-60r"))
        state.SkipWithError("reference not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(find(references, L"ID", L"u2499-60r"));
}
void BM_FindReferenceByID(benchmark::State& state)
{
    FindReferenceByID(state, FindItemByAttribute);
}
// The same by walking the list, as every lookup did before the lists had an index.
void BM_ScanForReferenceByID(benchmark::State& state)
{
    FindReferenceByID(state, ScanForItemByAttribute);
}
} // namespace

BENCHMARK(BM_DemoCatalogCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoCatalogCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GeneratedCatalogCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeCatalogCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratedCatalogCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetVariantID)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindReferenceAndResolve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindReferenceByID)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanForReferenceByID)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
