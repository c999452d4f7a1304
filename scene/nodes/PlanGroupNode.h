// CPlanGroupNode: the group node of a symbol of the plan (a unit, a wall) carrying its place for
// the entities under it. A plan of 1,000 units walked its seven thousand nodes every frame to
// give each the world placement it already had: most of a frame's animation pass, spent on
// loading nodes scattered in memory.
//
// The group's animation pass leaves its members' world placements as they are while its own is
// as it was at the last full pass and nothing under it changed since: the entities under it tell
// it of every change of a placement, a visibility, a pass, an animator or a child
// (CEntity::setPosition), and a fill's tile tells its polygon, which tells on (CPolygon). A
// member under which stands a node that does not tell (a node of the engine) or an animator
// (which may change more than placements) is animated in every pass, as usual.
//
// Drawing likewise: the engine filed, culled and sorted every entity of the plan each frame, a
// node at a time (a fifth of a frame of 4,000 units, growing faster than the units). The group
// keeps the entities and fill tiles under it that draw, in a flat list made again only after a
// change is told, and files itself once in each pass they draw in; drawn in a pass, it draws
// those of that pass, handing them the frame's draw batch as the engine's passes hand it to a
// node. A group whose subtree's world box lies wholly inside the camera's view box, or wholly
// outside it, is culled as one (its members, culled by their boxes, would all answer the same)
// and files its members as it did the frame before while neither the list, its place nor the
// camera's moved; otherwise each member is culled by its own box as the engine culls it. In the
// transparent passes its members are drawn farthest from the camera first, as the engine sorts
// them; the group stands where its members do, so among the scene's other nodes they keep their
// place. Members that do not tell their changes register themselves as before.
//
// A pick passes over a whole group whose subtree box its ray misses (GetSubtreeBox): a click on
// a plan of thousands of symbols then looks into the few groups under it. The click reads those
// boxes from its parent's flat list of them (CPlanGroupBoxes), in which the group marks its slot
// stale at every change that may move its box.
#pragma once

#include "nodes/DrawBatch.h"
#include "nodes/DummyNode.h"

#include <array>
#include <cstdint>
#include <vector>

class CPlanGroupBoxes;
class CPlanRegion;

class CPlanGroupNode : public CDummyNode, public CTakesDrawBatch
{
public:
    CPlanGroupNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager);
    ~CPlanGroupNode() override;

    // Each tells the group's slot among its parent's group boxes, or leaves it.
    void remove() override;
    void setVisible(bool visible) override;
    void updateAbsolutePosition() override;

    void OnAnimate(irr::u32 timeMs) override;
    void OnRegisterSceneNode() override;
    void render() override;

    // Whether the group must be animated in every pass though nothing under it told a change:
    // it has animators, or members that do not tell (found at its last full pass).
    bool NeedsEveryPass() const { return !m_Untold.empty() || !getAnimators().empty(); }
    // The passes the group draws its members in: the solid, transparent and effect passes.
    static constexpr std::size_t kPasses = 3;
    static irr::scene::E_SCENE_NODE_RENDER_PASS PassAt(std::size_t index);
    // Whether the group's drawing may be recorded (CPlanHolder): every member it draws takes
    // the draw batch, and it has no member that registers itself or draws in another pass, no
    // member that does not tell its changes and no animator.
    bool IsRecordable();
    // Hands the members of the pass (an index of PassAt) to the recording batch, all of them (a
    // record is culled whole), the farthest from eye first in the transparent passes as a frame
    // draws them.
    void Record(std::size_t pass, CDrawBatch& recording, const irr::core::vector3df& eye);
    // The region of the plan's holder that keeps the group's drawing, or null. A change told to
    // the group marks it out of date, straight away: recolouring every symbol of a plan tells
    // thousands of groups.
    CPlanRegion* GetRegion() const { return m_pRegion; }
    void SetRegion(CPlanRegion* region) { m_pRegion = region; }
    // Gives every entity under the group the sink its new looks are told to (none: each
    // forgets its own).
    void SetLookSink(const std::shared_ptr<SLookSink>& sink);

    // How many animation passes went through all of the group's members.
    std::uint64_t GetFullPasses() const { return m_nFullPasses; }
    // How many times the group listed the entities it draws.
    std::uint64_t GetListings() const { return m_nListings; }
    // The world box of every shown node under the group (the group itself not included), each
    // node's own box in its world placement as the engine's box pick measures it, and in the
    // placement the next animation pass gives it: a ray that misses the box meets none of those
    // nodes. Slightly wider than they are, against rounding; the group's world position where
    // nothing under it is shown. Kept until a change under the group is told or the group's
    // world placement changes; made afresh at every call while some node under it does not tell
    // its changes (see TellsShapeChanges).
    const irr::core::aabbox3df& GetSubtreeBox();

