// Each layer of the on/off list, hidden: its part hidden on the plan's units, on the same plan
// saved and opened again, and on a unit inserted while the layer is hidden, which looks as it
// does after its project is saved and opened again.
#include "PlanFixture.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "model/Accessory.h"
#include "model/Appliance.h"
#include "model/Counter.h"
#include "model/UnitHolder.h"
#include "molding/Molding.h"
#include "model/Unit2D.h"
#include "plan/Dim.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"
#include "services/MessageRecorder.h"
#include "tiles/Tile.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{
using namespace plantest;
using irr::core::vector3df;

// A two-door base unit with every molding run (baseboard, backsplash, light rail, crown), a
// countertop and a sink in it.
CString LayeredCabinet()
{
    std::wstring table = unit_tables::BU2D60WithFronts().Str();
    table = unit_tables::ReplaceFirst(table, L"<I bUse=\"0\" K=\"kCrown\" DWG=\"crown\"/>",
                                      L"<I bUse=\"1\" K=\"kCrown\" DWG=\"plinth\"/>"
                                      L"<I bUse=\"1\" K=\"kLightrail\" DWG=\"plinth\"/>");
    table.insert(table.find(L"<Category"),
                 ApplianceTab(L"kSink", L"", L"ID=\"SK-1B\" LongText=\"Sink\" Photo=\"sk\"", 50, 40, 20));
    return CString(table.c_str());
}

// The table with the insertion dialog's status: "8", against the selected unit's right joint.
CString AtTheRightJoint(const CString& table)
{
    std::wstring text = table.Str();
    return CString(unit_tables::ReplaceFirst(
                       text, L"</Root>", L"<UIVar Name=\"Status\" Value=\"8\"/></Root>")
                       .c_str());
}

bool FirstTileShown(const CObList& tiles)
{
    return !tiles.IsEmpty() && static_cast<CTile*>(tiles.GetHead())->isVisible();
}

// The doors show as what they hang under does: asked through the chain.
bool FirstTileShown(const std::vector<CTile*>& tiles)
{
    return !tiles.empty() && tiles.front()->isTrulyVisible();
}

bool RunShown(const std::vector<std::unique_ptr<CMolding>>& run)
{
    return !run.empty() && FirstTileShown(run.front()->m_Tiles);
}

// A style for every unit that places handle "H2" (block "knob") on the doors: new nodes on
// placed units.
const wchar_t* const kKnobStyle = LR"(<Root><UIVar Name="ApplyAll" Value="1"/>
<TabVar Kind="kDoor" Path="T"><I K="kDoor" PHOTO="d1" Path="T"/></TabVar>
<TabVar Kind="kHandle" Path="T"><I ID="H2" DWG="knob" GR="H" FA="2"><Var Name="X" Value="3cm"/>
<Var Name="Y" Value="3cm"/><Var Name="Z" Value="2cm"/></I></TabVar>
<Category K="MaterialCatalog"><Groups><G Layer="_1_OU" Material="Walnut"/></Groups></Category>
</Root>)";

using NodeList = std::vector<const irr::scene::ISceneNode*>;

void AddTiles(NodeList& nodes, const CObList& tiles)
{
    for (POSITION pos = tiles.GetHeadPosition(); pos;)
        nodes.push_back(static_cast<const CTile*>(tiles.GetNext(pos)));
}

void AddLayerNodes(NodeList& nodes, const CObList& layers)
{
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        nodes.push_back(static_cast<const CMeshLayer*>(layers.GetNext(pos))->GetNode());
}

// The symbol's outlines and fill (not its dimension lines).
void AddSymbol(NodeList& nodes, const CUnit2D* symbol)
{
    if (!symbol)
        return;
    nodes.insert(nodes.end(), symbol->GetOutlines().begin(), symbol->GetOutlines().end());
    if (symbol->GetFill())
        nodes.push_back(symbol->GetFill());
}

void AddAppliance(NodeList& nodes, const CAppliance& appliance)
{
    AddTiles(nodes, *appliance.GetApplianceMeshes());
    AddLayerNodes(nodes, appliance.GetMeshLayers());
    AddSymbol(nodes, appliance.Get2D());
}

