// Inserting cabinets and appliances: the insertion dialog answered from a script (the table it
// hands back with "Status" and the other dialog values), the plan's answers read from the texts
// the dialog was shown.
#include "PlanFixture.h"

#include "PlanGeometry.h"
#include "services/MessageRecorder.h"
#include "settings/SettingsScope.h"
#include "table/TabCabinet.h"
#include "tiles/Tile.h"

#include <deque>
#include <functional>

namespace
{
using namespace plantest;
using irr::core::vector3df;

// A cabinet table of the given width in cm (56 deep, 72 high, on a 10 cm plinth).
CString Cabinet(int width, const std::wstring& extraVars = L"")
{
    return CString(unit_tables::CabinetTable(
                       L"kNOR", L"BU" + std::to_wstring(width),
                       L"<Var Name=\"X\" Value=\"" + std::to_wstring(width) +
                           L"cm\"/><Var Name=\"Y\" Value=\"56cm\"/><Var Name=\"Z\" "
                           L"Value=\"72cm\"/><Var Name=\"Elevation\" Value=\"10cm\"/>" +
                           extraVars)
                       .c_str());
}

// The table with dialog values appended.
CString WithUIVars(const CString& table, const std::wstring& uiVars)
{
    std::wstring text = table.GetString();
    return CString(unit_tables::ReplaceFirst(text, L"</Root>", uiVars + L"</Root>").c_str());
}

std::wstring Status(int code)
{
    return L"<UIVar Name=\"Status\" Value=\"" + std::to_wstring(code) + L"\"/>";
}

// The dialog values of a shown text, "Name=Value" joined by spaces, in order.
std::string UIVarsOf(const CString& text)
{
    CXML3DTabCabinet table;
    table.LoadFromString(text);
    std::string out;
    if (const CXMLDataList* vars = table.GetUIVarList(false))
        for (POSITION pos = vars->GetHeadPosition(); pos;)
        {
            const CXMLItem* var = vars->GetNext(pos);
            out += (out.empty() ? "" : " ") + ToUtf8(var->GetAttribute(L"Name").GetString()) + "=" +
                   ToUtf8(var->GetAttribute(L"Value").GetString());
        }
    return out;
}

vector3df WorldJoint(const CUnit& unit, bool right)
{
    vector3df direction, point;
    if (right)
        unit.GetRightJoint(direction, point);
    else
        unit.GetLeftJoint(direction, point);
    UnitTransform(unit).transformVect(point);
    return point;
}

// The way the unit's width runs in the room.
vector3df Along(const CUnit& unit)
{
    vector3df along(0, 0, 1);
    UnitTransform(unit).rotateVect(along);
    return along;
}

void ExpectNear(const vector3df& a, const vector3df& b, const std::string& why)
{
    EXPECT_NEAR(a.X, b.X, 0.02) << why;
    EXPECT_NEAR(a.Y, b.Y, 0.02) << why;
    EXPECT_NEAR(a.Z, b.Z, 0.02) << why;
}

class PlanInsertionTest : public PlanTest
{
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        if (HasFatalFailure())
            return;
        SUnitDialogs dialogs;
        dialogs.DlgTabInsertCabinet = [this](const CString& path, const CString& file,
                                             CString& table, const CString& base)
        {
            // The plan always asks the default catalog in the data folder.
            EXPECT_TRUE(path.IsEmpty() && file.IsEmpty() && base.IsEmpty());
            return m_Cabinets.Show(table);
        };
        dialogs.DlgTabInsertAppliance = [this](const CString&, const CString&, CString& table,
                                               const CString&) { return m_Appliances.Show(table); };
        m_Plan.SetUnitDialogs(dialogs);
    }
    CUnit* PlaceBase(const vector3df& at, float yaw, int width = 60)
    {
        EXPECT_TRUE(m_Plan.PlaceCabinet(Cabinet(width), at, {0, yaw, 0}, true));
        return m_Plan.GetLastUnit();
    }
    CScriptedDialog m_Cabinets;
    CScriptedDialog m_Appliances;
    CMessageRecorder m_Messages;
};

