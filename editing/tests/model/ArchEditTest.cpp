// The room's door, window and material commands with scripted tools and dialogs, on rooms loaded
// by the room's own code (null-driver devices).
#include "SnapFixture.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Floor.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "prefs/XMLPreferences.h"
#include "tiles/Tile.h"

#include <functional>
#include <utility>

using irr::core::vector3df;
using namespace snaptest;

namespace
{
// One wall from z = 100 to 300 whose room face lies on x = 0 and which is `thickness` thick
// towards -x, 250 high, with the floor in front of it.
std::wstring RoomWithWall(int thickness)
{
    const std::wstring t = std::to_wstring(-thickness);
    return L"<Project><A><Floor>"
           L"<Point Value=\"0,0,0\"/><Point Value=\"400,0,0\"/><Point Value=\"400,0,400\"/>"
           L"<Point Value=\"0,0,400\"/></Floor>"
           L"<Wall><Point Value=\"0,0,100\"/><Point Value=\"0,0,300\"/>"
           L"<Point Value=\"" + t + L",0,300\"/><Point Value=\"" + t + L",0,100\"/>"
           L"<Point Value=\"" + t + L",250,100\"/><Point Value=\"" + t + L",250,300\"/>"
           L"<Point Value=\"0,250,300\"/><Point Value=\"0,250,100\"/></Wall></A></Project>";
}

// The room above with a 40 x 30 pillar standing in it.
std::wstring RoomWithWallAndPillar()
{
    std::wstring xml = RoomWithWall(20);
    xml.insert(xml.find(L"</A>"),
               L"<Pillar Height=\"250cm\" Width=\"40cm\" Depth=\"30cm\" Position=\"100,0,100\" "
               L"Rotation=\"0,0,0\"><Point Value=\"0,0,0\"/><Point Value=\"0,0,40\"/>"
               L"<Point Value=\"30,0,40\"/><Point Value=\"30,0,0\"/></Pillar>");
    return xml;
}

// The user at the tools: picks the wall given and places at the start given.
struct CScriptedTools : IArchTools
{
    EToolResult SelectNode(irr::scene::ISceneNode*& n) override
    {
        n = node;
        return n ? EToolResult::kAccepted : EToolResult::kNothing;
    }
    EToolResult SelectWall(bool pillars, CWall*& w) override
    {
        pillarsAllowed = pillars;
        w = wall;
        return w ? EToolResult::kAccepted : EToolResult::kCancelled;
    }
    EToolResult SelectWall2D(CWall2D*& w) override
    {
        w = wall2D;
        return w ? EToolResult::kAccepted : EToolResult::kCancelled;
    }
    EToolResult PlaceOpening(CWall*, tagOpeningStruct& record, vector3df& s) override
    {
        placedRecord = record;
        s = start;
        ++placements;
        return placeResult;
    }
    EToolResult PlaceOpening2D(CWall2D*, tagOpeningStruct& record, bool, EDoorSide& side,
                               vector3df& s) override
    {
        placedRecord = record;
        s = start;
        side = planSide;
        ++placements;
        return placeResult;
    }
    irr::scene::ISceneNode* node = nullptr;
    CWall* wall = nullptr;
    CWall2D* wall2D = nullptr;
    vector3df start{0, 0, 150};
    EToolResult placeResult = EToolResult::kAccepted;
    EDoorSide planSide = EDoorSide::kStartFar;
    int placements = 0;
    bool pillarsAllowed = false;
    tagOpeningStruct placedRecord;
};

// The user at the library's dialogs.
struct CScriptedDialogs : IArchDialogs
{
    bool ArqDoor(tagOpeningStruct* record, tagOpeningLimits* l) override
    {
        ++doors;
        return Answer(record, l);
    }
    bool ArqWindow(tagOpeningStruct* record, tagOpeningLimits* l) override
    {
        ++windows;
        return Answer(record, l);
    }
    bool ArqTileMaterialNew(tagMaterialStruct* record, CString& texture, const int& mode,
                            CString& bump, bool& all) override
    {
        seenAngle = record->angle;
        seenTiles = {record->tileSizeX, record->tileSizeY};
        seenMode = mode;
        seenName = record->name;
        seenTexture = texture;
        if (!confirm)
            return false;
        record->name = L"Tiles";
        record->angle = chosenAngle;
        record->tileSizeX = chosenTiles.first;
        record->tileSizeY = chosenTiles.second;
        texture = L"textures/tiles.jpg";
        bump = L"textures/tiles-bump.jpg";
        all = applyToAll;
        return true;
    }
    bool Answer(tagOpeningStruct* record, tagOpeningLimits* l)
    {
        limits = *l;
        seenModel = {record->modelFile, record->name};
        if (!confirm)
            return false;
        // The type chosen, named in the dialog's language (without one: the record's name).
        record->identifier = chosenType;
        // OK without a change leaves the sizes and the model as they came.
        if (okUnchanged)
        {
            if (!shownName.IsEmpty())
                record->name = shownName;
            return true;
        }
        record->width = 80;
        record->height = 200;
        record->modelFile = chosenModel.first;
        record->name = chosenModel.second;
        return true;
    }
    CString OpeningTypeOf(const tagOpeningStruct&, bool) override { return namedType; }
    bool confirm = true;
    bool okUnchanged = false;
    CString namedType, chosenType; // the library's identifiers; empty: no library tells
    CString shownName;
    std::pair<CString, CString> chosenModel{L"ad1", L"Door 1"}; // block, name
    std::pair<CString, CString> seenModel;
    double chosenAngle = 0;
    std::pair<double, double> chosenTiles{0, 0};
    std::pair<double, double> seenTiles{-1, -1};
    bool applyToAll = false;
    int doors = 0, windows = 0;
    tagOpeningLimits limits;
    double seenAngle = -1;
    int seenMode = -1;
    CString seenName, seenTexture;
};

struct CModifiedLog : IArchitectureHost
{
    void SetInsertionPoint(const vector3df&) override {}
    void SetDocumentModified() override { ++modified; }
    bool HasActiveView() const override { return true; }
    void RedrawView() override {}
    int modified = 0;
};

class ArchEditTest : public SnapRoomTest
{
public:
    void Load(const std::wstring& xml)
    {
        m_Room.Clear();
        CXMLFileGenericNew project;
        ASSERT_TRUE(project.LoadFromString(CString(xml)));
        m_Room.LoadXML(project.FindRoot()->FindChildList(L"A")->GetFirstItem());
        m_Room.SetTools(&m_Tools);
        m_Room.SetDialogs(&m_Dialogs);
        m_Room.SetHost(&m_Host);
        m_pWall = m_Room.m_Walls.IsEmpty() ? nullptr : static_cast<CWall*>(m_Room.m_Walls.GetHead());
        m_Tools.wall = m_pWall;
        m_Tools.wall2D = m_pWall ? m_Room.FindWall2D(m_pWall) : nullptr;
    }
    // The room written as a project and loaded again, as a save and an open do.
    void Reopen()
    {
        CXMLFileGenericNew project;
        project.SetRootName(L"Project");
        m_Room.WriteXML(project.GetRoot());
        CString text;
        project.GetXMLText(text);
        Load(text.Str());
    }
    CArchDoorWindow* OnlyOpening() const
    {
        CObList& list = m_pWall->m_Doors.IsEmpty() ? m_pWall->m_Windows : m_pWall->m_Doors;
        return list.GetCount() == 1 ? static_cast<CArchDoorWindow*>(list.GetHead()) : nullptr;
    }
    int Openings() const
    {
        return static_cast<int>(m_pWall->m_Doors.GetCount() + m_pWall->m_Windows.GetCount());
    }