// One part of a unit that the layers show or hide, by its nodes.
struct SLayeredPart
{
    std::string name;
    NodeList nodes;
    bool shown; // as the hidden layers have it
};

// Every part of the unit with a layer of its own, each as the hidden layers have it: a
// cabinet's carcass (and symbol) by the units' layer, its fronts (doors and handles), countertop
// and runs by their own as well, its housed appliances by the appliances' layer alone, its
// dimension lines by the units' and their own; an appliance standing on its own, or an
// accessory, wholly by its kind's layer.
std::vector<SLayeredPart> LayeredParts(const CUnit& unit, CLayerFlags hidden)
{
    const auto shown = [hidden](ELayer layer) { return hidden.IsShown(layer); };
    if (const auto* appliance = dynamic_cast<const CAppliance*>(&unit))
    {
        SLayeredPart whole{"appliance", {}, shown(ELayer::kAppliances)};
        AddAppliance(whole.nodes, *appliance);
        return {whole};
    }
    if (const auto* accessory = dynamic_cast<const CAccessory*>(&unit))
    {
        SLayeredPart whole{"accessory", {}, shown(ELayer::kAccessories)};
        AddLayerNodes(whole.nodes, accessory->GetMeshLayers());
        AddSymbol(whole.nodes, accessory->Get2D());
        return {whole};
    }
    const bool units = shown(ELayer::kUnits);
    std::vector<SLayeredPart> parts;
    SLayeredPart& carcass = parts.emplace_back(SLayeredPart{"carcass", {}, units});
    AddTiles(carcass.nodes, unit.m_InnerTiles);
    AddTiles(carcass.nodes, unit.m_OuterTiles);
    AddSymbol(carcass.nodes, unit.Get2D());
    SLayeredPart& fronts =
        parts.emplace_back(SLayeredPart{"fronts", {}, units && shown(ELayer::kDoors)});
    fronts.nodes.assign(unit.GetDoorTiles().begin(), unit.GetDoorTiles().end());
    AddLayerNodes(fronts.nodes, unit.GetBlockLayers());
    SLayeredPart& counter =
        parts.emplace_back(SLayeredPart{"counter", {}, units && shown(ELayer::kCounter)});
    if (unit.GetCounter())
        AddTiles(counter.nodes, unit.GetCounter()->GetTiles());
    const struct
    {
        const char* name;
        const std::vector<std::unique_ptr<CMolding>>& run;
        ELayer layer;
    } runs[] = {{"baseboard", unit.GetBaseboard(), ELayer::kBaseboard},
                {"backsplash", unit.GetBacksplash(), ELayer::kBacksplash},
                {"light rail", unit.GetLightRail(), ELayer::kLightRail},
                {"crown", unit.GetCrown(), ELayer::kCrown}};
    for (const auto& run : runs)
    {
        SLayeredPart& part =
            parts.emplace_back(SLayeredPart{run.name, {}, units && shown(run.layer)});
        for (const auto& molding : run.run)
            AddTiles(part.nodes, molding->m_Tiles);
    }
    SLayeredPart& housed =
        parts.emplace_back(SLayeredPart{"housed", {}, shown(ELayer::kAppliances)});
    for (const auto& appliance : unit.GetAppliances())
        AddAppliance(housed.nodes, *appliance);
    SLayeredPart& dimensions = parts.emplace_back(
        SLayeredPart{"dimensions", {}, units && shown(ELayer::kUnitDimensions)});
    if (unit.Get2D())
        dimensions.nodes.assign(unit.Get2D()->GetDimensions().begin(),
                                unit.Get2D()->GetDimensions().end());
    return parts;
}

// The parts of the plan's units not as the hidden layers have them ("unit 3 fronts: 2 of 14;"),
// empty when every node of every part is.
std::string PartsNotAsLayered(const CPlanEditor& plan, CLayerFlags hidden)
{
    std::string wrong;
    for (size_t i = 0; i < plan.GetUnits().size(); ++i)
        for (const SLayeredPart& part : LayeredParts(*plan.GetUnits()[i], hidden))
        {
            size_t off = 0;
            // Shown as the engine draws it: the node and every node it hangs under.
            for (const irr::scene::ISceneNode* node : part.nodes)
                off += node->isTrulyVisible() != part.shown;
            if (off > 0)
                wrong += "unit " + std::to_string(i) + " " + part.name + ": " +
                         std::to_string(off) + " of " + std::to_string(part.nodes.size()) + "; ";
        }
    return wrong;
}