TEST_F(PlanInsertionTest, JointInsertionsMeetTheBaseUnitsJointAtItsTurn)
{
    // A 40 wide cabinet inserted left (7) of a 60 wide base: its right end touches the base's
    // left end; inserted right (8): its left end touches the base's right end. Both turned as
    // the base, at their own height (10 cm plinth). Turns past 90 degrees read back from the
    // node as (180, 180 - y, 180) must give the same result.
    for (float yaw : {0.0f, 90.0f, 180.0f, 200.0f, 270.0f})
        for (int code : {7, 8})
        {
            const std::string why = "yaw " + std::to_string(yaw) + " code " + std::to_string(code);
            m_Plan.Clear();
            CUnit* base = PlaceBase({-200, 10, 100}, yaw);
            m_Plan.m_pSelectedUnit = base;
            m_Cabinets.answers = {WithUIVars(Cabinet(40), Status(code))};
            EXPECT_TRUE(m_Plan.InsertCabinet());
            ASSERT_EQ(m_Plan.GetUnits().size(), 2u) << why;
            const CUnit& added = *m_Plan.GetLastUnit();
            EXPECT_NEAR(added.m_dX, 40, 1e-6) << why;
            if (code == 7)
                ExpectNear(WorldJoint(added, true), WorldJoint(*base, false), why);
            else
                ExpectNear(WorldJoint(added, false), WorldJoint(*base, true), why);
            ExpectNear(Along(added), Along(*base), why);
            EXPECT_NEAR(added.GetGroupNode()->getPosition().Y, 10, 1e-3) << why;
            // The new unit is the base of the next insertion.
            EXPECT_EQ(m_Plan.m_pSelectedUnit, &added) << why;
        }
}

// Before any lighting command a unit inserted beside another is lit, as the program starts and
// as the unit is when its saved project is opened again; the lighting command's flags still
// reach the units inserted after it.
TEST_F(PlanInsertionTest, InsertedUnitsTakeTheLightingTheProgramStartsWith)
{
    const auto litTiles = [](const CUnit& unit)
    {
        int lit = 0, all = 0;
        for (POSITION pos = unit.m_OuterTiles.GetHeadPosition(); pos;)
            if (auto* tile = static_cast<CTile*>(unit.m_OuterTiles.GetNext(pos)))
            {
                ++all;
                lit += tile->getMaterial(0).Lighting ? 1 : 0;
            }
        return std::make_pair(lit, all);
    };
    for (const bool commandGiven : {false, true})
    {
        SCOPED_TRACE(commandGiven ? "after the unlit command" : "as the program starts");
        m_Plan.Clear();
        if (commandGiven)
            m_Plan.SetLighting(false);
        m_Plan.m_pSelectedUnit = PlaceBase({-200, 10, 100}, 0);
        m_Cabinets.answers = {WithUIVars(Cabinet(40), Status(8))};
        ASSERT_TRUE(m_Plan.InsertCabinet());
        const CUnit& added = *m_Plan.GetLastUnit();
        EXPECT_EQ(added.m_bLit, !commandGiven);
        const auto [lit, all] = litTiles(added);
        ASSERT_GT(all, 0);
        EXPECT_EQ(lit, commandGiven ? 0 : all);
    }
}

TEST_F(PlanInsertionTest, OtherCodesLeaveTheUnitWhereItWasBuilt)
{
    for (const std::wstring& status : {Status(1), Status(6), Status(55), Status(4), Status(0),
                                       std::wstring(L"<UIVar Name=\"Status\" Value=\"abc\"/>"),
                                       std::wstring()})
    {
        m_Plan.Clear();
        CUnit* base = PlaceBase({-200, 10, 100}, 90);
        m_Plan.m_pSelectedUnit = base;
        m_Cabinets.answers = {WithUIVars(Cabinet(40), status)};
        m_Plan.InsertCabinet();
        ASSERT_EQ(m_Plan.GetUnits().size(), 2u) << ToUtf8(status);
        const CUnit& added = *m_Plan.GetLastUnit();
        // Built at the origin on its plinth, not turned.
        ExpectNear(added.GetGroupNode()->getPosition(), {0, 10, 0}, "position");
        ExpectNear(Along(added), {0, 0, 1}, "turn");
        EXPECT_EQ(m_Plan.m_pSelectedUnit, &added);
    }
}

