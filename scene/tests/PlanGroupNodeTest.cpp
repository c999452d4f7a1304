#include "nodes/PlanGroupNode.h"

#include "CountedNode.h"
#include "SceneTestSupport.h"
#include "plan/Polygon.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

using irr::core::vector3df;

// An entity that counts its animation passes.
using CCountedEntity = CCounted<CEntity>;

// Moves its node one unit along x each pass.
class CStepAnimator : public irr::scene::ISceneNodeAnimator
{
public:
    void animateNode(irr::scene::ISceneNode* node, irr::u32) override
    {
        node->setPosition(node->getPosition() + vector3df(1, 0, 0));
    }
    irr::scene::ISceneNodeAnimator* createClone(irr::scene::ISceneNode*,
                                                irr::scene::ISceneManager*) override
    {
        return nullptr;
    }
};

// A group with two members, one with a member of its own, and a member over a node of the
// engine (which tells no one of its changes).
class PlanGroupNodeTest : public CNullDeviceTest
{
protected:
    void SetUp() override
    {
        CNullDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        group = new CPlanGroupNode(m_pScene->getRootSceneNode(), m_pScene);
        group->setPosition({100, 0, 50});
        first = new CCountedEntity(group, m_pScene, {10, 0, 0});
        second = new CCountedEntity(group, m_pScene, {0, 0, 20}, {0, 90, 0});
        inner = new CCountedEntity(second, m_pScene, {5, 0, 0});
        carrier = new CCountedEntity(group, m_pScene, {0, 1, 0});
        engineNode = m_pScene->addEmptySceneNode(carrier);
        engineNode->setPosition({0, 0, 3});
    }
    void TearDown() override
    {
        if (group)
        {
            for (CEntity* entity : {inner, second, first, carrier})
                entity->drop();
            group->remove();
            group->drop();
        }
        CNullDeviceTest::TearDown();
    }

    // Every node under the group placed as a pass over all of them places i
    void ExpectPlacedAfresh()
    {
        std::function<void(irr::scene::ISceneNode*, const irr::core::matrix4&)> check =
            [&](irr::scene::ISceneNode* node, const irr::core::matrix4& parent)
        {
            const irr::core::matrix4 world = parent * node->getRelativeTransformation();
            if (!node->isVisible())
                return; // a hidden node keeps what it had
            for (int i = 0; i < 16; ++i)
                EXPECT_NEAR(node->getAbsoluteTransformation()[i], world[i], 1e-4)
                    << "node at " << node->getPosition().X << "," << node->getPosition().Z
                    << ", element " << i;
            for (irr::scene::ISceneNode* child : node->getChildren())
                check(child, world);
        };
        check(group, irr::core::IdentityMatrix);
    }

    CPlanGroupNode* group = nullptr;
    CCountedEntity* first = nullptr;
    CCountedEntity* second = nullptr;
    CCountedEntity* inner = nullptr;
    CCountedEntity* carrier = nullptr;
    irr::scene::ISceneNode* engineNode = nullptr;
};

// After any change under it (or of it), the group's members stand where a pass over all of
// them puts them, frame after frame.
TEST_F(PlanGroupNodeTest, MembersStandWhereAFullPassPutsThemAfterEveryKindOfChange)
{
    struct Case
    {
        std::string name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"group moved", [this] { group->setPosition({7, 0, 9}); }},
        {"group turned", [this] { group->setRotation({0, 30, 0}); }},
        {"member moved", [this] { first->setPosition({-4, 0, 2}); }},
        {"member turned and scaled",
         [this]
         {
             second->setRotation({0, 45, 0});
             second->setScale({2, 1, 2});
         }},
        {"member's member moved", [this] { inner->setPosition({0, 0, -8}); }},
        {"engine node moved", [this] { engineNode->setPosition({6, 0, 6}); }},
        {"member moved while hidden, then shown",
         [this]
         {
             first->setVisible(false);
             UpdatePositions();
             first->setPosition({30, 0, 30});
             UpdatePositions();
             first->setVisible(true);
         }},
        {"member added",
         [this]
         { (new CCountedEntity(group, m_pScene, {0, 0, -40}))->drop(); }},
        {"member moved under another",
         [this] { first->setParent(second); }},
        {"member given an animator",
         [this]
         {
             auto* animator = new CStepAnimator;
             first->addAnimator(animator);
             animator->drop();
         }},
    };
    RunEachAfresh(cases,
                  [&](const Case& c)
                  {
                      UpdatePositions();
                      c.change();
                      UpdatePositions();
                      ExpectPlacedAfresh();
                      UpdatePositions();
                      ExpectPlacedAfresh();
                  });
}

