/*
 * Answers which unit owns a picked scene node by climbing from the node through its parents and
 * looking each one up in an array sorted by group node. The first Find builds that array, and one
 * of list positions, from the unit list. When the climb finds nobody, the node's scene decides
 * whether the list itself is walked. Forget unlinks a unit by its stored position, which holds
 * only while nobody else changes the list.
 */
#include "tools/NodeOwners.h"

#include "model/Appliance.h"
#include "model/Unit.h"
#include "model/Unit2D.h"

#include <algorithm>
#include <functional>
#include <utility>

CUnit* CNodeOwners::Find(irr::scene::ISceneNode* node)
{
    if (!m_pUnits || !node)
        return nullptr;
    if (!m_bIndexed)
        Index();
    if (CUnit* owner = FindAbove(node))
        return owner;
    // In a scene that holds symbols alone the failed climb is final, which spares asking the whole
    // list.
    if (m_SymbolScenes.count(node->getSceneManager()))
        return nullptr;
    return FindInAll(node);
}

namespace
{
bool GroupBefore(const irr::scene::ISceneNode* a, const irr::scene::ISceneNode* b)
{
    // std::less orders unrelated pointers totally, as the sort and the binary searches need; the
    // built-in < does not promise that.
    return std::less<const irr::scene::ISceneNode*>()(a, b);
}

// The entries of the group node among entries sorted by group node.
template <class Iterator>
std::pair<Iterator, Iterator> EntriesOf(Iterator begin, Iterator end,
                                        const irr::scene::ISceneNode* group)
{
    // With groups 10, 20, 20, 30 a search for 20 gives entries 1 and 2, and one for 25 an empty
    // range at entry 3.
    const Iterator first = std::lower_bound(begin, end, group,
                                            [](const auto& entry, const irr::scene::ISceneNode* g)
                                            { return GroupBefore(entry.group, g); });
    Iterator last = first;
    while (last != end && last->group == group)
        ++last;
    return {first, last};
}
} // namespace

void CNodeOwners::Index()
{
    m_bIndexed = true;
    std::unordered_set<const irr::scene::ISceneManager*> partScenes;
    m_Places.reserve(static_cast<std::size_t>(m_pUnits->GetCount()));
    m_Groups.reserve(2 * static_cast<std::size_t>(m_pUnits->GetCount()));
    for (POSITION pos = m_pUnits->GetHeadPosition(); pos;)
    {
        // GetNext moves pos on, so the unit's own position is copied first.
        const POSITION at = pos;
        auto* unit = dynamic_cast<CUnit*>(m_pUnits->GetNext(pos));
        if (!unit)
            continue;
        m_Places.push_back({unit, at});
        partScenes.insert(unit->m_pSceneManager);
        if (const irr::scene::ISceneNode* group = unit->GetGroupNode())
            m_Groups.push_back({group, unit});
        for (const irr::scene::ISceneNode* group : SymbolGroupsOf(*unit))
        {
            m_Groups.push_back({group, unit});
            m_SymbolScenes.insert(group->getSceneManager());
        }
    }
    // This waits for the end of the loop: a scene filed for one unit's symbol may hold the parts
    // of a unit later in the list, and a miss there must still go to FindInAll.
    for (const irr::scene::ISceneManager* scene : partScenes)
        m_SymbolScenes.erase(scene);
    // Stable: the units of a group node keep the list's order; a unit listed twice is found
    // where it stands first.
    std::stable_sort(m_Groups.begin(), m_Groups.end(),
                     [](const SGroupEntry& a, const SGroupEntry& b)
                     { return GroupBefore(a.group, b.group); });
    std::stable_sort(m_Places.begin(), m_Places.end(),
                     [](const SPlace& a, const SPlace& b)
                     { return std::less<const CUnit*>()(a.unit, b.unit); });
}

std::vector<const irr::scene::ISceneNode*> CNodeOwners::SymbolGroupsOf(const CUnit& unit)
{
    std::vector<const irr::scene::ISceneNode*> groups;
    std::vector<const CUnit2D*> symbols{unit.Get2D()};
    for (const auto& housed : unit.GetAppliances())
        symbols.push_back(housed->Get2D());
    for (const CUnit2D* symbol : symbols)
        if (const irr::scene::ISceneNode* group = symbol ? symbol->GetGroupNode() : nullptr)
            groups.push_back(group);
    return groups;
}

void CNodeOwners::Forget(CUnit* unit)
{
    if (!m_pUnits || !unit)
        return;
    if (!m_bIndexed)
    {
        if (POSITION pos = m_pUnits->Find(unit))
            m_pUnits->RemoveAt(pos);
        return;
    }
    const auto place = std::lower_bound(m_Places.begin(), m_Places.end(), unit,
                                        [](const SPlace& p, const CUnit* u)
                                        { return std::less<const CUnit*>()(p.unit, u); });
    if (place == m_Places.end() || place->unit != unit || !place->at)
        return;
    m_pUnits->RemoveAt(place->at);
    // Blanked, not erased: the sorted order stays as it is, and the null position makes a second
    // Forget of the unit return early.
    place->at = nullptr;
    std::vector<const irr::scene::ISceneNode*> groups = SymbolGroupsOf(*unit);
    // This may be null; Index files no null group, so the range found for it is empty.
    groups.push_back(unit->GetGroupNode());
    for (const irr::scene::ISceneNode* group : groups)
        for (auto [entry, end] = EntriesOf(m_Groups.begin(), m_Groups.end(), group); entry != end;
             ++entry)
            if (entry->unit == unit)
                entry->unit = nullptr;
}

CUnit* CNodeOwners::FindAbove(irr::scene::ISceneNode* node) const
{
    // The climb starts at the node itself, and the unit is asked about that node, not the
    // ancestor: standing under a group does not prove ownership, so a refusal lets the climb go
    // on.
    for (const irr::scene::ISceneNode* above = node; above; above = above->getParent())
        for (auto [entry, end] = EntriesOf(m_Groups.begin(), m_Groups.end(), above); entry != end;
             ++entry)
            if (entry->unit && entry->unit->OwnsNode(node))
                return entry->unit;
    return nullptr;
}

CUnit* CNodeOwners::FindInAll(irr::scene::ISceneNode* node) const
{
    for (POSITION pos = m_pUnits->GetHeadPosition(); pos;)
        if (auto* unit = dynamic_cast<CUnit*>(m_pUnits->GetNext(pos)))
            if (unit->OwnsNode(node))
                return unit;
    return nullptr;
}
