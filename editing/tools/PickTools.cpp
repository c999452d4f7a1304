#include "tools/PickTools.h"

#include "EditingTexts.h"
#include "tools/LayeredHits.h"
#include "tools/NodeOwners.h"
#include "tools/ToolSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "model/Unit.h"
#include "model/Unit2D.h"
#include "ui/Wnd.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <limits>
#include <vector>

using irr::core::vector3df;

namespace
{
irr::core::vector2df At(const CPoint& point)
{
    return irr::core::vector2df(static_cast<float>(point.x), static_cast<float>(point.y));
}

CPoint ToClient(const CJig& tool, const CPoint& screenPoint)
{
    CPoint point = screenPoint;
    if (CWnd* view = tool.GetView())
        if (view->GetSafeHwnd())
            view->ScreenToClient(&point);
    return point;
}

// The prompt at the cursor and one frame; kNothing without a view manager.
EToolResult PromptStep(const CJig& tool, CViewManager* view, const CString& prompt)
{
    if (!view)
        return EToolResult::kNothing;
    view->AddOverlayText(prompt, At(tool.GetCursorClientPoint()));
    view->Render();
    return EToolResult::kGoOn;
}

// The wall pickers' step: the nearest wall that counts, highlighted, with a line from it to the
// cursor. Returns the wall (or null) through picked.
template <class TWall>
EToolResult NearestWallStep(const CJig& tool, CViewManager* view, CObList* walls,
                            const CString& prompt, const std::function<bool(TWall*)>& counts,
                            const std::function<void(TWall*, bool)>& highlight, TWall*& picked)
{
    if (!walls || !view)
        return EToolResult::kNothing;
    const CPoint cursor = tool.GetCursorClientPoint();
    vector3df ground;
    if (!view->GetGroundPoint(vector3df(0, 1, 0), cursor.x, cursor.y, ground))
        return EToolResult::kGoOn;
    view->AddOverlayText(prompt, At(cursor));
    TWall* nearest = nullptr;
    vector3df nearestPoint;
    float best = std::numeric_limits<float>::max();
    for (POSITION pos = walls->GetHeadPosition(); pos;)
    {
        TWall* wall = dynamic_cast<TWall*>(walls->GetNext(pos));
        if (!wall)
            continue;
        highlight(wall, false);
        if (!counts(wall))
            continue;
        vector3df closest;
        const float distance = wall->GetDistance(ground, &closest);
        if (!nearest || distance < best)
        {
            nearest = wall;
            best = distance;
            nearestPoint = closest;
        }
    }
    picked = nearest;
    if (nearest)
    {
        highlight(nearest, true);
        view->AddOverlayLine(vector3df(nearestPoint.X, 5, nearestPoint.Z), ground,
                             irr::video::SColor(0), 1.5);
        view->Render();
    }
    return EToolResult::kGoOn;
}
} // namespace

void VisitLayered(CViewManager* view, const CPoint& client,
                  const std::function<void(irr::scene::ISceneNode*,
                                           const std::vector<irr::scene::ISceneNode*>&)>& visit)
{
    if (!view || (view->m_DisplayMode != EViewMode::k3D && view->m_DisplayMode != EViewMode::kPlan))
        return;
    const tagModeEngine engine = GetModeEngine(view);
    irr::scene::ISceneCollisionManager* collision =
        engine.scene ? engine.scene->getSceneCollisionManager() : nullptr;
    if (!collision)
        return;
    const irr::core::line3df ray =
        collision->getRayFromScreenCoordinates(irr::core::position2di(client.x, client.y));
    if (ray.start == ray.end)
        return;
    // One walk over the scene finds what lies under the point; each layer is then found among
    // those alone, as the engine's pick would find it with the layers above hidden.
    const CLayeredHits hits(engine.scene->getRootSceneNode(), ray);
    std::vector<irr::scene::ISceneNode*> hidden;
    // The grid and the cameras are looked through, not offered: the grid's box is as tall as
    // the plan's entities lying on it, and a camera's box is its whole view volume, so either
    // would otherwise stand in front of everything. The cap only guards against a scene that
    // keeps giving nodes.
    int offered = 0;
    for (int found = 0; offered < 16 && found < 48; ++found)
    {
        irr::scene::ISceneNode* node = hits.Nearest();
        if (!node)
            break;
        node->setVisible(false);
        hidden.push_back(node);
        if (node == reinterpret_cast<irr::scene::ISceneNode*>(view->m_pGrid) ||
            node->getType() == irr::scene::ESNT_CAMERA)
            continue;
        ++offered;
        visit(node, hidden);
    }
    for (irr::scene::ISceneNode* node : hidden)
        node->setVisible(true);
}