enum class EUnitKind
{
    kCabinet,
    kAppliance,
    kAccessory,
};

class PlanLayersTest : public PlanTest
{
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Folder = unit_tables::WriteProfiles();
        const auto blocks = m_Folder / "catalog" / "accessories" / "blocks" / "ornel";
        std::filesystem::create_directories(blocks);
        std::ofstream(blocks / "vase.xvl")
            << R"(<Root><Face L="Body" P1="0,0,0" P2="1,0,0" P3="1,1,0" P4="0,1,0"/><Layer L="Body"/>)"
               R"(<Scale sx="1cm" sy="1cm" sz="1cm" Factor="1" Units="cm"/></Root>)";
        unit_tables::WriteHandleBlocks(m_Folder); // the cabinet's handle and kKnobStyle's
        m_View.m_p3DDevice->getFileSystem()->changeWorkingDirectoryTo(m_Folder.string().c_str());
        m_settings.DataFolder(CString(m_Folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
        SUnitDialogs dialogs;
        dialogs.DlgTabInsertCabinet = [this](const CString&, const CString&, CString& table,
                                             const CString&) { return m_Cabinets.Show(table); };
        dialogs.DlgTabInsertAppliance = [this](const CString&, const CString&, CString& table,
                                               const CString&) { return m_Appliances.Show(table); };
        dialogs.DlgOrnelInsert = [this](const CString&, const CString&, CString& table,
                                        const bool&) { return m_Accessories.Show(table) ? 1 : 0; };
        dialogs.DlgOrnelModUnit = [this](CString& table, const CString&)
        { return m_Modifications.Show(table); };
        dialogs.DlgModels2 = [this](CString& style) { return m_Styles.Show(style); };
        m_Plan.SetUnitDialogs(dialogs);
    }
    void TearDown() override
    {
        m_Plan.Clear();
        CloseArchiveFileSystem();
        PlanTest::TearDown();
    }

    // A cabinet, a fridge standing on its own and a vase on the plan.
    void FurnishPlan(CPlanEditor& plan)
    {
        ASSERT_TRUE(plan.PlaceCabinet(LayeredCabinet(), {0, 0, 0}, {0, 0, 0}, true));
        ASSERT_TRUE(plan.PlaceAppliance(Fridge(), {200, 0, 0}, {0, 0, 0}, true));
        ASSERT_TRUE(plan.PlaceAccessory(Vase(), {300, 90, 0}, {0, 0, 0}));
        const CUnit& cabinet = *plan.GetUnits()[0];
        ASSERT_FALSE(cabinet.GetDoorTiles().empty());
        ASSERT_NE(cabinet.GetCounter(), nullptr);
        ASSERT_FALSE(cabinet.GetAppliances().empty());
        for (const auto* run : {&cabinet.GetBaseboard(), &cabinet.GetBacksplash(),
                                &cabinet.GetLightRail(), &cabinet.GetCrown()})
            ASSERT_FALSE(run->empty());
    }

    // The project's text: the plan's units and the on/off list holding the layer's key.
    static CString SavedProject(const CPlanEditor& plan, const wchar_t* layerKey)
    {
        return Written(plan) + L"<O ID=\"" + layerKey + L"\"/>";
    }

    // The saved project opened again in a plan of its own, its layers applied as on opening.
    void Reopen(const CString& saved, CPlanEditor& reopened)
    {
        reopened.SetViewManager(&m_View);
        auto project = Project(saved);
        reopened.LoadFromXML(project.get());
        reopened.ApplyVisibility(ComputeOffFlags(project->FindRoot()->FindChildList(L"O")));
    }

    // Inserts one unit of the kind against the right joint of the plan's cabinet, as the
    // insertion commands do.
    CUnit* Insert(EUnitKind kind)
    {
        m_Plan.m_pSelectedUnit = m_Plan.GetUnits()[0].get();
        const size_t before = m_Plan.GetUnits().size();
        if (kind == EUnitKind::kCabinet)
        {
            m_Cabinets.answers = {AtTheRightJoint(LayeredCabinet())};
            m_Plan.InsertCabinet();
        }
        else if (kind == EUnitKind::kAppliance)
        {
            m_Appliances.answers = {AtTheRightJoint(Fridge())};
            m_Plan.InsertAppliance();
        }
        else
        {
            m_Accessories.answers = {AtTheRightJoint(Vase())};
            m_Plan.InsertAccessory();
        }
        EXPECT_EQ(m_Plan.GetUnits().size(), before + 1);
        return m_Plan.GetUnits().size() == before + 1 ? m_Plan.GetLastUnit() : nullptr;
    }

    std::filesystem::path m_Folder;
    CScriptedDialog m_Cabinets, m_Appliances, m_Accessories, m_Modifications, m_Styles;
    CMessageRecorder m_Messages;
};

// Which of the plan's units carries a layer's part: the cabinet, the fridge or the vase.
CUnit& UnitOf(CPlanEditor& plan, EUnitKind kind)
{
    return *plan.GetUnits()[static_cast<size_t>(kind)];
}

TEST_F(PlanLayersTest, EachLayerHidesItsPartLiveReopenedAndOnAUnitInsertedMeanwhile)
{
    using PartShown = std::function<bool(const CUnit&)>;
    const PartShown carcass = [](const CUnit& u) { return FirstTileShown(u.m_OuterTiles); };
    const PartShown doors = [](const CUnit& u) { return FirstTileShown(u.GetDoorTiles()); };
    const PartShown whole = [](const CUnit& u) { return u.IsVisible(); };
    const struct Row
    {
        const char* layer;
        const wchar_t* key;
        EUnitKind kind;
        PartShown part;
        // A part of the same unit another layer keeps, which must stay (none: the part is the
        // whole unit).
        PartShown other;
    } rows[] = {
        {"units", L"IDS_UNITS", EUnitKind::kCabinet, carcass,
         [](const CUnit& u) { return u.GetAppliances()[0]->IsVisible(); }},
        {"doors", L"IDS_DOORS", EUnitKind::kCabinet, doors, carcass},
        {"baseboard", L"IDS_BASEBOARD", EUnitKind::kCabinet,
         [](const CUnit& u) { return RunShown(u.GetBaseboard()); }, carcass},
        {"counter", L"IDS_COUNTER", EUnitKind::kCabinet,
         [](const CUnit& u) { return u.GetCounter()->IsVisible(); }, doors},
        {"backsplash", L"IDS_BACKSPLASH", EUnitKind::kCabinet,
         [](const CUnit& u) { return RunShown(u.GetBacksplash()); },
         [](const CUnit& u) { return RunShown(u.GetBaseboard()); }},
        {"light rail", L"IDS_LIGHTRAIL", EUnitKind::kCabinet,
         [](const CUnit& u) { return RunShown(u.GetLightRail()); },
         [](const CUnit& u) { return RunShown(u.GetCrown()); }},
        {"crown", L"IDS_CROWN", EUnitKind::kCabinet,
         [](const CUnit& u) { return RunShown(u.GetCrown()); },
         [](const CUnit& u) { return RunShown(u.GetLightRail()); }},
        {"housed appliances", L"IDS_APPS", EUnitKind::kCabinet,
         [](const CUnit& u) { return u.GetAppliances()[0]->IsVisible(); }, doors},
        {"appliances", L"IDS_APPS", EUnitKind::kAppliance, whole, nullptr},
        {"accessories", L"IDS_ACCS", EUnitKind::kAccessory, whole, nullptr},
        {"unit dimensions", L"IDS_DIMS", EUnitKind::kCabinet,
         [](const CUnit& u)
         {
             const CUnit2D* symbol = u.Get2D();
             return symbol && !symbol->GetDimensions().empty() &&
                    symbol->GetDimensions().front()->isVisible();
         },
         carcass},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.layer);
        m_Plan.Clear();
        m_Plan.ApplyVisibility(CLayerFlags());
        FurnishPlan(m_Plan);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(row.part(UnitOf(m_Plan, row.kind))) << "shown before";

        // Hidden in the on/off list: the plan applies it.
        auto list = Project(CString(L"<O ID=\"") + row.key + L"\"/>");
        m_Plan.ApplyVisibility(ComputeOffFlags(list->FindRoot()->FindChildList(L"O")));
        EXPECT_FALSE(row.part(UnitOf(m_Plan, row.kind))) << "hidden live";
        if (row.other)
            EXPECT_TRUE(row.other(UnitOf(m_Plan, row.kind))) << "the rest of the unit stays";

        // Saved and opened again.
        CPlanEditor reopened;
        Reopen(SavedProject(m_Plan, row.key), reopened);
        ASSERT_EQ(reopened.GetUnits().size(), 3u);
        EXPECT_FALSE(row.part(UnitOf(reopened, row.kind))) << "hidden after the open";
        if (row.other)
            EXPECT_TRUE(row.other(UnitOf(reopened, row.kind))) << "the rest stays after the open";
        reopened.Clear();

        // A unit inserted while the layer is hidden: the part hidden as on the others, and as
        // on the same unit after its project is saved and opened again.
        CUnit* inserted = Insert(row.kind);
        ASSERT_NE(inserted, nullptr);
        const bool insertedPart = row.part(*inserted);
        EXPECT_FALSE(insertedPart) << "hidden on the unit inserted meanwhile";
        if (row.other)
            EXPECT_TRUE(row.other(*inserted)) << "the rest of the inserted unit shows";
        CPlanEditor again;
        Reopen(SavedProject(m_Plan, row.key), again);
        ASSERT_EQ(again.GetUnits().size(), 4u);
        EXPECT_EQ(row.part(*again.GetUnits()[3]), insertedPart) << "live as reopened";
        again.Clear();
    }
}

