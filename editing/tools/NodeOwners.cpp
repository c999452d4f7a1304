#include "tools/NodeOwners.h"

#include "model/Appliance.h"
#include "model/Unit.h"
#include "model/Unit2D.h"

#include <algorithm>

CUnit* CNodeOwners::Find(irr::scene::ISceneNode* node)
{
    if (!m_pUnits || !node)
        return nullptr;
    if (!m_bIndexed)
        Index();
    if (CUnit* owner = FindAbove(node))
        return owner;
    if (m_SymbolScenes.count(node->getSceneManager()))
        return nullptr;
    return FindInAll(node);
}

void CNodeOwners::Index()
{
    m_bIndexed = true;
    std::unordered_set<const irr::scene::ISceneManager*> partScenes;
    m_Positions.reserve(static_cast<std::size_t>(m_pUnits->GetCount()));
    m_Groups.reserve(2 * static_cast<std::size_t>(m_pUnits->GetCount()));
    for (POSITION pos = m_pUnits->GetHeadPosition(); pos;)
    {
        const POSITION at = pos;
        auto* unit = dynamic_cast<CUnit*>(m_pUnits->GetNext(pos));
        if (!unit)
            continue;
        m_Positions.emplace(unit, at);
        partScenes.insert(unit->m_pSceneManager);
        AddGroup(unit->GetGroupNode(), unit);
        for (const irr::scene::ISceneNode* group : SymbolGroupsOf(*unit))
        {
            AddGroup(group, unit);
            m_SymbolScenes.insert(group->getSceneManager());
        }
    }
    for (const irr::scene::ISceneManager* scene : partScenes)
        m_SymbolScenes.erase(scene);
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
    const auto at = m_Positions.find(unit);
    if (at == m_Positions.end())
        return;
    m_pUnits->RemoveAt(at->second);
    m_Positions.erase(at);
    std::vector<const irr::scene::ISceneNode*> groups = SymbolGroupsOf(*unit);
    groups.push_back(unit->GetGroupNode());
    for (const irr::scene::ISceneNode* group : groups)
    {
        const auto found = m_Groups.find(group);
        if (found == m_Groups.end())
            continue;
        std::vector<CUnit*>& units = found->second;
        units.erase(std::remove(units.begin(), units.end(), unit), units.end());
        if (units.empty())
            m_Groups.erase(found);
    }
}

void CNodeOwners::AddGroup(const irr::scene::ISceneNode* group, CUnit* unit)
{
    if (!group)
        return;
    std::vector<CUnit*>& units = m_Groups[group];
    if (units.empty() || units.back() != unit)
        units.push_back(unit);
}

CUnit* CNodeOwners::FindAbove(irr::scene::ISceneNode* node) const
{
    for (const irr::scene::ISceneNode* above = node; above; above = above->getParent())
    {
        const auto found = m_Groups.find(above);
        if (found == m_Groups.end())
            continue;
        for (CUnit* unit : found->second)
            if (unit->OwnsNode(node))
                return unit;
    }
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