void PickLayered(CViewManager* view, const CPoint& client,
                 const std::function<bool(irr::scene::ISceneNode*)>& claim)
{
    float best = -1;
    VisitLayered(view, client,
                 [&](irr::scene::ISceneNode* node, const std::vector<irr::scene::ISceneNode*>&)
                 {
                     const float score = node->getAbsolutePosition().Y;
                     if (score > best && claim(node))
                         best = score;
                 });
}

irr::scene::ISceneNode* PickFront(CViewManager* view, const CPoint& client,
                                  const std::function<bool(irr::scene::ISceneNode*)>& counts)
{
    irr::scene::ISceneNode* front = nullptr;
    irr::core::line3df ray;
    if (!view || view->m_DisplayMode != EViewMode::k3D ||
        !GetPickRay(view, client.x, client.y, ray))
    {
        PickLayered(view, client,
                    [&](irr::scene::ISceneNode* node)
                    {
                        if (!counts(node))
                            return false;
                        front = node;
                        return true;
                    });
        return front;
    }
    float nearest = std::numeric_limits<float>::max();
    VisitLayered(
        view, client,
        [&](irr::scene::ISceneNode* node, const std::vector<irr::scene::ISceneNode*>& hidden)
        {
            vector3df hit;
            if (!counts(node) || !FirstHitOnNode(node, ray, hit, hidden))
                return;
            const float distance = static_cast<float>(hit.getDistanceFrom(ray.start));
            if (distance < nearest)
            {
                nearest = distance;
                front = node;
            }
        });
    return front;
}

bool IsPillarNode(CObList* walls, irr::scene::ISceneNode* node)
{
    if (!walls || !node)
        return false;
    for (POSITION pos = walls->GetHeadPosition(); pos;)
        if (auto* wall = dynamic_cast<CWall*>(walls->GetNext(pos)))
            if (wall->IsPillar() && wall->IsOwnNode(node))
                return true;
    return false;
}

CUnit* PickUnit(CViewManager* view, const CPoint& client, CObList* units, CObList* walls)
{
    CNodeOwners owners(units);
    return PickUnit(view, client, owners, walls);
}

CUnit* PickUnit(CViewManager* view, const CPoint& client, CNodeOwners& owners, CObList* walls)
{
    const bool inDepth = view && view->m_DisplayMode == EViewMode::k3D;
    irr::scene::ISceneNode* front =
        PickFront(view, client,
                  [&](irr::scene::ISceneNode* node)
                  { return owners.Find(node) || (inDepth && IsPillarNode(walls, node)); });
    return owners.Find(front);
}

// --- any object -----------------------------------------------------------------------------

CJigSelectNode::CJigSelectNode() : m_strPrompt(MessageText(L"MSG_SELECTOBJ", L"Select object..."))
{
}

EToolResult CJigSelectNode::Step()
{
    return PromptStep(*this, m_pViewManager, m_strPrompt);
}

CJigSelectNode::EClaim CJigSelectNode::ClaimOf(irr::scene::ISceneNode* node,
                                               CNodeOwners& unitOwners)
{
    // In the plan a unit is hit by its symbol (a node the unit owns).
    if (unitOwners.Find(node))
        return EClaim::kSolid;
    for (POSITION pos = m_Candidates.GetHeadPosition(); pos;)
    {
        if (auto* wall = dynamic_cast<CWall*>(m_Candidates.GetNext(pos)))
        {
            if (wall->IsPillar())
            {
                if (wall->IsOwnNode(node))
                    return EClaim::kSolid;
            }
            else if (wall->FindOpening(node))
                return EClaim::kOpening;
            else if (wall->IsOwnNode(node))
                m_bWallHit = true;
        }
    }
    return EClaim::kNone;
}