    CScriptedTools m_Tools;
    CScriptedDialogs m_Dialogs;
    CModifiedLog m_Host;
    CWall* m_pWall = nullptr;
};

TEST(WallThicknessTest, DistanceOfCornerThreeFromTheBaseLine)
{
    const struct
    {
        const char* name;
        vector3df c0, c1, c3;
        double thickness;
    } cases[] = {
        {"square end", {0, 0, 0}, {400, 0, 0}, {0, 0, 20}, 20},
        // A mitred 12 cm wall: its end edge is 12 * sqrt(2) = 16.97 long, its thickness 12.
        {"mitred end", {0, 0, 0}, {400, 0, 0}, {12, 0, 12}, 12},
        {"slanted wall", {0, 0, 0}, {300, 0, 400}, {-28, 0, 21}, 35}, // (-28, 21) is 35 off
        {"no base line", {5, 0, 5}, {5, 0, 5}, {0, 0, 20}, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(WallThickness(c.c0, c.c1, c.c3), c.thickness, 1e-4) << c.name;
}

// The opening crosses the wall it is put in whatever its thickness: its two pictured faces lie
// 0.1 beyond each face of the wall, in 3D and in the plan.
TEST_F(ArchEditTest, AnOpeningSpansItsWallsOwnThickness)
{
    for (int thickness : {20, 35})
    {
        SCOPED_TRACE(thickness);
        Load(RoomWithWall(thickness));
        const int modified = m_Host.modified;
        m_Room.InsertDoorWindow(false);
        CArchDoorWindow* door = OnlyOpening();
        ASSERT_NE(door, nullptr);
        // Limits of the 200 long, 250 high wall; the record's width and height start at 0.
        EXPECT_NEAR(m_Dialogs.limits.thickness, thickness, 1e-4);
        EXPECT_NEAR(m_Dialogs.limits.largestWidth, 200, 1e-4);
        EXPECT_NEAR(m_Dialogs.limits.largestHeight, 250, 1e-4);
        EXPECT_NEAR(m_Tools.placedRecord.thickness, thickness, 1e-4);
        EXPECT_FALSE(m_Tools.pillarsAllowed);
        // From the start (0, 0, 150) towards corner 1 (z = 300) by the width 80, across from
        // x = 0.1 in the room to x = -(thickness + 0.1) beyond the back face.
        ASSERT_EQ(door->m_Points.GetSize(), 8);
        const vector3df expected[4] = {{0.1f, 0, 150},
                                       {0.1f, 0, 230},
                                       {-(thickness + 0.1f), 0, 230},
                                       {-(thickness + 0.1f), 0, 150}};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(door->m_Points[i].X, expected[i].X, 1e-3) << i;
            EXPECT_NEAR(door->m_Points[i].Z, expected[i].Z, 1e-3) << i;
        }
        EXPECT_NEAR(door->m_dDepth, thickness + 0.2, 1e-4);
        ASSERT_NE(door->m_pSymbol, nullptr);
        EXPECT_NEAR(door->m_pSymbol->GetPoint(2).X, -(thickness + 0.1f), 1e-3);
        EXPECT_EQ(door->m_strBlockName, CString(L"ad1"));
        EXPECT_EQ(door->m_strDWName, CString(L"Door 1"));
        EXPECT_GT(m_Host.modified, modified);
        EXPECT_TRUE(m_Room.CheckInvariants().IsEmpty()) << m_Room.CheckInvariants().Str();
    }
}

TEST_F(ArchEditTest, NothingChangesWhenTheUserGivesUp)
{
    const struct
    {
        const char* name;
        std::function<void(ArchEditTest&)> script;
    } cases[] = {
        {"no wall picked", [](ArchEditTest& t)
         {
             t.m_Tools.wall = nullptr;
             t.m_Tools.wall2D = nullptr;
         }},
        {"dialog cancelled", [](ArchEditTest& t) { t.m_Dialogs.confirm = false; }},
        {"placing cancelled", [](ArchEditTest& t) { t.m_Tools.placeResult = EToolResult::kCancelled; }},
    };
    for (const auto& c : cases)
    {
        for (bool plan : {false, true})
        {
            SCOPED_TRACE(c.name);
            Load(RoomWithWall(20));
            m_Tools.placeResult = EToolResult::kAccepted;
            m_Dialogs.confirm = true;
            c.script(*this);
            const int modified = m_Host.modified;
            if (plan)
                m_Room.InsertDoorWindow2D(false);
            else
                m_Room.InsertDoorWindow(false);
            EXPECT_EQ(Openings(), 0);
            EXPECT_EQ(m_Host.modified, modified);
        }
    }
}

TEST_F(ArchEditTest, AWindowIsAWindowAndEditingKeepsItsFirstCorner)
{
    Load(RoomWithWall(20));
    m_Room.InsertDoorWindow(true);
    CArchDoorWindow* window = OnlyOpening();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->m_bWindow);
    EXPECT_EQ(m_Dialogs.windows, 1);
    EXPECT_EQ(m_Dialogs.doors, 0);
    const vector3df corner = window->m_Points[0];

    // Another model chosen: the window is rebuilt.
    m_Tools.node = window->m_pSymbol;
    m_Dialogs.chosenModel = {L"aw2", L"Window 2"};
    EXPECT_TRUE(m_Room.EditOpening(nullptr));
    EXPECT_EQ(m_Dialogs.windows, 2) << "edited with the window dialog";
    CArchDoorWindow* edited = OnlyOpening();
    ASSERT_NE(edited, nullptr);
    EXPECT_TRUE(edited->m_bWindow);
    EXPECT_NEAR(edited->m_Points[0].X, corner.X, 1e-3);
    EXPECT_NEAR(edited->m_Points[0].Z, corner.Z, 1e-3);
    EXPECT_TRUE(m_Room.CheckInvariants().IsEmpty()) << m_Room.CheckInvariants().Str();
}

TEST_F(ArchEditTest, MovingADoorKeepsItsSideIn3DAndTakesTheToolsInThePlan)
{
    Load(RoomWithWall(20));
    m_Tools.planSide = EDoorSide::kEndFar;
    m_Room.InsertDoorWindow2D(false);
    CArchDoorWindow* door = OnlyOpening();
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->m_pSymbol->GetOpeningSide(), EDoorSide::kEndFar);

