// The plan after each command a designer uses on placed units is the plan of the same project
// written and read back into a fresh plan editor: each unit's class, reference, place, turn and
// measures, the items its table chose (the Vars its build reads, its door items), which of its
// parts show and the pictures they wear, its symbol's place and colour class and its housed
// appliances' symbols, and the plan texts. Each command runs through its own entry point, its
// dialogs answered from a script and its clicks and drags made on the view, on a plan shown
// whole, with the doors and the units' dimension lines hidden by the layers, and with the
// appliances and the countertops hidden. The units wear the pictures and materials of a scratch
// catalog.
#include "UnitPlanFixture.h"

#include "BuildFolders.h"
#include "PlanTables.h"
#include "ScriptedDialog.h"
#include "UnitTestSupport.h"

#include "PlanDialogs.h"
#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "colors/ColorTable2D.h"
#include "model/Appliance.h"
#include "model/Counter.h"
#include "model/Unit.h"
#include "model/Unit2D.h"
#include "molding/Molding.h"
#include "plan/Dim.h"
#include "plan/MText.h"
#include "plan/Polygon.h"
#include "services/MessageRecorder.h"
#include "table/TabCabinet.h"
#include "tiles/Tile.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace edittest;
using irr::core::vector3df;

namespace
{
// The names and values searched for below are literal XML text, so a change to a table's wording,
// spacing or attribute order has to be carried over to the search strings that rely on it.
std::wstring Replaced(std::wstring text, const std::wstring& what, const std::wstring& with)
{
    return unit_tables::ReplaceFirst(std::move(text), what, with);
}

// BU2D60 with two doors of the model "D-SHAKER" and a bar handle each, its doors in a red and
// a birch layer.
CString DoorCabinet()
{
    // The ID goes onto the item with the photo "d1". The "modify cabinet" row later searches for
    // exactly ID="D-SHAKER" PHOTO="d1", so the two attributes must stay next to each other in this
    // order.
    std::wstring table = Replaced(unit_tables::BU2D60WithFronts().Str(),
                                  L"<I K=\"kDoor\" PHOTO=\"d1\"",
                                  L"<I K=\"kDoor\" ID=\"D-SHAKER\" PHOTO=\"d1\"");
    // The new groups go in front of the "_1_IN" group by replacing its opening with both of them
    // followed by that same opening. The red layer names its picture directly in A_41, while the
    // birch one names a material, so both ways of dressing a door are covered.
    table = Replaced(table, L"<G Layer=\"_1_IN\"",
                     L"<G Layer=\"_D_D1\" HM=\"1\" A_41=\"red.jpg\"/><G Layer=\"_D_D2\" "
                     L"Material=\"Birch\"/><G Layer=\"_1_IN\"");
    return CString(table.c_str());
}

// The table with the insertion dialog's status: "8" against the selected unit's right joint,
// "7" against its left one.
CString AtTheJoint(const CString& table, const wchar_t* status = L"8")
{
    // The variable is put in front of the closing tag, which makes it the root's last child and
    // leaves the tabs and categories before it untouched.
    return CString(Replaced(table.Str(), L"</Root>",
                            std::wstring(L"<UIVar Name=\"Status\" Value=\"") + status +
                                L"\"/></Root>")
                       .c_str());
}

// The door cabinet with a wall unit over it as the table's second cabinet, in use.
CString WithWallUnit()
{
    // The elevation of 140cm is what the row with the wall unit checks as the unit's height in the
    // plan, y = 140.
    const std::wstring wall = unit_tables::CabinetTable(
        L"kNOR", L"WU60",
        L"<Var Name=\"X\" Value=\"60cm\"/><Var Name=\"Y\" Value=\"35cm\"/>"
        L"<Var Name=\"Z\" Value=\"72cm\"/><Var Name=\"Elevation\" Value=\"140cm\"/>");
    // Cuts out the whole tab element: the 6 is the length of "</Tab>", so the closing tag is
    // included.
    const size_t from = wall.find(L"<Tab "), to = wall.find(L"</Tab>") + 6;
    // The cut tab still calls itself cabinet 1, like the tab of the table it goes into, so it is
    // renumbered to 2 and marked as in use.
    const std::wstring tab = Replaced(wall.substr(from, to - from), L"Cabinet=\"1\"",
                                      L"Cabinet=\"2\" bUse=\"1\"");
    std::wstring table = DoorCabinet().Str();
    // Placed ahead of the categories, the wall unit's tab follows the base cabinet's. Shoot and
    // the row's checks count on the base cabinet coming first. The table must contain a
    // "<Category", as insert throws when given npos.
    table.insert(table.find(L"<Category"), tab);
    return CString(table.c_str());
}

// A style as the models dialog writes it: the door model "D-NOVA" in a walnut first door layer
// (the second one the unit's own), a knob handle, a walnut carcass; applied to every unit or
// to one.
CString NovaStyle(bool applyAll)
{
    // With ApplyAll at 0 the command waits for a click that names the unit, so the row using it
    // has to queue one; with 1 no click is given.
    return CString((std::wstring(L"<Root><UIVar Name=\"ApplyAll\" Value=\"") +
                    (applyAll ? L"1" : L"0") +
                    L"\"/><TabVar Kind=\"kDoor\" Path=\"T\"><I K=\"kDoor\" ID=\"D-NOVA\" "
                    L"PHOTO=\"d2\"><Var Name=\"Gap\" Value=\"0.3cm\"/></I></TabVar>"
                    L"<TabVar Kind=\"kHandle\" Path=\"T\"><I ID=\"H2\" DWG=\"knob\" GR=\"H\" FA=\"1\">"
                    L"<Var Name=\"X\" Value=\"3cm\"/><Var Name=\"Y\" Value=\"3cm\"/>"
                    L"<Var Name=\"Z\" Value=\"3cm\"/></I></TabVar>"
                    L"<Category K=\"MaterialCatalog\"><Groups><G Layer=\"_D_D1\" "
                    L"Material=\"Walnut\"/><G Layer=\"_1_OU\" Material=\"Walnut\"/></Groups>"
                    L"</Category></Root>")
                       .c_str());
}

// The unit materials dialog's answer on that style: an oak carcass and plinth and no door
// layer, for every unit.
CString OakMaterials()
{
    // Both replacements search for text exactly as NovaStyle spells it, so the two functions have
    // to be edited together. The first drops the walnut door layer, the second turns the walnut
    // carcass to oak and adds the plinth's layer behind it.
    std::wstring text =
        Replaced(NovaStyle(true).Str(), L"<G Layer=\"_D_D1\" Material=\"Walnut\"/>", L"");
    text = Replaced(text, L"Layer=\"_1_OU\" Material=\"Walnut\"/>",
                    L"Layer=\"_1_OU\" Material=\"Oak\"/><G Layer=\"_5_M6\" HM=\"0\" "
                    L"Material=\"Oak\"/>");
    return CString(text.c_str());
}

// A block of one face in a layer, 1 cm to the unit.
void WriteBlock(const std::filesystem::path& file, const char* layer)
{
    // An output stream creates a file but not its folders, so these have to exist first.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // block is complete on disk when the function returns.
    std::ofstream(file) << "<Root><Face L=\"" << layer
                        << "\" P1=\"0,0,0\" P2=\"1,0,0\" P3=\"1,1,1\" P4=\"0,1,1\"/><Layer L=\""
                        << layer
                        << "\"/><Scale sx=\"1cm\" sy=\"1cm\" sz=\"1cm\" Factor=\"1\" Units=\"cm\"/></Root>";
}

// The first "I" of the tab's group of that kind; null when none.
CXMLItem* FirstItemOf(CXMLItem* tab, const wchar_t* kind)
{
    // A null tab is accepted and gives null, which lets Shoot pass on whatever it found without
    // checking.
    CXMLDataList* groups = tab ? tab->FindChildList(L"TabVar") : nullptr;
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
        if (CXMLItem* group = groups->GetNext(pos);
            group && group->GetAttribute(L"Kind").CompareNoCase(kind) == 0)
        {
            // The first group of the kind decides: if it has no item list the answer is null, and
            // later groups of the same kind are not looked at.
            CXMLDataList* items = group->FindChildList(L"I");
            return items ? items->GetFirstItem() : nullptr;
        }
    return nullptr;
}

// The shots are kept as UTF-8 std::string so that they can be joined with plain literals and
// printed readably by a failing comparison.
std::string Text(const CString& text)
{
    return ToUtf8(text.Str());
}

// What the designer sees of one unit, and what its table chose.
struct SUnitShot
{
    // A shot holds copies and no pointers into the unit, so it stays valid whatever happens to the
    // plan afterwards. Most parts are flattened to strings, which makes one EXPECT_EQ cover a
    // whole list and print both sides when they differ.
    std::string name; // class and reference
    // The symbol's two vectors stay at zero when the unit has no symbol, so a symbol lost on
    // reading shows up as a difference in place or colour class.
    vector3df position, rotation, symbolPosition, symbolRotation;
    double x = 0, y = 0, z = 0, elevation = 0;
    std::string vars;  // the chosen item's Vars (accessories: the tab's), "Name=Value;"
    std::string doors; // the door items: "K ID PHOTO IDH;"
    std::string parts; // which parts show
    // The symbol's colour ID and its colour offset, separated by a space; empty without a symbol.
    std::string colorClass;
    std::string housedSymbols;
    std::string looks;
};

// The Vars are listed in document order, so a changed order counts as a difference just as a
// changed value does. A null holder gives an empty string.
std::string VarsOf(const CXMLItem* holder)
{
    std::string vars;
    const CXMLDataList* list = holder ? holder->FindChildList(L"Var") : nullptr;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        if (const CXMLItem* var = list->GetNext(pos))
            vars += Text(var->GetAttribute(L"Name")) + "=" + Text(var->GetAttribute(L"Value")) + ";";
    return vars;
}

// Unlike FirstItemOf this goes through all door groups of the tab and all their items, because a
// cabinet can have several doors.
std::string DoorsOf(CXMLItem* tab)
{
    std::string doors;
    CXMLDataList* groups = tab ? tab->FindChildList(L"TabVar") : nullptr;
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* group = groups->GetNext(pos);
        if (!group || group->GetAttribute(L"Kind").CompareNoCase(L"kDoor") != 0)
            continue;
        const CXMLDataList* items = group->FindChildList(L"I");
        for (POSITION i = items ? items->GetHeadPosition() : nullptr; i;)
            if (const CXMLItem* door = items->GetNext(i))
            {
                for (const wchar_t* name : {L"K", L"ID", L"PHOTO", L"IDH"})
                    doors += Text(door->GetAttribute(name)) + " ";
                doors += ";";
            }
    }
    return doors;
}

