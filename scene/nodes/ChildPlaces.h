// CChildPlaces: where each child stands in the child list of a node holding thousands of them
// (the holders, CHolderNode). The engine takes a child out by walking the list from its head, a
// cache miss at each scattered list node: the unit in the middle of 4,000 cost a walk over 2,000
// at each delete. The node that keeps the places tells them of every child it appends and takes
// out (its addChild, removeChild and removeAll); before the engine's removal it brings the child
// to the head of the list, where the engine finds it at once. The children keep their order.
#pragma once

#include "archive/EngineHeaders.h"

#include <unordered_map>

class CChildPlaces
{
public:
    using CChildList = irr::core::list<irr::scene::ISceneNode*>;

    // The child the engine's addChild has just put last in the list.
    void Appended(CChildList& children, irr::scene::ISceneNode* child);
    // A known child is moved to the head of the list and forgotten, before the engine's
    // removeChild takes it out; an unknown one stays where it is.
    void BringOut(CChildList& children, irr::scene::ISceneNode* child);
    // Every child is taken out at once.
    void Clear() { m_Places.clear(); }
    // Whether the places known are exactly those of the list's children.
    bool Match(const CChildList& children) const;

private:
    std::unordered_map<irr::scene::ISceneNode*, CChildList::Iterator> m_Places;
};
