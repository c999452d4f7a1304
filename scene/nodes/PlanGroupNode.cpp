#include "nodes/PlanGroupNode.h"

#include "nodes/PlanGroupBoxes.h"
#include "nodes/PlanRegion.h"
#include "plan/Polygon.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A tile whose changes reach an entity above it: watched, with a watcher for its parent that
// passes them on (a plan fill, CPolygon).
const CTile* ToldTile(const irr::scene::ISceneNode* node)
{
    const auto* tile = dynamic_cast<const CTile*>(node);
    const irr::scene::ISceneNode* parent = node->getParent();
    if (!tile || !tile->IsWatched() || !dynamic_cast<const ITileWatcher*>(parent) ||
        !dynamic_cast<const CEntity*>(parent))
        return nullptr;
    return tile;
}

// Whether every node under node (node included) tells its changes and has no animators: an
// entity, or a tile of a fill; with registering, also one that registers only by its pass
// (CEntity::RegistersPlainly).
bool IsPlainSubtree(const irr::scene::ISceneNode* node, bool registering)
{
    const auto* entity = dynamic_cast<const CEntity*>(node);
    if (!node->getAnimators().empty() || (!entity && !ToldTile(node)) ||
        (registering && entity && !entity->RegistersPlainly()))
        return false;
    for (const irr::scene::ISceneNode* child : node->getChildren())
        if (!IsPlainSubtree(child, registering))
            return false;
    return true;
}

// The boxes of the shown nodes under a group in world space, gathered by AddSubtree.
struct SSubtreeBox
{
    irr::core::aabbox3df box;
    bool any = false;
    bool told = true; // every node met tells its changes

    void Add(const irr::core::aabbox3df& own, const irr::core::matrix4& placement)
    {
        irr::core::aabbox3df world(own);
        placement.transformBoxEx(world);
        if (any)
            box.addInternalBox(world);
        else
            box = world;
        any = true;
    }

    // The engine's pick tests a ray against each node's box in the node's own space, where
    // rounding differs from the world box's: the box is widened by far more than that.
    void Widen()
    {
        const irr::core::vector3df& a = box.MinEdge;
        const irr::core::vector3df& b = box.MaxEdge;
        const float reach = std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(a.Z),
                                      std::fabs(b.X), std::fabs(b.Y), std::fabs(b.Z)});
        const float margin = 1e-4f * (reach + 1.0f);
        box.MinEdge -= irr::core::vector3df(margin);
        box.MaxEdge += irr::core::vector3df(margin);
    }
};
} // namespace

CPlanGroupNode::CPlanGroupNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager)
    : CDummyNode(parent, manager)
{
    // The group's own box is a marker's (picking reads it): its members are culled one by one.
    setAutomaticCulling(irr::scene::EAC_OFF);
}

CPlanGroupNode::~CPlanGroupNode()
{
    LeaveBoxes();
}

void CPlanGroupNode::OnSubtreeChanged()
{
    ++m_nChanges;
    TellBoxes();
    if (m_pRegion)
        m_pRegion->MarkStale();
    CDummyNode::OnSubtreeChanged();
}

void CPlanGroupNode::remove()
{
    LeaveBoxes();
    CDummyNode::remove();
}

void CPlanGroupNode::setVisible(bool visible)
{
    CDummyNode::setVisible(visible);
    TellBoxes();
}

void CPlanGroupNode::updateAbsolutePosition()
{
    const irr::core::matrix4 before = AbsoluteTransformation;
    CDummyNode::updateAbsolutePosition();
    if (std::memcmp(before.pointer(), AbsoluteTransformation.pointer(), 16 * sizeof(irr::f32)) != 0)
        TellBoxes();
}

void CPlanGroupNode::TellBoxes()
{
    if (m_pBoxes)
        m_pBoxes->MarkStale(m_nBoxSlot);
}

void CPlanGroupNode::LeaveBoxes()
{
    CPlanGroupBoxes* boxes = m_pBoxes;
    m_pBoxes = nullptr;
    if (boxes)
        boxes->LetGo(m_nBoxSlot);
}

