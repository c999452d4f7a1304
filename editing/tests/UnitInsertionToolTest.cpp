// The insertion commands' steps that run a tool in the view: placing new units with the mouse
// (one after the other with "Multiple", Escape giving up the one following the cursor) and
// choosing another base unit. The dialogs answer from a script; the tools get their clicks and
// keys from a timer that acts once the tool meant runs.
#include "UnitPlanFixture.h"

#include "OverlapCases.h"
#include "ScriptedDialog.h"
#include "UnitTables.h"

#include "model/Unit.h"
#include "plan/Polyline.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"
#include "ui/Cursor.h"

#include <deque>
#include <functional>

using namespace edittest;
using irr::core::vector3df;

namespace
{
CString Cabinet40(const std::wstring& uiVars)
{
    std::wstring table = unit_tables::CabinetTable(
        L"kNOR", L"BU40",
        L"<Var Name=\"X\" Value=\"40cm\"/><Var Name=\"Y\" Value=\"56cm\"/><Var Name=\"Z\" "
        L"Value=\"72cm\"/><Var Name=\"Elevation\" Value=\"10cm\"/>");
    table = unit_tables::ReplaceFirst(table, L"</Root>", uiVars + L"</Root>");
    return CString(table.c_str());
}

using overlap_cases::Cabinet;

class UnitInsertionToolTest : public UnitPlanTest
{
protected:
    void SetUp() override
    {
        UnitPlanTest::SetUp();
        if (HasFatalFailure())
            return;
        m_view.SetDisplayMode(EViewMode::kPlan);
        m_Plan.SetInsertionPoint(vector3df(-150, 0, 150));
        SUnitDialogs dialogs;
        dialogs.DlgTabInsertCabinet = [this](const CString&, const CString&, CString& table,
                                             const CString&) { return m_Dialog.Show(table); };
        m_Plan.SetUnitDialogs(dialogs);
    }
    // Each tool run that follows takes the next action once ready() says its own tool runs.
    struct SToolAction
    {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void QueueToolActions(std::deque<SToolAction> actions)
    {
        m_Actions = std::move(actions);
        ArmNext();
    }
    // The frame's timer looks every 20 ms whether the next action's tool runs.
    void ArmNext()
    {
        if (m_Actions.empty())
            return;
        m_frame.action = [this]
        {
            // A tool that never comes (or never ends) is given up after 5 s, not waited for.
            if (++m_Polls > 250)
            {
                ADD_FAILURE() << m_Actions.size() << " tool actions never became ready";
                m_Actions.clear();
                AfxSimulateKey(m_view, VK_ESCAPE);
                return;
            }
            if (m_Actions.front().ready())
            {
                std::function<void()> act = std::move(m_Actions.front().act);
                m_Actions.pop_front();
                m_Polls = 0;
                act();
            }
            ArmNext();
        };
        m_frame.SetTimer(1, 20);
    }
    // The tool placing the n-th new unit runs.
    std::function<bool()> PlacingUnit(size_t n)
    {
        return [this, n] { return CPlanEditor::s_bToolRunning && m_Plan.GetUnits().size() == n; };
    }
    // The tool after the n-th showing of the dialog runs.
    std::function<bool()> AfterDialog(size_t n)
    {
        return [this, n] { return m_Dialog.shown.size() == n; };
    }
    // Click mode: the cursor to the plan point, a move, then the click.
    std::function<void()> ClickAt(const vector3df& ground)
    {
        return [this, ground]
        {
            const CPoint client = ClientAt(ground);
            CPoint screen = client;
            m_view.ClientToScreen(&screen);
            SetCursorPos(screen.x, screen.y);
            AfxSimulateMouse(m_view, WM_MOUSEMOVE, client, 0);
            AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON);
        };
    }
    std::function<void()> Escape()
    {
        return [this] { AfxSimulateKey(m_view, VK_ESCAPE); };
    }
    CScriptedDialog m_Dialog;
    std::deque<SToolAction> m_Actions;
    int m_Polls = 0;
};

TEST_F(UnitInsertionToolTest, MultiplePlacesCopiesUntilEscapeGivesUpTheOneFollowing)
{
    m_Dialog.answers = {
        Cabinet40(L"<UIVar Name=\"Status\" Value=\"2\"/><UIVar Name=\"Multiple\" Value=\"1\"/>")};
    // Three clicks far from the walls and from each other, then Escape on the fourth copy.
    const vector3df targets[] = {{-240, 0, 60}, {-150, 0, 150}, {-60, 0, 240}};
    QueueToolActions({{PlacingUnit(1), ClickAt(targets[0])},
                      {PlacingUnit(2), ClickAt(targets[1])},
                      {PlacingUnit(3), ClickAt(targets[2])},
                      {PlacingUnit(4), Escape()}});
    EXPECT_TRUE(m_Plan.InsertCabinet());
    EXPECT_TRUE(m_Actions.empty());
    ASSERT_EQ(m_Plan.GetUnits().size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // Each copy stands on its plinth where its click put it (the cursor holds one of its
        // corners: within its own size of the point).
        const vector3df at = m_Plan.GetUnits()[i]->GetGroupNode()->getPosition();
        EXPECT_NEAR(at.Y, 10, 0.01) << i;
        EXPECT_LT(vector3df(at.X, 0, at.Z).getDistanceFrom(targets[i]), 70) << i;
    }
    // The last placed is the base the dialog was shown after the placements, arrows hidden.
    EXPECT_EQ(m_Plan.m_pSelectedUnit, m_Plan.GetLastUnit());
    ASSERT_EQ(m_Dialog.shown.size(), 2u);
    EXPECT_NE(m_Dialog.shown[1].Find(L"BU40"), -1);
    EXPECT_FALSE(CPlanEditor::s_bToolRunning);
    EXPECT_GE(m_host.modified, 1);
}

TEST_F(UnitInsertionToolTest, ChoosingABaseTwiceLeavesOneBaseInformation)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-300, 0, 0}, {0, 0, 0}, false));
    CUnit* first = m_Plan.GetLastUnit();
    ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-300, 0, 150}, {0, 0, 0}, false));
    CUnit* second = m_Plan.GetLastUnit();
    m_ViewManager.Render();
    const std::wstring pick = L"<UIVar Name=\"Status\" Value=\"5\"/>";
    m_Dialog.answers = {Cabinet40(pick), Cabinet40(pick)};
    // The first click picks the unit against the left wall's corner (z 0 to 60: wall on its
    // left, 90 free on its right up to the second); the second click the second unit (90 free
    // on its left, 90 up to the wall z = 300 on its right).
    QueueToolActions({{AfterDialog(1), ClickAt({-272, 0, 30})},
                      {AfterDialog(2), ClickAt({-272, 0, 180})}});
    m_Plan.InsertCabinet();
    ASSERT_EQ(m_Dialog.shown.size(), 3u);
    auto count = [](const CString& text, const wchar_t* name)
    {
        int n = 0;
        for (int at = text.Find(name); at != -1; at = text.Find(name, at + 1))
            ++n;
        return n;
    };
    EXPECT_NE(m_Dialog.shown[1].Find(L"Name=\"LimitRight\" Value=\"90\""), -1)
        << ToUtf8(m_Dialog.shown[1].GetString());
    for (const wchar_t* name : {L"\"HasBase\"", L"\"LimitLeft\"", L"\"LimitRight\""})
        EXPECT_EQ(count(m_Dialog.shown[2], name), 1) << ToUtf8(name);
    EXPECT_NE(m_Dialog.shown[2].Find(L"Name=\"LimitLeft\" Value=\"90\""), -1)
        << ToUtf8(m_Dialog.shown[2].GetString());
    EXPECT_NE(m_Dialog.shown[2].Find(L"Name=\"LimitRight\" Value=\"90\""), -1);
    EXPECT_EQ(m_Plan.m_pSelectedUnit, second);
    (void)first;
}
TEST_F(UnitInsertionToolTest, AUnitPlacedByHandDoesNotGoWhereItWouldMeetAnotherInHeight)
{
    // A unit placed by hand is refused over another whose height range meets its own (touching
    // counts): it stays at its last fitting place, out of the other's footprint. One that
    // passes over or under the other goes where the click points. The units stand far from
    // the walls (no snapping); the base's footprint is x -120..-64, z 150..210.
    for (const overlap_cases::SCase& c : overlap_cases::kCases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        m_Dialog.shown.clear();
        ASSERT_TRUE(m_Plan.PlaceCabinet(Cabinet(L"BASE", 60, 56, c.baseHeight, 10),
                                        overlap_cases::kBase, {0, 0, 0}, false));
        m_ViewManager.Render();
        // It starts at the insertion point, in the open, and follows the cursor over the base.
        m_Plan.SetInsertionPoint(overlap_cases::kOpen);
        m_Dialog.answers = {Cabinet(L"MOVED", c.width, c.depth, c.height, c.elevation,
                                    L"<UIVar Name=\"Status\" Value=\"2\"/>")};
        QueueToolActions({{PlacingUnit(2), ClickAt(overlap_cases::kOverBase)}});
        m_Plan.InsertCabinet();
        EXPECT_TRUE(m_Actions.empty());
        ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
        overlap_cases::Expect(c, *m_Plan.GetUnits()[1]);
    }
}
// Insert > Accessory > "Fern in a terracotta pot" > "Place by hand", clicked over a base unit:
// the fern stays out of the unit.
TEST_F(UnitInsertionToolTest, TheFernPlacedByHandOverABaseUnitStaysOutOfIt)
{
    overlap_cases::CDemoDataFolder demo;
    ASSERT_TRUE(demo.IsMounted());
    ASSERT_TRUE(m_Plan.PlaceCabinet(Cabinet(L"BASE", 60, 56, overlap_cases::kFern.baseHeight, 10),
                                    overlap_cases::kBase, {0, 0, 0}, false));
    m_ViewManager.Render();
    m_Plan.SetInsertionPoint(overlap_cases::kOpen);
    SUnitDialogs dialogs;
    int asked = 0;
    dialogs.DlgOrnelInsert = [&](const CString&, const CString&, CString& table, const bool&)
    {
        if (asked++ > 0)
            return 0;
        table = CString(overlap_cases::kFernTable);
        table.Replace(L"</Root>", L"<UIVar Name=\"Status\" Value=\"2\"/></Root>");
        return 1;
    };
    m_Plan.SetUnitDialogs(dialogs);
    QueueToolActions({{PlacingUnit(2), ClickAt(overlap_cases::kOverBase)}});
    m_Plan.InsertAccessory();
    EXPECT_TRUE(m_Actions.empty());
    ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
    ASSERT_TRUE(m_Plan.GetUnits()[1]->IsAccessory());
    overlap_cases::Expect(overlap_cases::kFern, *m_Plan.GetUnits()[1]);
}

