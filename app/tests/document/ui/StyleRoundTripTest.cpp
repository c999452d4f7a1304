// A style or unit materials put on the demo kitchen stays when the project is saved and opened
// again: the units' tables hold the door models the 3D view shows, and the view after the open
// shows the doors, their faces and their handles as before. The models and unit materials
// dialogs of the catalog library run as a user drives them, and what their OK gives is put on
// the units by the plan editor's own commands. Live and reopened differ only in what the
// restyled doors keep of their old model's geometry until they are built again: their
// thickness and the gap between two doors, a tenth of a centimetre each.
//
// The pictures go into the build folder as style-<what>-<live|reopened>.out.png.
#include "ReopenedProjectFixture.h"

#include "CabinetDialogDriving.h"
#include "OrvexLibraryFixture.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace
{
using namespace reopened;
using cabinet_driving::ClickEntry;
using irr::core::vector3df;

// Controls of the models dialog and of the unit materials dialog and its pickers.
enum : int
{
    kModels = 1001,
    kVariants = 1007,
    kCarcases = 1011,
    kHandles = 1053,
    kApplyAll = 1070,
    kDoorModel = 1194,
    kCarcase = 1075,
    kDoorMaterial = 1078,
    kWorktop = 1080,
    kUnitApplyAll = 1088,
    kPickerList = 1001,
    kMaterialTabs = 1132,
};

// The models dialog: a model, its finish, a handle (null: the one it shows) and a carcase finish
// (null: the one it shows), applied to every unit (as it starts) or not, OK.
std::function<bool(CString&)> ModelsDialog(const wchar_t* model, const wchar_t* finish,
                                           const wchar_t* handle, bool applyAll = true,
                                           const wchar_t* carcase = nullptr)
{
    return [model, finish, handle, applyAll, carcase](CString& style)
    {
        CModalDrivers drivers;
        drivers.Add(
            [model, finish, handle, applyAll, carcase](CDialogDriver& d)
            {
                ClickEntry(d, kModels, model);
                ClickEntry(d, kVariants, finish);
                if (carcase)
                    ClickEntry(d, kCarcases, carcase);
                if (handle)
                {
                    auto* handles = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(kHandles));
                    ASSERT_NE(handles, nullptr);
                    const int index = handles->FindStringExact(-1, handle);
                    ASSERT_GE(index, 0) << ToUtf8(handle);
                    EXPECT_TRUE(d.Select(kHandles, index));
                }
                if (!applyAll)
                {
                    EXPECT_TRUE(d.Click(kApplyAll));
                }
                EXPECT_TRUE(d.Click(IDOK));
            });
        const bool ok = ::DlgModels2(style);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return ok;
    };
}

// A picker's driver: the entry clicked (on the tab of the material picker), then OK.
ModalDriver Pick(const wchar_t* text, int tab = -1)
{
    return [text, tab](CDialogDriver& d)
    {
        if (tab >= 0)
        {
            EXPECT_TRUE(d.SelectTab(kMaterialTabs, tab));
        }
        ClickEntry(d, kPickerList, text);
        EXPECT_TRUE(d.Click(IDOK));
    };
}

// A material swatch of the unit materials dialog (its control) and the material picked for it
// (the picker's tab and entry).
struct SMaterialPick
{
    int swatch;
    int tab;
    const wchar_t* material;
};

// The unit materials dialog: the door model picked (null: none), then each material, applied
// to every unit (as it starts) or not, OK.
std::function<bool(CString&)>
UnitMaterialsDialog(const wchar_t* model, std::vector<SMaterialPick> picks, bool applyAll = true)
{
    return [model, picks, applyAll](CString& table)
    {
        CModalDrivers drivers;
        drivers.Add(
            [model, picks, applyAll](CDialogDriver& d)
            {
                if (model)
                {
                    EXPECT_TRUE(d.Click(kDoorModel));
                }
                for (const SMaterialPick& pick : picks)
                    EXPECT_TRUE(d.Click(pick.swatch));
                if (!applyAll)
                {
                    EXPECT_TRUE(d.Click(kUnitApplyAll));
                }
                EXPECT_TRUE(d.Click(IDOK));
            });
        if (model)
            drivers.Add(Pick(model));
        for (const SMaterialPick& pick : picks)
            drivers.Add(Pick(pick.material, pick.tab));
        const bool ok = ::DlgUnitMaterials(table);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(drivers.GetPending(), 0);
        return ok;
    };
}