    m_View.m_DisplayMode = EViewMode::k3D;
    m_Tools.start = vector3df(0, 0, 200);
    EXPECT_TRUE(m_Room.MoveOpening(door->GetTile(2)));
    door = OnlyOpening();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->m_pSymbol->GetOpeningSide(), EDoorSide::kEndFar);
    EXPECT_NEAR(door->m_Points[0].Z, 200, 1e-3);
    // The record the tool got: the door's measures and the wall's own thickness.
    EXPECT_NEAR(m_Tools.placedRecord.width, 80, 1e-4);
    EXPECT_NEAR(m_Tools.placedRecord.thickness, 20, 1e-4);

    m_View.m_DisplayMode = EViewMode::kPlan;
    m_Tools.planSide = EDoorSide::kStartBase;
    EXPECT_TRUE(m_Room.MoveOpening(door->m_pSymbol));
    door = OnlyOpening();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->m_pSymbol->GetOpeningSide(), EDoorSide::kStartBase);

    // A cancelled move leaves the door where it was.
    m_Tools.placeResult = EToolResult::kCancelled;
    m_Tools.start = vector3df(0, 0, 120);
    EXPECT_FALSE(m_Room.MoveOpening(door->m_pSymbol));
    EXPECT_EQ(OnlyOpening(), door);
    EXPECT_NEAR(door->m_Points[0].Z, 200, 1e-3);
    // The wall itself is no opening.
    m_Tools.placeResult = EToolResult::kAccepted;
    EXPECT_FALSE(m_Room.MoveOpening(m_pWall->GetTile(2)));
    EXPECT_TRUE(m_Room.CheckInvariants().IsEmpty()) << m_Room.CheckInvariants().Str();
}