// While nothing under it changes, the group's pass leaves alone the members that tell it of
// their changes, and still animates the one over a node that does no
TEST_F(PlanGroupNodeTest, AnUnchangedGroupAnimatesOnlyTheMembersThatDoNotTell)
{
    UpdatePositions();
    const auto full = group->GetFullPasses();
    const int firstBefore = first->passes, carrierBefore = carrier->passes;
    UpdatePositions();
    UpdatePositions();
    EXPECT_EQ(group->GetFullPasses(), full);
    EXPECT_EQ(first->passes, firstBefore);
    EXPECT_EQ(carrier->passes, carrierBefore + 2);
    // One change: one pass over all.
    inner->setPosition({1, 0, 1});
    UpdatePositions();
    UpdatePositions();
    EXPECT_EQ(group->GetFullPasses(), full + 1);
    EXPECT_EQ(first->passes, firstBefore + 1);
}

// One drawing of a noted entity: which, in which pass, where it stood.
struct SDrawing
{
    std::string name;
    irr::scene::E_SCENE_NODE_RENDER_PASS pass;
    vector3df at;
    bool operator==(const SDrawing& other) const
    {
        return name == other.name && pass == other.pass && at.equals(other.at, 1e-3f);
    }
};

std::ostream& operator<<(std::ostream& out, const SDrawing& drawing)
{
    return out << drawing.name << " in pass " << drawing.pass << " at " << drawing.at.X << ","
               << drawing.at.Y << "," << drawing.at.Z;
}

// An entity that notes each of its drawings (its box is the entity's default, 1 each way).
class CNotedEntity : public CEntity
{
public:
    CNotedEntity(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                 const vector3df& position, std::string name, std::vector<SDrawing>& drawings,
                 irr::scene::E_SCENE_NODE_RENDER_PASS pass)
        : CEntity(parent, manager, position), m_Name(std::move(name)), m_Drawings(drawings)
    {
        SetRenderPass(pass);
    }
    void render() override
    {
        m_Drawings.push_back({m_Name, SceneManager->getSceneNodeRenderPass(),
                              AbsoluteTransformation.getTranslation()});
    }

private:
    std::string m_Name;
    std::vector<SDrawing>& m_Drawings;
};

constexpr auto kSolid = irr::scene::ESNRP_SOLID;
constexpr auto kLines = irr::scene::ESNRP_TRANSPARENT_EFFECT;

// A group at (10, 0, 10) under a camera looking straight down from 100 above the origin, its
// view 200 wide each way (x and z from -100 to 100): a line member "a" at the group's place and
// a solid one "b" 20 further along x.
class PlanGroupDrawingTest : public CTopViewTest
{
protected:
    void SetUp() override
    {
        CTopViewTest::SetUp();
        if (HasFatalFailure())
            return;
        group = new CPlanGroupNode(m_pScene->getRootSceneNode(), m_pScene);
        group->setPosition({10, 0, 10});
        a = Add(group, {0, 0, 0}, "a", kLines);
        b = Add(group, {20, 0, 0}, "b", kSolid);
    }
    void TearDown() override
    {
        if (group)
        {
            group->remove();
            group->drop();
        }
        CTopViewTest::TearDown();
    }
    CNotedEntity* Add(irr::scene::ISceneNode* parent, const vector3df& at, const char* name,
                      irr::scene::E_SCENE_NODE_RENDER_PASS pass)
    {
        auto* entity = new CNotedEntity(parent, m_pScene, at, name, drawings, pass);
        entity->drop(); // the parent keeps it
        return entity;
    }
    // An opaque fill of a square 10 wide at the group's place (two triangles), under the group.
    CPolygon* AddSquareFill()
    {
        auto* fill = new CPolygon(group, m_pScene, nullptr);
        CPolyline square;
        for (const vector3df& p : {vector3df(0, 0, 0), vector3df(10, 0, 0),
                                   vector3df(10, 0, 10), vector3df(0, 0, 10)})
            square.AddPoint(p);
        fill->SetPoints(&square);
        fill->SetColor(irr::video::SColor(0, 200, 100, 50));
        fill->drop(); // the group keeps it
        return fill;
    }
    // What one frame drew, in order.
    std::vector<SDrawing> Frame()
    {
        drawings.clear();
        DrawFrame();
        return drawings;
    }

    std::vector<SDrawing> drawings;
    CPlanGroupNode* group = nullptr;
    CNotedEntity* a = nullptr;
    CNotedEntity* b = nullptr;
};