// The door definitions of a style by hand, each with an "IDC": the first door definition is
// Nova's, the second (the one the units' doors name) Shaker's.
const wchar_t* const kStyleWithIdc = LR"(<Root>
<Category K="MaterialCatalog"><Groups>
<G Layer="_D_D1" Material="SHAKER-SAGE"/><G Layer="_D_D2" Material="SHAKER-SAGE"/><G Layer="_D_D3" Material="SHAKER-SAGE"/>
</Groups></Category>
<TabVar Kind="kDoor" Path="Aldermoor" File="Aldermoor">
<I ID="NOVA-D" IDC="DOOR-NOVA" K="kDoor" PHOTO="nova"><Var Name="Gap" Value="0.2cm"/></I>
<I ID="SHAKER-D" IDC="DOOR-1" K="kDoor" PHOTO="shaker"><Var Name="Gap" Value="0.2cm"/></I>
<I ID="SHAKER-K" IDC="DRAWER-1" K="kDrawer" PHOTO="shaker"><Var Name="Gap" Value="0.2cm"/></I>
</TabVar>
<TabVar Kind="kHandle" Path="Aldermoor" File="Aldermoor">
<I ID="HK-30" K="kHandle" DWG="hk-30" GR="H" FA="H1" Path="Aldermoor" File="Aldermoor"><Var Name="X" Type="Var" Value="3"/><Var Name="Y" Type="Var" Value="2.5"/><Var Name="Z" Type="Var" Value="3"/></I>
</TabVar>
<UIVar Name="ApplyAll" Value="1"/>
</Root>)";

// The style given as it is, as the models dialog's OK would give it.
std::function<bool(CString&)> Given(const wchar_t* style)
{
    return [style](CString& text)
    {
        text = style;
        return true;
    };
}

// The models dialog's style without its door definitions of a kind: a model that defines no
// drawer fronts.
std::function<bool(CString&)> WithoutKind(std::function<bool(CString&)> dialog, const wchar_t* kind)
{
    return [dialog, kind](CString& style)
    {
        if (!dialog(style))
            return false;
        CXML3DTabCabinet table;
        table.LoadFromString(style);
        const CXMLItem* doors = table.FindTabVar(false, CString(L"kDoor"));
        CXMLDataList* definitions = doors ? doors->FindChildList(L"I") : nullptr;
        EXPECT_NE(definitions, nullptr);
        for (POSITION pos = definitions ? definitions->GetHeadPosition() : nullptr; pos;)
        {
            const POSITION at = pos;
            if (definitions->GetNext(pos)->GetAttribute(L"K") == kind)
                definitions->RemoveAt(at);
        }
        style = table.GetXML();
        return true;
    };
}

// One command of a row: the models command or the unit materials command with its dialog, on
// every unit or (the models command) on one unit, by its place in the plan.
struct SCommand
{
    bool unitMaterials;
    std::function<bool(CString&)> dialog;
    int unit = -1;
};

// A unit's door items, faces and handles as the table and the 3D view hold them.
struct SFronts
{
    // "<reference>|<kind>|<ID>|<picture>|<folder>" of each door item of the table.
    std::vector<std::string> doorItems;
    // "<reference> <kind> <picture> | <texture>" of each door piece: the picture its face is
    // shaded with ("(none)") and the door texture.
    std::vector<std::string> faces;
    std::vector<irr::core::aabbox3df> faceBoxes, handles;
};

std::string Text(const CString& text)
{
    return ToUtf8(text.Str());
}

std::string TextureName(irr::scene::ISceneNode* node, irr::u32 layer)
{
    irr::video::ITexture* texture =
        node && node->getMaterialCount() > 0 ? node->getMaterial(0).getTexture(layer) : nullptr;
    return texture ? texture->getName().getPath().c_str() : "(none)";
}

// The node's box in the scene, its ancestors' places brought up to date first (a scene just
// read back has not been drawn yet).
irr::core::aabbox3df SceneBox(irr::scene::ISceneNode* node)
{
    std::vector<irr::scene::ISceneNode*> chain;
    for (irr::scene::ISceneNode* n = node; n; n = n->getParent())
        chain.push_back(n);
    for (auto n = chain.rbegin(); n != chain.rend(); ++n)
        (*n)->updateAbsolutePosition();
    return node->getTransformedBoundingBox();
}