// Two windows on the wall, the first 40 wide at z = 110 whose picture an older version named by
// its ".jpg", the second 80 wide at z = 200: the first edited or moved stays first among the
// wall's windows and its symbol first among the plan wall's, as the saved room lists them; OK
// without a change keeps the window itself, its picture's name with it.
TEST_F(ArchEditTest, AnEditedOrMovedOpeningKeepsItsPlaceOnItsWall)
{
    enum class ECommand
    {
        kEditOtherModel,
        kEditUnchanged,
        kMovePlan,
        kMove3D
    };
    const struct
    {
        const char* name;
        ECommand command;
        const wchar_t* picture; // the first window's afterwards
        float start;            // its first corner's z afterwards
    } cases[] = {
        {"edited to another model", ECommand::kEditOtherModel, L"lib/arch/doors/blocks/aw2.pgj", 110},
        {"edited, OK without a change", ECommand::kEditUnchanged, L"lib/arch/doors/blocks/aw1.jpg", 110},
        {"moved in the plan", ECommand::kMovePlan, L"lib/arch/doors/blocks/aw1.pgj", 160},
        {"moved in 3D", ECommand::kMove3D, L"lib/arch/doors/blocks/aw1.pgj", 160},
    };
    const auto window = [](const wchar_t* picture, int from, int width)
    {
        const std::wstring z0 = std::to_wstring(from), z1 = std::to_wstring(from + width);
        return L"<W Height=\"120\" Width=\"" + std::to_wstring(width) +
               L"\" Depth=\"20.2\" Material=\"" + picture + L"\" DWName=\"Window 1\" "
               L"BlockName=\"aw1\"><Point Value=\"0.1,90," + z0 + L"\"/><Point Value=\"0.1,90," +
               z1 + L"\"/><Point Value=\"-20.1,90," + z1 + L"\"/><Point Value=\"-20.1,90," + z0 +
               L"\"/></W>";
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring room = RoomWithWall(20);
        room.insert(room.find(L"</Wall>"), window(L"lib/arch/doors/blocks/aw1.jpg", 110, 40) +
                                                window(L"lib/arch/doors/blocks/aw1.pgj", 200, 80));
        Load(room);
        ASSERT_EQ(m_pWall->m_Windows.GetCount(), 2);
        auto* first = static_cast<CArchDoorWindow*>(m_pWall->m_Windows.GetHead());
        auto* second = static_cast<CArchDoorWindow*>(m_pWall->m_Windows.GetTail());
        m_Dialogs.okUnchanged = c.command == ECommand::kEditUnchanged;
        m_Dialogs.chosenModel = {L"aw2", L"Window 2"};
        m_Tools.start = vector3df(0, 90, 160);
        m_View.m_DisplayMode = c.command == ECommand::kMove3D ? EViewMode::k3D : EViewMode::kPlan;
        switch (c.command)
        {
        case ECommand::kEditOtherModel:
        case ECommand::kEditUnchanged:
            EXPECT_EQ(m_Room.EditOpening(first->m_pSymbol), c.command == ECommand::kEditOtherModel);
            break;
        case ECommand::kMovePlan:
            EXPECT_TRUE(m_Room.MoveOpening(first->m_pSymbol));
            break;
        case ECommand::kMove3D:
            EXPECT_TRUE(m_Room.MoveOpening(first->GetTile(2)));
            break;
        }
        ASSERT_EQ(m_pWall->m_Windows.GetCount(), 2);
        auto* now = static_cast<CArchDoorWindow*>(m_pWall->m_Windows.GetHead());
        EXPECT_EQ(now == first, c.command == ECommand::kEditUnchanged) << "rebuilt";
        EXPECT_EQ(now->m_strTexture, CString(c.picture));
        EXPECT_NEAR(now->m_Points[0].Z, c.start, 1e-3);
        EXPECT_EQ(m_pWall->m_Windows.GetTail(), second);
        const CObList& symbols = m_Room.FindWall2D(m_pWall)->m_WindowSymbols;
        ASSERT_EQ(symbols.GetCount(), 2);
        EXPECT_EQ(symbols.GetHead(), now->m_pSymbol);
        EXPECT_EQ(symbols.GetTail(), second->m_pSymbol);
        EXPECT_TRUE(m_Room.CheckInvariants().IsEmpty()) << m_Room.CheckInvariants().Str();
    }
}