EToolResult CJigSelectNode::OnLButtonDown(const CPoint& screenPoint)
{
    if (!m_pViewManager)
        return EToolResult::kNothing;
    const CPoint client = ToClient(*this, screenPoint);
    // In the 3D view a node counts only where the ray meets one of its drawn faces (a box's
    // corner reaches far beside a turned or thin node), and how far along it tells what is in
    // front.
    irr::core::line3df ray;
    const bool inDepth = m_pViewManager->m_DisplayMode == EViewMode::k3D &&
                         GetPickRay(m_pViewManager, client.x, client.y, ray);
    struct SClaimed
    {
        irr::scene::ISceneNode* node;
        float score;    // the node's height
        float distance; // from the camera to where the ray meets it (0 in the plan)
    };
    std::vector<SClaimed> solids, openings;
    CNodeOwners unitOwners(&m_Candidates);
    VisitLayered(m_pViewManager, client,
                 [&](irr::scene::ISceneNode* node, const std::vector<irr::scene::ISceneNode*>& hidden)
                 {
                     const EClaim claim = ClaimOf(node, unitOwners);
                     if (claim == EClaim::kNone)
                         return;
                     float distance = 0;
                     vector3df hit;
                     if (inDepth)
                     {
                         if (!FirstHitOnNode(node, ray, hit, hidden))
                             return;
                         distance = static_cast<float>(hit.getDistanceFrom(ray.start));
                     }
                     (claim == EClaim::kSolid ? solids : openings)
                         .push_back({node, node->getAbsolutePosition().Y, distance});
                 });
    // In the plan nothing stands in front of anything: the highest unit or pillar goes first,
    // a door or window only where none is hit (a pillar standing before a window stands lower
    // than the window's sill). In the 3D view what the designer sees goes: the object whose
    // drawn face the ray meets first.
    auto best = [inDepth](const std::vector<SClaimed>& claimed, const SClaimed* sofar)
    {
        for (const SClaimed& c : claimed)
            if (!sofar || (inDepth ? c.distance < sofar->distance : c.score > sofar->score))
                sofar = &c;
        return sofar;
    };
    const SClaimed* picked = best(solids, nullptr);
    if (inDepth)
        picked = best(openings, picked);
    else if (!picked)
        picked = best(openings, nullptr);
    if (picked)
        m_pPickedNode = picked->node;
    return EToolResult::kAccepted;
}

// --- a unit ---------------------------------------------------------------------------------

CJigSelectUnit::CJigSelectUnit() : m_strPrompt(MessageText(L"MSG_SELECTUNIT", L"Select unit..."))
{
}

EToolResult CJigSelectUnit::Step()
{
    return PromptStep(*this, m_pViewManager, m_strPrompt);
}

EToolResult CJigSelectUnit::OnLButtonDown(const CPoint& screenPoint)
{
    if (!m_pUnits)
        return EToolResult::kNothing;
    CUnit* unit = PickUnit(m_pViewManager, ToClient(*this, screenPoint), m_pUnits, m_pWalls);
    if (!unit)
        return EToolResult::kGoOn;
    for (POSITION pos = m_pUnits->GetHeadPosition(); pos;)
        if (auto* other = dynamic_cast<CUnit*>(m_pUnits->GetNext(pos)))
            if (other != unit)
                other->SetSelected(false);
    unit->SetSelected(true);
    m_pPickedUnit = unit;
    return EToolResult::kAccepted;
}

// --- a wall in the 3D view ------------------------------------------------------------------

CJigSelectWall::CJigSelectWall() : m_strPrompt(MessageText(L"MSG_SELECTWALL", L"Select wall..."))
{
}

EToolResult CJigSelectWall::Step()
{
    return NearestWallStep<CWall>(
        *this, m_pViewManager, m_pWalls, m_strPrompt,
        [this](CWall* wall) { return m_bPillarsAllowed || wall->GetClassName() == L"CWall"; },
        [](CWall* wall, bool on) { wall->m_bHighlighted = on; }, m_pPickedWall);
}

EToolResult CJigSelectWall::OnLButtonDown(const CPoint&)
{
    if (m_pPickedWall)
        m_pPickedWall->m_bHighlighted = false;
    return EToolResult::kAccepted;
}

EToolResult CJigSelectWall::OnKeyDown(UINT& key)
{
    if (m_pPickedWall)
        m_pPickedWall->m_bHighlighted = false;
    return CJig::OnKeyDown(key);
}

// --- a wall in the plan ---------------------------------------------------------------------

CJigSelectWall2D::CJigSelectWall2D()
    : m_strPrompt(MessageText(L"MSG_SELECTWALL", L"Select wall..."))
{
}

EToolResult CJigSelectWall2D::Step()
{
    return NearestWallStep<CWall2D>(
        *this, m_pViewManager, m_pWalls, m_strPrompt,
        [](CWall2D* wall) { return wall->GetClassName() == L"CWall2D"; },
        [](CWall2D* wall, bool on) { wall->SetHighlight(on); }, m_pPickedWall);
}

EToolResult CJigSelectWall2D::OnLButtonDown(const CPoint&)
{
    if (m_pPickedWall)
        m_pPickedWall->SetHighlight(false);
    return EToolResult::kAccepted;
}

EToolResult CJigSelectWall2D::OnKeyDown(UINT& key)
{
    if (m_pPickedWall)
        m_pPickedWall->SetHighlight(false);
    return CJig::OnKeyDown(key);
}