std::vector<std::string> DoorItemsOf(const CString& text)
{
    std::vector<std::string> items;
    CXML3DTabCabinet table;
    table.LoadFromString(text);
    const std::string reference = Text(CXML3DTabCabinet::CTab(table.GetFirstTab()).GetReference());
    const CXMLItem* doors =
        table.GetFirstTab()
            ? GetTabVar(CXML3DTabCabinet::CTab(table.GetFirstTab()), CString(L"kDoor"), false)
            : nullptr;
    const CXMLDataList* list = doors ? doors->FindChildList(L"I") : nullptr;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = list->GetNext(pos);
        items.push_back(reference + "|" + Text(item->GetAttribute(L"K")) + "|" +
                        Text(item->GetAttribute(L"ID")) + "|" + Text(item->GetAttribute(L"PHOTO")) +
                        "|" + Text(item->GetAttribute(L"Path")));
    }
    return items;
}

std::vector<SFronts> FrontsOf(const CPlanEditor& plan)
{
    std::vector<SFronts> all;
    for (const std::unique_ptr<CUnit>& unit : plan.GetUnits())
    {
        SFronts fronts;
        fronts.doorItems = DoorItemsOf(unit->GetTableText());
        const std::string reference = Text(unit->GetReference());
        for (const CUnit::CDoorItem& door : unit->GetDoorItems())
        {
            if (door.tiles.size() < 3)
            {
                fronts.faces.push_back(reference + " " + Text(door.kind) + " (no face)");
                continue;
            }
            CTile* face = door.tiles[2];
            fronts.faces.push_back(reference + " " + Text(door.kind) + " " + TextureName(face, 1) +
                                   " | " + TextureName(door.tiles[0], 0));
            fronts.faceBoxes.push_back(SceneBox(face));
        }
        for (POSITION pos = unit->GetBlockLayers().GetHeadPosition(); pos;)
            if (irr::scene::ISceneNode* node =
                    static_cast<CMeshLayer*>(unit->GetBlockLayers().GetNext(pos))->GetNode())
                fronts.handles.push_back(SceneBox(node));
        all.push_back(std::move(fronts));
    }
    return all;
}

// Whether two boxes' corners lie within tolerance of each other along each axis.
bool Near(const irr::core::aabbox3df& a, const irr::core::aabbox3df& b, const vector3df& tolerance)
{
    const auto within = [&](const vector3df& p, const vector3df& q)
    {
        return std::abs(p.X - q.X) <= tolerance.X && std::abs(p.Y - q.Y) <= tolerance.Y &&
               std::abs(p.Z - q.Z) <= tolerance.Z;
    };
    return within(a.MinEdge, b.MinEdge) && within(a.MaxEdge, b.MaxEdge);
}

std::string BoxText(const irr::core::aabbox3df& box)
{
    std::ostringstream out;
    out << "(" << box.MinEdge.X << "," << box.MinEdge.Y << "," << box.MinEdge.Z << ")-("
        << box.MaxEdge.X << "," << box.MaxEdge.Y << "," << box.MaxEdge.Z << ")";
    return out.str();
}

// Each box of what was built live lies, reopened, where it lay within the tolerance; the kind
// ("face", "handle") names it in a failure.
void ExpectBoxesNear(const char* kind, const std::vector<irr::core::aabbox3df>& live,
                     const std::vector<irr::core::aabbox3df>& reopened, const vector3df& tolerance)
{
    ASSERT_EQ(live.size(), reopened.size());
    for (std::size_t i = 0; i < live.size(); ++i)
        EXPECT_TRUE(Near(live[i], reopened[i], tolerance))
            << kind << " " << i << " " << BoxText(live[i]) << ", reopened " << BoxText(reopened[i]);
}

// A handle lies where it lay, of the size it had: within a millimetre.
constexpr float kHandleTolerance = 0.1f;
// A restyled door keeps its old model's thickness (Linea's 1.9 against 2) and the gap between
// two doors (Linea's 0.4 against the gap's 0.2, half on each door) until it is built again:
// across the door and along the plan a door's face lies within those two tenths; upwards it
// lies where it lay.
constexpr float kFaceTolerance = 0.21f;

