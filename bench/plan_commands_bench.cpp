// The designer's common commands on the plans of 100, 1,000 and 4,000 units of the demo catalog
// (400 beside, to see the growth; the projects unit_plan_bench opens), on null-driver devices: each should cost what its own
// work costs, not a walk over the whole plan (inserting, deleting, turning or moving one unit),
// or grow at most linearly with the units (saving, the item list and its exports, the estimate,
// the layers, the 2D colours, a frame). Compare the time at 4,000 units with 4 times the time at
// 1,000.
// - saving the project (the scene written into a document and the file written, encoded);
// - one cabinet inserted right of a base unit in the middle of the plan through the insertion
//   command (the dialog answered by the bench with that unit's own table), the new unit taken
//   back between the runs;
// - one unit deleted through the delete command (picked by its node, the question answered
//   yes); ten of the plan's units go, one per run;
// - a unit selected with a click on a base unit's symbol in the plan;
// - the item list built, filled into the list dialog's grid (without a window, and as a window
//   of the dialog's size: needs a display), written as a
//   spreadsheet and as the estimating program's XML file; the estimate report written as PDF;
// - the layer list applied (doors hidden and shown again, a frame each);
// - the 2D colours put on every symbol again, unchanged and after the base units' colour
//   changed;
// - a unit turned by 90 degrees and moved by 1 through the rotate and move commands (the dialogs
//   answered once, a frame each);
// - a frame of the whole plan and of the 3D view at 1280 x 720.
#include "DlgListExport.h"
#include "ItemListExport.h"
#include "PlanDialogs.h"
#include "PlanGeometry.h"
#include "Reports.h"
#include "UnitProjectScene.h"

#include "model/Unit.h"
#include "colors/ColorTable2D.h"
#include "model/Unit2D.h"
#include "services/MessageRecorder.h"
#include "ui/Dialog.h"
#include "ui/Toolkit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
using bench::CUnitScene;

const int kSizes[] = {100, 400, 1000, 4000};

// The scene of the project of the benchmark's count, shown whole in the plan at 1280 x 720 and
// drawn once; false (the benchmark skipped) when it does not open.
bool OpenShown(benchmark::State& state, CUnitScene& bench, EViewMode mode = EViewMode::kPlan)
{
    // The program loads its 2D colours at start-up: the symbols are filled with them.
    if (bench::DemoData().IsOpen() && !Get2DColorTable().FindRoot())
        Load2DColorTable();
    if (!bench::DemoData().IsOpen() || !bench.Open())
    {
        state.SkipWithError("the project did not open with all its units");
        return false;
    }
    CViewManager& view = bench.scene.m_View;
    view.m_DisplayMode = mode;
    view.OnResize(1280, 720);
    view.ResetCameras();
    view.Render();
    return true;
}

// The project of the benchmark's count opened and shown (OpenShown), the messages it raises
// recorded; `shown` false (the benchmark skipped) when it does not open.
struct SShownProject
{
    explicit SShownProject(benchmark::State& state, EViewMode mode = EViewMode::kPlan)
        : bench(static_cast<int>(state.range(0))), shown(OpenShown(state, bench, mode))
    {
    }
    CPlanEditor& Plan() { return bench.scene.m_Plan; }
    CViewManager& View() { return bench.scene.m_View; }

    CMessageRecorder messages;
    CUnitScene bench;
    bool shown;
};

// A base cabinet (no appliance, no accessory, standing low) from the middle of the plan on.
CUnit* MiddleBaseUnit(CPlanEditor& plan)
{
    const auto& units = plan.GetUnits();
    for (size_t i = units.size() / 2; i < units.size(); ++i)
    {
        CUnit& unit = *units[i];
        if (!IsApplianceUnit(unit) && !IsAccessoryUnit(unit) && !unit.IsAccessory() &&
            unit.m_dElevation < 50 && unit.Get2D())
            return &unit;
    }
    return nullptr;
}

// MiddleBaseUnit, or the benchmark skipped when the plan has none.
CUnit* MiddleBaseUnitOrSkip(benchmark::State& state, CPlanEditor& plan)
{
    CUnit* unit = MiddleBaseUnit(plan);
    if (!unit)
        state.SkipWithError("no base unit in the middle of the plan");
    return unit;
}

