// The room wizard's document turned into a room: walls and floor from the outline, doors and
// windows at their places along their walls, and the wizard's units placed along their walls
// from the tables the catalog gives.
#include "PlanFixture.h"
#include "WizardImport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Architecture.h"
#include "arch/Floor.h"
#include "arch/Wall.h"
#include "model/Counter.h"
#include "model/OutlineCorners.h"
#include "prefs/XMLPreferences.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <string>
#include <vector>

using irr::core::vector3df;

namespace
{
// The catalog as the import sees it: every reference is the 60 cm base of the hand tables;
// the references asked for are kept.
std::vector<std::vector<std::wstring>> g_Asked;

bool FakeTable(const CString&, const CString&, const CString& reference, CString& table)
{
    g_Asked.push_back({reference.GetString()});
    if (reference == L"NONE")
        return false;
    table = plantest::Base60();
    return true;
}

bool FakeTableWithAppliances(const CString&, const CString&, const CStringArray& references,
                             CString& table)
{
    std::vector<std::wstring> asked;
    for (int i = 0; i < references.GetSize(); ++i)
        asked.push_back(references[i].GetString());
    g_Asked.push_back(asked);
    table = plantest::Base60();
    return true;
}

// The wizard library's own outline reader, as its entry point passes it on.
bool ReadOutline(CString& text, CStringArray& coordinates, CStringArray& flags, int& index)
{
    return GetOutlineCorners(text, coordinates, flags, index);
}

// A point of the outline: its wall runs along (vx, vy) of the wizard's plan.
std::wstring Point(const wchar_t* id, int vx, int vy, const wchar_t* length,
                   const wchar_t* visible = L"On")
{
    return std::wstring(L"<Point Id=\"") + id + L"\" Vx=\"" + std::to_wstring(vx) + L"\" Vy=\"" +
           std::to_wstring(vy) + L"\" Length=\"" + length + L"\" Visible=\"" + visible + L"\"/>";
}

// A rectangle of 400 x 300 whose first two walls run along +x and +y of the wizard; walls of
// the walls' page as the user typed them (the first one longer than the shape's).
std::wstring Rectangle(const wchar_t* secondVisible = L"On")
{
    return L"<P N=\"1\"><I><Profile Name=\"Room\" X=\"0\" Y=\"0\">" + Point(L"A", 1, 0, L"100cm") +
           Point(L"B", 0, 1, L"300cm", secondVisible) + Point(L"C", -1, 0, L"400cm") +
           Point(L"D", 0, -1, L"300cm") +
           L"</Profile></I></P>"
           L"<P N=\"2\"><I Id=\"A\" Length_ENU=\"400cm\"/><I Id=\"B\" Length_ENU=\"300cm\"/>"
           L"<I Id=\"C\" Length_ENU=\"400cm\"/><I Id=\"D\" Length_ENU=\"300cm\"/></P>";
}

std::wstring Opening(const wchar_t* type, const wchar_t* wall, const wchar_t* left)
{
    return std::wstring(L"<I Type=\"") + type + L"\" Wall=\"" + wall + L"\" Left=\"" + left +
           L"\" Width=\"80cm\" Height=\"200cm\" Elevation=\"90cm\"/>";
}

std::wstring Openings(const std::wstring& items)
{
    return L"<P N=\"3\"><I Doors=\"1\"/></P><P N=\"4\">" + items + L"</P>";
}

CString Document(const std::wstring& pages)
{
    return CString((L"<?xml version=\"1.0\"?>\r\n<Root>" + pages + L"</Root>").c_str());
}

const CWall* WallAt(const CArchitecture& arch, int index)
{
    return static_cast<const CWall*>(arch.m_Walls.GetAt(arch.m_Walls.FindIndex(index)));
}

const CArchDoorWindow* FirstOpening(const CWall* wall, bool window)
{
    const CObList& list = window ? wall->m_Windows : wall->m_Doors;
    return list.IsEmpty() ? nullptr : static_cast<const CArchDoorWindow*>(list.GetHead());
}

// Whether p lies on the segment a-b, within a millimetre of its line.
bool OnSegment(const vector3df& p, const vector3df& a, const vector3df& b)
{
    const vector3df ab = b - a;
    const float t = (p - a).dotProduct(ab) / ab.getLengthSQ();
    return t >= -0.001f && t <= 1.001f && (a + ab * t - p).getLength() < 0.1f;
}
} // namespace