class StyleRoundTripTest : public ReopenedProjectTest
{
protected:
    void SetUp() override
    {
        ReopenedProjectTest::SetUp();
        if (HasFatalFailure())
            return;
        // The catalog library reads its settings from a registry of the test's own.
        const fs::path registry = m_Folder / "registry";
        fs::create_directories(registry);
        setenv("VELLICOR_REGISTRY_DIR", registry.c_str(), 1);
        orvex_test::ConfigureLibrary(L"ENU");
    }
    void TearDown() override
    {
        unsetenv("VELLICOR_REGISTRY_DIR");
        ReopenedProjectTest::TearDown();
    }

    // The demo kitchen; with doorIdc, every door item of kind "kDoor" of its tables carries
    // that "IDC" (as a catalog that names its doors writes them).
    void PlaceKitchenWith(const wchar_t* doorIdc)
    {
        if (!doorIdc)
        {
            PlaceKitchen();
            return;
        }
        PlaceKitchen(
            [doorIdc](const CString& text)
            {
                CXML3DTabCabinet table;
                table.LoadFromString(text);
                const CXMLItem* doors =
                    table.GetFirstTab() ? GetTabVar(CXML3DTabCabinet::CTab(table.GetFirstTab()),
                                                    CString(L"kDoor"), false)
                                        : nullptr;
                const CXMLDataList* list = doors ? doors->FindChildList(L"I") : nullptr;
                for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
                    if (CXMLItem* door = list->GetNext(pos); door->GetAttribute(L"K") == L"kDoor")
                        door->SetAttribute(L"IDC", doorIdc);
                return list ? table.GetXML() : text;
            });
    }

    // Each command through its dialog, as the plan editor runs it.
    void Run(const SCommand& command)
    {
        CPlanEditor& plan = m_pScene->m_Plan;
        SUnitDialogs dialogs;
        if (command.unit >= 0)
        {
            // The models command on the unit the user picks: the dialog with "Apply to all"
            // off, then the style on that unit alone (the pick itself is the view's).
            CString style = plan.m_strStyle;
            ASSERT_TRUE(command.dialog(style));
            CXML3DTabCabinet chosen;
            chosen.LoadFromString(style);
            ASSERT_EQ(chosen.GetUIVar(CString(L"ApplyAll")), L"0");
            CUnit* unit = plan.GetUnits()[static_cast<std::size_t>(command.unit)].get();
            plan.m_strStyle = style;
            unit->ApplyStyle(style, false);
            plan.SetUnitStyle(unit, style);
            return;
        }
        if (command.unitMaterials)
            dialogs.DlgUnitMaterials = command.dialog;
        else
            dialogs.DlgModels2 = command.dialog;
        plan.SetUnitDialogs(dialogs);
        if (command.unitMaterials)
            plan.EditUnitMaterials();
        else
            plan.ChangeStyle();
    }

    // The kitchen's 3D view, as the fixture pictures it, saved as style-<what>-<when>.
    std::string Picture3D(const std::string& what, const char* when)
    {
        const std::string path = Picture(EViewMode::k3D, "style");
        const std::string named =
            (BuildDir() / ("style-" + what + "-" + when + ".out.png")).string();
        std::error_code error;
        fs::rename(path, named, error);
        EXPECT_FALSE(error) << named;
        return named;
    }
};

// The door items each row's commands give the kitchen's units: the ID of each kind's item (a
// kind not listed keeps its own), on every unit or on one.
struct SRow
{
    const char* name;
    std::vector<SCommand> commands;
    const wchar_t* doorIdc; // every door item of the kitchen carries it; null: none
    int unit;               // the unit restyled, -1 for every unit
    std::vector<std::pair<std::string, std::string>> ids; // kind, door item ID
    // A part of the picture each restyled door's face shows, "(none)" for none.
    const char* doorPicture;
};