TEST_F(UnitInsertionToolTest, PlacingByHandTakesTheKeysWhereverTheFocusWas)
{
    // The dialog that starts the placement gives the focus back to another window of the frame
    // (played by a second child); the keys typed then are the placing tool's: space frees the
    // angle, Escape gives the unit up.
    CWnd other;
    ASSERT_TRUE(other.Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE, CRect(0, 480, 100, 500),
                             &m_frame, 3));
    m_Dialog.answers = {Cabinet40(L"<UIVar Name=\"Status\" Value=\"2\"/>")};
    m_Plan.SetUnitDialogs(
        [base = m_Plan.GetUnitDialogs(), &other]
        {
            SUnitDialogs dialogs = base;
            dialogs.DlgTabInsertCabinet = [&other, shown = base.DlgTabInsertCabinet](
                                              const CString& a, const CString& b, CString& table,
                                              const CString& c)
            {
                const bool result = shown(a, b, table, c);
                other.SetFocus();
                return result;
            };
            return dialogs;
        }());
    bool focused = false;
    bool keyLost = false;
    QueueToolActions({{PlacingUnit(1),
                       [&]
                       {
                           CWnd* focus = CWnd::GetFocus();
                           focused = focus && focus->GetSafeHwnd() == m_view.GetSafeHwnd();
                           AfxSimulateKey(focus ? *focus : other, VK_ESCAPE);
                       }},
                      // The key is taken before the timer's next look; a tool still running
                      // then never got it and is ended here instead of waited for.
                      {[] { return true; },
                       [&]
                       {
                           keyLost = CPlanEditor::s_bToolRunning;
                           if (keyLost)
                               AfxSimulateKey(m_view, VK_ESCAPE);
                       }}});
    m_Plan.InsertCabinet();
    EXPECT_TRUE(focused);
    EXPECT_FALSE(keyLost) << "Escape did not reach the placing tool";
    EXPECT_TRUE(m_Plan.GetUnits().empty()) << "Escape gives the unit following the cursor up";
    EXPECT_FALSE(CPlanEditor::s_bToolRunning);
}
} // namespace
