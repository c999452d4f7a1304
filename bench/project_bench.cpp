// Opening the demo data's generated project of 200 walls ("Docs/200 walls.vlp", encoded as the
// data build stores it): the file read and decoded, the tree checked, the scene emptied and
// rebuilt (room, plan, views, lights, layers, colours) on null-driver devices; and the save
// of the same scene into a new file.
#include "PlanEditor.h"
#include "ProjectFile.h"
#include "ProjectScene.h"
#include "arch/Architecture.h"
#include "services/MessageService.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace
{
class CQuietMessages : public IMessageService
{
public:
    int Show(const CString&, const CString&, unsigned int) override { return IDOK; }
};

struct CBenchScene
{
    CBenchScene()
    {
        SetMessageService(&messages);
        view.m_DriverType = irr::video::EDT_NULL;
        view.Create3DDevice(nullptr);
        view.Create2DDevice(nullptr);
        room.SetViewManager(&view);
        scene = {&view, &room, &plan, &views, &lights, &onOff, &viewsDocument, &lightsDocument};
    }
    CQuietMessages messages;
    CViewManager view;
    CArchitecture room;
    CPlanEditor plan;
    CXMLDataList views, lights, onOff;
    CXMLFileGenericNew viewsDocument, lightsDocument;
    CProjectScene scene;
};

const CString kProject = CString(VLCR_DEMO_DATA_FOLDER "/Docs/200 walls.vlp");

void OpenProject(CBenchScene& bench)
{
    CXMLFileGenericNew project;
    CString reason;
    if (!ReadProjectFile(kProject, project, reason))
        std::fprintf(stderr, "cannot open the project: %s\n", ToUtf8(reason.Str()).c_str());
    CStringArray notes;
    DropUnreadableItems(project.FindRoot(), notes);
    ResetScene(bench.scene);
    RebuildScene(bench.scene, project);
}

void BM_Open200WallProject(benchmark::State& state)
{
    CBenchScene bench;
    for (auto _ : state)
        OpenProject(bench);
    state.counters["walls"] = static_cast<double>(bench.room.m_Walls.GetCount());
}
BENCHMARK(BM_Open200WallProject)->Unit(benchmark::kMillisecond);

void BM_Save200WallProject(benchmark::State& state)
{
    CBenchScene bench;
    OpenProject(bench);
    const CString path =
        CString((std::filesystem::temp_directory_path() / "vlcr-bench-200-walls.vlp").string());
    for (auto _ : state)
    {
        CXMLFileGenericNew saved;
        WriteProject(bench.scene, saved);
        CString reason;
        WriteProjectFile(path, saved, reason);
    }
    std::filesystem::remove(std::filesystem::path(ToUtf8(path.Str())));
}
BENCHMARK(BM_Save200WallProject)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
