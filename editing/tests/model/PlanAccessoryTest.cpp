// Decoration accessories placed from their table text and read back from a project: measures
// from the accessory tab, the block from the accessories' folder, a missing block reported.
#include "PlanFixture.h"

#include "archive/ArchiveFileSystem.h"
#include "model/Accessory.h"
#include "model/Unit2D.h"
#include "services/MessageRecorder.h"
#include "services/MessageService.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include "table/TabCabinet.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace
{
using irr::core::vector3df;

// An accessory table: the tab's block and its Vars.
CString AccessoryTable(const std::wstring& block, const std::wstring& vars)
{
    // The block and the Vars are spliced in unescaped, so callers pass text that is already valid
    // inside XML. The Vars become children of the Tab, ahead of its one G line, whose layer "Body"
    // is the layer of the block file the fixture writes. An empty vars leaves a Tab with no Var at
    // all, which one of the refusal cases relies on.
    return CString((L"<Root><Tab Category=\"Accesory\" Kind=\"kOrnel\" Reference=\"VASE-1\" "
                    L"Description=\"Vase\" DWG=\"" +
                    block + L"\">" + vars + L"<G Layer=\"Body\" Material=\"TERRA\"/></Tab></Root>")
                       .c_str());
}

// Four different measures, so that a mix-up of two of them would show: 20 wide, 15 deep, 30 high,
// standing 90 up. "20cm" occurs once, for X alone, and the modification test replaces that text to
// widen the vase.
const std::wstring kVaseVars = L"<Var Name=\"X\" Type=\"InputX\" Value=\"20cm\"/>"
                               L"<Var Name=\"Y\" Type=\"InputY\" Value=\"15cm\"/>"
                               L"<Var Name=\"Z\" Type=\"InputZ\" Value=\"30cm\"/>"
                               L"<Var Name=\"E\" Type=\"InputE\" Value=\"90cm\"/>";

// Gives each test a data folder of its own holding a single block, "vase", so that any other block
// name is a missing one.
class PlanAccessoryTest : public plantest::PlanTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns only from that function; the check after it
        // keeps this one from going on with a half-made plan.
        plantest::PlanTest::SetUp();
        if (HasFatalFailure())
            return;
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes whole.
        m_Folder = std::filesystem::temp_directory_path() /
                   ("vlcr-plan-accessories-" + std::to_string(getpid()));
        const auto blocks = m_Folder / "catalog" / "accessories" / "blocks" / "ornel";
        std::filesystem::create_directories(blocks);
        // The stream is a temporary, closed at the end of this statement, so the block is fully on
        // disk before the archive file system is opened. The block is a square of 1 by 1 at a
        // scale of 1 cm.
        std::ofstream(blocks / "vase.xvl")
            << R"(<Root><Face L="Body" P1="0,0,0" P2="1,0,0" P3="1,1,0" P4="0,1,0"/><Layer L="Body"/>)"
               R"(<Scale sx="1cm" sy="1cm" sz="1cm" Factor="1" Units="cm"/></Root>)";
        m_settings.DataFolder(CString(m_Folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the units go first, then the file system, then the
        // folder it was opened on, and the base fixture last.
        m_Plan.Clear();
        CloseArchiveFileSystem();
        std::filesystem::remove_all(m_Folder);
        plantest::PlanTest::TearDown();
    }

    std::filesystem::path m_Folder;
};
} // namespace