void CPlanGroupNode::SetLookSink(const std::shared_ptr<SLookSink>& sink)
{
    const auto give = [&sink](const auto& self, irr::scene::ISceneNode* node) -> void
    {
        if (auto* entity = dynamic_cast<CEntity*>(node))
            entity->SetLookSink(sink);
        for (irr::scene::ISceneNode* child : node->getChildren())
            self(self, child);
    };
    for (irr::scene::ISceneNode* member : getChildren())
        give(give, member);
}

void CPlanGroupNode::OnSubtreeLookChanged()
{
    if (m_pRegion)
        m_pRegion->MarkStale();
    else
        CDummyNode::OnSubtreeLookChanged();
}

bool CPlanGroupNode::TellsAllChanges(const irr::scene::ISceneNode* member)
{
    return IsPlainSubtree(member, false);
}

void CPlanGroupNode::OnAnimate(irr::u32 timeMs)
{
    if (!IsVisible)
        return;
    AnimateOwnPlacement(timeMs);
    if (m_nAnimatedAt == m_nChanges &&
        std::memcmp(m_AnimatedFrom.pointer(), AbsoluteTransformation.pointer(),
                    16 * sizeof(irr::f32)) == 0)
    {
        for (irr::scene::ISceneNode* member : m_Untold)
            member->OnAnimate(timeMs);
        return;
    }
    // Taken before the members are animated: a change one of them makes meanwhile (an
    // animator moving a member) brings a full pass again next time.
    const std::uint64_t changes = m_nChanges;
    m_Untold.clear();
    for (irr::scene::ISceneNode* member : getChildren())
    {
        member->OnAnimate(timeMs);
        if (!TellsAllChanges(member))
            m_Untold.push_back(member);
    }
    m_AnimatedFrom = AbsoluteTransformation;
    m_nAnimatedAt = changes;
    ++m_nFullPasses;
}

bool CPlanGroupNode::TellsShapeChanges(const irr::scene::ISceneNode* node)
{
    if (!node->getAnimators().empty())
        return false;
    if (dynamic_cast<const CEntity*>(node))
        return true;
    // A fill's tile tells its polygon of its changes, which tells them on (CPolygon).
    const auto* fill = dynamic_cast<const CPolygon*>(node->getParent());
    return fill && fill->GetFillTile() == node;
}

bool CPlanGroupNode::SubtreeBoxIsCurrent() const
{
    return m_bBoxKept && m_nBoxAt == m_nChanges &&
           std::memcmp(m_BoxFrom.pointer(), AbsoluteTransformation.pointer(),
                       16 * sizeof(irr::f32)) == 0;
}

const irr::core::aabbox3df& CPlanGroupNode::GetSubtreeBox()
{
    if (!SubtreeBoxIsCurrent())
        RenewSubtreeBox();
    return m_SubtreeBox;
}

bool CPlanGroupNode::MakePickBox(irr::core::aabbox3df& box)
{
    SSubtreeBox own;
    own.Add(getBoundingBox(), AbsoluteTransformation);
    own.Widen();
    box = own.box;
    box.addInternalBox(GetSubtreeBox());
    return m_bBoxKept;
}

void CPlanGroupNode::RenewSubtreeBox()
{
    // Each node in the placement it has now (what a pick reads) and in the one the next
    // animation pass gives it after a change told before the pass.
    SSubtreeBox gathered;
    const auto addSubtree = [&gathered](const auto& self, const irr::scene::ISceneNode* node,
                                        const irr::core::matrix4& parentPlacement) -> void
    {
        if (!TellsShapeChanges(node))
            gathered.told = false;
        if (!node->isVisible())
            return;
        const irr::core::matrix4 placed = parentPlacement * node->getRelativeTransformation();
        gathered.Add(node->getBoundingBox(), node->getAbsoluteTransformation());
        gathered.Add(node->getBoundingBox(), placed);
        for (const irr::scene::ISceneNode* child : node->getChildren())
            self(self, child, placed);
    };
    for (const irr::scene::ISceneNode* member : getChildren())
        addSubtree(addSubtree, member, AbsoluteTransformation);
    if (gathered.any)
        gathered.Widen();
    else
        gathered.box.reset(AbsoluteTransformation.getTranslation());
    m_SubtreeBox = gathered.box;
    m_nBoxAt = m_nChanges;
    m_BoxFrom = AbsoluteTransformation;
    m_bBoxKept = gathered.told;
    ++m_nBoxes;
}