// A layer list applied again changes no part of any unit: each part is set once to what the
// layers show (a front shown with its cabinet and hidden again by the doors' layer told its
// scene twice), so the units that stood still in the 3D view stay still there.
TEST_F(PlanLayersTest, ALayerListAppliedAgainLeavesTheUnitsStandingStill)
{
    FurnishPlan(m_Plan);
    if (HasFatalFailure())
        return;
    CUnitHolder* holder = CUnitHolder::Of(m_View.m_p3DSceneManager);
    const auto frame = [this]
    {
        m_View.m_p3DDriver->beginScene();
        m_View.m_p3DSceneManager->drawAll();
        m_View.m_p3DDriver->endScene();
    };
    const CLayerFlags cases[] = {
        CLayerFlags(),
        CLayerFlags(ELayer::kDoors),
        ELayer::kDoors | ELayer::kCounter | ELayer::kBaseboard | ELayer::kCrown,
        CLayerFlags(ELayer::kUnits),
        CLayerFlags(ELayer::kAppliances),
        ELayer::kUnits | ELayer::kAppliances,
        CLayerFlags(ELayer::kUnitDimensions),
    };
    for (const CLayerFlags hidden : cases)
    {
        SCOPED_TRACE(hidden.Bits());
        m_Plan.ApplyVisibility(hidden);
        frame();
        frame();
        ASSERT_EQ(holder->GetAwakeCount(), 0);
        m_Plan.ApplyVisibility(hidden);
        EXPECT_EQ(holder->GetAwakeCount(), 0);
    }
}

