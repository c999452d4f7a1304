// Turning, moving and deleting placed units and deleting plan texts, the dialogs answered from
// a script.
#include "PlanFixture.h"

#include "PlanDialogs.h"
#include "model/Appliance.h"
#include "model/Unit2D.h"
#include "plan/MText.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"
#include "services/MessageRecorder.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace
{
using namespace plantest;
using irr::core::vector3df;

void ExpectNear(const vector3df& a, const vector3df& b, const char* why)
{
    EXPECT_NEAR(a.X, b.X, 1e-3) << why;
    EXPECT_NEAR(a.Y, b.Y, 1e-3) << why;
    EXPECT_NEAR(a.Z, b.Z, 1e-3) << why;
}

class PlanCommandsTest : public PlanTest
{
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        if (HasFatalFailure())
            return;
        m_Plan.SetDialogs(&m_Dialogs);
    }
    CUnit* Place(const vector3df& position, const vector3df& rotation)
    {
        EXPECT_TRUE(m_Plan.PlaceCabinet(Base60(), position, rotation, true));
        return m_Plan.GetLastUnit();
    }
    CScriptedPlanDialogs m_Dialogs;
};


TEST_F(PlanCommandsTest, TurningBy90AndBackGivesTheFirstOrientation)
{
    CUnit* unit = Place({100, 0, 100}, {0, 30, 0});
    m_Plan.m_pPickedUnit = unit;
    m_Dialogs.angles = {90};
    m_Plan.RotateUnit();
    // Kept as a plain turn about the vertical, as the file stores it.
    ExpectNear(unit->GetGroupNode()->getRotation(), {0, 120, 0}, "+90");
    EXPECT_EQ(m_Plan.m_pPickedUnit, nullptr); // the command consumed the pick
    m_Plan.m_pPickedUnit = unit;
    m_Dialogs.angles = {-90};
    m_Plan.RotateUnit();
    ExpectNear(unit->GetGroupNode()->getRotation(), {0, 30, 0}, "back by -90");
    // Past a full turn the angle stays in [0, 360).
    m_Plan.m_pPickedUnit = unit;
    m_Dialogs.angles = {-45, 300};
    m_Plan.RotateUnit();
    ExpectNear(unit->GetGroupNode()->getRotation(), {0, 285, 0}, "-45 then 300");
    // The plan symbol turned with it.
    EXPECT_NEAR(unit->Get2D()->GetGroupNode()->getRotation().Y, 285, 1e-3);
}

TEST_F(PlanCommandsTest, MovingGoesAlongTheUnitsOwnAxesWhateverItsRotation)
{
    // Code 1 moves towards the unit's front (its +x), code 3 to its right (+z), 4 up.
    const struct
    {
        float turn;
        int code;
        vector3df expected; // from (100, 0, 100), by 60
    } cases[] = {
        {0, 1, {160, 0, 100}},   {90, 1, {100, 0, 40}},  {180, 1, {40, 0, 100}},
        {270, 1, {100, 0, 160}}, {0, 0, {40, 0, 100}},   {0, 3, {100, 0, 160}},
        {90, 2, {40, 0, 100}},   {0, 4, {100, 60, 100}}, {0, 5, {100, -60, 100}},
        {0, 9, {100, 0, 100}},
    };
    for (const auto& c : cases)
    {
        CUnit* unit = Place({100, 0, 100}, {0, c.turn, 0});
        m_Plan.m_pPickedUnit = unit;
        m_Dialogs.moves = {{c.code, 60}};
        m_Dialogs.shownDistances.clear();
        m_Plan.MoveUnit();
        const std::string why = std::to_string(c.turn) + " code " + std::to_string(c.code);
        ExpectNear(unit->GetGroupNode()->getPosition(), c.expected, why.c_str());
        m_Plan.RemoveUnit(unit);
    }
}

