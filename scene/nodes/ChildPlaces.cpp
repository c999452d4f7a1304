/*
 * Notes each child's list iterator when it is appended, so that a later removal can move it to the
 * head without a walk; this holds because the other elements' iterators stay valid as the list
 * changes.
 */
#include "nodes/ChildPlaces.h"

void CChildPlaces::Appended(CChildList& children, irr::scene::ISceneNode* child)
{
    // The place is noted only if the child really ended up last.
    if (!children.empty() && *children.getLast() == child)
        m_Places[child] = children.getLast();
}

void CChildPlaces::BringOut(CChildList& children, irr::scene::ISceneNode* child)
{
    const auto found = m_Places.find(child);
    if (found == m_Places.end())
        return;
    CChildList::Iterator place = found->second;
    m_Places.erase(found);
    if (place == children.begin())
        return;
    children.erase(place);
    children.push_front(child);
}

bool CChildPlaces::Match(const CChildList& children) const
{
    if (children.size() != m_Places.size())
        return false;
    for (CChildList::ConstIterator it = children.begin(); it != children.end(); ++it)
    {
        const auto found = m_Places.find(*it);
        if (found == m_Places.end() || found->second != it)
            return false;
    }
    return true;
}
