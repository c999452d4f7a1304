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
// Picking, visibility and ownership see the groups as before, one level lower. What it keeps
// as the units' 3D holder does (its place under the root, its children's places, its box that
// no pick meets) is CHolderNode's.
#pragma once

#include "nodes/HolderNode.h"

#include "entity/Entity.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class CPlanGroupNode;
class CPlanRegion;

class CPlanHolder : public CHolderNode, public IEntityWatcher
{
public:
    // The holder under the scene's root, made and hung there when first asked for (the root
    // holds it).
    static CPlanHolder* Of(irr::scene::ISceneManager* manager);

    ~CPlanHolder() override;
    void OnAnimate(irr::u32 timeMs) override;
    void OnRegisterSceneNode() override;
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

private:
    friend class CHolderNode; // makes it, in Of
    explicit CPlanHolder(irr::scene::ISceneManager* manager);
    bool Take(irr::scene::ISceneNode* child) override;
    void LetGo(irr::scene::ISceneNode* child) override;
    void Wake(irr::scene::ISceneNode* child);
    // Puts the group into the last region, or a new one when that is full.
    void Place(CPlanGroupNode* group);
    // The region of the group under the holder, or null.
    CPlanRegion* RegionOf(const CEntity* child) const;
    // Marks every region out of date when the drawing scale is no longer the last frame's.
    void MarkStaleAtNewScale();

    // Groups that told a change since the last pass, in the order they told it.
    std::vector<CPlanGroupNode*> m_Awake;
    std::unordered_set<CPlanGroupNode*> m_AwakeSet;
    // Groups found at the last pass to need every pass.
    std::vector<CPlanGroupNode*> m_Restless;
    // The regions, each held (one reference).
    std::vector<CPlanRegion*> m_Regions;
    bool m_bRecording = true;
    // The drawing scale (drawing units per metre) of the last frame.
    double m_dRecordedScale = 0;
};