TEST_F(PlanInsertionTest, TheDialogLearnsTheBaseAndTheRoomBesideIt)
{
    // Base from z = 100 to 160; a unit on its left from z = 10 to 70 (30 free), nothing on its
    // right within 1000.
    PlaceBase({-200, 10, 10}, 0);
    CUnit* base = PlaceBase({-200, 10, 100}, 0);
    // Without a selected unit: "HasBase" "0" only, whatever the kept table held.
    m_Plan.m_strCabinetTable =
        WithUIVars(Cabinet(40), L"<UIVar Name=\"HasBase\" Value=\"1\"/><UIVar Name=\"X\" Value=\"1\"/>");
    m_Plan.InsertCabinet();
    ASSERT_EQ(m_Cabinets.shown.size(), 1u);
    EXPECT_EQ(UIVarsOf(m_Cabinets.shown[0]), "HasBase=0");
    m_Plan.m_pSelectedUnit = base;
    m_Cabinets.shown.clear();
    m_Plan.InsertCabinet();
    EXPECT_EQ(UIVarsOf(m_Cabinets.shown[0]), "HasBase=1 LimitLeft=30");
}

TEST_F(PlanInsertionTest, ARotatedBaseMeasuresAlongItsOwnJoints)
{
    // Turned by 180 degrees about (−200, 160): the base runs from z = 160 back to z = 100, its
    // left joint at z = 160 looking towards +z, its right joint at z = 100 looking towards −z.
    // A neighbour from z = 185 to 245 leaves 25 on the left; one from z = 20 to 80 leaves 20 on
    // the right.
    PlaceBase({-200, 10, 185}, 0);
    PlaceBase({-200, 10, 20}, 0);
    CUnit* base = PlaceBase({-144, 10, 160}, 180);
    m_Plan.m_pSelectedUnit = base;
    m_Plan.InsertCabinet();
    ASSERT_EQ(m_Cabinets.shown.size(), 1u);
    EXPECT_EQ(UIVarsOf(m_Cabinets.shown[0]), "HasBase=1 LimitLeft=25 LimitRight=20");
}

TEST_F(PlanInsertionTest, ChoosingTheLastUnitBackKeepsOrMovesTheSelection)
{
    CUnit* first = PlaceBase({-200, 10, 0}, 0);
    CUnit* second = PlaceBase({-200, 10, 100}, 0);
    // The selection is not the last unit: it stays.
    m_Plan.m_pSelectedUnit = first;
    m_Cabinets.answers = {WithUIVars(Cabinet(40), Status(3))};
    m_Plan.InsertCabinet();
    ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
    EXPECT_EQ(m_Plan.GetLastUnit(), first);
    EXPECT_EQ(m_Plan.m_pSelectedUnit, first);
    (void)second;
    // The selection is the last unit: the new last becomes the base and the dialog learns it.
    CUnit* third = PlaceBase({-200, 10, 200}, 0);
    m_Plan.m_pSelectedUnit = third;
    m_Cabinets.shown.clear();
    m_Cabinets.answers = {WithUIVars(Cabinet(40), Status(3))};
    m_Plan.InsertCabinet();
    EXPECT_EQ(m_Plan.m_pSelectedUnit, first);
    ASSERT_EQ(m_Cabinets.shown.size(), 2u);
    EXPECT_EQ(UIVarsOf(m_Cabinets.shown[1]), "Status=3 HasBase=1");
    // The last unit going leaves no selection; on an empty plan the code does nothing.
    m_Cabinets.answers = {WithUIVars(Cabinet(40), Status(3)), WithUIVars(Cabinet(40), Status(3))};
    m_Plan.InsertCabinet();
    EXPECT_TRUE(m_Plan.GetUnits().empty());
    EXPECT_EQ(m_Plan.m_pSelectedUnit, nullptr);
}

