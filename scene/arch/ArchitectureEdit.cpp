// The room's commands that change what stands in it: deleting doors, windows and pillars.
#include "arch/Architecture.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "nodes/DummyNode.h"

// Deletes doors, windows and pillars, keeping the 3D entries in m_Walls and their plan
// counterparts in m_Walls2D in step. Each delete command takes a node or has the user pick one,
// then searches the 3D list first and the plan list second. A deletion ends in FinishEdit, which
// renews the triangle selector and marks the document modified.
void CArchitecture::FinishEdit()
{
    GetTriangleSelector(true);
    if (m_pHost)
        m_pHost->SetDocumentModified();
}

// A given node wins over picking; the result is null without tools or when the pick is not
// accepted, so callers must test it.
irr::scene::ISceneNode* CArchitecture::NodeOrPick(irr::scene::ISceneNode* node)
{
    if (node || !m_pTools)
        return node;
    irr::scene::ISceneNode* picked = nullptr;
    return m_pTools->SelectNode(picked) == EToolResult::kAccepted ? picked : nullptr;
}

bool CArchitecture::DeleteOpening(irr::scene::ISceneNode* node)
{
    node = m_Walls.IsEmpty() ? nullptr : NodeOrPick(node);
    if (!node)
        return false;
    for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
    {
        CWall* wall = static_cast<CWall*>(m_Walls.GetNext(pos));
        CArchDoorWindow* opening = wall ? wall->FindOpening(node) : nullptr;
        if (!opening)
            continue;
        // The plan symbol goes first, after the question; the wall asks only when no plan wall
        // held a symbol of the opening.
        int answer = 0;
        // The first answer other than 0 ends the search, so the question is not repeated for later
        // plan walls.
        for (POSITION planPos = m_Walls2D.GetHeadPosition(); planPos && answer == 0;)
            if (CWall2D* wall2D = dynamic_cast<CWall2D*>(m_Walls2D.GetNext(planPos)))
                answer = wall2D->DeleteOpeningSymbol(opening, true);
        // The user declined: nothing changes, but the node was an opening, so the command counts
        // as handled.
        if (answer == -1)
            return true;
        // The wall's call must stay left of the ||: with answer 1 it would otherwise be skipped,
        // leaving the 3D opening without its symbol.
        if (wall->DeleteOpening(answer == 0, opening) == 1 || answer == 1)
            FinishEdit();
        return true;
    }
    bool deleted = false;
    for (POSITION planPos = m_Walls2D.GetHeadPosition(); planPos && !deleted;)
        if (CWall2D* wall2D = dynamic_cast<CWall2D*>(m_Walls2D.GetNext(planPos)))
            deleted = wall2D->DeletePickedOpening(node);
    if (deleted)
        FinishEdit();
    return deleted;
}

void CArchitecture::RemovePillar(CArchPillar* pillar, CArchPillar2D* outline)
{
    if (pillar)
    {
        // Unlisted before the delete below, so m_Walls keeps no dangling pointer.
        if (POSITION pos = m_Walls.Find(pillar))
            m_Walls.RemoveAt(pos);
        pillar->Clear(true);
    }
    if (outline)
    {
        outline->ClearEntities();
        if (POSITION pos = m_Walls2D.Find(outline))
            m_Walls2D.RemoveAt(pos);
    }
    delete pillar;
    if (outline)
    {
        // remove() gives up the parent's reference and drop() the creator's; the outline must not
        // be used afterwards.
        outline->remove();
        outline->drop();
    }
    FinishEdit();
}

bool CArchitecture::DeletePillar(irr::scene::ISceneNode* node)
{
    node = m_Walls.IsEmpty() ? nullptr : NodeOrPick(node);
    if (!node)
        return false;
    for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
    {
        CArchPillar* pillar = dynamic_cast<CArchPillar*>(static_cast<CWall*>(m_Walls.GetNext(pos)));
        if (!pillar)
            continue;
        irr::scene::ISceneNode* group = pillar->GetGroupNode();
        // A group that is the scene root belongs to no single pillar, so it does not count as a
        // match.
        const bool groupIsNode = group && group == node && group->getSceneManager() &&
                                 group != group->getSceneManager()->getRootSceneNode();
        if (pillar->IsOwnNode(node) || groupIsNode)
        {
            RemovePillar(pillar, pillar->m_pPillar2D);
            return true;
        }
    }
    for (POSITION pos = m_Walls2D.GetHeadPosition(); pos;)
    {
        CArchPillar2D* outline = dynamic_cast<CArchPillar2D*>(m_Walls2D.GetNext(pos));
        if (!outline)
            continue;
        irr::scene::ISceneNode* group = outline->GetGroupNode();
        if (outline == node || (group && group == node))
        {
            RemovePillar(outline->m_pPillar, outline);
            return true;
        }
    }
    return false;
}