// After a frame, each kind of change under the group (or of it) shows in the next frame: each
// member drawn once, in its pass, where it now stands, and not at all when hidden, gone or out
// of view; the solid pass comes first, and in the line pass the member farther from the
// camera comes first.
TEST_F(PlanGroupDrawingTest, EachChangeShowsInTheNextFrame)
{
    struct Case
    {
        std::string name;
        std::function<void()> change;
        std::vector<SDrawing> drawn;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, {{"b", kSolid, {30, 0, 10}}, {"a", kLines, {10, 0, 10}}}},
        {"member moved",
         [this] { a->setPosition({40, 0, 0}); },
         {{"b", kSolid, {30, 0, 10}}, {"a", kLines, {50, 0, 10}}}},
        {"member moved out of view",
         [this] { a->setPosition({500, 0, 0}); },
         {{"b", kSolid, {30, 0, 10}}}},
        {"group moved to the view's edge, one member out",
         [this] { group->setPosition({85, 0, 0}); },
         {{"a", kLines, {85, 0, 0}}}},
        {"group moved out of view", [this] { group->setPosition({0, 0, -300}); }, {}},
        {"member hidden",
         [this] { a->setVisible(false); },
         {{"b", kSolid, {30, 0, 10}}}},
        {"group hidden", [this] { group->setVisible(false); }, {}},
        {"member removed", [this] { b->remove(); }, {{"a", kLines, {10, 0, 10}}}},
        {"member added farther from the camera",
         [this] { Add(group, {0, 0, 20}, "c", kLines); },
         {{"b", kSolid, {30, 0, 10}}, {"c", kLines, {10, 0, 30}}, {"a", kLines, {10, 0, 10}}}},
        {"member added under a member",
         [this] { Add(b, {0, -5, 0}, "d", kSolid); },
         {{"b", kSolid, {30, 0, 10}}, {"d", kSolid, {30, -5, 10}},
          {"a", kLines, {10, 0, 10}}}},
        {"member drawn in another pass",
         [this] { b->SetRenderPass(kLines); },
         {{"b", kLines, {30, 0, 10}}, {"a", kLines, {10, 0, 10}}}},
    };
    RunEachAfresh(cases,
                  [&](const Case& c)
                  {
                      Frame();
                      c.change();
                      EXPECT_EQ(Frame(), c.drawn);
                      EXPECT_EQ(Frame(), c.drawn) << "a second frame";
                  });
}

// A unit's fill is drawn by its group; a change of the fill's tile alone (hidden, filled
// anew) reaches the group through the polygon, and the next frame draws the fill as it now is.
TEST_F(PlanGroupDrawingTest, AFillsTileChangedAloneIsDrawnAsItNowIs)
{
    CPolygon* fill = AddSquareFill();
    CTile* tile = fill->GetFillTile();
    ASSERT_NE(tile, nullptr);
    // A square fill is two triangles, drawn once a frame.
    EXPECT_EQ(DrawFrame(), 2u);
    tile->setVisible(false);
    EXPECT_EQ(DrawFrame(), 0u) << "tile hidden";
    tile->setVisible(true);
    EXPECT_EQ(DrawFrame(), 2u) << "tile shown again";
    // Filled anew as a triangle, 500 along x: out of view.
    tile->ClearPoints();
    for (const vector3df& p : {vector3df(500, 0, 0), vector3df(510, 0, 0), vector3df(510, 0, 10)})
        tile->AddPoint(p);
    ASSERT_TRUE(tile->BuildMesh());
    EXPECT_EQ(DrawFrame(), 0u) << "tile filled anew out of view";
}

// A member or a fill's tile shown or hidden as it already was changes nothing: the group keeps
// its list (a layer list applied again touches every symbol of the plan). A real change is
// listed again, once.
TEST_F(PlanGroupDrawingTest, AVisibilitySetAsItWasIsNotListedAgain)
{
    CTile* tile = AddSquareFill()->GetFillTile();
    ASSERT_NE(tile, nullptr);
    DrawFrame();
    const auto listings = group->GetListings();
    const struct
    {
        std::function<void()> change;
        int listedAgain;
        const char* what;
    } cases[] = {
        {[&] { a->setVisible(true); }, 0, "a shown member shown"},
        {[&] { tile->setVisible(true); }, 0, "a shown fill shown"},
        {[&] { a->setVisible(false); }, 1, "the member hidden"},
        {[&] { a->setVisible(false); }, 1, "the hidden member hidden"},
        {[&] { tile->setVisible(false); }, 2, "the fill hidden"},
        {[&] { tile->setVisible(false); }, 2, "the hidden fill hidden"},
        {[&] { a->setVisible(true); }, 3, "the member shown again"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change();
        DrawFrame();
        EXPECT_EQ(group->GetListings() - listings, static_cast<std::uint64_t>(c.listedAgain));
    }
}

// A fill given a new colour of the same kind stays in its pass: its group lists nothing anew. A
// colour with alpha makes it additive, drawn in the transparent pass: the group lists it again.
TEST_F(PlanGroupDrawingTest, AFillRecolouredIsListedAgainOnlyWhenItsPassChanges)
{
    CPolygon* fill = AddSquareFill();
    EXPECT_EQ(DrawFrame(), 2u);
    const auto listings = group->GetListings();
    const struct
    {
        irr::video::SColor color;
        int listedAgain;
        const char* what;
    } cases[] = {
        {irr::video::SColor(0, 10, 20, 30), 0, "another opaque colour"},
        {irr::video::SColor(60, 10, 20, 30), 1, "a colour with alpha: transparent pass"},
        {irr::video::SColor(90, 50, 20, 30), 1, "another colour with alpha"},
        {irr::video::SColor(0, 200, 100, 50), 2, "opaque again: solid pass"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fill->SetColor(c.color);
        EXPECT_EQ(DrawFrame(), 2u) << "the fill is drawn";
        EXPECT_EQ(group->GetListings() - listings, static_cast<std::uint64_t>(c.listedAgain));
    }
}

} // namespace