// "shown/count" of tiles.
std::string Shown(const CObList& tiles)
{
    // Asks the tile's own flag only; a tile under a hidden parent still counts as shown here. The
    // bool adds 1 or 0.
    int shown = 0;
    for (POSITION pos = tiles.GetHeadPosition(); pos;)
        shown += static_cast<CTile*>(tiles.GetNext(pos))->isVisible();
    return std::to_string(shown) + "/" + std::to_string(tiles.GetCount());
}

// The doors show as what they hang under does: asked through the chain.
std::string Shown(const std::vector<CTile*>& tiles)
{
    // isTrulyVisible also looks at the parents, so doors hidden by way of the node above them
    // count as hidden, for example "0/2" for two such doors.
    int shown = 0;
    for (const CTile* tile : tiles)
        shown += tile->isTrulyVisible();
    return std::to_string(shown) + "/" + std::to_string(tiles.size());
}

std::string PartsOf(const CUnit& unit)
{
    // The optional parts add their words only when they exist. A countertop missing after reading
    // therefore changes the string, just as a hidden one does, and the two cases read differently
    // in the failure message.
    std::string parts = std::string("unit ") + (unit.IsVisible() ? "1" : "0");
    parts += " carcass " + Shown(unit.m_OuterTiles) + " doors " + Shown(unit.GetDoorTiles());
    // A block layer without a node counts among the handles but not among the shown ones.
    int handles = 0, handlesShown = 0;
    for (POSITION pos = unit.GetBlockLayers().GetHeadPosition(); pos;)
    {
        const auto* layer = static_cast<const CMeshLayer*>(unit.GetBlockLayers().GetNext(pos));
        ++handles;
        handlesShown += layer->GetNode() && layer->GetNode()->isTrulyVisible();
    }
    parts += " handles " + std::to_string(handlesShown) + "/" + std::to_string(handles);
    if (unit.GetCounter())
        parts += std::string(" counter ") + (unit.GetCounter()->IsVisible() ? "1" : "0");
    // Only the first baseboard is described, so front() needs the check for an empty list.
    if (!unit.GetBaseboard().empty())
        parts += " baseboard " + Shown(unit.GetBaseboard().front()->m_Tiles);
    parts += " housed";
    for (const std::unique_ptr<CAppliance>& housed : unit.GetAppliances())
        parts += std::string(" ") + Text(housed->GetKind()) + (housed->IsVisible() ? "1" : "0");
    return parts;
}

