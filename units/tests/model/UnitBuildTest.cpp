#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "labels/XLabels.h"
#include "model/Counter.h"
#include "model/Mitre.h"
#include "molding/Molding.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "table/SteadyLibrary.h"

#include <cmath>
#include <fstream>

namespace
{
using irr::core::vector3df;
using namespace unit_tables;

class UnitBuild : public CUnitProfilesTest
{
protected:
    void SetUp() override
    {
        CUnitProfilesTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Materials.answers[L"Birch"] = L"<Root><Material Name=\"Birch\" A_41=\"birch.jpg\"/></Root>";
    }

    // The shelves: inner boards swept after the carcass (mode 0 into the inner list only).
    std::vector<CBox> Shelves(const CUnit& unit)
    {
        std::vector<CBox> inner = Boards(unit, unit.m_InnerTiles), outer = Boards(unit, unit.m_OuterTiles);
        std::vector<CBox> shelves;
        for (const CBox& box : inner)
        {
            bool carcass = false;
            for (const CBox& o : outer)
                carcass |= std::fabs(o.minY - box.minY) < 0.001f && std::fabs(o.minX - box.minX) < 0.001f &&
                           std::fabs(o.minZ - box.minZ) < 0.001f;
            if (!carcass)
                shelves.push_back(box);
        }
        return shelves;
    }
};

TEST_F(UnitBuild, TwoDoorBaseStandsOnItsPlinthWithShelfCounterAndRuns)
{
    bool built = false;
    CString reason;
    auto unit = Build(BU2D60(), &built, &reason, vector3df(200, 0, 300));
    ASSERT_TRUE(built) << ToUtf8(reason.Str());
    EXPECT_EQ(unit->m_strCode, L"BU2D60");
    // Elevation 10 is the group node's height; x and z stay where the unit was placed.
    EXPECT_TRUE(unit->GetGroupNode()->getPosition().equals(vector3df(200, 10, 300)));

    // Boards of W 60, D 56, H 72, thicknesses 1.6, back 0.5 set in by 1.
    const std::vector<CBox> boards = Boards(*unit, unit->m_OuterTiles);
    ASSERT_EQ(boards.size(), 5u);
    ExpectBox(boards[0], {0, 0, 58.4f, 56, 72, 60}, "side: z 60 - 1.6 to 60");
    ExpectBox(boards[1], {0, 0, 0, 56, 72, 1.6f}, "side: z 0 to 1.6");
    ExpectBox(boards[2], {1, 1.6f, 1.6f, 1.5f, 70.4f, 58.4f}, "back: x 1 to 1.5, y 1.6 to 72 - 1.6");
    ExpectBox(boards[3], {0, 70.4f, 1.6f, 56, 72, 58.4f}, "top");
    ExpectBox(boards[4], {0, 0, 1.6f, 56, 1.6f, 58.4f}, "bottom");

    // One shelf: spacing (72 - 1.6 - 1.6) / (1 + 1) = 34.4, 1.6 thick; inset 1 + 0.5 = 1.5 at
    // the back, 1.6 at the sides, the setback 2 at the front (56 - 2 = 54).
    const std::vector<CBox> shelves = Shelves(*unit);
    ASSERT_EQ(shelves.size(), 1u);
    ExpectBox(shelves[0], {1.5f, 34.4f, 1.6f, 54, 36, 58.4f}, "shelf");

    // Countertop: front overhang 3 (56 + 3 = 59), from y 72.001 to 75.001.
    ASSERT_NE(unit->GetCounter(), nullptr);
    const CPointArray& top = unit->GetCounter()->GetOutline();
    ASSERT_EQ(top.GetSize(), 4);
    const vector3df corners[] = {{0, 72.001f, 0}, {0, 72.001f, 60}, {59, 72.001f, 60}, {59, 72.001f, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(top[i].equals(corners[i], 0.0005f)) << "counter point " << i;
    ExpectBox(BoxOf(static_cast<CTile*>(unit->GetCounter()->GetTiles().GetHead())),
              {0, 72.001f, 0, 59, 75.001f, 60}, "counter slab 3 thick");

    // Plinth: one piece on the front edge from A = P3 (56,0,0) to B = P2 (56,0,60), moved by
    // -5 along the perpendicular (1,0,0): (51,0,0) to (51,0,60); level 0 - 10 = -10.
    ASSERT_EQ(unit->GetBaseboard().size(), 1u);
    const CMolding& plinth = *unit->GetBaseboard()[0];
    EXPECT_TRUE(plinth.m_Start.equals(vector3df(51, 0, 0)));
    EXPECT_TRUE(plinth.m_End.equals(vector3df(51, 0, 60)));
    EXPECT_DOUBLE_EQ(plinth.m_dElevation, -10);
    // Backsplash on the back edge (0,0,60) to (0,0,0), at 72 + 3 = 75.
    ASSERT_EQ(unit->GetBacksplash().size(), 1u);
    EXPECT_TRUE(unit->GetBacksplash()[0]->m_Start.equals(vector3df(0, 0, 60)));
    EXPECT_TRUE(unit->GetBacksplash()[0]->m_End.equals(vector3df(0, 0, 0)));
    EXPECT_DOUBLE_EQ(unit->GetBacksplash()[0]->m_dElevation, 75);
    EXPECT_TRUE(unit->GetCrown().empty()); // "bUse" "0"

    // Carcass tiles carry the common birch picture (the null driver holds no texture, so the
    // unit notes it); every part is the unit's own.
    EXPECT_TRUE(unit->OwnsNode(static_cast<CTile*>(unit->m_InnerTiles.GetHead())));
    EXPECT_TRUE(unit->OwnsNode(static_cast<CTile*>(unit->GetCounter()->GetTiles().GetHead())));
    EXPECT_TRUE(unit->OwnsNode(static_cast<CTile*>(plinth.m_Tiles.GetHead())));
    // The group node too: a pick meets its box, which encloses the parts, before any part.
    EXPECT_TRUE(unit->OwnsNode(unit->GetGroupNode()));
}

TEST_F(UnitBuild, LCornerShelfCornersStayInsideAndRunsAreMitred)
{
    bool built = false;
    auto unit = Build(BUCL9090(), &built);
    ASSERT_TRUE(built);
    // Outline P0 (0,0) P1 (0,90) P2 (90,90) P3 (90,34) P4 (56,34) P5 (56,0); fronts 3 and 4.
    // The shelf corner at the reflex P4 with setback 2 on both front edges: (56 - 2, 34 + 2).
    CTile* shelf = nullptr;
    for (POSITION pos = unit->m_InnerTiles.GetTailPosition(); pos && !shelf;)
    {
        CTile* tile = static_cast<CTile*>(unit->m_InnerTiles.GetPrev(pos));
        if (tile->getParent() == unit->GetGroupNode())
            shelf = tile;
    }
    ASSERT_NE(shelf, nullptr);
    const CBox box = BoxOf(shelf);
    // Corners: back x 1.5; sides 1.6 in; front setback 2: x 1.5 to 88.4 (side at x = 90),
    // z 1.5 to 88.4 (sides at z 0..1.6 and back at z 90 - 1.5)...
    ExpectBox(box, {1.5f, 34.4f, 1.6f, 88.4f, 36, 88.5f}, "L shelf");
    bool reflexCornerFound = false;
    irr::core::matrix4 toUnit = shelf->getRelativeTransformation();
    for (int i = 0; i < shelf->GetPointCount(); ++i)
    {
        vector3df p = shelf->GetPoint(i);
        toUnit.transformVect(p);
        reflexCornerFound |= p.equals(vector3df(54, p.Y, 36), 0.01f);
        EXPECT_FALSE(p.X > 56.01f && p.Z < 33.99f) << "corner in the notch at " << p.X << "," << p.Z;
    }
    EXPECT_TRUE(reflexCornerFound);

    // Boards, in the order built: sides on edges 2 and 5, backs on edges 0 and 1, top, bottom.
    // Edge 2 (90,90)->(90,34): inward (-1,0,0) by 1.6. Edge 5 (56,0)->(0,0): inward (0,0,1).
    // Back 0 (0,0)->(0,90): from z 1.6 (side before it) to 90 - 1 (back after it), x 1 to 1.5.
    // Back 1 (0,90)->(90,90): from x 1 (back before it) to 90 - 1.6 (side after it), z 89 to
    // 88.5. Top and bottom: the outline with x = 90 moved to 88.4 and z = 0 moved to 1.6.
    const std::vector<CBox> boards = Boards(*unit, unit->m_OuterTiles);
    ASSERT_EQ(boards.size(), 6u);
    ExpectBox(boards[0], {88.4f, 0, 34, 90, 72, 90}, "side on edge 2");
    ExpectBox(boards[1], {0, 0, 0, 56, 72, 1.6f}, "side on edge 5");
    ExpectBox(boards[2], {1, 1.6f, 1.6f, 1.5f, 70.4f, 89}, "back on edge 0");
    ExpectBox(boards[3], {1, 1.6f, 88.5f, 88.4f, 70.4f, 89}, "back on edge 1");
    ExpectBox(boards[4], {0, 70.4f, 1.6f, 88.4f, 72, 90}, "top");
    ExpectBox(boards[5], {0, 0, 1.6f, 88.4f, 1.6f, 90}, "bottom");

    // Countertop: the front edges 3 (z = 34) and 4 (x = 56) move out by 3: P3 (90,34) to
    // (90,31), P4 (56,34) to (59,31), P5 (56,0) to (59,0); the others stay.
    ASSERT_NE(unit->GetCounter(), nullptr);
    const CPointArray& top = unit->GetCounter()->GetOutline();
    const float expected[][2] = {{0, 0}, {0, 90}, {90, 90}, {90, 31}, {59, 31}, {59, 0}};
    ASSERT_EQ(top.GetSize(), 6);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(top[i].X, expected[i][0], 0.001f) << "counter point " << i;
        EXPECT_NEAR(top[i].Z, expected[i][1], 0.001f) << "counter point " << i;
    }

    // Plinth pieces: edge 4 first (A = P5 (56,0,0), B = P4 (56,0,34), moved -5 along (1,0,0)),
    // then edge 3 (A = P4, B = P3 (90,0,34), moved -5 along (0,0,-1)); they meet at (51,0,39).
    ASSERT_EQ(unit->GetBaseboard().size(), 2u);
    const CMolding& r = *unit->GetBaseboard()[0];
    const CMolding& t = *unit->GetBaseboard()[1];
    EXPECT_TRUE(r.m_Start.equals(vector3df(51, 0, 0)));
    EXPECT_TRUE(r.m_End.equals(vector3df(51, 0, 39)));
    EXPECT_TRUE(t.m_Start.equals(vector3df(51, 0, 39)));
    EXPECT_TRUE(t.m_End.equals(vector3df(90, 0, 39)));
    // Perpendiculars at 90 and 180 degrees: Q = 90, the end cut -45 and the next start cut +45
    // (which the molding counts the other way round: -45).
    EXPECT_DOUBLE_EQ(r.m_dEndCutAngle, -45);
    EXPECT_DOUBLE_EQ(t.m_dStartCutAngle, -45);
    // The cut closes the corner: the plinth (1.5 thick, standing out on the room's side: x 51
    // to 52.5 along r, z 39 to 37.5 along t) ends on the diagonal from (51,39) to (52.5,37.5).
    // No corner of r passes z = 39, and its outer face ends at z = 39 - 1.5 = 37.5.
    std::vector<vector3df> corners;
    for (POSITION pos = r.m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(r.m_Tiles.GetNext(pos));
        if (tile->getParent() == unit->GetGroupNode())
            CollectPoints(tile, irr::core::matrix4(), corners);
    }
    ASSERT_FALSE(corners.empty());
    bool outerEnd = false;
    for (const vector3df& p : corners)
    {
        EXPECT_LE(p.Z, 39.001f);
        outerEnd |= std::fabs(p.X - 52.5f) < 0.01f && std::fabs(p.Z - 37.5f) < 0.01f;
    }
    EXPECT_TRUE(outerEnd) << "the plinth's outer face does not end on the mitre";
    // Backsplash on the back edges 1 then 0, meeting at (0,0,90): perpendiculars at 0 and 270
    // degrees, Q = 270 brought to -90: end +45, next start -45 (the molding's +45).
    ASSERT_EQ(unit->GetBacksplash().size(), 2u);
    EXPECT_TRUE(unit->GetBacksplash()[0]->m_End.equals(vector3df(0, 0, 90)));
    EXPECT_DOUBLE_EQ(unit->GetBacksplash()[0]->m_dEndCutAngle, 45);
    EXPECT_DOUBLE_EQ(unit->GetBacksplash()[1]->m_dStartCutAngle, 45);
    // The upstand (1 thick, on the room's side of the back edges) closes its corner on the
    // diagonal from (0,90) to (1,89): the first piece stops at x = 0 and its room face
    // (z = 89) at x = 1.
    corners.clear();
    for (POSITION pos = unit->GetBacksplash()[0]->m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(unit->GetBacksplash()[0]->m_Tiles.GetNext(pos));
        if (tile->getParent() == unit->GetGroupNode())
            CollectPoints(tile, irr::core::matrix4(), corners);
    }
    ASSERT_FALSE(corners.empty());
    outerEnd = false;
    for (const vector3df& p : corners)
    {
        EXPECT_GE(p.X, -0.001f);
        outerEnd |= std::fabs(p.X - 1) < 0.01f && std::fabs(p.Z - 89) < 0.01f;
    }
    EXPECT_TRUE(outerEnd) << "the upstand's room face does not end on the mitre";
}

TEST(UnitMitre, TurnsAreBroughtIntoHalfCircle)
{
    const struct
    {
        double first, second, q;
    } rows[] = {{90, 180, 90}, {180, 90, -90}, {0, 270, -90}, {270, 0, 90}, {0, 180, 180},
                {180, 0, 180}, {10, 10, 0}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(MitreTurn(row.first, row.second), row.q) << row.first << " " << row.second;
}

TEST_F(UnitBuild, ShelfCounts)
{
    const struct
    {
        const wchar_t* idc;
        const wchar_t* shelves;
        size_t built;
    } rows[] = {
        {L"BU2D60", L"<Var Name=\"Shelves\" Value=\"2.5\"/>", 3}, // the loop runs while k < 2.5
        {L"XBCU", L"<Var Name=\"Shelves\" Value=\"2\"/>", 4},     // "BCU" always has four
        {L"Xbcu", L"", 4},
        {L"BU2D60", L"<Var Name=\"Shelves\" Value=\"0\"/>", 0},
        // (72 - 3.2) / (50 + 1) = 1.35 is not above the shelf's 1.6: none, no hang.
        {L"BU2D60", L"<Var Name=\"Shelves\" Value=\"50\"/>", 0},
        {L"BU2D60", L"<Var Name=\"Shelves\" Value=\"1e308\"/>", 0},
        {L"BU2D60", L"<Var Name=\"Shelves\" Value=\"1e999\"/>", 0}, // not finite
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(ToUtf8(row.shelves));
        const CString table(CabinetTable(L"kNOR", row.idc, LR"(<Var Name="X" Value="60cm"/>
            <Var Name="Y" Value="56cm"/><Var Name="Z" Value="72cm"/>)", L"", row.shelves).c_str());
        bool built = false;
        auto unit = Build(table, &built);
        ASSERT_TRUE(built);
        EXPECT_EQ(Shelves(*unit).size(), row.built);
    }
}

TEST_F(UnitBuild, BadTablesFailWithAReasonAndLeaveTheSceneUntouched)
{
    const struct
    {
        const char* what;
        std::wstring table;
    } rows[] = {
        {"unparsable", L"<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\">"},
        {"no kCabinet group", L"<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\"/></Root>"},
        {"no chosen item", L"<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\"><TabVar Kind=\"kCabinet\"/></Tab></Root>"},
        {"X absent", CabinetTable(L"kNOR", L"A", L"<Var Name=\"Y\" Value=\"56\"/><Var Name=\"Z\" Value=\"72\"/>")},
        {"Y 0", CabinetTable(L"kNOR", L"A", L"<Var Name=\"X\" Value=\"60\"/><Var Name=\"Y\" Value=\"0\"/><Var Name=\"Z\" Value=\"72\"/>")},
        {"Z negative", CabinetTable(L"kNOR", L"A", L"<Var Name=\"X\" Value=\"60\"/><Var Name=\"Y\" Value=\"56\"/><Var Name=\"Z\" Value=\"-72cm\"/>")},
        {"X abc", CabinetTable(L"kNOR", L"A", L"<Var Name=\"X\" Value=\"abc\"/><Var Name=\"Y\" Value=\"56\"/><Var Name=\"Z\" Value=\"72\"/>")},
        {"Z not finite", CabinetTable(L"kNOR", L"A", L"<Var Name=\"X\" Value=\"60\"/><Var Name=\"Y\" Value=\"56\"/><Var Name=\"Z\" Value=\"1e999\"/>")},
    };
    irr::scene::ISceneNode* root = m_View.m_p3DSceneManager->getRootSceneNode();
    const size_t before = root->getChildren().size();
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        bool built = true;
        CString reason;
        auto unit = Build(CString(row.table.c_str()), &built, &reason);
        EXPECT_FALSE(built);
        EXPECT_FALSE(reason.IsEmpty());
        EXPECT_EQ(unit->GetGroupNode(), nullptr);
        EXPECT_EQ(root->getChildren().size(), before);
    }
}

// The reason a unit cannot be built is read in the user's language from the UI text table, the
// measure it names put in.
TEST_F(UnitBuild, AReasonIsSaidInTheUsersLanguage)
{
    CSettingsScope settings;
    settings.Language(L"ESP");
    ASSERT_TRUE(theLabels.LoadFromString(LR"(<R><Group ID="MessageLabels">
<Label ID="MSG_UNIT_NO_CABINET_GROUP" ENU="no group" ESP="sin grupo de mueble"/>
<Label ID="MSG_UNIT_BAD_MEASURE" ENU="bad %s" ESP="medida %s incorrecta"/>
</Group></R>)"));
    CacheLabelGroups();
    const struct
    {
        const char* what;
        std::wstring table;
        const wchar_t* reason;
    } rows[] = {
        {"no kCabinet group", L"<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\"/></Root>",
         L"sin grupo de mueble"},
        {"Y 0",
         CabinetTable(L"kNOR", L"A",
                      L"<Var Name=\"X\" Value=\"60\"/><Var Name=\"Y\" Value=\"0\"/>"
                      L"<Var Name=\"Z\" Value=\"72\"/>"),
         L"medida Y incorrecta"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        bool built = true;
        CString reason;
        Build(CString(row.table.c_str()), &built, &reason);
        EXPECT_FALSE(built);
        EXPECT_EQ(reason, CString(row.reason));
    }
    theLabels.Clear();
    CacheLabelGroups();
}

// Every mesh vertex of the unit's carcass, shelves, countertop and runs.
template <class F>
void ForEachVertex(const CUnit& unit, F f)
{
    std::vector<const CObList*> lists = {&unit.m_InnerTiles, &unit.m_OuterTiles};
    if (unit.GetCounter())
        lists.push_back(&unit.GetCounter()->GetTiles());
    for (const auto* run : {&unit.GetBaseboard(), &unit.GetBacksplash(), &unit.GetLightRail(),
                            &unit.GetCrown()})
        for (const auto& molding : *run)
            lists.push_back(&molding->m_Tiles);
    for (const CObList* list : lists)
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            const CTile* tile = static_cast<CTile*>(list->GetNext(pos));
            for (irr::u32 v = 0; v < tile->GetMeshBuffer().getVertexCount(); ++v)
                f(tile->GetMeshBuffer().Vertices[v].Pos);
        }
}

bool HasNote(const CUnit& unit, const wchar_t* text)
{
    for (int i = 0; i < unit.GetBuildNotes().GetSize(); ++i)
        if (unit.GetBuildNotes()[i].Find(text) >= 0)
            return true;
    return false;
}

TEST_F(UnitBuild, MissingOrRefusedProfilesLeaveTheirRunOutWithANote)
{
    const struct
    {
        const wchar_t* dwg;
        const wchar_t* note;
    } rows[] = {{L"missing", L"missing.xml"}, {L"../../plinth", L"refused"}, {L"/etc/plinth", L"refused"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(ToUtf8(row.dwg));
        std::wstring text = BU2D60().Str();
        text.replace(text.find(L"DWG=\"plinth\""), 12, std::wstring(L"DWG=\"") + row.dwg + L"\"");
        bool built = false;
        auto unit = Build(CString(text.c_str()), &built);
        ASSERT_TRUE(built);
        EXPECT_TRUE(unit->GetBaseboard().empty());
        EXPECT_EQ(unit->GetBacksplash().size(), 1u);
        EXPECT_TRUE(HasNote(*unit, row.note));
    }
}

// A run reads its profile once; while a project opens (a steady stretch) a profile is read once
// for all units, and a profile changed on disk shows in the next unit built outside a stretch
// and in the next stretch.
TEST_F(UnitBuild, ProfilesChangedOnDiskShowOutsideAStretchAndInTheNext)
{
    const auto plinth = WriteProfiles() / "catalog" / "T" / "blocks" / "molding" / "plinth.xml";
    const auto writePlinth = [&](const char* thickness)
    {
        std::ofstream(plinth) << "<Profile><P X=\"0\" Y=\"0\" Z=\"0\"/><P X=\"" << thickness
                              << "\" Y=\"0\" Z=\"0\"/><P X=\"" << thickness
                              << "\" Y=\"0.1\" Z=\"0\"/><P X=\"0\" Y=\"0.1\" Z=\"0\"/></Profile>";
    };
    const auto plinthWidth = [&]
    {
        auto unit = Build(BU2D60());
        EXPECT_EQ(unit->GetBaseboard().size(), 1u);
        return unit->GetBaseboard().empty() ? 0.0 : unit->GetBaseboard()[0]->m_dProfileWidth;
    };
    EXPECT_NEAR(plinthWidth(), 1.5, 1e-4);
    writePlinth("0.02");
    EXPECT_NEAR(plinthWidth(), 2.0, 1e-4);
    {
        CSteadyLibrary stretch;
        EXPECT_NEAR(plinthWidth(), 2.0, 1e-4);
        EXPECT_NEAR(plinthWidth(), 2.0, 1e-4);
    }
    writePlinth("0.025");
    {
        CSteadyLibrary stretch;
        EXPECT_NEAR(plinthWidth(), 2.5, 1e-4);
    }
    writePlinth("0.015");
    EXPECT_NEAR(plinthWidth(), 1.5, 1e-4);
}

TEST_F(UnitBuild, ZeroLengthEdgesGiveNoNaN)
{
    // kTDN with C1 = C2 = 0: P1 = P2 = (0,0,60) and P3 = P4 = (56,0,60), two edges of length 0.
    const CString table(CabinetTable(L"kTDN", L"TDN", LR"(<Var Name="X" Value="60cm"/>
        <Var Name="Y" Value="56cm"/><Var Name="Z" Value="72cm"/>)").c_str());
    bool built = false;
    auto unit = Build(table, &built);
    ASSERT_TRUE(built);
    int vertices = 0;
    ForEachVertex(*unit, [&](const vector3df& p) {
        ++vertices;
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
    });
    EXPECT_GT(vertices, 0);
    for (int i = 0; i < unit->GetCounter()->GetOutline().GetSize(); ++i)
        EXPECT_TRUE(std::isfinite(unit->GetCounter()->GetOutline()[i].X));
}

TEST_F(UnitBuild, OddValuesBuildWithoutTheMissingPartsAndSayWhy)
{
    // Shape 99 has no carcass and says so; a negative thickness reads as 0; a switch "0"
    // drops the backsplash.
    const CString table(CabinetTable(L"kNone", L"ODD", LR"(<Var Name="X" Value="60cm"/>
        <Var Name="Y" Value="56cm"/><Var Name="Z" Value="72cm"/>)").c_str());
    bool built = false;
    auto unit = Build(table, &built);
    ASSERT_TRUE(built);
    EXPECT_TRUE(unit->m_OuterTiles.IsEmpty());
    EXPECT_EQ(unit->GetCounter()->GetTiles().GetCount(), 0);
    EXPECT_TRUE(HasNote(*unit, L"kNone"));

    const CString thin(CabinetTable(L"kNOR", L"THIN", LR"(<Var Name="X" Value="60cm"/>
        <Var Name="Y" Value="56cm"/><Var Name="Z" Value="72cm"/><Var Name="LateralThick" Value="-3"/>)",
                                    L"UseBacksplash=\"0\"").c_str());
    // The first "LateralThick" of the list (1.6) wins; make a table where it is the only one.
    std::wstring text = thin.Str();
    text.replace(text.find(L"<Var Name=\"LateralThick\" Value=\"1.6cm\"/>"), 39, L"");
    auto odd = Build(CString(text.c_str()), &built);
    ASSERT_TRUE(built);
    EXPECT_DOUBLE_EQ(odd->m_dLateralThick, 0);
    EXPECT_TRUE(odd->GetBacksplash().empty());
    ForEachVertex(*odd, [](const vector3df& p) {
        EXPECT_FALSE(std::isnan(p.X) || std::isnan(p.Y) || std::isnan(p.Z));
    });
}
} // namespace