TEST_F(PlanInsertionTest, AutomaticInsertionWithoutABaseSaysSoAndAddsNothing)
{
    m_Cabinets.answers = {WithUIVars(Cabinet(40), Status(7)), WithUIVars(Cabinet(40), Status(1))};
    EXPECT_TRUE(m_Plan.InsertCabinet());
    EXPECT_TRUE(m_Plan.GetUnits().empty());
    ASSERT_EQ(m_Messages.GetCount(), 2);
    EXPECT_EQ(m_Messages.GetLastText(),
              CString(L"Must select a base unit in order to use autoinsertion."));
    EXPECT_EQ(m_Messages.GetRecords()[0].buttons, static_cast<unsigned>(MB_OK));
    // The dialog was shown after each message and the last text is kept for the next command.
    EXPECT_EQ(m_Cabinets.shown.size(), 3u);
    EXPECT_NE(m_Plan.m_strCabinetTable.Find(L"BU40"), -1);
}

TEST_F(PlanInsertionTest, TheSecondCabinetInUseStandsOnTheFirstsPlace)
{
    // A second tab ("Cabinet" "2", in use) 30 deep hung 150 above the floor.
    std::wstring table = Cabinet(60).GetString();
    std::wstring second = Cabinet(60, L"").GetString();
    second = second.substr(second.find(L"<Tab "), second.find(L"</Tab>") + 6 - second.find(L"<Tab "));
    second = unit_tables::ReplaceFirst(second, L"Cabinet=\"1\"", L"Cabinet=\"2\" bUse=\"1\"");
    second = unit_tables::ReplaceFirst(second, L"Value=\"10cm\"", L"Value=\"150cm\"");
    table = unit_tables::ReplaceFirst(table, L"<Category", second + L"<Category");
    CUnit* base = PlaceBase({-200, 10, 100}, 90);
    m_Plan.m_pSelectedUnit = base;
    m_Cabinets.answers = {WithUIVars(CString(table.c_str()), Status(8))};
    m_Plan.InsertCabinet();
    ASSERT_EQ(m_Plan.GetUnits().size(), 3u);
    const CUnit& first = *m_Plan.GetUnits()[1];
    const CUnit& upper = *m_Plan.GetUnits()[2];
    const vector3df at = first.GetGroupNode()->getPosition();
    // Standing on its own (not under the first's node) at the first's plan place, 150 up.
    upper.GetGroupNode()->updateAbsolutePosition();
    ExpectNear(upper.GetGroupNode()->getAbsolutePosition(), {at.X, 150, at.Z}, "second");
    ExpectNear(Along(upper), Along(first), "turn");
    // Without "bUse" "1" only one is inserted.
    m_Cabinets.answers = {WithUIVars(CString(unit_tables::ReplaceFirst(table, L"Cabinet=\"2\" bUse=\"1\"",
                                                                        L"Cabinet=\"2\" bUse=\"0\"")
                                                 .c_str()),
                                     Status(1))};
    m_Plan.InsertCabinet();
    EXPECT_EQ(m_Plan.GetUnits().size(), 4u);
}

