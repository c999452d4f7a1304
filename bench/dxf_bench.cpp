// A generated block of about 20 MB of ASCII DXF (3D faces on four layers, polygon meshes, a
// plan outline and a size record): read straight into a mesh, converted into a block document,
// and the document's layers built as meshes. Throughput is in bytes of DXF per second; the
// process's peak resident memory is reported beside each.
#include "blocks/DXFMeshFileLoader.h"
#include "blocks/DXFMeshReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace
{
// The entity loop stops at the first entity that reaches this size, so the finished text runs
// slightly past 20 MB.
constexpr std::size_t kTargetBytes = 20u << 20;

// Appends one DXF group, the code on one line and its value on the next. The code is padded to
// three columns, so 8 becomes two spaces and "8". The buffer holds values of up to 58 characters;
// a longer one would be cut and lose its line break, which would shift every pair after it.
void Pair(std::string& text, int code, const char* value)
{
    char line[64];
    std::snprintf(line, sizeof line, "%3d\n%s\n", code, value);
    text += line;
}

// Integer expressions such as v / 20 also land here and come out as "2.000000". Flags and counts
// are therefore passed as strings, which keeps them free of decimals.
void Pair(std::string& text, int code, double value)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.6f", value);
    Pair(text, code, number);
}

const std::string& BlockText()
{
    static const std::string text = []
    {
        std::string dxf;
        // The spare megabyte covers the last entity and the closing records, so the string need
        // not move while it grows.
        dxf.reserve(kTargetBytes + (1 << 20));
        Pair(dxf, 0, "SECTION");
        Pair(dxf, 2, "TABLES");
        for (const char* layer : {"0", "Body", "Door", "Glass", "Steel", "2D"})
        {
            Pair(dxf, 0, "LAYER");
            Pair(dxf, 100, "AcDbLayerTableRecord");
            Pair(dxf, 2, layer);
        }
        Pair(dxf, 0, "ENDTAB");
        Pair(dxf, 0, "ENDSEC");
        Pair(dxf, 0, "SECTION");
        Pair(dxf, 2, "ENTITIES");
        const char* layers[] = {"Body", "Door", "Glass", "Steel"};
        for (int k = 0; dxf.size() < kTargetBytes; ++k)
        {
            // Every thousandth entity is a polygon mesh. As 1000 is a multiple of 4, it always
            // takes the turn of a face on "Steel".
            if (k % 1000 == 999)
            {
                // A 20 x 20 polygon mesh closed in M.
                Pair(dxf, 0, "POLYLINE");
                Pair(dxf, 8, "Steel");
                Pair(dxf, 70, "17");
                Pair(dxf, 71, "20");
                Pair(dxf, 72, "20");
                // The 400 vertices must equal the product of the two counts of 20 above. They run
                // row by row: v = 45 gives 2 for code 10 and 5 for code 20.
                for (int v = 0; v < 400; ++v)
                {
                    Pair(dxf, 0, "VERTEX");
                    Pair(dxf, 8, "Steel");
                    Pair(dxf, 10, v / 20);
                    Pair(dxf, 20, v % 20);
                    Pair(dxf, 30, k * 0.01);
                    Pair(dxf, 70, "64");
                }
                Pair(dxf, 0, "SEQEND");
                continue;
            }
            // Faces lie side by side in rows of 600, each row 0.5 higher. The integer division
            // picks the row: k = 1250 gives x = 50 and z = 1.0.
            const double x = (k % 600) * 1.0, z = (k / 600) * 0.5;
            Pair(dxf, 0, "3DFACE");
            Pair(dxf, 8, layers[k % 4]);
            const double corners[4][3] = {
                {x, 0, z}, {x + 1, 0, z}, {x + 1, 580, z + 0.5}, {x, 580, z + 0.5}};
            for (int c = 0; c < 4; ++c)
            {
                // Each corner has its own codes: the third, c = 2, is written as 12, 22 and 32.
                Pair(dxf, 10 + c, corners[c][0]);
                Pair(dxf, 20 + c, corners[c][1]);
                Pair(dxf, 30 + c, corners[c][2]);
            }
        }
        Pair(dxf, 0, "LWPOLYLINE");
        Pair(dxf, 8, "2D");
        Pair(dxf, 90, "4");
        const double outline[4][2] = {{0, 0}, {600, 0}, {600, 580}, {0, 580}};
        for (const auto& p : outline)
        {
            Pair(dxf, 10, p[0]);
            Pair(dxf, 20, p[1]);
        }
        Pair(dxf, 0, "ENDSEC");
        Pair(dxf, 1, "BwMeasures");
        Pair(dxf, 70, "0");
        Pair(dxf, 140, 600.0);
        Pair(dxf, 140, 580.0);
        Pair(dxf, 140, 850.0);
        Pair(dxf, 300, "millimeters");
        Pair(dxf, 0, "EOF");
        return dxf;
    }();
    return text;
}