int CPlanGroupNode::PassIndex(irr::scene::E_SCENE_NODE_RENDER_PASS pass)
{
    switch (pass)
    {
    case irr::scene::ESNRP_SOLID:
        return 0;
    case irr::scene::ESNRP_TRANSPARENT:
        return 1;
    case irr::scene::ESNRP_TRANSPARENT_EFFECT:
        return 2;
    default:
        return -1;
    }
}

// The engine files a node of the automatic pass among the transparent ones when one of its
// materials is transparent, else among the solid ones; an entity counts no materials.
irr::scene::E_SCENE_NODE_RENDER_PASS CPlanGroupNode::PassOf(const irr::scene::ISceneNode* node,
                                                            irr::scene::E_SCENE_NODE_RENDER_PASS pass,
                                                            const irr::video::SMaterial* material) const
{
    if (pass != irr::scene::ESNRP_AUTOMATIC)
        return pass;
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (material && driver)
    {
        const irr::video::IMaterialRenderer* renderer =
            driver->getMaterialRenderer(material->MaterialType);
        if (renderer && renderer->isTransparent())
            return irr::scene::ESNRP_TRANSPARENT;
    }
    // A node with materials the group does not look at is left to the engine to file.
    const irr::u32 looked = material ? 1 : 0;
    return node->getMaterialCount() <= looked ? irr::scene::ESNRP_SOLID : pass;
}

void CPlanGroupNode::ListDrawn(irr::scene::ISceneNode* node)
{
    if (!node->isVisible())
        return;
    irr::scene::E_SCENE_NODE_RENDER_PASS pass = irr::scene::ESNRP_NONE;
    if (const auto* entity = dynamic_cast<const CEntity*>(node))
    {
        if (entity->DrawsItself())
            pass = PassOf(node, entity->GetRenderPass(), nullptr);
    }
    else if (const auto* tile = dynamic_cast<const CTile*>(node))
        pass = PassOf(node, tile->GetRenderPass(), &tile->GetDrawnMaterial());
    if (pass != irr::scene::ESNRP_NONE)
        (PassIndex(pass) < 0 ? m_EngineFiled : m_Drawn)
            .push_back({node, dynamic_cast<CTakesDrawBatch*>(node), pass});
    for (irr::scene::ISceneNode* child : node->getChildren())
        ListDrawn(child);
}

void CPlanGroupNode::ListMembers()
{
    m_Drawn.clear();
    m_EngineFiled.clear();
    m_SelfRegistered.clear();
    for (irr::scene::ISceneNode* member : getChildren())
    {
        if (IsPlainSubtree(member, true))
            ListDrawn(member);
        else
            m_SelfRegistered.push_back(member);
    }
    m_nListedAt = m_nChanges;
    m_pListedFor = SceneManager->getVideoDriver();
    ++m_nListings;
}

CPlanGroupNode::EGroupView CPlanGroupNode::ViewOfGroup()
{
    const irr::scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    if (!camera)
        return EGroupView::kAcross;
    const irr::core::aabbox3df& seen = camera->getViewFrustum()->getBoundingBox();
    const irr::core::aabbox3df& box = GetSubtreeBox();
    if (box.isFullInside(seen))
        return EGroupView::kInside;
    return box.intersectsWithBox(seen) ? EGroupView::kAcross : EGroupView::kOutside;
}

// A member culled by its box alone lies inside the view box when the whole subtree does, and
// outside when the whole subtree does; any other kind of culling is the engine's to answer.
bool CPlanGroupNode::IsCulled(const irr::scene::ISceneNode* node, EGroupView view) const
{
    if (view != EGroupView::kAcross && node->getAutomaticCulling() == irr::scene::EAC_BOX)
        return view == EGroupView::kOutside;
    return SceneManager->isCulled(node);
}

irr::scene::E_SCENE_NODE_RENDER_PASS CPlanGroupNode::PassAt(std::size_t index)
{
    static constexpr irr::scene::E_SCENE_NODE_RENDER_PASS kPassOf[kPasses] = {
        irr::scene::ESNRP_SOLID, irr::scene::ESNRP_TRANSPARENT,
        irr::scene::ESNRP_TRANSPARENT_EFFECT};
    return kPassOf[index];
}

