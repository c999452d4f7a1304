// CPlanRegion: a few dozen of the units' plan groups that came into the plan together (and so,
// mostly, stand together), whose drawing the plan's holder (CPlanHolder) keeps. A frame of a
// plan of thousands of units read each unit's group and each of its members, node by node
// scattered in memory, and took each member's lines into world coordinates again, though
// nothing had changed; the region keeps for each pass what its groups' members hand the draw
// batch (CDrawRecord), in world coordinates, and a frame hands the batch that record in a few
// bulk copies.
//
// The region is a node of the frame in place of its groups: registered in each pass its record
// draws in, standing at its box's middle, where the engine sorts it among the plan's other nodes
// (walls, room dimensions) in the transparent passes. Within the record the groups come as the
// engine would have sorted them, the farthest from the camera first, and each group's members
// likewise. The record is culled whole by the region's box: a region across the view or inside
// it is drawn whole (the driver clips what lies outside).
//
// The record is made again, as the region is registered, when one of its groups told a change
// (of placement, members, visibility, pass: CEntity::TellParent; of a colour or a point:
// CEntity::TellLookChanged; a dimension tells each change of its lines and text so), when a
// material shared by fills it recorded changed (a colour class's: nodes/SharedMaterial.h), when a
// group came or went, when the camera's eye moved (the order of the transparent passes follows
// it), when the driver changed, or when the drawing scale changed (CPlanHolder). Groups that
// cannot be recorded (CPlanGroupNode::IsRecordable) register themselves each frame as before; a
// region whose recording met a node drawing on the driver itself registers all its groups so.
// What the nodes drawn live (the dimensions' labels) hand a frame is kept with the record and
// handed again while their sight holds (CKeptLive): a frame that changes nothing visits none
// of them.
//
// The region is no child of any node: picks walk the groups under the holder, as before.
#pragma once

#include "nodes/DrawBatch.h"
#include "nodes/PlanGroupNode.h"

#include <array>
#include <cstdint>
#include <vector>

class CPlanRegion : public irr::scene::ISceneNode, public CTakesDrawBatch
{
public:
    // The groups a region holds at most.
    static constexpr std::size_t kMostGroups = 32;

    explicit CPlanRegion(irr::scene::ISceneManager* manager);

    void Add(CPlanGroupNode* group);
    void Remove(CPlanGroupNode* group);
    bool IsFull() const { return m_Groups.size() >= kMostGroups; }
    void Clear();
    // A group of the region told a change: recorded again when next registered.
    void MarkStale() { m_pSink->stale = true; }

    // Files the region's drawing for the frame of scene (its holder's): its live groups, and
    // itself in each pass its record draws in unless its box lies wholly outside seen (the
    // camera's view box; null: nothing is culled). Records anew first when the record is out of
    // date.
    void Register(irr::scene::ISceneManager* scene, const irr::core::vector3df& eye,
                  const irr::core::aabbox3df* seen);
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }

    // How many times the region recorded its groups.
    std::uint64_t GetRecordings() const { return m_nRecordings; }

private:
    bool IsRecordCurrent(const irr::core::vector3df& eye) const;
    // Whether the shared materials the record's fills were taken in are as they were (a colour
    // class recoloured changes its fills' one material, telling none of them).
    bool AreSharedMaterialsKept() const;
    void RecordAnew(const irr::core::vector3df& eye);
    // Records the recorded groups' members of the pass; whether all went into the record.
    bool RecordPass(std::size_t pass, const irr::core::vector3df& eye);
    // The groups to record, sorted for the pass.
    std::vector<CPlanGroupNode*> InPassOrder(std::size_t pass,
                                             const std::vector<CPlanGroupNode*>& groups,
                                             const irr::core::vector3df& eye) const;

    std::vector<CPlanGroupNode*> m_Groups;
    // The groups recorded, and those that register themselves (not recordable), found at the
    // last recording.
    std::vector<CPlanGroupNode*> m_Recorded;
    std::vector<CPlanGroupNode*> m_Live;
    std::array<CDrawRecord, CPlanGroupNode::kPasses> m_Records;
    // The world box of the recorded groups' subtrees; whether any group was recorded.
    irr::core::aabbox3df m_Box{0, 0, 0, 0, 0, 0};
    bool m_bAny = false;
    // What the record was made for; whether a group told a change since (the recorded
    // entities' new looks are told here straight away).
    std::shared_ptr<SLookSink> m_pSink = std::make_shared<SLookSink>();
    irr::core::vector3df m_Eye;
    const irr::video::IVideoDriver* m_pDriver = nullptr;
    std::uint64_t m_nRecordings = 0;
};