class WizardImportTest : public plantest::PlanTest
{
protected:
    void SetUp() override
    {
        plantest::PlanTest::SetUp();
        if (HasFatalFailure())
            return;
        m_settings.Language(L"ENU");
        m_Arch.SetViewManager(&m_View);
        m_Import.SetArchitecture(&m_Arch);
        m_Import.SetPlanEditor(&m_Plan);
        SWizardEntryPoints entries;
        entries.readOutline = ReadOutline;
        entries.getTable = FakeTable;
        entries.getTableWithAppliances = FakeTableWithAppliances;
        m_Import.SetEntryPoints(entries);
        g_Asked.clear();
    }
    void TearDown() override
    {
        m_Plan.Clear();
        m_Arch.Clear();
        thePreferences.Clear();
        plantest::PlanTest::TearDown();
    }

    // The corner of the built room where wall i starts (its inner line's first point).
    CArchitecture m_Arch;
    CWizardImport m_Import;
};

TEST_F(WizardImportTest, TheOutlineGivesWallsFloorAndTheProfile)
{
    m_Import.Import(Document(Rectangle()));
    // The typed length of the first wall (400) replaced the shape's (100): a closed rectangle.
    ASSERT_EQ(m_Arch.m_Walls.GetCount(), 4);
    ASSERT_NE(m_Arch.m_pFloor, nullptr);
    EXPECT_EQ(m_Arch.m_pFloor->m_Outline.GetSize(), 4);
    // Corners (x, -y) of the wizard's (0,0), (400,0), (400,300), (0,300), so that the
    // architecture's X = -y, Z = x.
    ASSERT_EQ(m_Import.m_Coordinates.GetSize(), 8);
    EXPECT_EQ(m_Import.m_Coordinates[2], L"400");
    EXPECT_EQ(m_Import.m_Coordinates[5], L"-300");
    EXPECT_NE(m_Arch.m_strProfile.Find(L"<Profile"), -1);
    EXPECT_NE(m_Arch.m_strProfile.Find(L"Length_ENU=\"400cm\""), -1);
}