bool CPlanGroupNode::IsRecordable()
{
    if (!SceneManager)
        return false;
    if (m_nListedAt != m_nChanges || m_pListedFor != SceneManager->getVideoDriver())
        ListMembers();
    if (NeedsEveryPass() || !m_SelfRegistered.empty() || !m_EngineFiled.empty())
        return false;
    return std::all_of(m_Drawn.begin(), m_Drawn.end(),
                       [](const SDrawn& drawn) { return drawn.taker != nullptr; });
}

void CPlanGroupNode::Record(std::size_t pass, CDrawBatch& recording,
                            const irr::core::vector3df& eye)
{
    std::vector<SFiled> members;
    for (const SDrawn& drawn : m_Drawn)
        if (static_cast<std::size_t>(PassIndex(drawn.pass)) == pass)
            members.push_back(
                {&drawn, drawn.node->getAbsoluteTransformation().getTranslation().getDistanceFromSQ(eye)});
    if (pass > 0)
        std::stable_sort(members.begin(), members.end(),
                         [](const SFiled& a, const SFiled& b) { return a.distance > b.distance; });
    for (const SFiled& member : members)
    {
        member.drawn->taker->TakeDrawBatch(&recording);
        member.drawn->node->render();
        member.drawn->taker->TakeDrawBatch(nullptr);
    }
}

bool CPlanGroupNode::SFiledFor::operator==(const SFiledFor& other) const
{
    return listing == other.listing && box == other.box && eye.X == other.eye.X &&
           eye.Y == other.eye.Y && eye.Z == other.eye.Z && view == other.view;
}

// Each drawn member not culled, filed in its pass as the engine would file it; in the
// transparent passes the farthest from the camera comes first (ties keep the list's order).
// While the list, the group's place, the camera's and the group's view (wholly in or out)
// stay, the members filed last time are filed again without a look at them.
void CPlanGroupNode::FileMembers()
{
    for (const SDrawn& drawn : m_EngineFiled)
        SceneManager->registerNodeForRendering(drawn.node, drawn.pass);
    const irr::scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    const irr::core::vector3df eye =
        camera ? camera->getAbsolutePosition() : irr::core::vector3df(0, 0, 0);
    const EGroupView view = ViewOfGroup();
    const SFiledFor key{m_nListings, m_nBoxes, eye, view};
    if (view != EGroupView::kAcross && m_bFiled && key == m_FiledFor)
        return;
    m_FiledFor = key;
    m_bFiled = true;
    for (std::vector<SFiled>& filed : m_Filed)
        filed.clear();
    for (const SDrawn& drawn : m_Drawn)
    {
        const int index = PassIndex(drawn.pass);
        if (IsCulled(drawn.node, view))
            continue;
        std::vector<SFiled>& filed = m_Filed[static_cast<std::size_t>(index)];
        const irr::f32 distance =
            drawn.node->getAbsoluteTransformation().getTranslation().getDistanceFromSQ(eye);
        auto at = filed.end();
        if (index > 0)
            while (at != filed.begin() && (at - 1)->distance < distance)
                --at;
        filed.insert(at, {&drawn, distance});
    }
}

void CPlanGroupNode::OnRegisterSceneNode()
{
    if (!IsVisible || !SceneManager)
        return;
    if (m_nListedAt != m_nChanges || m_pListedFor != SceneManager->getVideoDriver())
        ListMembers();
    for (irr::scene::ISceneNode* member : m_SelfRegistered)
        member->OnRegisterSceneNode();
    FileMembers();
    for (std::size_t i = 0; i < kPasses; ++i)
        if (!m_Filed[i].empty())
            SceneManager->registerNodeForRendering(this, PassAt(i));
}

void CPlanGroupNode::render()
{
    if (!SceneManager)
        return;
    const int index = PassIndex(SceneManager->getSceneNodeRenderPass());
    if (index < 0)
        return;
    CDrawBatch* batch = GetDrawBatch();
    for (const SFiled& filed : m_Filed[static_cast<std::size_t>(index)])
    {
        CTakesDrawBatch* taker = filed.drawn->taker;
        if (taker)
            taker->TakeDrawBatch(batch);
        filed.drawn->node->render();
        if (taker)
            taker->TakeDrawBatch(nullptr);
    }
}