TEST_F(PlanCommandsTest, TheMoveDialogShowsTheLastDistance)
{
    CUnit* unit = Place({0, 0, 0}, {0, 0, 0});
    m_Plan.m_pPickedUnit = unit;
    m_Dialogs.moves = {{1, 60}, {3, 25}};
    m_Plan.MoveUnit();
    EXPECT_EQ(m_Dialogs.shownDistances, (std::vector<double>{0, 60, 25}));
    ExpectNear(unit->GetGroupNode()->getPosition(), {60, 0, 25}, "two moves");
    EXPECT_EQ(m_Plan.m_pPickedUnit, nullptr);
}

// A node that counts the animation passes that reach it.
class CCountedNode : public irr::scene::ISceneNode
{
public:
    using ISceneNode::ISceneNode;
    void OnAnimate(irr::u32 timeMs) override
    {
        ++passes;
        ISceneNode::OnAnimate(timeMs);
    }
    void render() override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }
    int passes = 0;

private:
    irr::core::aabbox3d<irr::f32> m_Box;
};

// Where the point (10, 0, 0) of a node's own frame stands in the world by the node's world
// placement as last brought up to date.
vector3df WorldOfTenAlongX(const irr::scene::ISceneNode* node)
{
    vector3df point(10, 0, 0);
    node->getAbsoluteTransformation().transformVect(point);
    return point;
}

// Turning or moving a unit shows it in the view's frames and brings the unit up to date in the
// scene not shown as well (its symbol, its housed sink's symbol, its 3D parts), without walking
// that scene's other nodes: with thousands of units each such pass walked every one of them.
TEST_F(PlanCommandsTest, TurningOrMovingBringsOnlyTheUnitUpToDateInTheSceneNotShown)
{
    // The sink base stands at (100, 0, 100) turned by 30: a turn by t takes its own (10, 0, 0)
    // to (10 cos t, 0, -10 sin t). Turned by 90 more (to 120) that is (-5, 0, -8.660); moved by
    // 10 towards its front (its own +x), it stands at (100 + 8.660, 0, 100 - 5).
    const struct
    {
        const char* name;
        EViewMode shown;
        bool move;
        int frames; // the move shows its arrows in a frame before the dialog
        vector3df at;
        vector3df tenAlongX; // the unit's own (10, 0, 0) turned with it
    } cases[] = {
        {"turned in the plan", EViewMode::kPlan, false, 1, {100, 0, 100}, {-5, 0, -8.660f}},
        {"moved in the plan", EViewMode::kPlan, true, 2, {108.660f, 0, 95}, {8.660f, 0, -5}},
        {"turned in 3D", EViewMode::k3D, false, 1, {100, 0, 100}, {-5, 0, -8.660f}},
        {"moved in 3D", EViewMode::k3D, true, 2, {108.660f, 0, 95}, {8.660f, 0, -5}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        m_View.m_DisplayMode = c.shown;
        ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {100, 0, 100}, {0, 30, 0}, true));
        CUnit* unit = m_Plan.GetLastUnit();
        Place({300, 0, 100}, {0, 0, 0});
        ASSERT_TRUE(unit->Get2D() && !unit->GetAppliances().empty());
        const CUnit2D* housed = unit->GetAppliances().front()->Get2D();
        ASSERT_NE(housed, nullptr);
        m_View.UpdateScenes();
        const bool plan = c.shown == EViewMode::kPlan;
        irr::scene::ISceneManager* shownScene =
            plan ? m_View.m_p2DSceneManager : m_View.m_p3DSceneManager;
        irr::scene::ISceneManager* otherScene =
            plan ? m_View.m_p3DSceneManager : m_View.m_p2DSceneManager;
        auto* inShown = new CCountedNode(shownScene->getRootSceneNode(), shownScene);
        auto* inOther = new CCountedNode(otherScene->getRootSceneNode(), otherScene);
        m_Plan.m_pPickedUnit = unit;
        if (c.move)
        {
            m_Dialogs.moves = {{1, 10}};
            m_Plan.MoveUnit();
        }
        else
        {
            m_Dialogs.angles = {90};
            m_Plan.RotateUnit();
        }
        EXPECT_EQ(inShown->passes, c.frames);
        EXPECT_EQ(inOther->passes, 0);
        ExpectNear(WorldOfTenAlongX(unit->GetGroupNode()), c.at + c.tenAlongX, "3D parts");
        ExpectNear(WorldOfTenAlongX(unit->Get2D()->GetGroupNode()), c.at + c.tenAlongX, "symbol");
        // The housed sink's symbol stands at its offset in the cabinet's frame.
        irr::scene::ISceneNode* sink = housed->GetGroupNode();
        ExpectNear(sink->getAbsolutePosition(), sink->getPosition(), "sink's symbol");
        ExpectNear(WorldOfTenAlongX(sink) - sink->getAbsolutePosition(), c.tenAlongX,
                   "sink's symbol turned");
        for (CCountedNode* counted : {inShown, inOther})
        {
            counted->remove();
            counted->drop();
        }
    }
}