// A two-part cabinet inserted at a joint: each part keeps a table of its own tab only (the
// second's renamed the first), with the fronts on the joint's side turned; the dialog is shown
// the table as it left it (both tabs, the fronts as chosen) with the new base's information.
TEST_F(PlanInsertionTest, EachPartOfATwoPartCabinetKeepsATableOfItsOwnTab)
{
    std::wstring table =
        unit_tables::FrontTable(LR"(<Front Segment="A"><Open IDDC="DC1"/></Front>)",
                                LR"(<I ID="DC1"><D K="kDoor" Qty="1"/></I>)")
            .Str();
    const size_t from = table.find(L"<Tab "), to = table.find(L"</Tab>") + 6;
    std::wstring second = table.substr(from, to - from);
    second = unit_tables::ReplaceFirst(second, L"Cabinet=\"1\"", L"Cabinet=\"2\" bUse=\"1\"");
    second = unit_tables::ReplaceFirst(second, L"Value=\"10cm\"", L"Value=\"150cm\"");
    table.insert(to, second);
    const auto count = [](const CString& text, const wchar_t* what)
    {
        int n = 0;
        for (int at = text.Find(what); at != -1; at = text.Find(what, at + 1))
            ++n;
        return n;
    };
    const struct
    {
        int status;
        const wchar_t* turned; // the segment the joint's fronts take
    } cases[] = {{7, L"Segment=\"2\""}, {8, L"Segment=\"0\""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.status);
        m_Plan.Clear();
        m_Plan.m_pSelectedUnit = PlaceBase({-200, 10, 100}, 90);
        m_Cabinets.shown.clear();
        m_Cabinets.answers = {WithUIVars(CString(table.c_str()), Status(c.status))};
        m_Plan.InsertCabinet();
        ASSERT_EQ(m_Plan.GetUnits().size(), 3u);
        const CString& first = m_Plan.GetUnits()[1]->GetTableText();
        const CString& upper = m_Plan.GetUnits()[2]->GetTableText();
        for (const CString* part : {&first, &upper})
        {
            EXPECT_EQ(count(*part, L"<Tab "), 1);
            EXPECT_EQ(count(*part, L"Cabinet=\"2\""), 0);
            EXPECT_EQ(count(*part, c.turned), 1);
            EXPECT_EQ(count(*part, L"Segment=\"A\""), 0);
        }
        EXPECT_EQ(count(first, L"150cm"), 0);
        EXPECT_EQ(count(upper, L"150cm"), 1);
        ASSERT_EQ(m_Cabinets.shown.size(), 2u);
        const CString& next = m_Cabinets.shown[1];
        EXPECT_EQ(count(next, L"<Tab "), 2);
        EXPECT_EQ(count(next, L"Segment=\"A\""), 2);
        EXPECT_EQ(count(next, c.turned), 0);
        EXPECT_EQ(count(next, L"Name=\"HasBase\" Value=\"1\""), 1);
    }
}

TEST_F(PlanInsertionTest, FrontsOnTheJointSegmentMoveToTheOpenSide)
{
    const struct
    {
        int status;
        const char* expected; // the segments of the four fronts after the call
    } cases[] = {{7, "2 2 1 B"}, {8, "0 0 1 B"}, {1, "A a 1 B"}, {2, "A a 1 B"}};
    for (const auto& c : cases)
    {
        CXML3DTabCabinet table;
        table.LoadFromString(unit_tables::FrontTable(
            LR"(<Front Segment="A"/><Front Segment="a"/><Front Segment="1"/><Front Segment="B"/>)", L""));
        CPlanEditor::SetFrontSegments(table, static_cast<EInsertionStatus>(c.status));
        std::string segments;
        const CXMLItem* item = GetFirstTabVarItem(
            CXML3DTabCabinet::CView(GetTabVar(CXML3DTabCabinet::CView(table.GetFirstTab()),
                                              CString(L"kCabinet"), false)),
            false);
        const CXMLDataList* fronts = item->FindChildList(L"Front");
        for (POSITION pos = fronts->GetHeadPosition(); pos;)
            segments += (segments.empty() ? "" : " ") +
                        ToUtf8(fronts->GetNext(pos)->GetAttribute(L"Segment").GetString());
        EXPECT_EQ(segments, c.expected) << c.status;
    }
}

