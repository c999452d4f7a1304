#include "tools/PickTools.h"

#include "EditingTexts.h"
#include "tools/ToolSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "model/Unit.h"
#include "model/Unit2D.h"
#include "ui/Wnd.h"
#include "view/ViewManager.h"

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

// The prompt at the cursor and one frame; 2 without a view manager.
int PromptStep(const CJig& tool, CViewManager* view, const CString& prompt)
{
    if (!view)
        return 2;
    view->AddOverlayText(prompt, At(tool.GetCursorClientPoint()));
    view->Render();
    return 0;
}

// The wall pickers' step: the nearest wall that counts, highlighted, with a line from it to the
// cursor. Returns the wall (or null) through picked.
template <class TWall>
int NearestWallStep(const CJig& tool, CViewManager* view, CObList* walls, const CString& prompt,
                    const std::function<bool(TWall*)>& counts,
                    const std::function<void(TWall*, bool)>& highlight, TWall*& picked)
{
    if (!walls || !view)
        return 2;
    const CPoint cursor = tool.GetCursorClientPoint();
    vector3df ground;
    if (!view->GetGroundPoint(vector3df(0, 1, 0), cursor.x, cursor.y, ground))
        return 0;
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
    return 0;
}
} // namespace

void PickLayered(CViewManager* view, const CPoint& client,
                 const std::function<bool(irr::scene::ISceneNode*)>& claim)
{
    if (!view || (view->m_DisplayMode != EViewMode::k3D && view->m_DisplayMode != EViewMode::kPlan))
        return;
    const tagModeEngine engine = GetModeEngine(view);
    irr::scene::ISceneCollisionManager* collision =
        engine.scene ? engine.scene->getSceneCollisionManager() : nullptr;
    if (!collision)
        return;
    std::vector<irr::scene::ISceneNode*> hidden;
    float best = -1;
    // The grid and the cameras are looked through, not offered: the grid's box is as tall as
    // the plan's entities lying on it, and a camera's box is its whole view volume, so either
    // would otherwise stand in front of everything. The cap only guards against a scene that
    // keeps giving nodes.
    int offered = 0;
    for (int found = 0; offered < 16 && found < 48; ++found)
    {
        irr::scene::ISceneNode* node = collision->getSceneNodeFromScreenCoordinatesBB(
            irr::core::position2di(client.x, client.y), 0, false);
        if (!node)
            break;
        node->setVisible(false);
        hidden.push_back(node);
        if (node == reinterpret_cast<irr::scene::ISceneNode*>(view->m_pGrid) ||
            node->getType() == irr::scene::ESNT_CAMERA)
            continue;
        ++offered;
        const float score = node->getAbsolutePosition().Y;
        if (score > best && claim(node))
            best = score;
    }
    for (irr::scene::ISceneNode* node : hidden)
        node->setVisible(true);
}

// --- any object -----------------------------------------------------------------------------

CJigSelectNode::CJigSelectNode() : m_strPrompt(MessageText(L"MSG_SELECTOBJ", L"Select object..."))
{
}

int CJigSelectNode::Step()
{
    return PromptStep(*this, m_pViewManager, m_strPrompt);
}

int CJigSelectNode::OnLButtonDown(const CPoint& screenPoint)
{
    if (!m_pViewManager)
        return 2;
    PickLayered(m_pViewManager, ToClient(*this, screenPoint),
                [this](irr::scene::ISceneNode* node)
                {
                    for (POSITION pos = m_Candidates.GetHeadPosition(); pos;)
                    {
                        CObject* candidate = m_Candidates.GetNext(pos);
                        bool claimed = false;
                        // In the plan a unit is hit by its symbol (a node the unit owns).
                        if (auto* unit = dynamic_cast<CUnit*>(candidate))
                            claimed = unit->OwnsNode(node);
                        else if (auto* wall = dynamic_cast<CWall*>(candidate))
                        {
                            if (wall->IsPillar())
                                claimed = wall->IsOwnNode(node);
                            else if (wall->FindOpening(node))
                                claimed = true;
                            else if (wall->IsOwnNode(node))
                                m_bWallHit = true;
                        }
                        if (claimed)
                        {
                            m_pPickedNode = node;
                            return true;
                        }
                    }
                    return false;
                });
    return 1;
}

// --- a unit ---------------------------------------------------------------------------------

CJigSelectUnit::CJigSelectUnit() : m_strPrompt(MessageText(L"MSG_SELECTUNIT", L"Select unit..."))
{
}

int CJigSelectUnit::Step()
{
    return PromptStep(*this, m_pViewManager, m_strPrompt);
}

int CJigSelectUnit::OnLButtonDown(const CPoint& screenPoint)
{
    if (!m_pUnits)
        return 2;
    PickLayered(m_pViewManager, ToClient(*this, screenPoint),
                [this](irr::scene::ISceneNode* node)
                {
                    bool claimed = false;
                    for (POSITION pos = m_pUnits->GetHeadPosition(); pos;)
                    {
                        auto* unit = dynamic_cast<CUnit*>(m_pUnits->GetNext(pos));
                        if (!unit)
                            continue;
                        // In the plan a unit is hit by its symbol (a node the unit owns).
                        if (unit->OwnsNode(node))
                        {
                            if (m_pPickedUnit && m_pPickedUnit != unit)
                                m_pPickedUnit->SetSelected(false);
                            unit->SetSelected(true);
                            m_pPickedUnit = unit;
                            claimed = true;
                        }
                        else
                            unit->SetSelected(false);
                    }
                    return claimed;
                });
    return m_pPickedUnit ? 1 : 0;
}

// --- a wall in the 3D view ------------------------------------------------------------------

CJigSelectWall::CJigSelectWall() : m_strPrompt(MessageText(L"MSG_SELECTWALL", L"Select wall..."))
{
}

int CJigSelectWall::Step()
{
    return NearestWallStep<CWall>(
        *this, m_pViewManager, m_pWalls, m_strPrompt,
        [this](CWall* wall) { return m_bPillarsAllowed || wall->GetClassName() == L"CWall"; },
        [](CWall* wall, bool on) { wall->m_bHighlighted = on; }, m_pPickedWall);
}

int CJigSelectWall::OnLButtonDown(const CPoint&)
{
    if (m_pPickedWall)
        m_pPickedWall->m_bHighlighted = false;
    return 1;
}

int CJigSelectWall::OnKeyDown(UINT& key)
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

int CJigSelectWall2D::Step()
{
    return NearestWallStep<CWall2D>(
        *this, m_pViewManager, m_pWalls, m_strPrompt,
        [](CWall2D* wall) { return wall->GetClassName() == L"CWall2D"; },
        [](CWall2D* wall, bool on) { wall->SetHighlight(on); }, m_pPickedWall);
}

int CJigSelectWall2D::OnLButtonDown(const CPoint&)
{
    if (m_pPickedWall)
        m_pPickedWall->SetHighlight(false);
    return 1;
}

int CJigSelectWall2D::OnKeyDown(UINT& key)
{
    if (m_pPickedWall)
        m_pPickedWall->SetHighlight(false);
    return CJig::OnKeyDown(key);
}
