// CNodeOwners: which unit of a list owns a node a pick met, found from where the node hangs.
//
// Asking every unit whether it owns the node made each node a pick meets cost a walk over every
// part list of every unit (all the boards, fronts, moldings and housed appliances of units the
// click was nowhere near). A unit's parts hang under its own group node in the 3D view and its
// symbol's lines under the symbol's group node in the plan: the owner is asked among the units
// whose group nodes stand above the node. In a scene that holds the units' symbols and none of
// their 3D parts nothing else can own the node; elsewhere (a part hung outside its unit's group)
// every unit is still asked, as before.
#pragma once

#include "Collections.h"
#include "archive/EngineHeaders.h"

#include <unordered_set>
#include <vector>

class CUnit;

class CNodeOwners
{
public:
    // units: CUnit*, the caller's (may be null); read at the first Find, changed after it only
    // through Forget.
    explicit CNodeOwners(CObList* units) : m_pUnits(units) {}

    // The first unit of the list that owns the node (CUnit::OwnsNode); null when none does.
    CUnit* Find(irr::scene::ISceneNode* node);
    // Takes the unit out of the list and of what was found of it, while it is still whole (its
    // parts and symbol not yet deleted): a caller that keeps the owners across a removal.
    void Forget(CUnit* unit);

private:
    void Index();
    // The group nodes the unit's symbols hang under (its housed appliances' too).
    static std::vector<const irr::scene::ISceneNode*> SymbolGroupsOf(const CUnit& unit);
    CUnit* FindAbove(irr::scene::ISceneNode* node) const;
    CUnit* FindInAll(irr::scene::ISceneNode* node) const;

    // A unit under a group node (a unit's, its symbol's, its housed appliances' symbols'); a
    // unit forgotten leaves its entries with no unit.
    struct SGroupEntry
    {
        const irr::scene::ISceneNode* group;
        CUnit* unit;
    };
    // Where a unit stands in the list; a unit forgotten leaves its entry with no position.
    struct SPlace
    {
        const CUnit* unit;
        POSITION at;
    };

    CObList* m_pUnits;
    bool m_bIndexed = false;
    // Both sorted, searched by halving: a plan of thousands of units filed each of its group
    // nodes and units in a map node of its own, scattered in memory, which the index's making
    // and each look met one by one. The units of a group node stand in the list's order. A
    // unit forgotten is unlinked where it stands (looking for it from the list's head walked
    // thousands of scattered list nodes at every removal).
    std::vector<SGroupEntry> m_Groups;
    std::vector<SPlace> m_Places;
    // The scenes of the symbols that hold no unit's 3D parts.
    std::unordered_set<const irr::scene::ISceneManager*> m_SymbolScenes;
};