// OK on the type the opening names and its sizes keeps the opening as it stands (its name, its
// picture, the project not modified), whatever language named it or none: the library tells the
// type by its identifier, the dialog names it in its own language. Without a library that tells,
// the name decides.
TEST_F(ArchEditTest, AnEditGivingBackTheTypeTheOpeningNamesKeepsIt)
{
    const struct
    {
        const char* name;
        const wchar_t* placedAs; // the opening's name
        const wchar_t* named;    // the type the library says it names
        const wchar_t* shown;    // the name the dialog gives back
        const wchar_t* chosen;   // the type the dialog gives back
        bool kept;
    } cases[] = {
        {"named in Spanish, given back in English", L"Ventana abatible", L"AW1",
         L"Casement window", L"AW1", true},
        {"named in English, given back in Spanish", L"Casement window", L"AW1",
         L"Ventana abatible", L"AW1", true},
        {"no name: the type told by its model file", L"", L"AW1", L"Casement window", L"AW1",
         true},
        {"another type of the same model file and size", L"Casement window", L"AW1",
         L"Fixed window", L"AW9", false},
        {"no library tells the type: another name is a change", L"Ventana abatible", L"",
         L"Casement window", L"", false},
        {"no library tells the type: the same name", L"Casement window", L"", L"Casement window",
         L"", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring room = RoomWithWall(20);
        room.insert(room.find(L"</Wall>"),
                    std::wstring(L"<W Height=\"120\" Width=\"100\" Depth=\"20.2\" "
                                 L"Material=\"lib/arch/doors/blocks/aw1.jpg\" DWName=\"") +
                        c.placedAs +
                        L"\" BlockName=\"aw1\"><Point Value=\"0.1,90,110\"/><Point "
                        L"Value=\"0.1,90,210\"/><Point Value=\"-20.1,90,210\"/><Point "
                        L"Value=\"-20.1,90,110\"/></W>");
        Load(room);
        CArchDoorWindow* placed = OnlyOpening();
        ASSERT_NE(placed, nullptr);
        m_Dialogs.okUnchanged = true;
        m_Dialogs.namedType = c.named;
        m_Dialogs.chosenType = c.chosen;
        m_Dialogs.shownName = c.shown;
        const int modified = m_Host.modified;
        EXPECT_EQ(m_Room.EditOpening(placed->m_pSymbol), !c.kept);
        CArchDoorWindow* now = OnlyOpening();
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now == placed, c.kept) << "rebuilt";
        EXPECT_EQ(now->m_strDWName, CString(c.kept ? c.placedAs : c.shown));
        EXPECT_EQ(now->m_strTexture, CString(c.kept ? L"lib/arch/doors/blocks/aw1.jpg"
                                                    : L"lib/arch/doors/blocks/aw1.pgj"));
        EXPECT_EQ(m_Host.modified == modified, c.kept) << "modified";
    }
}