// A cabinet changed with Modify cabinet is built again: the new build keeps its fronts hidden
// while the doors' layer is, as the project reopened shows it.
TEST_F(PlanLayersTest, ACabinetBuiltAgainByItsChangeKeepsItsHiddenParts)
{
    FurnishPlan(m_Plan);
    if (HasFatalFailure())
        return;
    m_Plan.ApplyVisibility(CLayerFlags(ELayer::kDoors) | CLayerFlags(ELayer::kCounter));
    m_Plan.m_pPickedUnit = m_Plan.GetUnits()[0].get();
    // A change made in the dialog (the sink's text): the cabinet is built again.
    m_Modifications.answers = {CString(unit_tables::ReplaceFirst(LayeredCabinet().Str(),
                                                                 L"LongText=\"Sink\"",
                                                                 L"LongText=\"Sink, one bowl\"")
                                           .c_str())};
    m_Plan.ModifyUnit();
    ASSERT_EQ(m_Plan.GetUnits().size(), 3u);
    const CUnit& rebuilt = *m_Plan.GetLastUnit();
    ASSERT_EQ(rebuilt.GetClassName(), L"CUnit");
    EXPECT_FALSE(FirstTileShown(rebuilt.GetDoorTiles()));
    EXPECT_FALSE(rebuilt.GetCounter()->IsVisible());
    EXPECT_TRUE(FirstTileShown(rebuilt.m_OuterTiles));
    EXPECT_TRUE(RunShown(rebuilt.GetBaseboard()));
}
// Each layer hidden, hidden again and shown again, alone and while the units are hidden: every
// node of every part of every unit is as the layers have it after each apply, whichever way the
// unit was made: placed, inserted while layers were hidden, given new handles by a style while
// the doors were hidden, or loaded from the saved project. A unit sets only the parts whose layer
// changed since it last set them, so a part added since must be set all the same.
TEST_F(PlanLayersTest, EachLayerToggledShowsAndHidesExactlyItsPartsOnUnitsMadeEveryWay)
{
    FurnishPlan(m_Plan);
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(m_Plan.GetUnits()[0]->GetBlockLayers().IsEmpty()) << "the cabinet's handles";
    const auto apply = [](CPlanEditor& plan, CLayerFlags hidden)
    {
        plan.ApplyVisibility(hidden);
        EXPECT_EQ(PartsNotAsLayered(plan, hidden), "") << "hidden " << hidden.Bits();
    };
    apply(m_Plan, CLayerFlags());

    // Made while layers are hidden.
    const CLayerFlags fronts = ELayer::kDoors | ELayer::kCounter | ELayer::kCrown;
    apply(m_Plan, fronts);
    ASSERT_NE(Insert(EUnitKind::kCabinet), nullptr);
    m_Styles.answers = {CString(kKnobStyle)};
    m_Plan.ChangeStyle();
    const CUnit& restyled = *m_Plan.GetUnits()[0];
    ASSERT_NE(restyled.GetTableText().Find(L"knob"), -1);
    ASSERT_FALSE(restyled.GetBlockLayers().IsEmpty()) << "the style's handles";
    EXPECT_EQ(PartsNotAsLayered(m_Plan, fronts), "") << "inserted and restyled meanwhile";
    apply(m_Plan, CLayerFlags(ELayer::kAppliances) | ELayer::kAccessories);
    ASSERT_NE(Insert(EUnitKind::kAppliance), nullptr);
    ASSERT_NE(Insert(EUnitKind::kAccessory), nullptr);
    EXPECT_EQ(PartsNotAsLayered(m_Plan, ELayer::kAppliances | ELayer::kAccessories), "");

    CPlanEditor loaded;
    Reopen(SavedProject(m_Plan, L"IDS_DOORS"), loaded);
    ASSERT_EQ(loaded.GetUnits().size(), m_Plan.GetUnits().size());

    const ELayer layers[] = {ELayer::kDoors,       ELayer::kCounter,    ELayer::kBaseboard,
                             ELayer::kBacksplash,  ELayer::kLightRail,  ELayer::kCrown,
                             ELayer::kAppliances,  ELayer::kAccessories, ELayer::kUnitDimensions,
                             ELayer::kUnits};
    for (CPlanEditor* plan : {&m_Plan, &loaded})
    {
        SCOPED_TRACE(plan == &m_Plan ? "made in the plan" : "loaded");
        apply(*plan, CLayerFlags());
        for (const ELayer layer : layers)
            for (const CLayerFlags others : {CLayerFlags(), CLayerFlags(ELayer::kUnits)})
            {
                apply(*plan, others | layer);
                apply(*plan, others | layer); // again: nothing changes
                apply(*plan, others);
            }
        apply(*plan, CLayerFlags());
    }
    loaded.Clear();
}
} // namespace