TEST_F(PlanInsertionTest, OnlyAUsableScaleFromTheDialogIsTaken)
{
    const struct
    {
        const wchar_t* wooden;
        double scale;
    } cases[] = {{L"1000", 1000}, {L"0", 100}, {L"-5", 100}, {L"abc", 100}, {L"nan", 100},
                 {L"", 100}};
    for (const auto& c : cases)
    {
        m_settings.MeterToUnit(100);
        m_Cabinets.answers = {WithUIVars(
            Cabinet(40), Status(3) + L"<UIVar Name=\"Wooden\" Value=\"" + c.wooden + L"\"/>")};
        m_Plan.InsertCabinet();
        EXPECT_EQ(g_dMeterToUnit, c.scale) << ToUtf8(c.wooden);
    }
    m_settings.MeterToUnit(100);
}

TEST_F(PlanInsertionTest, TheFirstInsertionStartsFromTheFirstModelAndLaterOnesFromTheStyle)
{
    SUnitDialogs dialogs = m_Plan.GetUnitDialogs();
    dialogs.GetFirstModelMaterials = [](const CString& path, const CString& file, CString& text)
    {
        EXPECT_TRUE(path.IsEmpty() && file.IsEmpty());
        text = L"<Root><Category K=\"MaterialCatalog\"><Groups><G Layer=\"_3_DO\" "
               L"Material=\"Cherry\"/></Groups></Category></Root>";
        return true;
    };
    m_Plan.SetUnitDialogs(dialogs);
    m_Plan.InsertCabinet();
    ASSERT_EQ(m_Cabinets.shown.size(), 1u);
    CXML3DTabCabinet shown;
    shown.LoadFromString(m_Cabinets.shown[0]);
    ASSERT_NE(shown.GetMaterialGroups(false), nullptr);
    EXPECT_EQ(shown.GetMaterialGroups(false)->GetCount(), 1);
    EXPECT_EQ(shown.GetMaterialGroups(false)->GetHead()->GetAttribute(L"Material"), CString(L"Cherry"));

    // With a kept table the style goes in: groups by layer (the countertop from the style's
    // "CounterMaterial"), the handles, and the doors with the style's handle.
    m_Plan.m_strCabinetTable = Cabinet(60, L"");
    {
        std::wstring kept = m_Plan.m_strCabinetTable.GetString();
        kept = unit_tables::ReplaceFirst(kept, L"<TabVar Kind=\"kMolding\">",
                                         L"<TabVar Kind=\"kDoor\"><I K=\"kDoor\" IDH=\"old\"/></TabVar>"
                                         L"<TabVar Kind=\"kMolding\">");
        m_Plan.m_strCabinetTable = kept.c_str();
    }
    m_Plan.m_strStyle =
        L"<Root><UIVar Name=\"HandleNumberID\" Value=\"H7\"/>"
        L"<UIVar Name=\"CounterMaterial\" Name1=\"Granite\" A_41=\"granite.jpg\"/>"
        L"<TabVar Kind=\"kHandle\"><I ID=\"H7\" DWG=\"knob\"/></TabVar>"
        L"<TabVar Kind=\"kDoor\"><I K=\"kDoor\" PHOTO=\"d1\"/><I K=\"kDrawer\" PHOTO=\"w1\"/></TabVar>"
        L"<Category K=\"MaterialCatalog\"><Groups><G Layer=\"_1_OU\" Material=\"Walnut\"/>"
        L"</Groups></Category></Root>";
    m_Cabinets.shown.clear();
    m_Plan.InsertCabinet();
    shown.LoadFromString(m_Cabinets.shown[0]);
    const CXMLDataList* groups = shown.GetMaterialGroups(false);
    EXPECT_EQ(FindItemByAttribute(groups, L"Layer", L"_1_OU")->GetAttribute(L"Material"),
              CString(L"Walnut"));
    EXPECT_EQ(FindItemByAttribute(groups, L"Layer", L"_1_IN")->GetAttribute(L"Material"),
              CString(L"Birch")); // not in the style: unchanged
    const CXMLItem* counter = FindItemByAttribute(groups, L"Layer", L"_5_M3");
    EXPECT_EQ(counter->GetAttribute(L"Material"), CString(L"Granite"));
    EXPECT_EQ(counter->GetAttribute(L"Name"), CString(L"Granite"));
    EXPECT_EQ(counter->GetAttribute(L"A_41"), CString(L"granite.jpg"));
    EXPECT_TRUE(counter->GetAttribute(L"Name1").IsEmpty());
    const CXMLDataList* handles = shown.GetCategoryItems(CString(L"HandleCatalog"), false);
    ASSERT_NE(handles, nullptr);
    EXPECT_EQ(handles->GetCount(), 1);
    EXPECT_EQ(handles->GetHead()->GetAttribute(L"DWG"), CString(L"knob"));
    const CXMLDataList* doors = GetTabVar(CXML3DTabCabinet::CView(shown.GetFirstTab()),
                                          CString(L"kDoor"), false)
                                    ->FindChildList(L"I");
    ASSERT_EQ(doors->GetCount(), 2);
    EXPECT_EQ(doors->GetHead()->GetAttribute(L"PHOTO"), CString(L"d1"));
    EXPECT_EQ(doors->GetTail()->GetAttribute(L"IDH"), CString(L"H7"));
}