TEST_F(ArchEditTest, WallAndFloorMaterials)
{
    Load(RoomWithWall(20));
    m_pWall->m_Material.angle = 400;
    // One wall picked: the material without a bump map.
    m_Room.ChangeWallMaterial();
    EXPECT_EQ(m_Dialogs.seenAngle, 0.0) << "an angle of 400 is shown as 0";
    EXPECT_EQ(m_Dialogs.seenMode, 0);
    EXPECT_TRUE(m_Tools.pillarsAllowed);
    EXPECT_EQ(m_pWall->m_Material.name, CString(L"Tiles"));
    EXPECT_EQ(m_pWall->m_strTexture, CString(L"textures/tiles.jpg"));
    EXPECT_TRUE(m_pWall->m_strBump.IsEmpty());
    // Applied to all: every wall with the library's bump map; the room's own material stays.
    m_Dialogs.applyToAll = true;
    m_Room.ChangeWallMaterial();
    EXPECT_EQ(m_pWall->m_strBump, CString(L"textures/tiles-bump.jpg"));
    EXPECT_TRUE(m_Room.m_WallMaterial.name.IsEmpty());
    // The pick selector holds the re-tiled wall.
    EXPECT_EQ(m_Room.GetTriangleSelector(false)->getTriangleCount(), 2u);

    // Cancelled: nothing changes.
    m_Dialogs.confirm = false;
    m_pWall->m_Material.name = L"Old";
    m_Room.ChangeWallMaterial();
    m_Room.ChangeFloorMaterial();
    EXPECT_EQ(m_pWall->m_Material.name, CString(L"Old"));
    EXPECT_NE(m_Room.m_pFloor->m_Material.name, CString(L"Tiles"));

    m_Dialogs.confirm = true;
    m_Room.ChangeFloorMaterial();
    EXPECT_EQ(m_Room.m_pFloor->m_Material.name, CString(L"Tiles"));
    EXPECT_EQ(m_Room.m_pFloor->m_strTexture, CString(L"textures/tiles.jpg"));
    ASSERT_NE(m_Room.GetFloorSelector(), nullptr);
    EXPECT_GT(m_Room.GetFloorSelector()->getTriangleCount(), 0);
}

// The dialog is told the surface's picture, by which it finds the material of a reopened
// project (the file keeps the picture, not the material's name); only a surface without a
// name and without a picture opens on the preference's material.
TEST_F(ArchEditTest, TheMaterialDialogIsToldTheSurfacesPicture)
{
    thePreferences.LoadFromString(CString(
        L"<Prefs><G Group=\"1\"><Var Nemo=\"Wall_Material\" Value=\"WALL-PREF\"/>"
        L"<Var Nemo=\"Floor_Material\" Value=\"FLOOR-PREF\"/></G></Prefs>"));
    const struct
    {
        const char* name;
        bool floor;
        const wchar_t* materialName; // the surface's record
        const wchar_t* texture;      // the surface's picture
        const wchar_t* seenName;
    } cases[] = {
        {"a wall of a reopened project", false, L"", L"Lib/Arch/Material/High/wall_brick.jpg", L""},
        {"a wall chosen in this session", false, L"WALL-BRICK",
         L"Lib/Arch/Material/High/wall_brick.jpg", L"WALL-BRICK"},
        {"a wall without a picture", false, L"", L"", L"WALL-PREF"},
        {"a floor of a reopened project", true, L"", L"textures/wpine1.jpg", L""},
        {"a floor without a picture", true, L"", L"", L"FLOOR-PREF"},
    };
    m_Dialogs.confirm = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(RoomWithWall(20));
        if (c.floor)
        {
            m_Room.m_pFloor->m_Material.name = c.materialName;
            m_Room.m_pFloor->m_strTexture = c.texture;
            m_Room.ChangeFloorMaterial();
        }
        else
        {
            m_pWall->m_Material.name = c.materialName;
            m_pWall->m_strTexture = c.texture;
            m_Room.ChangeWallMaterial();
        }
        EXPECT_EQ(m_Dialogs.seenTexture, CString(c.texture));
        EXPECT_EQ(m_Dialogs.seenName, CString(c.seenName));
    }
    thePreferences.Clear();
}