TEST_P(StyleRoundTripTest, TheTableKeepsTheDoorsTheViewShowsAndTheReopenedKitchenShowsThem)
{
    const auto models = [](const wchar_t* model, const wchar_t* finish,
                           const wchar_t* handle = nullptr, int unit = -1)
    { return SCommand{false, ModelsDialog(model, finish, handle, unit < 0), unit}; };
    // The unit materials dialog shows the choices of its last OK again (for the life of the
    // library, as in a session of the program): the second row that runs it starts from the
    // first's, as a user's second run does.
    const std::vector<SRow> rows = {
        {"Style one unit (Shaker)",
         {models(L"Shaker (framed)", L"Cream", L"Knob 30 mm", 1)},
         nullptr,
         1,
         {{"kDoor", "SHAKER-D"}, {"kDrawer", "SHAKER-K"}},
         "door/shaker"},
        {"Style all (Nova)",
         {models(L"Nova (oak veneer)", L"Natural oak", L"Bar handle 192 mm")},
         nullptr,
         -1,
         {{"kDoor", "NOVA-D"}, {"kDrawer", "NOVA-K"}},
         "door/nova"},
        {"Style twice (Shaker, then Linea)",
         {models(L"Shaker (framed)", L"Sage green"), models(L"Linea (flat)", L"Navy")},
         nullptr,
         -1,
         {{"kDoor", "LINEA-D"}, {"kDrawer", "LINEA-K"}},
         "door/linea"},
        {"Unit materials alone (Framed, oak carcase, sage doors)",
         {{true, UnitMaterialsDialog(L"Framed", {{kCarcase, 1, L"Oak melamine"},
                                                   {kDoorMaterial, 0, L"Sage green"}})}},
         nullptr,
         -1,
         {{"kDoor", "FRAME-D"}},
         "(none)"},
        {"Unit materials after Style (Plain, navy)",
         {models(L"Shaker (framed)", L"Cream"),
          {true, UnitMaterialsDialog(L"Plain", {{kDoorMaterial, 0, L"Navy"}})}},
         nullptr,
         -1,
         {{"kDoor", "PLAIN-D"}, {"kDrawer", "SHAKER-K"}},
         "(none)"},
        {"A style whose definitions carry IDC: the same IDC before the first of the kind",
         {{false, Given(kStyleWithIdc)}},
         L"DOOR-1",
         -1,
         {{"kDoor", "SHAKER-D"}, {"kDrawer", "SHAKER-K"}},
         "door/shaker"},
        {"A kind the style lacks stays (Shaker without drawer fronts)",
         {{false, WithoutKind(ModelsDialog(L"Shaker (framed)", L"Cream", L"Knob 30 mm"), L"kDrawer")}},
         nullptr,
         -1,
         {{"kDoor", "SHAKER-D"}},
         "door/shaker"},
    };
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        StartNewProject();
        DrawRoom();
        m_Tables.clear();
        ASSERT_NO_FATAL_FAILURE(PlaceKitchenWith(row.doorIdc));
        for (const SCommand& command : row.commands)
            ASSERT_NO_FATAL_FAILURE(Run(command));
        const std::vector<SFronts> live = FrontsOf(m_pScene->m_Plan);
        ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("kitchen.vlp"));
        const std::vector<SFronts> reopened = FrontsOf(m_pScene->m_Plan);
        ASSERT_EQ(live.size(), reopened.size());

        for (std::size_t u = 0; u < live.size(); ++u)
        {
            const SFronts &a = live[u], &b = reopened[u];
            SCOPED_TRACE("unit " + std::to_string(u));
            // The table's door items: each kind the commands reached has the model's door,
            // every other the kitchen's own; the saved project reads them back.
            const std::vector<std::string> own = DoorItemsOf(m_Tables[u]);
            ASSERT_EQ(a.doorItems.size(), own.size());
            for (std::size_t i = 0; i < own.size(); ++i)
            {
                std::istringstream fields(own[i]);
                std::string reference, kind, id;
                std::getline(fields, reference, '|');
                std::getline(fields, kind, '|');
                std::getline(fields, id, '|');
                std::string expected = id;
                if (row.unit < 0 || row.unit == static_cast<int>(u))
                    for (const auto& [k, newId] : row.ids)
                        if (k == kind)
                            expected = newId;
                EXPECT_EQ(a.doorItems[i].rfind(reference + "|" + kind + "|" + expected + "|", 0), 0u)
                    << a.doorItems[i] << ", not " << expected;
            }
            EXPECT_EQ(a.doorItems, b.doorItems);

            // Each face: its picture and texture.
            EXPECT_EQ(a.faces, b.faces);
            if (row.unit < 0 || row.unit == static_cast<int>(u))
                for (const std::string& face : a.faces)
                    if (face.find(" kDoor ") != std::string::npos)
                    {
                        EXPECT_NE(face.find(row.doorPicture), std::string::npos) << face;
                    }
            ASSERT_NO_FATAL_FAILURE(
                ExpectBoxesNear("face", a.faceBoxes, b.faceBoxes,
                                {kFaceTolerance, kHandleTolerance, kFaceTolerance}));

            // Every handle block: where it was, of its size.
            ASSERT_NO_FATAL_FAILURE(
                ExpectBoxesNear("handle", a.handles, b.handles,
                                {kHandleTolerance, kHandleTolerance, kHandleTolerance}));
        }
    }
}