// The first insertion after a start or an open (no cabinet table kept) takes the kitchen's style
// as every later one does: the first model's groups with the style's over them, the style's
// handle, and the style's doors, each naming the style's handle, on a first cabinet made for
// them before the dialog shows it (the dialog fills the kinds the style lacks). What the dialog
// gives back is what is built and kept for the next showing, with no style laid over it after;
// the unit records the style it was inserted under.
TEST_F(PlanInsertionTest, TheFirstInsertionAfterAnOpenTakesTheKitchensStyle)
{
    SUnitDialogs dialogs = m_Plan.GetUnitDialogs();
    dialogs.GetFirstModelMaterials = [](const CString&, const CString&, CString& text)
    {
        text = L"<Root><Category K=\"MaterialCatalog\"><Groups><G Layer=\"_1_OU\" "
               L"Material=\"Cherry\"/><G Layer=\"_3_DO\" Material=\"Cherry\"/></Groups>"
               L"</Category></Root>";
        return true;
    };
    m_Plan.SetUnitDialogs(dialogs);
    m_Plan.m_strCabinetTable.Empty();
    m_Plan.m_strStyle =
        L"<Root><UIVar Name=\"HandleNumberID\" Value=\"H7\"/>"
        L"<TabVar Kind=\"kHandle\"><I ID=\"H7\" DWG=\"knob\"/></TabVar>"
        L"<TabVar Kind=\"kDoor\"><I K=\"kDoor\" ID=\"STYLE-D\" PHOTO=\"d1\"/>"
        L"<I K=\"kDrawer\" ID=\"STYLE-K\" PHOTO=\"w1\"/></TabVar>"
        L"<Category K=\"MaterialCatalog\"><Groups><G Layer=\"_1_OU\" Material=\"Walnut\"/>"
        L"</Groups></Category></Root>";
    // The dialog gives back the doors the designer picked: another door and a corner door.
    std::wstring made = WithUIVars(Cabinet(40), Status(1)).GetString();
    made = unit_tables::ReplaceFirst(
        made, L"<TabVar Kind=\"kMolding\">",
        L"<TabVar Kind=\"kDoor\"><I K=\"kDoor\" ID=\"CAT-D\" IDH=\"old\"/>"
        L"<I K=\"kCornerDoor\" ID=\"CAT-C\"/></TabVar><TabVar Kind=\"kMolding\">");
    m_Cabinets.answers = {CString(made.c_str())};
    m_Plan.m_pSelectedUnit = PlaceBase({-200, 10, 100}, 90);
    m_Plan.InsertCabinet();

    ASSERT_EQ(m_Cabinets.shown.size(), 2u);
    CXML3DTabCabinet first;
    first.LoadFromString(m_Cabinets.shown[0]);
    const CXMLDataList* groups = first.GetMaterialGroups(false);
    EXPECT_EQ(FindItemByAttribute(groups, L"Layer", L"_1_OU")->GetAttribute(L"Material"),
              CString(L"Walnut"));
    EXPECT_EQ(FindItemByAttribute(groups, L"Layer", L"_3_DO")->GetAttribute(L"Material"),
              CString(L"Cherry"));
    const CXMLDataList* handles = first.GetCategoryItems(CString(L"HandleCatalog"), false);
    ASSERT_NE(handles, nullptr);
    EXPECT_EQ(handles->GetHead()->GetAttribute(L"ID"), CString(L"H7"));

    // "<kind> <ID> <IDH>" of the first cabinet's door items.
    const auto doorsOf = [](const CString& text)
    {
        CXML3DTabCabinet table;
        table.LoadFromString(text);
        std::vector<std::string> doors;
        CXMLItem* tab = table.GetFirstTab();
        const CXMLItem* group =
            tab ? GetTabVar(CXML3DTabCabinet::CView(tab), CString(L"kDoor"), false) : nullptr;
        const CXMLDataList* items = group ? group->FindChildList(L"I") : nullptr;
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* door = items->GetNext(pos);
            doors.push_back(ToUtf8(door->GetAttribute(L"K").GetString()) + " " +
                            ToUtf8(door->GetAttribute(L"ID").GetString()) + " " +
                            ToUtf8(door->GetAttribute(L"IDH").GetString()));
        }
        return doors;
    };
    EXPECT_EQ(doorsOf(m_Cabinets.shown[0]),
              (std::vector<std::string>{"kDoor STYLE-D H7", "kDrawer STYLE-K H7"}))
        << "the table shown first";
    const std::vector<std::string> picked = {"kDoor CAT-D old", "kCornerDoor CAT-C "};
    ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
    EXPECT_EQ(doorsOf(m_Plan.GetLastUnit()->GetTableText()), picked) << "the unit built";
    EXPECT_EQ(doorsOf(m_Cabinets.shown[1]), picked) << "the table shown next";
    EXPECT_EQ(m_Plan.GetUnitStyle(m_Plan.GetLastUnit()), m_Plan.m_strStyle);
}