protected:
    void OnSubtreeChanged() override;
    void OnSubtreeLookChanged() override;

private:
    friend class CPlanGroupBoxes;

    // The box of all a pick may meet of the shown group: the subtree box and the group's own
    // box in its world placement, widened as the subtree box is. Returns whether it may be kept
    // until a change is told (see GetSubtreeBox).
    bool MakePickBox(irr::core::aabbox3df& box);
    void TellBoxes();
    void LeaveBoxes();

    // An entity or a fill's tile the group draws, in the pass it draws in; taker: its part that
    // takes the draw batch, or null.
    struct SDrawn
    {
        irr::scene::ISceneNode* node;
        CTakesDrawBatch* taker;
        irr::scene::E_SCENE_NODE_RENDER_PASS pass;
    };
    // One drawn in this frame, with its distance from the camera as the engine measures it.
    struct SFiled
    {
        const SDrawn* drawn;
        irr::f32 distance;
    };
    enum class EGroupView
    {
        kInside,
        kOutside,
        kAcross
    };
    // What the members' filing was made from: the listing, the subtree box's renewal, the
    // camera's place and the group's view.
    struct SFiledFor
    {
        std::uint64_t listing, box;
        irr::core::vector3df eye;
        EGroupView view;
        bool operator==(const SFiledFor& other) const;
    };
    static int PassIndex(irr::scene::E_SCENE_NODE_RENDER_PASS pass);

    // Whether every node under the member (the member included) is an entity without animators.
    static bool TellsAllChanges(const irr::scene::ISceneNode* member);
    void ListMembers();
    void ListDrawn(irr::scene::ISceneNode* node);
    // The pass the engine would file the node in, given the pass it asks for and its material
    // (null for an entity).
    irr::scene::E_SCENE_NODE_RENDER_PASS PassOf(const irr::scene::ISceneNode* node,
                                                irr::scene::E_SCENE_NODE_RENDER_PASS pass,
                                                const irr::video::SMaterial* material) const;
    void FileMembers();
    // Where the group's box lies from the camera's view box.
    EGroupView ViewOfGroup();
    // Whether the member is culled, given where the group's box lies.
    bool IsCulled(const irr::scene::ISceneNode* node, EGroupView view) const;
    // Whether every change of the node's box, placement, visibility or children reaches the
    // group: an entity without animators, or a polygon's fill tile.
    static bool TellsShapeChanges(const irr::scene::ISceneNode* node);
    bool SubtreeBoxIsCurrent() const;
    void RenewSubtreeBox();

    // Changes told since the group was made; the count at the last full pass.
    std::uint64_t m_nChanges = 1;
    std::uint64_t m_nAnimatedAt = 0;
    std::uint64_t m_nFullPasses = 0;
    // The group's world placement at the last full pass.
    irr::core::matrix4 m_AnimatedFrom;
    // The members animated in every pass (see TellsAllChanges), found at the last full pass.
    std::vector<irr::scene::ISceneNode*> m_Untold;

    // The count of changes when the members were last listed, and how many listings there were.
    std::uint64_t m_nListedAt = 0;
    std::uint64_t m_nListings = 0;
    // The driver the list was made for (what the automatic pass asks of a material is its).
    const irr::video::IVideoDriver* m_pListedFor = nullptr;
    // The visible entities and fill tiles under members that tell all their changes, which draw
    // themselves.
    std::vector<SDrawn> m_Drawn;
    // Those drawn in a pass the group does not draw: filed by the engine, one by one.
    std::vector<SDrawn> m_EngineFiled;
    // The members that register themselves.
    std::vector<irr::scene::ISceneNode*> m_SelfRegistered;
    // This frame's drawn members of each pass, in drawing order, and what they were filed from.
    std::array<std::vector<SFiled>, kPasses> m_Filed;
    SFiledFor m_FiledFor{};
    bool m_bFiled = false;
    // The subtree box, the change count it was made at (0: never made), whether it may be kept
    // (every node under the group tells its changes), and the group's world placement it was
    // made at. What a click reads of every group lies together.
    irr::core::aabbox3df m_SubtreeBox;
    std::uint64_t m_nBoxAt = 0;
    bool m_bBoxKept = false;
    irr::core::matrix4 m_BoxFrom;
    std::uint64_t m_nBoxes = 0; // renewals of the box, for the filing kept
    // The group's slot among its parent's group boxes; null while it has none.
    CPlanGroupBoxes* m_pBoxes = nullptr;
    std::uint32_t m_nBoxSlot = 0;
    CPlanRegion* m_pRegion = nullptr;
};