TEST_F(PlanCommandsTest, DeletingAsksAndYesRemovesTheUnit)
{
    CUnit* first = Place({0, 0, 0}, {0, 0, 0});
    CUnit* second = Place({60, 0, 0}, {0, 0, 0});
    m_Plan.m_pSelectedUnit = second;
    irr::scene::ISceneNode* board = static_cast<CTile*>(second->m_OuterTiles.GetHead());
    {
        CMessageRecorder messages;
        messages.Answer(IDNO);
        EXPECT_FALSE(m_Plan.DeleteUnit(board));
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetRecords()[0].buttons, static_cast<unsigned>(MB_YESNO));
        EXPECT_EQ(m_Plan.GetUnits().size(), 2u);
        EXPECT_EQ(m_Plan.m_pPickedUnit, second); // kept until the button is released
    }
    {
        CMessageRecorder messages;
        messages.Answer(IDYES);
        EXPECT_TRUE(m_Plan.DeleteUnit(board));
        ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
        EXPECT_EQ(m_Plan.GetUnits()[0].get(), first);
        EXPECT_EQ(m_Plan.m_pSelectedUnit, nullptr);
        EXPECT_EQ(m_Plan.m_pPickedUnit, nullptr);
    }
    // A node no unit owns deletes nothing and asks nothing.
    CMessageRecorder messages;
    EXPECT_FALSE(m_Plan.DeleteUnit(m_View.m_p3DSceneManager->getRootSceneNode()));
    EXPECT_EQ(messages.GetCount(), 0);
}