irr::io::IFileSystem* FileSystem()
{
    // Made once and kept for the whole process, since the file system handed out belongs to it.
    // The null driver opens no window.
    static irr::IrrlichtDevice* device = []
    {
        irr::IrrlichtDevice* made = irr::createDevice(irr::video::EDT_NULL);
        made->getLogger()->setLogLevel(irr::ELL_NONE);
        return made;
    }();
    return device->getFileSystem();
}

// The text is made before any timing starts (each benchmark asks for it first).
irr::io::IReadFile* OpenBlock()
{
    // The file reads straight from the static string, without owning it (the final false), so the
    // text must outlive every file. The caller drops the file.
    const std::string& text = BlockText();
    return FileSystem()->createMemoryReadFile(
        const_cast<char*>(text.data()), static_cast<irr::s32>(text.size()), "bench.dxf", false);
}

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(BlockText().size()));
    // Linux gives this peak in kilobytes. It covers the whole process and never falls, so a
    // benchmark also shows the peak of those run before it, and the block text itself is included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["dxf_MB"] = static_cast<double>(BlockText().size()) / (1 << 20);
}

void BM_ReadMeshDirect(benchmark::State& state)
{
    // Both statics are built here, as their first use inside the loop would be timed.
    BlockText();
    FileSystem();
    for (auto _ : state)
    {
        irr::io::IReadFile* file = OpenBlock();
        CDXFMeshReader reader(file, irr::core::vector3df(1, 1, 1));
        irr::scene::IAnimatedMesh* mesh = reader.Read();
        if (!mesh)
            state.SkipWithError("no mesh");
        else
            mesh->drop();
        // Reached on failure too, because SkipWithError only marks the run and does not leave the
        // loop body.
        file->drop();
    }
    Report(state);
}

// Each round converts the block into a document, then hands the loader to `afterwards`.
template <typename Afterwards> void RunConversion(benchmark::State& state, Afterwards afterwards)
{
    BlockText();
    FileSystem();
    for (auto _ : state)
    {
        irr::io::IReadFile* file = OpenBlock();
        // The loader is reference counted, so it lives on the heap and is released with drop,
        // never delete.
        auto* loader = new CDXFMeshFileLoader(FileSystem(), nullptr, {80, 58, 85});
        if (!loader->ConvertToXML(file, L"bench.dxf"))
            state.SkipWithError("conversion failed");
        // Called even after a failed conversion, and the loader is dropped right afterwards, so
        // the callback must not keep it.
        afterwards(*loader);
        loader->drop();
        file->drop();
    }
    Report(state);
}

// With nothing done after the conversion, the difference from BM_ConvertAndBuildLayers is the cost
// of building the layers.
void BM_ConvertToDocument(benchmark::State& state)
{
    RunConversion(state, [](CDXFMeshFileLoader&) {});
}

// Conversion and every layer's two-sided mesh, as a unit builds a block.
void BM_ConvertAndBuildLayers(benchmark::State& state)
{
    RunConversion(state,
                  [](CDXFMeshFileLoader& loader)
                  {
                      const CStringArray& layers = loader.GetLayerNames();
                      for (int k = 0; k < layers.GetSize(); ++k)
                      {
                          // A layer that yields no mesh is passed over without failing the run.
                          // The others are dropped at once, within the timed part.
                          if (irr::scene::IAnimatedMesh* mesh =
                                  loader.CreateMeshFromXML(&loader.GetDocument(), layers[k]))
                              mesh->drop();
                      }
                  });
}
} // namespace

BENCHMARK(BM_ReadMeshDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertToDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertAndBuildLayers)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