// Looks at the node's first material only; the layer chooses the texture slot within it. A null
// node, a node without materials and an empty slot all give "none".
std::string TextureOf(irr::scene::ISceneNode* node, irr::u32 layer = 0)
{
    const irr::video::ITexture* texture =
        node && node->getMaterialCount() > 0 ? node->getMaterial(0).getTexture(layer) : nullptr;
    if (!texture)
        return "none";
    // Only the file name is kept, which leaves the scratch folder's path out of the shot. Without
    // a slash find_last_of returns npos, npos + 1 wraps to 0 and the whole path is returned.
    const std::string path = texture->getName().getPath().c_str();
    return path.substr(path.find_last_of('/') + 1);
}

// Null for an empty list is fine for the callers, as TextureOf turns it into "none".
CTile* FirstTile(const CObList& tiles)
{
    return tiles.IsEmpty() ? nullptr : static_cast<CTile*>(tiles.GetHead());
}

// The picture most of the tiles wear. The carcass's outer tiles include the boards' top and
// bottom faces, which a build gives the inner picture and a new outer material the outer one.
std::string MostWorn(const CObList& tiles)
{
    // Counts the tiles for each picture name. The map is sorted by name and max_element returns
    // the first of equal maxima, so a tie goes to the alphabetically first name and both shots
    // decide it alike. With four tiles in walnut.jpg and two in oak.jpg the answer is walnut.jpg.
    std::map<std::string, int> worn;
    for (POSITION pos = tiles.GetHeadPosition(); pos;)
        ++worn[TextureOf(static_cast<CTile*>(tiles.GetNext(pos)))];
    auto most = std::max_element(worn.begin(), worn.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == worn.end() ? "none" : most->first;
}

// The pictures the parts wear: the carcass, each door's body and face, the handles, the
// countertop and the plinth.
std::string LooksOf(const CUnit& unit)
{
    // A door's body is read from the first texture slot of its tile 0 and its face from the second
    // slot of tile 2. A door with fewer than three tiles reports "none" for its face.
    std::string looks = "carcass " + MostWorn(unit.m_OuterTiles) + " doors";
    for (const CUnit::CDoorItem& door : unit.GetDoorItems())
        looks += " " + (door.tiles.empty() ? "none" : TextureOf(door.tiles[0])) + "/" +
                 (door.tiles.size() < 3 ? "none" : TextureOf(door.tiles[2], 1));
    looks += " handles";
    for (POSITION pos = unit.GetBlockLayers().GetHeadPosition(); pos;)
        looks += " " + TextureOf(static_cast<const CMeshLayer*>(unit.GetBlockLayers().GetNext(pos))->GetNode());
    if (unit.GetCounter())
        looks += " counter " + TextureOf(FirstTile(unit.GetCounter()->GetTiles()));
    if (!unit.GetBaseboard().empty())
        looks += " plinth " + TextureOf(FirstTile(unit.GetBaseboard().front()->m_Tiles));
    return looks;
}

// The plan symbols of the appliances a unit houses: class, place and turn.
std::string HousedSymbolsOf(const CUnit& unit)
{
    // Symbols are listed in the order the unit keeps its appliances. One without a symbol or
    // without a group node is left out, so a symbol lost on reading shortens the string.
    std::string symbols;
    char place[96];
    for (const std::unique_ptr<CAppliance>& housed : unit.GetAppliances())
        if (const CUnit2D* symbol = housed->Get2D(); symbol && symbol->GetGroupNode())
        {
            const vector3df at = symbol->GetGroupNode()->getPosition();
            const vector3df turn = symbol->GetGroupNode()->getRotation();
            // Places are rounded to two decimals so that the file's rounding rarely shows in the
            // text. The turn is shifted by a full turn and 0.005 before folding, so that values
            // just either side of zero print alike: -0.001 gives 360.004 and 359.999 gives
            // 720.004, both folding to 0.004 and printing as 0.00.
            std::snprintf(place, sizeof place, " at %.2f,%.2f,%.2f turned %.2f;", at.X, at.Y,
                          at.Z, std::fmod(turn.Y + 360.005f, 360.0f));
            symbols += Text(symbol->GetColorID()) + place;
        }
    return symbols;
}

// Shown and existing dimension lines as "shown/count", which is where hiding the kUnitDimensions
// layer becomes visible in a shot. A unit without a symbol adds nothing.
std::string DimensionsOf(const CUnit& unit)
{
    std::string parts;
    if (const CUnit2D* symbol = unit.Get2D())
    {
        int dimensions = 0;
        for (const CDim* dim : symbol->GetDimensions())
            dimensions += dim->isVisible();
        parts += " dimensions " + std::to_string(dimensions) + "/" +
                 std::to_string(symbol->GetDimensions().size());
    }
    return parts;
}

// Used for the live unit and for the one read back, so whatever it leaves out goes unchecked on
// both sides. The unit must have a group node; the symbol may be missing.
SUnitShot Shoot(const CUnit& unit)
{
    SUnitShot shot;
    shot.name = Text(unit.GetClassName()) + " " + Text(unit.GetReference());
    shot.position = unit.GetGroupNode()->getPosition();
    shot.rotation = unit.GetGroupNode()->getRotation();
    if (const CUnit2D* symbol = unit.Get2D(); symbol && symbol->GetGroupNode())
    {
        shot.symbolPosition = symbol->GetGroupNode()->getPosition();
        shot.symbolRotation = symbol->GetGroupNode()->getRotation();
        shot.colorClass = Text(symbol->GetColorID()) + " " + std::to_string(symbol->GetColorOffset());
    }
    shot.x = unit.m_dX;
    shot.y = unit.m_dY;
    shot.z = unit.m_dZ;
    shot.elevation = unit.m_dElevation;
    // The table is parsed afresh from the unit's text, so the items compared are those the text
    // holds, and searching them does not touch the unit.
    CXML3DTabCabinet table;
    table.LoadFromString(unit.GetTableText());
    const CXMLDataList* tabs = table.FindRoot() ? table.FindRoot()->FindChildList(L"Tab") : nullptr;
    CXMLItem* tab = tabs ? tabs->GetFirstItem() : nullptr;
    // The Vars come from the cabinet item if there is one, else from the appliance item, else from
    // the tab itself, which is where an accessory keeps them.
    CXMLItem* chosen = FirstItemOf(tab, L"kCabinet");
    if (!chosen)
        chosen = FirstItemOf(tab, L"kAppliance");
    shot.vars = VarsOf(chosen ? chosen : tab);
    shot.doors = DoorsOf(tab);
    shot.parts = PartsOf(unit) + DimensionsOf(unit);
    shot.housedSymbols = HousedSymbolsOf(unit);
    shot.looks = LooksOf(unit);
    return shot;
}

// The difference of two angles in degrees, a full turn apart counting as none.
float AngleApart(float a, float b)
{
    // 359.99 and 0.01 are 359.98 apart by subtraction; the second step takes the shorter way round
    // and gives 0.02. The fold by 360 first removes whole turns, so 730 against 0 gives 10.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// Expectations rather than assertions throughout, so one failing field does not hide the others,
// and the trace tells which unit they belong to.
void ExpectSame(const SUnitShot& live, const SUnitShot& read)
{
    SCOPED_TRACE(live.name);
    EXPECT_EQ(read.name, live.name);
    // The file keeps places to a thousandth and angles to a thousandth of a degree.
    for (const auto& [a, b, what] : {std::tuple{live.position, read.position, "position"},
                                     {live.symbolPosition, read.symbolPosition, "symbol's place"}})
        EXPECT_LT(a.getDistanceFrom(b), 0.001f)
            << what << " live " << a.X << "," << a.Y << "," << a.Z << " read " << b.X << ","
            << b.Y << "," << b.Z;
    // The angles are compared axis by axis. A reading that reached the same orientation through
    // other Euler angles would fail here.
    for (const auto& [a, b, what] : {std::tuple{live.rotation, read.rotation, "rotation"},
                                     {live.symbolRotation, read.symbolRotation, "symbol's turn"}})
        EXPECT_TRUE(AngleApart(a.X, b.X) < 0.01f && AngleApart(a.Y, b.Y) < 0.01f &&
                    AngleApart(a.Z, b.Z) < 0.01f)
            << what << " live " << a.X << "," << a.Y << "," << a.Z << " read " << b.X << ","
            << b.Y << "," << b.Z;
    // The measures get no rounding allowance beyond a few units in the last place of a double, so
    // they have to survive the text form practically unchanged.
    EXPECT_DOUBLE_EQ(read.x, live.x) << "width";
    EXPECT_DOUBLE_EQ(read.y, live.y) << "depth";
    EXPECT_DOUBLE_EQ(read.z, live.z) << "height";
    EXPECT_DOUBLE_EQ(read.elevation, live.elevation) << "elevation";
    EXPECT_EQ(read.vars, live.vars);
    EXPECT_EQ(read.doors, live.doors);
    // Visibility is part of this string, so the reopened plan must have had the same layers
    // applied before it is shot.
    EXPECT_EQ(read.parts, live.parts);
    EXPECT_EQ(read.colorClass, live.colorClass);
    EXPECT_EQ(read.housedSymbols, live.housedSymbols);
    EXPECT_EQ(read.looks, live.looks);
}

// SetUp makes the catalog, the materials and the dialog hooks once for the test, while Furnish
// brings the plan, the scripts and the colour table back to the same start before each row.
// Something a row changes outside of these must be reset in Furnish too, or it reaches the next
// row.
class PlanCommandsRoundTripTest : public UnitPlanShownTest
{
protected:
    void SetUp() override
    {
        UnitPlanShownTest::SetUp();
        // A failed assertion in the base SetUp only leaves that function, so it has to be asked
        // for here before its view and devices are used.
        if (HasFatalFailure())
            return;
        m_Folder = unit_tables::WriteProfiles();
        // "bar" is the handle of the door cabinet and "knob" the one NovaStyle changes to; both
        // blocks must exist for the handles to be built.
        for (const char* handle : {"bar", "knob"})
            WriteBlock(m_Folder / "catalog/T/blocks/handle" / (std::string(handle) + ".xvl"), "0");
        WriteBlock(m_Folder / "catalog/accessories/blocks/ornel/vase.xvl", "Body");
        // The pictures named by the materials, by the red door layer and by the door photos d1 and
        // d2. They have the same white content, so the shots tell them apart by file name alone.
        for (const char* picture :
             {"common/material/high/walnut.pgj", "common/material/high/oak.pgj",
              "common/material/high/birch.pgj", "catalog/T/material/high/oak.pgj",
              "catalog/T/material/high/red.pgj", "catalog/T/blocks/door/d1.pgj",
              "catalog/T/blocks/door/d2.pgj", "catalog/T/blocks/door/m/d1.pgj",
              "catalog/T/blocks/door/m/d2.pgj"})
            WritePicture(picture);
        // Answers for a material's name with its lower-case picture, for example "Birch" with
        // birch.jpg. A material newly used in a table above needs an answer here and a picture in
        // the list before.
        for (const wchar_t* name : {L"Birch", L"Walnut", L"Oak"})
            m_Materials.answers[name] = std::wstring(L"<Root><Material A_41=\"") +
                                        CString(name).MakeLower().Str() + L".jpg\"/></Root>";
        m_Plan.SetUnitMaterials(&m_Materials);
        // Relative picture and block names resolve against the file system's working directory, so
        // it is set to the scratch folder.
        m_ViewManager.m_p3DDevice->getFileSystem()->changeWorkingDirectoryTo(
            m_Folder.string().c_str());
        m_settings.DataFolder(CString(m_Folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
        SUnitDialogs dialogs;
        // The unit dialogs all end in the same script, which fills in the table passed by
        // reference. The lambda captures this and is itself copied into the hooks below, so they
        // stay valid after SetUp returns for as long as the fixture lives.
        const auto answer = [this](CString& table) { return m_Dialog.Show(table); };
        dialogs.DlgTabInsertCabinet = [answer](const CString&, const CString&, CString& table,
                                               const CString&) { return answer(table); };
        dialogs.DlgTabInsertAppliance = [answer](const CString&, const CString&, CString& table,
                                                 const CString&) { return answer(table); };
        // This hook returns a number instead of a bool, hence the 1 for a given answer and 0 for
        // none.
        dialogs.DlgOrnelInsert = [answer](const CString&, const CString&, CString& table,
                                          const bool&) { return answer(table) ? 1 : 0; };
        dialogs.DlgOrnelModUnit = [answer](CString& table, const CString&) { return answer(table); };
        dialogs.DlgOrnelModAppliance = answer;
        dialogs.DlgModels2 = answer;
        dialogs.DlgUnitMaterials = answer;
        m_Plan.SetUnitDialogs(dialogs);
        m_Plan.SetDialogs(&m_Dialogs);
    }
    // The plan is emptied while the file system and the view it was built with still exist. The
    // colour table is shared by the whole program, so it is cleared to keep this test's classes
    // out of others.
    void TearDown() override
    {
        m_Plan.Clear();
        Get2DColorTable().Clear();
        CloseArchiveFileSystem();
        UnitPlanShownTest::TearDown();
    }

    // The program's colour classes, a door cabinet and a sink base on the wall x = -300 (z 100
    // to 160 and 200 to 280) and a fridge beside them (z 20 to 80), the layers applied.
    void Furnish(CLayerFlags hidden)
    {
        // Units and selection go first: the rows point m_pSelectedUnit at a unit of the plan, and
        // that unit does not outlive the clearing. The style is emptied because the style rows
        // leave theirs behind.
        m_Plan.Clear();
        m_Plan.m_strStyle.Empty();
        m_Plan.m_pSelectedUnit = nullptr;
        // Assigning new scripts drops answers an earlier failing row did not use. The objects stay
        // the same ones, so the hooks and the pointer given in SetUp keep reaching them.
        m_Dialog = CScriptedDialog();
        m_Dialogs = CScriptedPlanDialogs();
        // Read again for each run because one row recolours the class ID_BASE in this shared
        // table.
        ASSERT_TRUE(Get2DColorTable().LoadPlain(
            CString((std::filesystem::path(buildfolders::Source()) /
                     "demo-data/data.dll/data/2DColors.xml")
                        .string())));
        // The order of placing fixes the indices the rows rely on: 0 is the door cabinet, 1 the
        // sink base and 2 the fridge. A failed assertion leaves only this function; the caller's
        // check for three units then stops the test.
        ASSERT_TRUE(m_Plan.PlaceCabinet(DoorCabinet(), {-300, 0, 100}, {0, 0, 0}, false));
        ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase(), {-300, 0, 200}, {0, 0, 0}, false));
        ASSERT_TRUE(m_Plan.PlaceAppliance(plantest::Fridge(), {-300, 0, 20}, {0, 0, 0}, false));
        // Layers and colours act on the units that exist, so they follow the placing. The drawing
        // comes last, to show the finished plan before a row clicks into it.
        m_Plan.ApplyVisibility(hidden);
        m_Plan.Refresh2DColors();
        m_ViewManager.Render();
    }
    static CString SinkBase() { return plantest::SinkBase80(); }
    // A white 2 × 2 picture in a ".pgj" container (count byte 0).
    void WritePicture(const char* name)
    {
        irr::video::IVideoDriver* driver = m_ViewManager.m_p3DDriver;
        // Goes through a BMP file because the driver writes images to files; its bytes are then
        // read back and stored behind the count byte. The same picture.bmp is overwritten for each
        // picture.
        irr::video::IImage* image =
            driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
        image->fill(irr::video::SColor(255, 255, 255, 255));
        const auto bmp = m_Folder / "picture.bmp";
        ASSERT_TRUE(driver->writeImageToFile(image, bmp.string().c_str()));
        // createImage hands over a reference that the caller has to release.
        image->drop();
        std::ifstream in(bmp, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const auto target = m_Folder / name;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary);
        out.put('\0');
        out << bytes;
    }
    // Looks the unit up anew at each call. A command may replace a unit or change the order, so
    // the rows' checks use the index the unit has after the command rather than a kept reference.
    CUnit& Unit(size_t index) { return *m_Plan.GetUnits()[index]; }
    static bool At(const CUnit& unit, const vector3df& position)
    {
        return unit.GetGroupNode()->getPosition().getDistanceFrom(position) < 0.01f;
    }
    // A click on the view where the plan point shows, once the tool started waits for it.
    void ClickWhenAsked(const vector3df& at)
    {
        // The point is worked out now and captured by value, since the callback runs after this
        // function has returned. The call has to come before the command, which does not return
        // until its tool has finished.
        const CPoint client = ClientAt(at);
        AfxPostCallback(
            [this, client]
            {
                AfxSimulateMouse(m_view, WM_MOUSEMOVE, client, 0);
                AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON);
            });
    }

    std::filesystem::path m_Folder;
    // Lent by pointer to the fixture's plan and to each reopened one, so that both resolve a
    // material's name to the same picture.
    CFakeMaterials m_Materials;
    CScriptedDialog m_Dialog;
    CScriptedPlanDialogs m_Dialogs;
};

// Each row is run once for each set of hidden layers, on a newly furnished plan. The run first
// proves that the command did something, then shoots the units, writes the plan to text, loads it
// into a second editor and compares unit by unit and text by text.
TEST_F(PlanCommandsRoundTripTest, ThePlanAfterEachCommandIsThePlanWrittenAndReadBack)
{
    // The door cabinet's middle, where the commands click it.
    const vector3df doorCabinet(-272, 0, 130);
    const struct Row
    {
        const char* command;
        std::function<void()> run;
        size_t units; // after the command
        // Without this check a command that did nothing would pass, since an unchanged plan also
        // reads back the same.
        std::function<bool()> did; // what it does
    } rows[] = {
        {"insert cabinet at a joint",
         [&]
         {
             // The insert commands work from the selected unit. The door cabinet takes z 100 to
             // 160, so its right joint puts the new one at z = 160. New units are added at the
             // end, here as index 3.
             m_Plan.m_pSelectedUnit = &Unit(0);
             m_Dialog.answers = {AtTheJoint(DoorCabinet())};
             m_Plan.InsertCabinet();
         },
         4, [&] { return At(Unit(3), {-300, 10, 160}) && Unit(3).GetReference() == L"BU2D60"; }},
        {"insert a cabinet with a wall unit over it at the left joint",
         [&]
         {
             // The sink base starts at z = 200 and the new cabinet is 60 wide, so at the left
             // joint it starts at 200 - 60 = 140. The wall unit comes after it as index 4, at the
             // same x and z.
             m_Plan.m_pSelectedUnit = &Unit(1);
             m_Dialog.answers = {AtTheJoint(WithWallUnit(), L"7")};
             m_Plan.InsertCabinet();
         },
         5, [&] { return At(Unit(3), {-300, 10, 140}) && Unit(4).GetReference() == L"WU60" &&
                                 At(Unit(4), {-300, 140, 140}); }},
        {"insert appliance",
         [&]
         {
             // The right joint of the sink base lies at 200 + 80 = 280.
             m_Plan.m_pSelectedUnit = &Unit(1);
             m_Dialog.answers = {AtTheJoint(plantest::Fridge())};
             m_Plan.InsertAppliance();
         },
         4, [&] { return At(Unit(3), {-300, 0, 280}) && IsApplianceUnit(Unit(3)); }},
        {"insert accessory",
         [&]
         {
             m_Plan.m_pSelectedUnit = &Unit(0);
             m_Dialog.answers = {AtTheJoint(plantest::Vase())};
             m_Plan.InsertAccessory();
         },
         4, [&] { return At(Unit(3), {-300, 90, 160}) && IsAccessoryUnit(Unit(3)); }},
        {"modify cabinet: wider, another door",
         [&]
         {
             // Starts from the unit's own table, as the dialog would. The width goes from 60 to 80
             // and the place stays at z = 100. The changed cabinet is a new unit at the end of the
             // list, so the check looks at index 2, not 0.
             std::wstring table = Unit(0).GetTableText().Str();
             table = Replaced(table, L"Value=\"60cm\"", L"Value=\"80cm\"");
             table = Replaced(table, L"ID=\"D-SHAKER\" PHOTO=\"d1\"", L"ID=\"D-LINEA\" PHOTO=\"d2\"");
             m_Dialog.answers = {CString(table.c_str())};
             // The modify, move and rotate commands act on the picked unit, whereas the insert
             // commands use the selected one.
             m_Plan.m_pPickedUnit = &Unit(0);
             m_Plan.ModifyUnit();
         },
         3, [&] { return Unit(2).m_dX == 80 && At(Unit(2), {-300, 10, 100}) &&
                                 Unit(2).GetTableText().Find(L"D-LINEA") != -1; }},
        {"modify appliance",
         [&]
         {
             // The fridge is already the last unit, so it has index 2 both before and after the
             // change. Its height goes from 180 to 200.
             m_Dialog.answers = {CString(Replaced(Unit(2).GetTableText().Str(),
                                                  L"Value=\"180cm\"", L"Value=\"200cm\"")
                                             .c_str())};
             m_Plan.m_pPickedUnit = &Unit(2);
             m_Plan.ModifyAppliance();
         },
         3, [&] { return Unit(2).m_dZ == 200 && At(Unit(2), {-300, 0, 20}); }},
        {"move by distances typed",
         [&]
         {
             // Two moves in one command: direction 1 adds to x and direction 3 to z. That gives
             // -300 + 33.3 = -266.7 and 200 + 12.25 = 212.25.
             m_Dialogs.moves = {{1, 33.3}, {3, 12.25}};
             m_Plan.m_pPickedUnit = &Unit(1);
             m_Plan.MoveUnit();
         },
         3, [&] { return At(Unit(1), {-266.7f, 10, 212.25f}); }},
        {"rotate by an angle typed",
         [&]
         {
             m_Dialogs.angles = {30};
             m_Plan.m_pPickedUnit = &Unit(1);
             m_Plan.RotateUnit();
         },
         3, [&] { return AngleApart(Unit(1).GetGroupNode()->getRotation().Y, 30) < 0.01f; }},
        {"drag",
         [&]
         {
             AfxSimulateMouse(m_view, WM_LBUTTONDOWN, ClientAt(doorCabinet), MK_LBUTTON);
             // Stops this row's action if the press did not hit the cabinet, since the drag needs
             // a picked unit. An assertion inside the lambda leaves only the lambda; the loop's
             // checks still run.
             ASSERT_EQ(m_Plan.m_pPickedUnit, &Unit(0));
             // The unit's origin is expected where the cursor ends. Adding the cursor's path of
             // 122 and -90 to the start would give x = -178 and z = 10 instead. The allowance of 2
             // covers the whole pixels of the mouse positions.
             DragPickedTo(ClientAt(doorCabinet), ClientAt({-150, 0, 40}));
         },
         3, [&] { return Unit(0).GetGroupNode()->getPosition().getDistanceFrom({-150, 10, 40}) < 2; }},
        {"style for all",
         [&]
         {
             // The sink base is checked as well because a style for all has to reach units nobody
             // clicked.
             m_Dialog.answers = {NovaStyle(true)};
             m_Plan.ChangeStyle();
         },
         3, [&] { return Unit(0).GetTableText().Find(L"D-NOVA") != -1 &&
                                 Unit(1).GetTableText().Find(L"Walnut") != -1; }},
        {"style for one",
         [&]
         {
             m_Dialog.answers = {NovaStyle(false)};
             // Queued before the command starts, as ChangeStyle itself waits for the click. The
             // sink base must stay without walnut, which sets this row apart from the previous
             // one.
             ClickWhenAsked(doorCabinet);
             m_Plan.ChangeStyle();
         },
         3, [&] { return Unit(0).GetTableText().Find(L"D-NOVA") != -1 &&
                                 Unit(1).GetTableText().Find(L"Walnut") == -1; }},
        {"unit materials",
         [&]
         {
             // Furnish empties the plan's style, so the row sets the one that OakMaterials was
             // derived from.
             m_Plan.m_strStyle = NovaStyle(true);
             m_Dialog.answers = {OakMaterials()};
             m_Plan.EditUnitMaterials();
         },
         3, [&] { return Unit(0).GetTableText().Find(L"Material=\"Oak\"") != -1; }},
        {"delete a unit",
         [&]
         {
             // The confirming question goes to this inner recorder and is answered with yes. The
             // loop's own recorder must still count no messages afterwards.
             CMessageRecorder messages;
             messages.Answer(IDYES);
             // The unit is named by one of its tiles. Once the sink base is gone the fridge moves
             // up from index 2 to 1, which the check tests by class name.
             EXPECT_TRUE(m_Plan.DeleteUnit(
                 static_cast<CTile*>(Unit(1).m_OuterTiles.GetHead())));
         },
         2, [&] { return Unit(1).GetClassName() == L"CAppliance"; }},
        {"2D colour given to a symbol",
         [&]
         {
             // A class given to one symbol, and the base units' class coloured anew.
             Unit(1).Get2D()->SetFillColor(irr::video::SColor(255, 1, 2, 3), -0.5,
                                           CString(L"ID_ISLAND"));
             CXMLItem* base = FindItemByAttribute(
                 Get2DColorTable().FindRoot()->FindChildList(L"C"), L"ID", L"ID_BASE");
             ASSERT_NE(base, nullptr);
             base->SetAttribute(L"Color", L"0,10,20,30");
             // The changed class colour reaches the symbols through this refresh, and the
             // ID_ISLAND given to the fridge's symbol has to survive it.
             m_Plan.Refresh2DColors();
         },
         3, [&] { return Unit(1).Get2D()->GetColorID() == L"ID_ISLAND"; }},
        {"plan text added and moved",
         [&]
         {
             m_Dialogs.texts = {{CString(L"Window side"), 2}};
             ClickWhenAsked({-100, 0, 150});
             m_Plan.InsertTextCommand();
             ASSERT_EQ(m_Plan.GetTexts().size(), 1u);
             m_ViewManager.Render(); // a text is hit where it was last drawn
             const CPoint grab = ClientAt({-100, 0, 150});
             AfxSimulateMouse(m_view, WM_LBUTTONDOWN, grab, MK_LBUTTON);
             // Makes sure that the press took hold of the text and not of something else before
             // the drag begins.
             ASSERT_EQ(m_Plan.m_pPendingText, m_Plan.GetTexts()[0]);
             DragPickedTo(grab, ClientAt({-60, 0, 220}));
         },
         3, [&] { return m_Plan.GetTexts().size() == 1 &&
                                 m_Plan.GetTexts()[0]->getPosition().getDistanceFrom({-60, 0, 220}) < 2; }},
    };
    for (const CLayerFlags hidden :
         {CLayerFlags(), CLayerFlags(ELayer::kDoors) | CLayerFlags(ELayer::kUnitDimensions),
          CLayerFlags(ELayer::kAppliances) | CLayerFlags(ELayer::kCounter)})
        for (const Row& row : rows)
        {
            // The layer bits tell the runs of one row apart in a failure message.
            SCOPED_TRACE(std::string(row.command) +
                         ", hidden layers " + std::to_string(hidden.Bits()));
            Furnish(hidden);
            ASSERT_EQ(m_Plan.GetUnits().size(), 3u);
            // Created after furnishing, so it counts messages of the command and of the reading
            // back, not those of the setup.
            CMessageRecorder messages;
            row.run();
            EXPECT_EQ(messages.GetCount(), 0) << (messages.GetCount() ? Text(messages.GetLastText()) : "");
            // Left-over answers would mean that a dialog was not shown or a tool did not ask, even
            // if the plan happens to look right.
            EXPECT_TRUE(m_Dialog.answers.empty() && m_Dialogs.angles.empty() &&
                        m_Dialogs.moves.empty() && m_Dialogs.texts.empty())
                << "the command took its answers";
            // An assertion, because the checks that follow index units up to the expected count.
            ASSERT_EQ(m_Plan.GetUnits().size(), row.units) << "the command did its work";
            EXPECT_TRUE(row.did()) << "the command did its work";
            // Shot before the second editor exists, so that loading it into the same view cannot
            // influence the live side.
            std::vector<SUnitShot> live;
            for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
                live.push_back(Shoot(*unit));

            // Written and read back as a project is, the layers and colours applied after.
            CXMLFileGenericNew written;
            // Going through the XML text, rather than handing the tree over, puts numbers and
            // strings through the same conversion as a saved project.
            written.SetRootName(L"Root");
            m_Plan.WriteXML(written.GetRoot());
            CXMLFileGenericNew project;
            EXPECT_TRUE(project.LoadFromString(written.GetXML()));
            CPlanEditor reopened;
            // Both plans share one view manager. The reopened one is therefore cleared at the end
            // of the run, before the next Furnish draws and clicks in that view.
            reopened.SetViewManager(&m_ViewManager);
            reopened.SetUnitMaterials(&m_Materials);
            reopened.LoadFromXML(&project);
            reopened.ApplyVisibility(hidden);
            reopened.Refresh2DColors();
            EXPECT_EQ(messages.GetCount(), 0);
            // Only an expectation, so that the units both plans have are still compared and the
            // clearing below is reached; the loop's limit is the smaller count. Units are paired
            // by index, so their order has to survive the file too.
            EXPECT_EQ(reopened.GetUnits().size(), live.size());
            for (size_t i = 0; i < std::min(live.size(), reopened.GetUnits().size()); ++i)
                ExpectSame(live[i], Shoot(*reopened.GetUnits()[i]));
            // Texts are paired by index as well. Most rows have none on either side, so it is the
            // text row that gives this loop something to compare.
            EXPECT_EQ(reopened.GetTexts().size(), m_Plan.GetTexts().size());
            for (size_t i = 0; i < std::min(m_Plan.GetTexts().size(), reopened.GetTexts().size()); ++i)
            {
                const CMText& a = *m_Plan.GetTexts()[i];
                const CMText& b = *reopened.GetTexts()[i];
                EXPECT_EQ(b.m_strText, a.m_strText);
                EXPECT_LT(a.getPosition().getDistanceFrom(b.getPosition()), 0.001f);
                EXPECT_EQ(b.m_BgColor.color, a.m_BgColor.color);
            }
            reopened.Clear();
        }
}
} // namespace
