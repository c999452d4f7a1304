// Opening the demo data's generated project of 200 walls ("Docs/200 walls.vlp", encoded as the
// data build stores it): the file read and decoded, the tree checked, the scene emptied and
// rebuilt (room, plan, views, lights, layers, colours) on null-driver devices; and the save
// of the same scene into a new file.
#include "BuildFolders.h"
#include "HeadlessProjectScene.h"
#include "ProjectFile.h"
#include "services/MessageRecorder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace
{
const CString kProject = CString(buildfolders::DemoData()) + L"/Docs/200 walls.vlp";

void OpenProject(CHeadlessProjectScene& bench)
{
    CXMLFileGenericNew project;
    CString reason;
    if (!ReadProjectFile(kProject, project, reason))
        std::fprintf(stderr, "cannot open the project: %s\n", ToUtf8(reason.Str()).c_str());
    CStringArray notes;
    CheckOpenedProject(project.FindRoot(), notes);
    ResetScene(bench.m_Scene);
    RebuildScene(bench.m_Scene, project);
}

void BM_Open200WallProject(benchmark::State& state)
{
    CMessageRecorder messages;
    CHeadlessProjectScene bench;
    for (auto _ : state)
        OpenProject(bench);
    state.counters["walls"] = static_cast<double>(bench.m_Room.m_Walls.GetCount());
}
BENCHMARK(BM_Open200WallProject)->Unit(benchmark::kMillisecond);

void BM_Save200WallProject(benchmark::State& state)
{
    CMessageRecorder messages;
    CHeadlessProjectScene bench;
    OpenProject(bench);
    const CString path =
        CString((std::filesystem::temp_directory_path() / "vlcr-bench-200-walls.vlp").string());
    for (auto _ : state)
    {
        CXMLFileGenericNew saved;
        WriteProject(bench.m_Scene, saved);
        CString reason;
        WriteProjectFile(path, saved, reason);
    }
    std::filesystem::remove(std::filesystem::path(ToUtf8(path.Str())));
}
BENCHMARK(BM_Save200WallProject)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