TEST_F(PlanInsertionTest, AppliancesFollowTheirOwnRules)
{
    // Code 7 without a base: made, left unselected, the dialog shown again without a message;
    // code 1 needs no base: inserted where built and selected.
    m_Appliances.answers = {WithUIVars(Fridge(), Status(7)), WithUIVars(Fridge(), Status(1))};
    EXPECT_TRUE(m_Plan.InsertAppliance());
    ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
    EXPECT_TRUE(IsApplianceUnit(*m_Plan.GetUnits()[0]));
    EXPECT_EQ(m_Plan.m_pSelectedUnit, m_Plan.GetUnits()[1].get());
    EXPECT_EQ(m_Messages.GetCount(), 0);
    EXPECT_EQ(m_Appliances.shown.size(), 3u);
    // Code 8 at a base turned by 200: against its right joint, turned as it.
    m_Plan.Clear();
    CUnit* base = PlaceBase({-200, 10, 100}, 200);
    m_Plan.m_pSelectedUnit = base;
    m_Appliances.answers = {WithUIVars(Fridge(), Status(8))};
    m_Plan.InsertAppliance();
    const CUnit& fridge = *m_Plan.GetLastUnit();
    // In the plan: the base stands on its plinth, the fridge on the floor.
    ExpectNear(WorldJoint(fridge, false) + vector3df(0, 10, 0), WorldJoint(*base, true),
               "fridge at 8");
    ExpectNear(Along(fridge), Along(*base), "fridge turn");
    // A table without an appliance ends the command at once: false, the kept text unchanged.
    m_Plan.m_strApplianceTable = L"";
    m_Appliances.answers = {WithUIVars(Cabinet(40), Status(1)), WithUIVars(Fridge(), Status(1))};
    EXPECT_FALSE(m_Plan.InsertAppliance());
    EXPECT_TRUE(m_Plan.m_strApplianceTable.IsEmpty());
    EXPECT_EQ(m_Appliances.answers.size(), 1u); // not shown again
}
} // namespace