TEST_F(ArchEditTest, ARoomOfOnlyPillarsTakesTheWallMaterial)
{
    // A room keeps its pillars when its walls are taken out of its lists (as a room can only be
    // loaded with walls, the test takes them out itself and puts them back afterwards).
    Load(RoomWithWallAndPillar());
    ASSERT_EQ(m_Room.m_Walls.GetCount(), 2);
    CObject* wall = m_Room.m_Walls.RemoveHead();
    CObject* wall2D = m_Room.m_Walls2D.RemoveHead();
    CWall* pillar = static_cast<CWall*>(m_Room.m_Walls.GetHead());
    m_Dialogs.applyToAll = true;
    m_Room.ChangeWallMaterial();
    EXPECT_EQ(pillar->m_Material.name, CString(L"Tiles"));
    EXPECT_EQ(pillar->m_strTexture, CString(L"textures/tiles.jpg"));
    EXPECT_GT(pillar->GetTriangleCount(), 0u);
    m_Room.m_Walls.AddHead(wall);
    m_Room.m_Walls2D.AddHead(wall2D);
}
// The tile size and angle chosen in the material dialog are the surface's, and the project
// keeps them: reopened, the surface has them and the dialog opens on them. Surfaces not chosen
// keep their own.
TEST_F(ArchEditTest, ATilesSizeAndAngleAreKeptThroughSaveAndReopen)
{
    enum class ESurface
    {
        kFloor,
        kOneWall,
        kAllWalls,
        kPillar
    };
    const struct
    {
        const char* name;
        ESurface surface;
    } cases[] = {
        {"the floor", ESurface::kFloor},
        {"one wall", ESurface::kOneWall},
        {"all walls", ESurface::kAllWalls},
        {"a pillar", ESurface::kPillar},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(RoomWithWallAndPillar());
        ASSERT_EQ(m_Room.m_Walls.GetCount(), 2);
        m_Dialogs.confirm = true;
        m_Dialogs.chosenAngle = 45;
        m_Dialogs.chosenTiles = {50, 25};
        m_Dialogs.applyToAll = c.surface == ESurface::kAllWalls;
        // Walls first, then pillars: the pillar is the second entry.
        const auto pillar = [this] { return static_cast<CWall*>(m_Room.m_Walls.GetTail()); };
        m_Tools.wall = c.surface == ESurface::kPillar ? pillar() : m_pWall;
        ASSERT_EQ(c.surface == ESurface::kPillar, m_Tools.wall->IsPillar());
        if (c.surface == ESurface::kFloor)
            m_Room.ChangeFloorMaterial();
        else
            m_Room.ChangeWallMaterial();

        Reopen();
        ASSERT_NE(m_Room.m_pFloor, nullptr);
        ASSERT_EQ(m_Room.m_Walls.GetCount(), 2);
        const std::pair<const char*, const tagMaterialStruct*> surfaces[] = {
            {"floor", &m_Room.m_pFloor->m_Material},
            {"wall", &m_pWall->m_Material},
            {"pillar", &pillar()->m_Material}};
        for (const auto& [what, material] : surfaces)
        {
            const bool chosen = (c.surface == ESurface::kFloor && what == std::string("floor")) ||
                                (c.surface == ESurface::kOneWall && what == std::string("wall")) ||
                                (c.surface == ESurface::kPillar && what == std::string("pillar")) ||
                                (c.surface == ESurface::kAllWalls && what != std::string("floor"));
            SCOPED_TRACE(what);
            EXPECT_EQ(material->angle, chosen ? 45.0 : 0.0);
            if (chosen)
            {
                EXPECT_NEAR(material->tileSizeX, 50, 1e-9);
                EXPECT_NEAR(material->tileSizeY, 25, 1e-9);
            }
        }
        // The dialog opens on what was chosen: the floor's, or the first wall's (the wall
        // material command shows the first wall's material, also when a pillar is picked).
        m_Dialogs.confirm = false;
        if (c.surface == ESurface::kFloor)
            m_Room.ChangeFloorMaterial();
        else
            m_Room.ChangeWallMaterial();
        const bool shown = c.surface != ESurface::kPillar;
        EXPECT_EQ(m_Dialogs.seenAngle, shown ? 45.0 : 0.0);
        if (shown)
        {
            EXPECT_NEAR(m_Dialogs.seenTiles.first, 50, 1e-9);
            EXPECT_NEAR(m_Dialogs.seenTiles.second, 25, 1e-9);
        }
    }
}