// A unit's material layers ("<Material>|<HM>" by layer) and its door items ("<kind>|<ID>") as
// its table holds them.
struct SLayersAndDoors
{
    bool cabinet = false; // its table's first tab chooses a cabinet: a style reaches it
    std::map<std::string, std::string> layers;
    std::vector<std::string> doors;
};

SLayersAndDoors LayersAndDoorsOf(const CString& text)
{
    SLayersAndDoors look;
    CXML3DTabCabinet table;
    table.LoadFromString(text);
    const CXML3DTabCabinet::CTab tab(table.GetFirstTab());
    CXMLItem* cabinets = tab.IsEmpty() ? nullptr : GetTabVar(tab, CString(L"kCabinet"), false);
    look.cabinet = cabinets && GetFirstTabVarItem(CXML3DTabCabinet::CTabVar(cabinets), false);
    const CXMLDataList* groups = table.GetMaterialGroups(false);
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* group = groups->GetNext(pos);
        look.layers[Text(group->GetAttribute(L"Layer"))] =
            Text(group->GetAttribute(L"Material")) + "|" + Text(group->GetAttribute(L"HM"));
    }
    for (const std::string& item : DoorItemsOf(text))
    {
        // "<reference>|<kind>|<ID>|..." to "<kind>|<ID>".
        const std::size_t kind = item.find('|') + 1;
        const std::size_t end = item.find('|', item.find('|', kind) + 1);
        look.doors.push_back(item.substr(kind, end - kind));
    }
    return look;
}

std::vector<SLayersAndDoors> LayersAndDoorsOf(const CPlanEditor& plan)
{
    std::vector<SLayersAndDoors> all;
    for (const std::unique_ptr<CUnit>& unit : plan.GetUnits())
        all.push_back(LayersAndDoorsOf(unit->GetTableText()));
    return all;
}