TEST_F(WizardImportTest, OpeningsLieAlongTheirWalls)
{
    const struct
    {
        const char* name;
        const wchar_t* secondVisible;
        std::wstring opening;
        bool window;
        int wallIndex;
        vector3df start; // where the opening begins, worked out by hand
        vector3df end;
    } cases[] = {
        // Third wall starts at 400 * (0,0,1) + 300 * (-1,0,0) = (-300, 0, 400) and runs along
        // (-vy, 0, vx) = (0, 0, -1): 50 further is z 350, 80 wide ends at z 270.
        {"door on the third wall", L"On", Opening(L"Door", L"C", L"50cm"), false, 2,
         {-300, 0, 350}, {-300, 0, 270}},
        // A window 90 up; its wall counted among the visible ones only.
        {"window after a wall without wall", L"Off", Opening(L"window", L"C", L"50cm"), true, 1,
         {-300, 90, 350}, {-300, 90, 270}},
        // First wall: from the origin along (0, 0, 1).
        {"door on the first wall", L"On", Opening(L"Door", L"a", L"100cm"), false, 0,
         {0, 0, 100}, {0, 0, 180}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Arch.Clear();
        m_Import.Import(Document(Rectangle(c.secondVisible) + Openings(c.opening)));
        ASSERT_GT(m_Arch.m_Walls.GetCount(), c.wallIndex);
        const CWall* wall = WallAt(m_Arch, c.wallIndex);
        const CArchDoorWindow* opening = FirstOpening(wall, c.window);
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(opening->m_bWindow, c.window);
        EXPECT_EQ(opening->m_dWidth, 80);
        // The opening's box runs 0.1 in front of the wall's face: its corners 0 and 1 are the
        // start and the end along the wall, just off the outline.
        const vector3df first = opening->m_Points[0], second = opening->m_Points[1];
        EXPECT_LT((first - c.start).getLength(), 0.2f) << first.X << " " << first.Y << " " << first.Z;
        EXPECT_LT((second - c.end).getLength(), 0.2f) << second.X << " " << second.Y << " " << second.Z;
        // And the wall of that index is the one running through those points.
        const vector3df a = wall->m_Points[0], b = wall->m_Points[1];
        EXPECT_TRUE(OnSegment(vector3df(c.start.X, 0, c.start.Z), a, b) ||
                    OnSegment(vector3df(c.start.X, 0, c.start.Z), wall->m_Points[3], wall->m_Points[2]))
            << a.X << "," << a.Z << " " << b.X << "," << b.Z;
    }
}

TEST_F(WizardImportTest, WhatHasNoWallIsLeftOut)
{
    // An opening on a point that does not exist is skipped; the other one is made.
    m_Import.Import(Document(Rectangle() + Openings(Opening(L"Door", L"Z", L"10cm") +
                                                    Opening(L"Door", L"B", L"10cm"))));
    ASSERT_EQ(m_Arch.m_Walls.GetCount(), 4);
    int doors = 0;
    for (int i = 0; i < 4; ++i)
        doors += static_cast<int>(WallAt(m_Arch, i)->m_Doors.GetCount());
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(WallAt(m_Arch, 1)->m_Doors.GetCount(), 1);

    // Without the opening counts' page the openings of the openings' page are not asked for.
    m_Arch.Clear();
    m_Import.Import(Document(Rectangle() + L"<P N=\"4\">" + Opening(L"Door", L"B", L"10cm") + L"</P>"));
    ASSERT_EQ(m_Arch.m_Walls.GetCount(), 4);
    EXPECT_TRUE(WallAt(m_Arch, 1)->m_Doors.IsEmpty());

    // Without an outline nothing is built, and neither openings nor units are placed on the
    // room that was there before.
    m_Import.Import(Document(Rectangle()));
    ASSERT_EQ(m_Arch.m_Walls.GetCount(), 4);
    m_Import.Import(Document(Openings(Opening(L"Door", L"B", L"10cm")) +
                             L"<P N=\"5\"><I Path=\"K\" File=\"K.xml\"><I ID=\"BU2D60\" VX=\"0\" "
                             L"VY=\"0\" Wall=\"A\"/></I></P>"));
    EXPECT_EQ(m_Arch.m_Walls.GetCount(), 4) << "the room before stays";
    EXPECT_TRUE(WallAt(m_Arch, 1)->m_Doors.IsEmpty());
    EXPECT_TRUE(m_Plan.GetUnits().empty());
    EXPECT_TRUE(g_Asked.empty());
}

TEST_F(WizardImportTest, UnitsArePlacedAlongTheirWalls)
{
    // The furniture page: a chosen element on wall A, a unit with two housed appliances on wall B,
    // one whose "Wall" is unknown but "Wall1" is C, one without a wall at all, one without ID, one
    // the catalog does not know.
    const std::wstring furniture =
        L"<P N=\"5\"><I Path=\"Kitchens\" File=\"K.xml\">"
        L"<A ID=\"BU2D60\" VX=\"100\" VY=\"0\" Wall=\"A\"/>"
        L"<I ID=\"BUSK80\" VX=\"400\" VY=\"100\" Wall=\"B\"><I ID=\"SK-1B\"/><I ID=\"\"/>"
        L"<I ID=\"HD-60\"/></I>"
        L"<I ID=\"BU2D60\" VX=\"200\" VY=\"300\" Wall=\"Q\" Wall1=\"C\"/>"
        L"<I ID=\"BU2D60\" VX=\"50\" VY=\"50\" Wall=\"Q\"/>"
        L"<I ID=\"\" VX=\"50\" VY=\"50\" Wall=\"A\"/>"
        L"<I ID=\"NONE\" VX=\"50\" VY=\"50\" Wall=\"A\"/></I></P>";
    m_Import.Import(Document(Rectangle() + furniture));

    const std::vector<std::vector<std::wstring>> asked = {
        {L"BU2D60"}, {L"BUSK80", L"SK-1B", L"HD-60"}, {L"BU2D60"}, {L"BU2D60"}, {L"NONE"}};
    EXPECT_EQ(g_Asked, asked);
    ASSERT_EQ(m_Plan.GetUnits().size(), 3u);
    const struct
    {
        vector3df position; // (-VY, plinth 10, VX)
        float yaw;          // horizontal angle of the wall's direction (-vy, 0, vx)
    } expected[] = {
        {{0, 10, 100}, 0},      // wall A along (0, 0, 1)
        {{-100, 10, 400}, 270}, // wall B along (-1, 0, 0)
        {{-300, 10, 200}, 180}, // wall C along (0, 0, -1)
    };
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const irr::scene::ISceneNode* node = m_Plan.GetUnits()[i]->GetGroupNode();
        EXPECT_LT((node->getPosition() - expected[i].position).getLength(), 0.01f);
        EXPECT_NEAR(node->getRotation().Y, expected[i].yaw, 0.01f);
    }
}