TEST_F(PlanAccessoryTest, MeasuresComeFromTheTabWithSixtyCentimetresForTheMissing)
{
    // The second case shows the defaults: a missing width or depth is 60, but a missing elevation
    // is 0. The third shows that a Var is found by its Type alone, in either letter case, and that
    // units are converted to centimetres: 0.5m gives 50 and 100mm gives 10.
    const struct
    {
        const char* name;
        std::wstring vars;
        double width, depth, height, elevation;
    } cases[] = {
        {"all four", kVaseVars, 20, 15, 30, 90},
        {"only the height", L"<Var Name=\"Z\" Type=\"InputZ\" Value=\"90cm\"/>", 60, 60, 90, 0},
        {"in metres and millimetres",
         L"<Var Type=\"inputx\" Value=\"0.5m\"/><Var Type=\"InputE\" Value=\"100mm\"/>", 50, 60, 60,
         10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The plan outlives the case, so without this the count of one unit would fail from the
        // second case on.
        m_Plan.Clear();
        // The point's height is the elevation the case expects, so the unit's position can be
        // compared with the point as a whole.
        const vector3df at(100, static_cast<float>(c.elevation), 40);
        ASSERT_TRUE(m_Plan.PlaceAccessory(AccessoryTable(L"vase", c.vars), at, {0, 90, 0}));
        ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
        const CUnit& unit = *m_Plan.GetUnits()[0];
        EXPECT_EQ(unit.GetClassName(), L"CAccessory");
        // The unit's measures and the scene's axes differ: m_dY is the depth and m_dZ the height,
        // while in the scene Y points up.
        EXPECT_DOUBLE_EQ(unit.m_dX, c.width);
        EXPECT_DOUBLE_EQ(unit.m_dY, c.depth);
        EXPECT_DOUBLE_EQ(unit.m_dZ, c.height);
        EXPECT_DOUBLE_EQ(unit.m_dElevation, c.elevation);
        EXPECT_EQ(unit.GetGroupNode()->getPosition(), at);
        EXPECT_NEAR(unit.GetGroupNode()->getRotation().Y, 90, 0.01);
    }
}

TEST_F(PlanAccessoryTest, WhatCannotBeBuiltLeavesNothing)
{
    // All of these are refused, but only a block that is not found is told to the user. In "no
    // size" the width is given as 0: a written zero is refused, not replaced by the 60 that a
    // missing measure gets.
    const struct
    {
        const char* name;
        CString table;
        bool message; // "Block not found." shown
    } cases[] = {
        {"block missing", AccessoryTable(L"urn", kVaseVars), true},
        {"block outside its folder", AccessoryTable(L"../../ornel/vase", kVaseVars), false},
        {"absolute block", AccessoryTable(L"/tmp/vase", kVaseVars), false},
        {"no accessory tab", CString(L"<Root><Tab Kind=\"kNOR\" DWG=\"vase\"/></Root>"), false},
        {"no Var list", AccessoryTable(L"vase", L""), false},
        {"no size", AccessoryTable(L"vase", L"<Var Type=\"InputX\" Value=\"0cm\"/>"), false},
        {"empty text", CString(), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count below covers this case's messages only.
        CMessageRecorder messages;
        EXPECT_FALSE(m_Plan.PlaceAccessory(c.table, {0, 0, 0}, {0, 0, 0}));
        EXPECT_TRUE(m_Plan.GetUnits().empty());
        ASSERT_EQ(messages.GetCount(), c.message ? 1 : 0);
        if (c.message)
        {
            EXPECT_EQ(messages.GetRecords()[0].text, L"Block not found.");
        }
    }
}

TEST_F(PlanAccessoryTest, AProjectsAccessoriesAreReadBack)
{
    // The accessory is placed before the cabinet, and the checks after reading back count on that
    // order: unit 0 is the vase, unit 1 the cabinet.
    ASSERT_TRUE(m_Plan.PlaceAccessory(AccessoryTable(L"vase", kVaseVars), {100, 90, 40}, {0, 270, 0}));
    ASSERT_TRUE(m_Plan.PlaceCabinet(plantest::Base60(), {0, 0, 0}, {0, 0, 0}, false));
    // An accessory's symbol is its block's outlines without a fill of a colour class.
    ASSERT_NE(m_Plan.GetUnits()[0]->Get2D(), nullptr);
    EXPECT_EQ(m_Plan.GetUnits()[0]->Get2D()->GetFill(), nullptr);
    const CString written = Written(m_Plan);
    ASSERT_NE(written.Find(L"IsAccessory=\"1\""), -1);

    // A second editor on the same view, so nothing of the first plan can stand in for what the
    // project text fails to carry. The fixture clears only m_Plan, hence the Clear at the end of
    // this test.
    CPlanEditor reopened;
    reopened.SetViewManager(&m_View);
    CMessageRecorder messages;
    auto project = Project(written);
    reopened.LoadFromXML(project.get());
    EXPECT_EQ(messages.GetCount(), 0);
    ASSERT_EQ(reopened.GetUnits().size(), 2u);
    const CUnit& vase = *reopened.GetUnits()[0];
    EXPECT_EQ(vase.GetClassName(), L"CAccessory");
    EXPECT_EQ(vase.GetGroupNode()->getPosition(), vector3df(100, 90, 40));
    EXPECT_NEAR(vase.GetGroupNode()->getRotation().Y, 270, 0.01);
    EXPECT_DOUBLE_EQ(vase.m_dX, 20);
    ASSERT_NE(vase.Get2D(), nullptr);
    EXPECT_EQ(vase.Get2D()->GetFill(), nullptr) << "read back as it was placed";
    EXPECT_NE(reopened.GetUnits()[1]->Get2D()->GetFill(), nullptr) << "a cabinet keeps its fill";
    // Writing the reopened plan gives the same text again, which also covers what the checks above
    // don't name.
    EXPECT_EQ(Written(reopened), written);
    reopened.Clear();
}

namespace
{
// The decoration browser answered from a script: each showing records what it was given and,
// while the script lasts, answers with the next table and that table's "Status"; past the
// script it is cancelled (0).
struct CScriptedBrowser
{
    // Answers are used up from the front, while shown and modify grow by one entry each per
    // showing, so the same index in both means the same showing.
    std::deque<CString> answers;
    std::vector<CString> shown;
    std::vector<bool> modify;
    // The table goes both ways: the text passed in is recorded before the answer overwrites it,
    // and a cancelled showing leaves it as it was. The result is the answer's Status, raised to at
    // least 1, because 0 would read as a cancel.
    int Show(const CString& folder, const CString& file, CString& table, bool modifying)
    {
        EXPECT_EQ(folder, L"catalog/accessories");
        EXPECT_EQ(file, L"Furniture.xml");
        shown.push_back(table);
        modify.push_back(modifying);
        if (answers.empty())
            return 0;
        table = answers.front();
        answers.pop_front();
        CXML3DTabCabinet read;
        read.LoadFromString(table);
        return std::max(1, static_cast<int>(wcstol(read.GetUIVar(CString(L"Status")).GetString(), nullptr, 10)));
    }
};

CString WithStatus(const CString& table, int status)
{
    std::wstring text = table.GetString();
    // The UIVar lands beside the Tab, just before the closing Root. The table must contain that
    // closing tag: without it rfind gives npos and insert throws.
    text.insert(text.rfind(L"</Root>"),
                L"<UIVar Name=\"Status\" Value=\"" + std::to_wstring(status) + L"\"/>");
    return CString(text.c_str());
}

class AccessoryInsertionTest : public PlanAccessoryTest
{
protected:
    void SetUp() override
    {
        PlanAccessoryTest::SetUp();
        if (HasFatalFailure())
            return;
        SUnitDialogs dialogs;
        // The dialog reaches the browser through the fixture, so a test can set new answers at any
        // time after SetUp.
        dialogs.DlgOrnelInsert = [this](const CString& folder, const CString& file,
                                        CString& table, const bool& modifying)
        { return m_Browser.Show(folder, file, table, modifying); };
        m_Plan.SetUnitDialogs(dialogs);
    }
    CScriptedBrowser m_Browser;
    // Lives as long as the test, so its count adds up over the steps; later steps therefore check
    // the last text instead.
    CMessageRecorder m_Messages;
};
} // namespace

TEST_F(AccessoryInsertionTest, AnAccessoryInsertedAtAJointStandsBesideTheBaseAtItsHeight)
{
    // The base: 60 wide from z = 100 to 160, turned by 90 (its width then runs along +x from
    // x = -200 to -140). Code 8 puts the vase's left end on the base's right joint, turned as
    // the base, 90 up.
    ASSERT_TRUE(m_Plan.PlaceCabinet(plantest::Base60(), {-200, 10, 100}, {0, 90, 0}, true));
    CUnit* base = m_Plan.GetLastUnit();
    m_Plan.m_pSelectedUnit = base;
    // One answer only: the first showing places the vase and the second, past the script, cancels,
    // which ends the command with true.
    m_Browser.answers = {WithStatus(AccessoryTable(L"vase", kVaseVars), 8)};
    EXPECT_TRUE(m_Plan.InsertAccessory());
    ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
    const CUnit& vase = *m_Plan.GetLastUnit();
    EXPECT_EQ(vase.GetClassName(), L"CAccessory");
    vector3df dir, baseRight, vaseLeft;
    base->GetRightJoint(dir, baseRight);
    // The joint comes in the unit's own coordinates and is turned into a place in the scene here,
    // in the same variable.
    base->GetGroupNode()->getAbsoluteTransformation().transformVect(baseRight);
    // Turned by 90: the base's right joint at (−200 + 60, z = 100).
    EXPECT_NEAR(baseRight.X, -140, 0.01);
    EXPECT_NEAR(baseRight.Z, 100, 0.01);
    const vector3df at = vase.GetGroupNode()->getPosition();
    EXPECT_NEAR(at.X, -140, 0.01);
    // The height is the vase's own E measure, not the 10 at which the base stands.
    EXPECT_NEAR(at.Y, 90, 0.01);
    EXPECT_NEAR(at.Z, 100, 0.01);
    EXPECT_NEAR(vase.GetGroupNode()->getRotation().Y, 90, 0.01);
    // The new accessory becomes the selected unit, and so the base for the next showing.
    EXPECT_EQ(m_Plan.m_pSelectedUnit, &vase);
    EXPECT_EQ(m_Browser.modify, (std::vector<bool>{false, false}));
    // The second showing knew the vase as the base; the table is kept for the next command.
    EXPECT_NE(m_Browser.shown[1].Find(L"Name=\"HasBase\" Value=\"1\""), -1);
    EXPECT_NE(m_Plan.m_strAccessoryTable.Find(L"VASE-1"), -1);
}

TEST_F(AccessoryInsertionTest, WhatTheCommandCannotUseEndsOrSkipsIt)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(plantest::Base60(), {-200, 10, 100}, {0, 0, 0}, true));
    m_Plan.m_pSelectedUnit = m_Plan.GetLastUnit();
    // Not all four measures: nothing made, the browser shown again.
    m_Browser.answers = {WithStatus(AccessoryTable(L"vase", L"<Var Type=\"InputZ\" Value=\"90cm\"/>"), 7)};
    // PlaceAccessory fills missing measures with 60, but the command demands all four. Skipping
    // the table is no failure: the result is still true once the browser is cancelled.
    EXPECT_TRUE(m_Plan.InsertAccessory());
    EXPECT_EQ(m_Plan.GetUnits().size(), 1u);
    EXPECT_EQ(m_Browser.shown.size(), 2u);
    // A missing block: one message, nothing left, the command over, the kept text unchanged.
    m_Plan.m_strAccessoryTable = L"";
    m_Browser.shown.clear();
    // The second answer would succeed; it must stay unused, since the command stops at the first
    // table's missing block. One showing proves it.
    m_Browser.answers = {WithStatus(AccessoryTable(L"urn", kVaseVars), 7),
                         WithStatus(AccessoryTable(L"vase", kVaseVars), 7)};
    EXPECT_FALSE(m_Plan.InsertAccessory());
    EXPECT_EQ(m_Plan.GetUnits().size(), 1u);
    ASSERT_EQ(m_Messages.GetCount(), 1);
    EXPECT_EQ(m_Messages.GetLastText(), L"Block not found.");
    EXPECT_EQ(m_Browser.shown.size(), 1u);
    EXPECT_TRUE(m_Plan.m_strAccessoryTable.IsEmpty());
    // Automatic insertion without a base: the message, no accessory, the browser again.
    m_Plan.m_pSelectedUnit = nullptr;
    // Replaces the script, the unused answer of the step before included.
    m_Browser.answers = {WithStatus(AccessoryTable(L"vase", kVaseVars), 1)};
    EXPECT_TRUE(m_Plan.InsertAccessory());
    EXPECT_EQ(m_Plan.GetUnits().size(), 1u);
    EXPECT_EQ(m_Messages.GetLastText(), L"Must select a base unit in order to use autoinsertion.");
}