// A door or window keeps its model whatever made it (the room wizard, the tool in 3D or in the
// plan, a project saved with the wizard's openings before they were named) and whatever changes
// it (a move in the plan or in 3D, the dialog's OK without a change): its block, its model's
// name and its picture, live and reopened.
TEST_F(ArchEditTest, AnOpeningKeepsItsModelWhateverMadeItAndMovedIt)
{
    enum class EOrigin
    {
        kWizard,
        kTool3D,
        kToolPlan,
        kFileWithoutBlock
    };
    enum class ECommand
    {
        kMovePlan,
        kMove3D,
        kEditUnchanged
    };
    const struct
    {
        const char* name;
        EOrigin origin;
        const wchar_t* doorName; // the model's name the opening has: the window's alike
        const wchar_t* windowName;
    } origins[] = {
        {"wizard", EOrigin::kWizard, L"Single door", L"Casement window"},
        {"tool in 3D", EOrigin::kTool3D, L"Single door", L"Casement window"},
        {"tool in the plan", EOrigin::kToolPlan, L"Puerta sencilla", L"Ventana abatible"},
        // The file holds the picture and neither the block nor the name.
        {"file without a block name", EOrigin::kFileWithoutBlock, L"", L""},
    };
    const struct
    {
        const char* name;
        ECommand command;
    } commands[] = {
        {"moved in the plan", ECommand::kMovePlan},
        {"moved in 3D", ECommand::kMove3D},
        {"edited, OK without a change", ECommand::kEditUnchanged},
    };
    for (const auto& o : origins)
        for (const auto& c : commands)
            for (const bool window : {false, true})
            {
                SCOPED_TRACE(std::string(o.name) + ", " + c.name + (window ? ", window" : ", door"));
                const CString block = window ? L"aw1" : L"ad1";
                const CString name = window ? o.windowName : o.doorName;
                const CString texture = L"lib/arch/doors/blocks/" + block + L".pgj";
                std::wstring room = RoomWithWall(20);
                if (o.origin == EOrigin::kFileWithoutBlock)
                {
                    const std::wstring group = window ? L"W" : L"D";
                    room.insert(room.find(L"</Wall>"),
                                L"<" + group + L" Height=\"120\" Width=\"80\" Depth=\"20.2\" "
                                L"Material=\"lib/arch/doors/blocks/" + block.Str() + L".pgj\">"
                                L"<Point Value=\"0.1,90,150\"/><Point Value=\"0.1,90,230\"/>"
                                L"<Point Value=\"-20.1,90,230\"/><Point Value=\"-20.1,90,150\"/>"
                                L"</" + group + L">");
                }
                Load(room);
                m_Dialogs.okUnchanged = false;
                m_Dialogs.chosenModel = {block, name};
                m_Tools.start = vector3df(0, window ? 90.0f : 0.0f, 150);
                switch (o.origin)
                {
                case EOrigin::kWizard:
                    // From z = 150 along the wall towards z = 300, 80 wide.
                    ASSERT_NE(m_Room.AddOpening({0, 0, 150}, {0, 0, 0}, window, 0, 80, 120, 90),
                              nullptr);
                    break;
                case EOrigin::kTool3D:
                    m_Room.InsertDoorWindow(window);
                    break;
                case EOrigin::kToolPlan:
                    m_Room.InsertDoorWindow2D(window);
                    break;
                case EOrigin::kFileWithoutBlock:
                    break;
                }
                const auto check = [&](const char* when)
                {
                    SCOPED_TRACE(when);
                    CArchDoorWindow* opening = OnlyOpening();
                    ASSERT_NE(opening, nullptr);
                    EXPECT_EQ(opening->m_bWindow, window);
                    EXPECT_EQ(opening->m_strBlockName, block);
                    EXPECT_EQ(opening->m_strDWName, name);
                    EXPECT_EQ(opening->m_strTexture, texture);
                };
                check("made");
                CArchDoorWindow* opening = OnlyOpening();
                ASSERT_NE(opening, nullptr);
                m_Tools.start.Z = 200;
                m_Dialogs.okUnchanged = true;
                switch (c.command)
                {
                case ECommand::kMovePlan:
                    m_View.m_DisplayMode = EViewMode::kPlan;
                    EXPECT_TRUE(m_Room.MoveOpening(opening->m_pSymbol));
                    break;
                case ECommand::kMove3D:
                    m_View.m_DisplayMode = EViewMode::k3D;
                    EXPECT_TRUE(m_Room.MoveOpening(opening->GetTile(2)));
                    break;
                case ECommand::kEditUnchanged:
                    // Nothing to rebuild: the opening stays as it stands.
                    EXPECT_FALSE(m_Room.EditOpening(opening->m_pSymbol));
                    EXPECT_EQ(OnlyOpening(), opening);
                    // The dialog is told the model it is to show.
                    EXPECT_EQ(m_Dialogs.seenModel.first, block);
                    EXPECT_EQ(m_Dialogs.seenModel.second, name);
                    break;
                }
                check("live");
                Reopen();
                check("reopened");
            }
}

} // namespace