// The furnished kitchen shows as the project's layers have it, as it will when the project is
// saved and opened again: the cabinets hidden with the units' layer, their countertops with the
// countertops'.
TEST_F(WizardImportTest, TheFurnishedKitchenTakesTheHiddenLayers)
{
    const struct
    {
        ELayer hidden;
        bool unitShown, counterShown;
    } cases[] = {{ELayer::kUnits, false, false}, {ELayer::kCounter, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.hidden));
        m_Plan.Clear();
        m_Plan.ApplyVisibility(c.hidden);
        m_Import.Import(Document(Rectangle() + L"<P N=\"5\"><I Path=\"Kitchens\" File=\"K.xml\">"
                                               L"<I ID=\"BU2D60\" VX=\"100\" VY=\"0\" Wall=\"A\"/>"
                                               L"</I></P>"));
        ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
        const CUnit& cabinet = *m_Plan.GetUnits()[0];
        ASSERT_NE(cabinet.GetCounter(), nullptr);
        EXPECT_EQ(cabinet.IsVisible(), c.unitShown);
        EXPECT_EQ(cabinet.GetCounter()->IsVisible(), c.counterShown);
    }
    m_Plan.ApplyVisibility(CLayerFlags());
}

// The furnishing cuts the last filler of a run to the room left and writes its "Width": the
// catalog's filler (here the 60 of the fake catalog) takes that width, so it does not stand
// over its neighbour. Any other unit keeps the catalog's width whatever "Width" it carries.
TEST_F(WizardImportTest, AFillerCutByTheFurnishingKeepsItsWidth)
{
    const struct
    {
        const char* name;
        const wchar_t* item;
        float width;
    } cases[] = {
        {"filler cut to 9.97", L"<I ID=\"FIL10\" K=\"kFiller\" Width=\"9.97cm\" VX=\"0\" VY=\"0\" Wall=\"A\"/>", 9.97f},
        {"filler without width", L"<I ID=\"FIL10\" K=\"kFiller\" VX=\"0\" VY=\"0\" Wall=\"A\"/>", 60},
        {"filler of width 0", L"<I ID=\"FIL10\" K=\"kFiller\" Width=\"0cm\" VX=\"0\" VY=\"0\" Wall=\"A\"/>", 60},
        {"a base unit keeps its own", L"<I ID=\"BU2D60\" K=\"kBase\" Width=\"30cm\" VX=\"0\" VY=\"0\" Wall=\"A\"/>", 60},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        m_Arch.Clear();
        m_Import.Import(Document(Rectangle() + L"<P N=\"5\"><I Path=\"K\" File=\"K.xml\">" + c.item +
                                 L"</I></P>"));
        ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
        EXPECT_NEAR(m_Plan.GetUnits()[0]->m_dX, c.width, 1e-4);
    }
}

TEST_F(WizardImportTest, DefaultMaterialsReplaceTheTableGroups)
{
    struct Materials
    {
        static bool First(const CString&, const CString&, CString& table)
        {
            table = L"<Root><Category K=\"MaterialCatalog\"><Groups>"
                    L"<G Layer=\"_1_OU\" Material=\"OAK\"/></Groups></Category></Root>";
            return true;
        }
    };
    SWizardEntryPoints entries;
    entries.readOutline = ReadOutline;
    entries.getTable = FakeTable;
    entries.getFirstModelMaterials = Materials::First;
    m_Import.SetEntryPoints(entries);
    m_Import.Import(Document(Rectangle() + L"<P N=\"5\"><I Path=\"K\" File=\"K.xml\">"
                                           L"<I ID=\"BU2D60\" VX=\"0\" VY=\"0\" Wall=\"A\"/></I></P>"));
    ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
    EXPECT_NE(m_Import.m_strDefaultMaterials.Find(L"OAK"), -1);
    const CString table = m_Plan.GetUnits()[0]->m_strTable;
    EXPECT_NE(table.Find(L"Material=\"OAK\""), -1) << table.GetString();
}

TEST(WizardImportMaterialTest, TileSizesAreSplitAtTheX)
{
    CSettingsScope settings;
    settings.MeterToUnit(100);
    const struct
    {
        const wchar_t* measures;
        bool split;
        double x, y;
    } cases[] = {
        {L"60cm x 30cm", true, 60, 30},
        {L"60cmx30cm", true, 60, 30}, // no longer loses the "m" of "60cm"
        {L"0.5m x 200mm", true, 50, 20},
        {L"60cm", false, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.measures).Str());
        double x = -1, y = -1;
        EXPECT_EQ(CWizardImport::ReadTileSizes(CString(c.measures), x, y), c.split);
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
    }
}
