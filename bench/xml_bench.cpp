// Reading, freeing and writing generated documents of about 10 and 50 MB, in MB/s, beside
// pugixml's parse and write of the same bytes in the same run, cold and warm alike. The read benchmarks also report
// the tree's heap as a multiple of the file ("heap_x") and the time freeing it takes as a share
// of the load ("free_share").
#include "xml/XMLFile.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <limits>
#include <malloc.h>
#include <map>
#include <string>
#include <sys/resource.h>

namespace
{
// Cabinets with parts, as catalogs and projects hold them: a few dozen attributes per item,
// escapes and text in several scripts.
std::string MakeDocument(std::size_t size)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Catalog>\r\n";
    out.reserve(size + 4096);
    for (int next = 0; out.size() < size; ++next)
    {
        const std::string id = std::to_string(next);
        out += "<Cabinet ID=\"CAB-" + id +
               "\" Name_ESP=\"Mueble bajo con caj\xC3\xB3n &amp; puerta\" "
               "Name_CHS=\"\xE5\xBA\x95\xE6\x9F\x9C \xE6\x8A\xBD\xE5\xB1\x89\" "
               "Name_ENU=\"Base cabinet &quot;60&quot; &lt;drawer&gt;\" Width=\"60cm\" "
               "Depth=\"58cm\" Height=\"72cm\" >\r\n";
        for (int part = 0; part < 4; ++part)
            out += "<Part ID=\"" + id + "-" + std::to_string(part) +
                   "\" Material=\"Roble \xF0\x9F\x8C\xB3\" Angle=\"90\" />\r\n";
        out += "</Cabinet>\r\n";
    }
    out += "</Catalog>\r\n";
    return out;
}

const std::string& DocumentBytes(int megabytes)
{
    static std::map<int, std::string> documents;
    auto found = documents.find(megabytes);
    if (found == documents.end())
        found = documents.emplace(megabytes, MakeDocument(megabytes * 1'000'000u)).first;
    return found->second;
}

// Reads are timed cold or warm (the second argument, 0 or 1), the same way for every reader.
// Cold: before each read the memory freed by the last is handed back to the system, so each
// read starts on fresh memory as a program's first open of a file does (on this kind of
// machine a page's first touch costs far more than the work done on it). Warm: two untimed
// reads first, and none handed back, so every timed read reuses the pages of the last. One
// is not enough: when the heap starts small, the second read's copy of the text takes the
// bottom of what the first freed and pushes the rest above the heap's end (a 50 MB text's
// second read touched 12,200 new pages, 0.3 to 0.9 s here), and a read that slow is often the
// only one timed.
bool IsWarm(const benchmark::State& state)
{
    return state.range(1) != 0;
}

template <class Read> void WarmUp(const benchmark::State& state, Read read)
{
    if (!IsWarm(state))
        return;
    read();
    read();
}

void StartRead(benchmark::State& state)
{
    if (IsWarm(state))
        return;
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

// Pages the process touched for the first time so far (minor page faults).
long PagesTouched()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void ReportPagesTouched(benchmark::State& state, long before)
{
    state.counters["faults_per_read"] =
        static_cast<double>(PagesTouched() - before) / static_cast<double>(state.iterations());
}

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void XmlRead(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes(static_cast<int>(state.range(0)));
    double loadSeconds = 0;
    double freeSeconds = 0;
    double heap = 0;
    WarmUp(state, [&] { CXMLFileGenericNew().LoadFromUTF8(bytes.c_str()); });
    const long pages = PagesTouched();
    for (auto _ : state)
    {
        StartRead(state);
        const std::size_t before = HeapInUse();
        auto start = std::chrono::steady_clock::now();
        auto* doc = new CXMLFileGenericNew;
        if (!doc->LoadFromUTF8(bytes.c_str()))
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(doc->FindRoot());
        auto loaded = std::chrono::steady_clock::now();
        heap = static_cast<double>(HeapInUse() - before);
        delete doc;
        auto freed = std::chrono::steady_clock::now();
        loadSeconds += std::chrono::duration<double>(loaded - start).count();
        freeSeconds += std::chrono::duration<double>(freed - loaded).count();
    }
    ReportPagesTouched(state, pages);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["heap_x"] = heap / static_cast<double>(bytes.size());
    state.counters["free_share"] = freeSeconds / loadSeconds;
}

// The plain file form of the document (byte order mark and UTF-8 text) as a save writes it.
void XmlWrite(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes(static_cast<int>(state.range(0)));
    CXMLFileGenericNew doc;
    doc.LoadFromUTF8(bytes.c_str());
    const CString path = CString(L"/tmp/vlcr-xml-bench-write.xml");
    for (auto _ : state)
    {
        if (!doc.SavePlain(path))
            state.SkipWithError("the document was not saved");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void PugixmlParse(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes(static_cast<int>(state.range(0)));
    WarmUp(state, [&] { pugi::xml_document().load_buffer(bytes.data(), bytes.size()); });
    const long pages = PagesTouched();
    for (auto _ : state)
    {
        StartRead(state);
        pugi::xml_document doc;
        if (!doc.load_buffer(bytes.data(), bytes.size()))
            state.SkipWithError("pugixml did not parse the document");
        benchmark::DoNotOptimize(doc.first_child());
    }
    ReportPagesTouched(state, pages);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void PugixmlWrite(benchmark::State& state)
{
    const std::string& bytes = DocumentBytes(static_cast<int>(state.range(0)));
    pugi::xml_document doc;
    doc.load_buffer(bytes.data(), bytes.size());
    for (auto _ : state)
    {
        if (!doc.save_file("/tmp/vlcr-xml-bench-pugi.xml", "", pugi::format_raw))
            state.SkipWithError("pugixml did not save the document");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
} // namespace

// A valid document whose root holds count elements, each of a name of its own ("E0", "E1",
// ...): every name makes a child group of the root, so the load looks a group up by name once
// per element.
void XmlDistinctNames(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::string text = "<R>";
    for (std::size_t i = 0; i < count; ++i)
        text += "<E" + std::to_string(i) + " a=\"1\"/>";
    text += "</R>";
    const long pages = PagesTouched();
    double heap = 0;
    for (auto _ : state)
    {
        const std::size_t before = HeapInUse();
        CXMLFileGenericNew doc;
        if (!doc.LoadFromUTF8(text.c_str()))
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(doc.FindRoot());
        heap = static_cast<double>(HeapInUse() - before);
    }
    ReportPagesTouched(state, pages);
    state.counters["heap_per_name"] = heap / static_cast<double>(count);
    state.counters["names"] = static_cast<double>(count);
}

// Megabytes, then cold (0) or warm (1).
void ReadArguments(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"MB", "warm"});
    for (const int warm : {0, 1})
        for (const int megabytes : {10, 50})
            bench->Args({megabytes, warm});
}

BENCHMARK(XmlRead)->Apply(ReadArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlParse)->Apply(ReadArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlDistinctNames)
    ->Arg(40'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(XmlWrite)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(PugixmlWrite)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Warm reads are to reuse the pages of the last read. The allocator's default hands large
// freed blocks back to the system now and then, depending on the order of earlier frees (the
// same reads measured 40 ms or 600 ms), so here blocks up to 32 MB come from the heap and freed
// memory stays with the process; cold reads hand it back themselves before each read
// (StartRead). Both readers run under the same settings.
int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