TEST_F(PlanCommandsTest, DeletingAsksAboutTheUnitThatOwnsTheNodeAndLeavesNoOtherSelected)
{
    CUnit* first = Place({0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {140, 0, 0}, {0, 0, 0}, true));
    CUnit* sink = m_Plan.GetLastUnit();
    CUnit* last = Place({300, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(first->Get2D() && last->Get2D() && !sink->GetAppliances().empty());
    const CUnit2D* housed = sink->GetAppliances().front()->Get2D();
    ASSERT_NE(housed, nullptr);
    const struct
    {
        const char* name;
        irr::scene::ISceneNode* node;
        CUnit* owner;
    } cases[] = {
        {"a board of the last unit", static_cast<CTile*>(last->m_OuterTiles.GetHead()), last},
        {"the last unit's outline in the plan", last->Get2D()->GetOutlines().front(), last},
        {"the housed sink's outline gives its cabinet", housed->GetOutlines().front(), sink},
        {"the first unit's fill is no part it is picked by", first->Get2D()->GetFill(), nullptr},
        {"the plan's root", m_View.m_p2DSceneManager->getRootSceneNode(), nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.node, nullptr);
        m_Plan.m_pPickedUnit = nullptr;
        first->SetSelected(true);
        CMessageRecorder messages;
        messages.Answer(IDNO);
        EXPECT_FALSE(m_Plan.DeleteUnit(c.node));
        EXPECT_EQ(messages.GetCount(), c.owner ? 1 : 0);
        EXPECT_EQ(m_Plan.m_pPickedUnit, c.owner);
        EXPECT_EQ(m_Plan.GetUnits().size(), 3u);
        for (const auto& unit : m_Plan.GetUnits())
            EXPECT_FALSE(unit->IsSelected()) << "the unit at " << unit->m_Position.X;
    }
}

TEST_F(PlanCommandsTest, AskingAboutAUnitClearsEveryOtherSelectionOfThePlanAlone)
{
    CUnit* first = Place({0, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {140, 0, 0}, {0, 0, 0}, true));
    CUnit* sink = m_Plan.GetLastUnit();
    CUnit* last = Place({300, 0, 0}, {0, 0, 0});
    ASSERT_FALSE(sink->GetAppliances().empty());
    // The housed sink is the cabinet's, no unit of the plan's list: the plan leaves it alone.
    CUnit* housed = sink->GetAppliances().front().get();
    const struct
    {
        const char* name;
        std::vector<CUnit*> before; // selected before the question, in this order
        std::vector<CUnit*> after;  // selected after the answer no (which clears the unit)
    } cases[] = {
        {"none selected", {}, {}},
        {"the unit asked about itself", {last}, {}},
        {"another", {first}, {}},
        {"two others, the later first", {sink, first}, {}},
        {"a unit outside the list stays selected", {housed, first}, {housed}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (CUnit* unit : c.before)
            unit->SetSelected(true);
        CMessageRecorder messages;
        messages.Answer(IDNO);
        EXPECT_FALSE(m_Plan.DeleteUnit(last->Get2D()->GetOutlines().front()));
        EXPECT_EQ(m_Plan.m_pPickedUnit, last);
        EXPECT_EQ(CUnit::GetSelectedUnits(), c.after);
        for (CUnit* unit : {first, sink, last, housed})
            EXPECT_EQ(unit->IsSelected(),
                      std::find(c.after.begin(), c.after.end(), unit) != c.after.end());
        housed->SetSelected(false);
        m_Plan.m_pPickedUnit = nullptr;
    }
}

TEST_F(PlanCommandsTest, DeletingATextAsksAboutTheFirstUnderThePointOnly)
{
    CMText* first = m_Plan.AddText(CString(L"Sink here"), {0, 0, 0}, {215, 255, 255, 230});
    CMText* second = m_Plan.AddText(CString(L"Sink"), {0, 0, 0}, {215, 255, 255, 230});
    ASSERT_NE(second, nullptr);
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.Render(); // a text is hit where it was last drawn
    const irr::core::position2di at = m_View.GetScreenPoint(vector3df(0, 0, 0));
    ASSERT_TRUE(first->HitTest(at.X, at.Y));
    ASSERT_TRUE(second->HitTest(at.X, at.Y));
    CMessageRecorder messages;
    messages.Answer(IDNO);
    EXPECT_EQ(m_Plan.DeleteText(CPoint(at.X, at.Y)), 1);
    messages.Answer(IDYES);
    EXPECT_EQ(m_Plan.DeleteText(CPoint(at.X, at.Y)), 2);
    ASSERT_EQ(m_Plan.GetTexts().size(), 1u);
    EXPECT_EQ(m_Plan.GetTexts()[0], second);
    EXPECT_EQ(m_Plan.DeleteText(CPoint(at.X + 5000, at.Y)), 0);
    ASSERT_EQ(messages.GetCount(), 2);
    EXPECT_EQ(messages.GetRecords()[0].icon, static_cast<unsigned>(MB_ICONWARNING));
    // An empty text makes nothing.
    m_Plan.InsertText(1, CString());
    EXPECT_EQ(m_Plan.GetTexts().size(), 1u);
}
} // namespace
