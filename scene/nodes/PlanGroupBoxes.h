// CPlanGroupBoxes: the pick boxes of the plan groups (CPlanGroupNode) hanging under one node, in
// one flat array in the order the groups hang there, so that a click passes over the groups its
// ray misses without loading them.
//
// A click on a plan of 4,000 units asked each unit's group for its box: one or more cache misses
// a group, scattered over the heap, so the click cost whatever else shared the cache. Here each
// group has a slot of a few dozen bytes (its box, whether it is shown, whether the box is to be
// made again); a click reads the slots in order and looks into only the groups whose boxes its
// ray meets. A group marks its slot stale whenever its box may have changed (a change told under
// it, its world placement or its visibility changed) and makes the box again when the next click
// comes to the slot; a group some node of which does not tell its changes keeps its slot stale.
//
// The slots follow the parent's list of children: each child the click walks is matched against
// the next slot. A group that comes after every slot (a group just hung there) takes a new slot
// at the end; one found anywhere else (groups hung again in another order) has the slots made
// again from the parent's list. A child that is not matched is looked into, as every node is
// that is not a plan group: the slots only ever spare a look, so what a click finds never
// depends on them being in order. A group leaves its slot when it is taken off its parent
// through remove() (the engine's addChild calls it too) or deleted; one taken off by its parent
// alone keeps a slot no child matches, let go when the slots are made again.
//
// Under a holder (CHolderNode), which tells the boxes of every child it takes in and lets go,
// a click need not read the parent's list at all (4,000 scattered list nodes, most of a click):
// once a walk found the slots to be the parent's children exactly, in order, the holder's
// tellings keep them so (a group hung there takes the last slot, a group taken off lets its
// slot go; any other child ends it, until a walk finds them so again). The slots are then
// filed by where their boxes stand on the ground (CGroundCells): a click reads the few slots
// near its point, the stale ones made again first, and looks into the groups they hold, in
// the parent's order.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>
#include <memory>
#include <vector>

class CGroundCells;
class CPlanGroupNode;

class CPlanGroupBoxes
{
public:
    // Leaves out of children (the parent's, in their order) the plan groups the ray cannot meet
    // (neither a group nor any node under it), keeping the order of the others.
    static void Sift(const irr::scene::ISceneNode* parent, const irr::core::line3df& ray,
                     std::vector<irr::scene::ISceneNode*>& children);
    // The same without the parent's list, when the slots are known to be its children exactly:
    // children set to the groups the ray may meet, in the parent's order, and true; false (the
    // caller lists the children and sifts them) otherwise.
    static bool SiftKnown(const irr::scene::ISceneNode* parent, const irr::core::line3df& ray,
                          std::vector<irr::scene::ISceneNode*>& children);
    // Told by a holder: the child has just been hung last under it, or is about to go.
    static void ChildCame(const irr::scene::ISceneNode* parent, irr::scene::ISceneNode* child);
    static void ChildGone(const irr::scene::ISceneNode* parent, irr::scene::ISceneNode* child);

    ~CPlanGroupBoxes();
    // Told by the group in the slot: its box is to be made again.
    void MarkStale(std::uint32_t slot)
    {
        if (!m_Slots[slot].stale && m_pCells)
            ToRefile(slot);
        m_Slots[slot].stale = true;
    }
    // The group in the slot leaves it.
    void LetGo(std::uint32_t slot);

private:
    // A ray in the measures a box's test takes.
    struct SRay
    {
        explicit SRay(const irr::core::line3df& ray);
        irr::core::vector3df start, middle, direction;
        irr::f32 halfLength;
    };
    struct SSlot
    {
        irr::core::aabbox3df box; // what a pick may meet of the group (see CPlanGroupNode)
        CPlanGroupNode* group;    // null: a slot let go
        bool stale;
        bool shown;

        bool MayMeet(const SRay& ray) const;
    };

    explicit CPlanGroupBoxes(const irr::scene::ISceneNode* parent);
    // The boxes of the groups under parent, made when make is set; null when there are none.
    static CPlanGroupBoxes* Of(const irr::scene::ISceneNode* parent, bool make);

    // The first slot held from at on.
    std::size_t NextHeld(std::size_t at) const;
    void Take(CPlanGroupNode* group);
    static void Renew(SSlot& slot);
    // A group met in the parent's list where no slot expected it; false when the slots are to
    // be made again.
    bool TakeStranger(CPlanGroupNode* group, std::size_t at);
    void Remake();
    // Drops the slots let go once they outnumber those held.
    void Compact();

    // The groups of the slots near the ray (every slot for a ray over too many squares) that it
    // may meet, in the slots' order.
    void SiftFiled(const irr::core::line3df& line, std::vector<irr::scene::ISceneNode*>& groups);
    // Files every slot by its box (the stale ones made again first).
    void MakeCells();
    // Drops the filing (the slots' numbers change).
    void DropCells();
    void ToRefile(std::uint32_t slot);
    // Files the slot again by its box as it is now.
    void Refile(std::uint32_t slot);

    const irr::scene::ISceneNode* m_pParent;
    std::vector<SSlot> m_Slots;
    std::size_t m_nHeld = 0;
    // Whether the held slots are the parent's children exactly, in order, and the parent tells
    // every change of them (see the top).
    bool m_bInStep = false;
    // The slots filed by their boxes, made at the first click that needs no list; the slots
    // whose boxes may have changed since they were filed (a slot may come more than once).
    std::unique_ptr<CGroundCells> m_pCells;
    std::vector<std::uint32_t> m_Refile;
};