TEST_F(AccessoryInsertionTest, AModifiedAccessoryReplacesTheOldOneAtItsPlace)
{
    ASSERT_TRUE(m_Plan.PlaceAccessory(AccessoryTable(L"vase", kVaseVars), {100, 90, 40}, {0, 270, 0}));
    CUnit* old = m_Plan.GetLastUnit();
    m_Plan.m_pSelectedUnit = old;
    // Cancelled: nothing changes.
    m_Plan.m_pPickedUnit = old;
    // The picked unit is what the command works on. It is reset even after a cancel, so each step
    // below sets it again.
    m_Plan.ModifyAccessory();
    EXPECT_EQ(m_Plan.GetLastUnit(), old);
    EXPECT_EQ(m_Plan.m_pPickedUnit, nullptr);
    // Confirmed with a wider vase: the new one stands where the old one stood.
    std::wstring wider = AccessoryTable(L"vase", kVaseVars).GetString();
    // Only the width changes, from 20 to 40, so the checks on place and turn concern a unit that
    // really was rebuilt.
    wider = unit_tables::ReplaceFirst(wider, L"Value=\"20cm\"", L"Value=\"40cm\"");
    m_Browser.answers = {WithStatus(CString(wider.c_str()), 1)};
    m_Plan.m_pPickedUnit = old;
    m_Plan.ModifyAccessory();
    // Still one unit: the new vase took the old one's place instead of joining it. It is fetched
    // again below, as the old pointer no longer names a unit of the plan.
    ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
    const CUnit& vase = *m_Plan.GetLastUnit();
    EXPECT_DOUBLE_EQ(vase.m_dX, 40);
    EXPECT_EQ(vase.GetGroupNode()->getPosition(), vector3df(100, 90, 40));
    EXPECT_NEAR(vase.GetGroupNode()->getRotation().Y, 270, 0.01);
    EXPECT_EQ(m_Plan.m_pSelectedUnit, nullptr); // the selected one went
    EXPECT_EQ(m_Browser.modify.back(), true);
    // A rebuild that fails keeps the old accessory and says why.
    CUnit* kept = m_Plan.GetLastUnit();
    m_Browser.answers = {WithStatus(AccessoryTable(L"urn", kVaseVars), 1)};
    m_Plan.m_pPickedUnit = kept;
    m_Plan.ModifyAccessory();
    ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
    // The same pointer, so the old accessory itself stayed and was not rebuilt as a copy.
    EXPECT_EQ(m_Plan.GetLastUnit(), kept);
    EXPECT_EQ(m_Messages.GetLastText(), L"Block not found.");
}