// Unit materials changes only the swatches the user chose in its run, whatever the other
// swatches show: on a kitchen styled from a manufacturer's catalog (whose door model the
// universal catalog does not hold, so the door swatch stands in with another model) and on one
// styled from the universal catalog, on every unit or on one. The worktop chosen alone leaves
// every door and every other layer as it was (a unit given navy doors of its own keeps them);
// the door model chosen alone changes the doors of kind "kDoor" and no layer; nothing chosen
// changes nothing. Live as after the project is saved and opened again.
TEST_P(StyleRoundTripTest, UnitMaterialsChangesOnlyTheSwatchesChosen)
{
    const SMaterialPick stone{kWorktop, 2, L"Grey stone"};
    struct SKitchen
    {
        const char* name;
        std::function<void()> style;
    };
    const std::vector<SKitchen> kitchens = {
        {"Shaker in cream with an oak carcase, one unit Linea navy",
         [this]
         {
             Run({false,
                  ModelsDialog(L"Shaker (framed)", L"Cream", nullptr, true, L"Oak carcass")});
             Run({false, ModelsDialog(L"Linea (flat)", L"Navy", nullptr, false), 1});
         }},
        {"the universal Framed with an oak carcase, the kitchen's style",
         [this]
         {
             // Styled from the universal catalog, whose result the plan keeps as its style as
             // it keeps a style of the models dialog.
             CString kept;
             const auto dialog = UnitMaterialsDialog(
                 L"Framed", {{kCarcase, 1, L"Oak melamine"}, {kDoorMaterial, 0, L"Cream"}});
             Run({true, [&kept, dialog](CString& text)
                  {
                      const bool ok = dialog(text);
                      kept = text;
                      return ok;
                  }});
             m_pScene->m_Plan.m_strStyle = kept;
         }},
    };
    struct SChoice
    {
        const char* name;
        const wchar_t* model;
        std::vector<SMaterialPick> picks;
        std::map<std::string, std::string> layers; // layer: "<Material>|<HM>" it takes
        const char* door;                          // the ID the "kDoor" items take; null: kept
    };
    const std::vector<SChoice> choices = {
        {"nothing", nullptr, {}, {}, nullptr},
        {"the worktop", nullptr, {stone}, {{"_5_M3", "TOP-STONE|0"}}, nullptr},
        {"the door model", L"Plain", {}, {}, "PLAIN-D"},
        {"the door model and the worktop",
         L"Plain",
         {stone},
         {{"_5_M3", "TOP-STONE|0"}},
         "PLAIN-D"},
    };
    for (const SKitchen& kitchen : kitchens)
        for (const SChoice& choice : choices)
            for (const int target : {-1, 2})
            {
                SCOPED_TRACE(std::string(kitchen.name) + ", " + choice.name + ", " +
                             (target < 0 ? "every unit" : "unit 2"));
                StartNewProject();
                DrawRoom();
                m_Tables.clear();
                m_pScene->m_Plan.m_strStyle.Empty();
                ASSERT_NO_FATAL_FAILURE(PlaceKitchen());
                ASSERT_NO_FATAL_FAILURE(kitchen.style());
                const std::vector<SLayersAndDoors> before = LayersAndDoorsOf(m_pScene->m_Plan);
                std::vector<CString> beforeTexts;
                for (const std::unique_ptr<CUnit>& unit : m_pScene->m_Plan.GetUnits())
                    beforeTexts.push_back(unit->GetTableText());
                const auto dialog = UnitMaterialsDialog(choice.model, choice.picks, target < 0);
                if (target < 0)
                    ASSERT_NO_FATAL_FAILURE(Run({true, dialog}));
                else
                {
                    // The command's dialog on one unit; the unit the user then picks (the
                    // pick itself is the view's) takes what the dialog gave.
                    CString given;
                    ASSERT_NO_FATAL_FAILURE(Run({true, [&given, dialog](CString& text)
                                                 {
                                                     EXPECT_TRUE(dialog(text));
                                                     given = text;
                                                     return false;
                                                 }}));
                    m_pScene->m_Plan.GetUnits()[static_cast<std::size_t>(target)]->ApplyStyle(given,
                                                                                              true);
                }
                const std::vector<SLayersAndDoors> live = LayersAndDoorsOf(m_pScene->m_Plan);
                const std::vector<SFronts> liveFronts = FrontsOf(m_pScene->m_Plan);
                std::vector<CString> liveTexts;
                for (const std::unique_ptr<CUnit>& unit : m_pScene->m_Plan.GetUnits())
                    liveTexts.push_back(unit->GetTableText());
                ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("kitchen.vlp"));
                const std::vector<SLayersAndDoors> reopened = LayersAndDoorsOf(m_pScene->m_Plan);
                const std::vector<SFronts> reopenedFronts = FrontsOf(m_pScene->m_Plan);
                ASSERT_EQ(live.size(), before.size());
                ASSERT_EQ(reopened.size(), before.size());
                for (std::size_t u = 0; u < before.size(); ++u)
                {
                    SCOPED_TRACE("unit " + std::to_string(u));
                    const bool reached = target < 0 || target == static_cast<int>(u);
                    SLayersAndDoors expected = before[u];
                    // Appliances and accessories take nothing.
                    if (reached && before[u].cabinet)
                        for (const auto& [layer, material] : choice.layers)
                            expected.layers[layer] = material;
                    if (reached && choice.door)
                        for (std::string& door : expected.doors)
                            if (door.rfind("kDoor|", 0) == 0)
                                door = std::string("kDoor|") + choice.door;
                    EXPECT_EQ(live[u].layers, expected.layers);
                    EXPECT_EQ(live[u].doors, expected.doors);
                    // A unit the command changed nothing of keeps its table as it was.
                    if (!reached || !before[u].cabinet || (choice.layers.empty() && !choice.door))
                        EXPECT_TRUE(liveTexts[u] == beforeTexts[u])
                            << "the table of a unit left alone changed";
                    EXPECT_EQ(reopened[u].layers, live[u].layers);
                    EXPECT_EQ(reopened[u].doors, live[u].doors);
                    EXPECT_EQ(reopenedFronts[u].faces, liveFronts[u].faces);
                    // The handles: every one still there, where the unit built again puts it.
                    ASSERT_NO_FATAL_FAILURE(
                        ExpectBoxesNear("handle", liveFronts[u].handles, reopenedFronts[u].handles,
                                        {kHandleTolerance, kHandleTolerance, kHandleTolerance}));
                }
            }
}

