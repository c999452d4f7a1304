// CPlanHolder: the node under a plan scene's root that the units' plan groups (CPlanGroupNode)
// hang under, so that a unit standing still costs nothing in a frame's animation pass. The
// engine walks the root's children in each pass; with thousands of groups hanging there, the
// walk over their scattered nodes (a cache miss or more at each) grew faster than the units.
// The holder animates only the groups that told a change since its last pass (a group tells of
// every change of its own placement, visibility, animators or children and of every change
// under it made through entities) and those that need every pass (CPlanGroupNode::
// NeedsEveryPass); the others keep the world placements they have.
//
// Registration and drawing go by regions of a few dozen groups (CPlanRegion, in the order the
// groups came): each keeps what its groups' members drew, in world coordinates, and draws it
// again while nothing it was made of changed. A telling marks the group's region out of date,
// nothing more; the region records again when the frame registers it.
//
// Picking, visibility and ownership see the groups as before, one level lower. The holder itself
// is never met by a pick: its box holds no point and meets no ray (a pick that hid it to look
// behind it would hide every unit).
#pragma once

#include "nodes/ChildPlaces.h"

#include "entity/Entity.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class CPlanGroupNode;
class CPlanRegion;

class CPlanHolder : public irr::scene::ISceneNode, public IEntityWatcher
{
public:
    // The holder under the scene's root, made and hung there when first asked for (the root
    // holds it).
    static CPlanHolder* Of(irr::scene::ISceneManager* manager);

    ~CPlanHolder() override;
    void OnAnimate(irr::u32 timeMs) override;
    void OnRegisterSceneNode() override;
    void render() override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    void addChild(irr::scene::ISceneNode* child) override;
    bool removeChild(irr::scene::ISceneNode* child) override;
    void removeAll() override;
    void OnChildChanged(CEntity* child) override;
    void OnChildLookChanged(CEntity* child) override;

    // The groups the next animation pass walks.
    int GetDueCount() const;
    // Whether frames draw the regions' records (the default), or each group's members as they
    // draw themselves.
    void SetRecording(bool on) { m_bRecording = on; }
    // How many times regions recorded their groups, all told.
    std::uint64_t GetRecordings() const;
    // Whether the places it keeps of its children are those of its child list.
    bool KnowsChildPlaces() const { return m_Places.Match(Children); }

private:
    explicit CPlanHolder(irr::scene::ISceneManager* manager);
    void Wake(irr::scene::ISceneNode* child);
    void LetGo(irr::scene::ISceneNode* child);
    // Puts the group into the last region, or a new one when that is full.
    void Place(CPlanGroupNode* group);
    // The region of the group under the holder, or null.
    CPlanRegion* RegionOf(const CEntity* child) const;

    // Groups that told a change since the last pass, in the order they told it.
    std::vector<CPlanGroupNode*> m_Awake;
    std::unordered_set<CPlanGroupNode*> m_AwakeSet;
    // Groups found at the last pass to need every pass.
    std::vector<CPlanGroupNode*> m_Restless;
    // Children that are not plan groups: walked in every pass, as under the root.
    std::vector<irr::scene::ISceneNode*> m_Others;
    // The regions, each held (one reference).
    std::vector<CPlanRegion*> m_Regions;
    // Where each child stands in the child list: a unit deleted from thousands is taken out
    // without a walk over the others.
    CChildPlaces m_Places;
    bool m_bRecording = true;
};