// The nodes of a scene below node (itself included).
int CountNodes(const irr::scene::ISceneNode* node)
{
    int count = 1;
    for (const irr::scene::ISceneNode* child : node->getChildren())
        count += CountNodes(child);
    return count;
}

fs::path TempFile(const char* name)
{
    return fs::temp_directory_path() / name;
}

void BM_SaveProject(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    const fs::path file = TempFile("vlcr-bench-plan-save.vlp");
    for (auto _ : state)
    {
        CXMLFileGenericNew saved;
        WriteProject(project.bench.scene.m_Scene, saved);
        CString reason;
        if (!WriteProjectFile(CString(file.string()), saved, reason))
            state.SkipWithError("the project could not be written");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
    fs::remove(file);
}

void BM_InsertCabinetBesideBase(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CPlanEditor& plan = project.Plan();
    CUnit* base = MiddleBaseUnit(plan);
    const CString table = base ? base->GetTableText() : CString();
    const int end = table.ReverseFind(L'<');
    if (end < 0)
    {
        state.SkipWithError("no base unit with a table in the middle of the plan");
        return;
    }
    // The base's own table put right of it (status 8), once per command.
    const CString answer = table.Left(end) + L"<UIVar Name=\"Status\" Value=\"8\"/>" + table.Mid(end);
    bool answered = false;
    SUnitDialogs dialogs;
    dialogs.DlgTabInsertCabinet = [&](const CString&, const CString&, CString& text, const CString&)
    {
        if (answered)
            return false;
        answered = true;
        text = answer;
        return true;
    };
    plan.SetUnitDialogs(dialogs);
    const size_t before = plan.GetUnits().size();
    for (auto _ : state)
    {
        plan.m_pSelectedUnit = base;
        answered = false;
        plan.InsertCabinet();
        state.PauseTiming();
        if (plan.GetUnits().size() != before + 1)
        {
            state.SkipWithError("the command inserted no cabinet");
            break;
        }
        plan.RemoveUnit(plan.GetLastUnit());
        state.ResumeTiming();
    }
    plan.m_pSelectedUnit = nullptr;
}

void BM_DeleteUnit(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CPlanEditor& plan = project.Plan();
    for (auto _ : state)
    {
        CUnit* unit = MiddleBaseUnit(plan);
        if (!unit)
        {
            state.SkipWithError("no base unit left to delete");
            break;
        }
        project.messages.Answer(IDYES);
        if (!plan.DeleteUnit(unit->GetGroupNode()))
            state.SkipWithError("the unit was not deleted");
    }
}

void BM_SelectUnitInPlan(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CPlanEditor& plan = project.Plan();
    CUnit* unit = MiddleBaseUnitOrSkip(state, plan);
    if (!unit)
        return;
    // The symbol's middle: the unit's origin is its back left corner, its width along its
    // turned x and its depth along its turned z (a point inside for every turn).
    irr::core::vector3df middle(static_cast<float>(unit->m_dX / 2), 0,
                                static_cast<float>(unit->m_dY / 2));
    UnitTransform(*unit).transformVect(middle);
    const irr::core::position2di at = project.View().GetScreenPoint(middle);
    CUnit* picked = nullptr;
    for (auto _ : state)
    {
        picked = plan.PickNode(CPoint(at.X, at.Y));
        benchmark::DoNotOptimize(picked);
    }
    state.counters["nodes"] =
        CountNodes(project.View().m_p2DSceneManager->getRootSceneNode());
    // In the plan the highest unit under the click wins: the wall unit above the base, if any.
    if (!picked)
        state.SkipWithError("the click selected no unit");
}

void BM_BuildItemList(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    for (auto _ : state)
    {
        CXMLDataList list;
        project.Plan().BuildItemList(&list);
        benchmark::DoNotOptimize(list.GetCount());
    }
}

// The item list built once, for the steps that show or write it.
struct CItemList
{
    explicit CItemList(CPlanEditor& plan) { plan.BuildItemList(&list); }
    ~CItemList() { list.RemoveAll(); }
    CXMLDataList list;
};

void BM_ItemListGrid(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CItemList items(project.Plan());
    CXGridListExport grid;
    for (auto _ : state)
    {
        grid.SetItemList(&items.list);
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    state.counters["rows"] = grid.GetRowCount();
}

// The same grid as the list dialog holds it: a window of 760 x 440 on a shown parent, which
// sizes its scroll bars to the rows (needs a display).
void BM_ItemListGridWindow(benchmark::State& state)
{
    CMessageRecorder messages;
    if (!AfxInitToolkit())
    {
        state.SkipWithError("needs a display");
        return;
    }
    SShownProject project(state);
    if (!project.shown)
        return;
    CItemList items(project.Plan());
    CWnd parent;
    CXGridListExport grid;
    if (!parent.CreateEx(0, L"", L"Items", WS_POPUP | WS_VISIBLE, CRect(40, 40, 820, 500),
                         nullptr, 0) ||
        !grid.Create(CRect(0, 0, 760, 440), &parent, 1040, WS_CHILD | WS_VISIBLE | WS_TABSTOP))
    {
        state.SkipWithError("the grid's window cannot be made");
        return;
    }
    for (auto _ : state)
    {
        grid.SetItemList(&items.list);
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    state.counters["rows"] = grid.GetRowCount();
    grid.DestroyWindow();
    parent.DestroyWindow();
}

void BM_ItemListSpreadsheet(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CItemList items(project.Plan());
    CXGridListExport grid;
    grid.SetItemList(&items.list);
    const std::vector<ItemListRow> rows = grid.GetRows();
    const fs::path file = TempFile("vlcr-bench-item-list.xlsx");
    for (auto _ : state)
    {
        CString reason;
        if (!WriteItemListSpreadsheet(CString(file.string()), grid.m_strHeaders, rows, &reason))
        {
            state.SkipWithError("the spreadsheet could not be written");
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    fs::remove(file);
}

void BM_ItemListEstimateXml(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CItemList items(project.Plan());
    const fs::path file = TempFile("vlcr-bench-item-list.xml");
    for (auto _ : state)
        if (!WriteItemListXml(items.list.GetFirstItem(), CString(file.string())))
        {
            state.SkipWithError("the item list could not be written");
            break;
        }
    fs::remove(file);
}

void BM_EstimateToPdf(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CPlanEditor& plan = project.Plan();
    CReport1 report([&plan](CXMLDataList* target) { return plan.BuildItemList(target); }, nullptr,
                    CString(buildfolders::DemoData()), L"ENU");
    const fs::path file = TempFile("vlcr-bench-plan-estimate.pdf");
    for (auto _ : state)
        if (!PrintReportToPdf(report, CString(file.string()), 8.5, 11, 300))
        {
            state.SkipWithError("the estimate could not be written");
            break;
        }
    state.counters["sheets"] = report.GetSheetCount();
    fs::remove(file);
}

void BM_ApplyLayers(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CXMLDataList& onOff = project.bench.scene.m_OnOff;
    bool doorsHidden = false;
    for (auto _ : state)
    {
        doorsHidden = !doorsHidden;
        onOff.RemoveAll();
        if (doorsHidden)
        {
            auto* doors = new CXMLItem;
            doors->SetElementName(L"O");
            doors->SetAttribute(L"ID", L"IDS_DOORS");
            AddItemToList(doors, &onOff);
        }
        ApplyOnOffList(project.bench.scene.m_Scene);
    }
    onOff.RemoveAll();
}

void BM_Refresh2DColors(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    for (auto _ : state)
        project.Plan().Refresh2DColors();
}

// As the 2D colours dialog's OK after the base units' colour was changed: the base units'
// fills take the new colour (two colours in turn), the other classes' stay as they are.
void BM_Refresh2DColorsBaseChanged(benchmark::State& state)
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CXMLItem* root = Get2DColorTable().FindRoot();
    CXMLItem* base = root ? FindItemByAttribute(root->FindChildList(L"C"), L"ID", L"ID_BASE")
                          : nullptr;
    if (!base)
    {
        state.SkipWithError("the 2D colour table has no base units' colour");
        return;
    }
    const CString kept = base->GetAttribute(L"Color");
    bool second = false;
    for (auto _ : state)
    {
        second = !second;
        base->SetAttribute(L"Color", second ? L"255,10,200,30" : L"255,200,10,30");
        project.Plan().Refresh2DColors();
    }
    base->SetAttribute(L"Color", kept);
    project.Plan().Refresh2DColors();
}

// The rotate and move dialogs answered once each command: 90 degrees, 1 to the left.
class COnceDialogs : public IPlanDialogs
{
public:
    bool DlgRotate(double* angle) override
    {
        *angle = 90;
        return Once();
    }
    int DlgMove(double* distance) override
    {
        *distance = 1;
        return Once() ? 2 : -1;
    }
    bool InputText(CString&, int&) override { return false; }
    void Rearm() { m_bAnswered = false; }

private:
    bool Once()
    {
        const bool first = !m_bAnswered;
        m_bAnswered = true;
        return first;
    }
    bool m_bAnswered = false;
};

void UnitCommand(benchmark::State& state, void (CPlanEditor::*command)())
{
    SShownProject project(state);
    if (!project.shown)
        return;
    CPlanEditor& plan = project.Plan();
    CUnit* unit = MiddleBaseUnitOrSkip(state, plan);
    if (!unit)
        return;
    COnceDialogs dialogs;
    plan.SetDialogs(&dialogs);
    for (auto _ : state)
    {
        dialogs.Rearm();
        plan.m_pPickedUnit = unit;
        (plan.*command)();
    }
    plan.SetDialogs(nullptr);
}

void BM_RotateUnit(benchmark::State& state)
{
    UnitCommand(state, &CPlanEditor::RotateUnit);
}

void BM_MoveUnit(benchmark::State& state)
{
    UnitCommand(state, &CPlanEditor::MoveUnit);
}

void Frame(benchmark::State& state, EViewMode mode)
{
    SShownProject project(state, mode);
    if (!project.shown)
        return;
    CViewManager& view = project.View();
    view.Render();
    for (auto _ : state)
        view.Render();
    state.counters["nodes"] = CountNodes(
        (mode == EViewMode::kPlan ? view.m_p2DSceneManager : view.m_p3DSceneManager)
            ->getRootSceneNode());
}

void BM_PlanFrame(benchmark::State& state)
{
    Frame(state, EViewMode::kPlan);
}

void BM_3DFrame(benchmark::State& state)
{
    Frame(state, EViewMode::k3D);
}

// Each step at every size.
void AtEverySize(benchmark::internal::Benchmark* step)
{
    for (int size : kSizes)
        step->Arg(size);
    step->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SaveProject)->Apply(AtEverySize);
// The steps that change the plan run a fixed number of times.
BENCHMARK(BM_InsertCabinetBesideBase)->Apply(AtEverySize)->Iterations(10);
BENCHMARK(BM_DeleteUnit)->Apply(AtEverySize)->Iterations(10);
BENCHMARK(BM_SelectUnitInPlan)->Apply(AtEverySize);
BENCHMARK(BM_BuildItemList)->Apply(AtEverySize);
BENCHMARK(BM_ItemListGrid)->Apply(AtEverySize);
BENCHMARK(BM_ItemListGridWindow)->Apply(AtEverySize);
BENCHMARK(BM_ItemListSpreadsheet)->Apply(AtEverySize);
BENCHMARK(BM_ItemListEstimateXml)->Apply(AtEverySize);
BENCHMARK(BM_EstimateToPdf)->Apply(AtEverySize)->Iterations(2);
BENCHMARK(BM_ApplyLayers)->Apply(AtEverySize);
BENCHMARK(BM_Refresh2DColors)->Apply(AtEverySize);
BENCHMARK(BM_Refresh2DColorsBaseChanged)->Apply(AtEverySize);
BENCHMARK(BM_RotateUnit)->Apply(AtEverySize)->Iterations(10);
BENCHMARK(BM_MoveUnit)->Apply(AtEverySize)->Iterations(10);
BENCHMARK(BM_PlanFrame)->Apply(AtEverySize);
BENCHMARK(BM_3DFrame)->Apply(AtEverySize);
} // namespace

BENCHMARK_MAIN();