// The largest difference of two colours in a channel.
int ColourDistance(irr::video::SColor a, irr::video::SColor b)
{
    return std::max({std::abs(int(a.getRed()) - int(b.getRed())),
                     std::abs(int(a.getGreen()) - int(b.getGreen())),
                     std::abs(int(a.getBlue()) - int(b.getBlue()))});
}

// The screen rectangle a box of the scene covers in the 3D view.
irr::core::recti ScreenBox(CViewManager& view, const irr::core::aabbox3df& box)
{
    vector3df corners[8];
    box.getEdges(corners);
    irr::core::recti screen;
    for (int i = 0; i < 8; ++i)
    {
        const irr::core::position2di p = view.GetScreenPoint(corners[i]);
        if (i == 0)
            screen = irr::core::recti(p, p);
        else
            screen.addInternalPoint(p);
    }
    return screen;
}

// Shaker doors in cream on every unit, as the kitchen designer chose them: the 3D view after the
// open shows the base unit's doors (the second unit, BU2D60, its two doors facing the room at
// x 462) as before the save, their framed faces and their handles where they were.
TEST_P(StyleRoundTripTest, TheRestyledKitchenLooksAsItDidAfterTheOpen)
{
    StartNewProject();
    DrawRoom();
    ASSERT_NO_FATAL_FAILURE(PlaceKitchen());
    HideRoomDimensions();
    ASSERT_NO_FATAL_FAILURE(Run({false, ModelsDialog(L"Shaker (framed)", L"Cream", nullptr)}));
    CViewManager& view = m_pScene->m_View;
    const std::string live = Picture3D("shaker", "live");
    const std::vector<SFronts> before = FrontsOf(m_pScene->m_Plan);
    ASSERT_NO_FATAL_FAILURE(SaveAndOpenAgain("kitchen.vlp"));
    const std::string reopened = Picture3D("shaker", "reopened");
    ASSERT_GE(before.size(), 2u);
    const SFronts& unit = before[1];
    ASSERT_EQ(unit.faceBoxes.size(), 2u);
    ASSERT_EQ(unit.handles.size(), 2u);

    view.m_DisplayMode = EViewMode::k3D;
    irr::video::IVideoDriver* driver = view.m_p2DDriver;
    const roomtest::CPicture a(driver, live), b(driver, reopened);
    ASSERT_TRUE(a.IsLoaded() && b.IsLoaded());
    const irr::core::recti picture(0, 0, static_cast<int>(a.Size().Width) - 1,
                                   static_cast<int>(a.Size().Height) - 1);
    for (std::size_t door = 0; door < 2; ++door)
    {
        SCOPED_TRACE("door " + std::to_string(door));
        // The handle's colour at its middle, before and after, and not the door's.
        const irr::core::position2di handle = view.GetScreenPoint(unit.handles[door].getCenter());
        ASSERT_TRUE(picture.isPointInside(handle)) << handle.X << "," << handle.Y;
        const irr::core::aabbox3df& face = unit.faceBoxes[door];
        const irr::core::position2di middle = view.GetScreenPoint(
            {face.getCenter().X, face.MinEdge.Y + 0.3f * face.getExtent().Y, face.getCenter().Z});
        EXPECT_LE(ColourDistance(a.At(handle), b.At(handle)), 24) << handle.X << "," << handle.Y;
        EXPECT_GT(ColourDistance(a.At(handle), a.At(middle)), 24)
            << "the handle stands out of the door at " << handle.X << "," << handle.Y;
        // The face: at most one pixel in fifty of it differs, where the door's edge lies a
        // tenth further out before the open.
        irr::core::recti box = ScreenBox(view, face);
        box.clipAgainst(picture);
        ASSERT_GT(box.getArea(), 400) << "the door is in the picture";
        int differing = 0;
        for (int y = box.UpperLeftCorner.Y; y <= box.LowerRightCorner.Y; ++y)
            for (int x = box.UpperLeftCorner.X; x <= box.LowerRightCorner.X; ++x)
                differing += ColourDistance(a.At({x, y}), b.At({x, y})) > 24;
        EXPECT_LE(differing, box.getArea() / 50)
            << "of " << box.getArea() << " pixels of the face at " << box.UpperLeftCorner.X << ","
            << box.UpperLeftCorner.Y;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, StyleRoundTripTest,
                         ::testing::Values(roomtest::DriverCase{"OpenGL", irr::video::EDT_OPENGL}),
                         roomtest::DriverName);
} // namespace
