/*
 * Carries a unit with the cursor until a click or a release accepts its place. RunUnitTool builds
 * the pick selector, sets up a CJigMoveUnit and runs it; the follow step inherited from
 * CJigFollowObject works through the overrides here, which give it the target, the base height,
 * the node to turn and the object to move. In a 3D drag, Grab stores a point and an offset that
 * TargetUnderCursor uses afterwards. The unit must be set before its symbol is taken, and the view
 * manager before the grab.
 */
#include "tools/UnitTools.h"

#include "PlanEditor.h"
#include "tools/ToolSupport.h"

#include "arch/Architecture.h"
#include "model/Unit.h"
#include "model/Unit2D.h"
#include "view/ViewManager.h"

#include <cmath>

using irr::core::vector3df;

void CJigMoveUnit::SetUnitSymbol()
{
    m_pUnitSymbol = m_pUnit ? m_pUnit->Get2D() : nullptr;
    if (m_pUnitSymbol)
        m_pUnitSymbol->SetDimensionsVisible(false);
}

void CJigMoveUnit::SetUp(CPlanEditor& plan, CViewManager* view, CArchitecture* room, CUnit* unit,
                         irr::scene::ITriangleSelector* pick, bool clickMode)
{
    m_bClickMode = clickMode;
    m_bSnapping = true;
    m_pUnit = unit;
    SetUnitSymbol();
    if (!clickMode && unit && unit->GetGroupNode())
        m_StartPoint = unit->GetGroupNode()->getPosition();
    else
        m_StartPoint = vector3df(0, 0, 0);
    m_pPickSelector = pick;
    m_pOverlapSelector = plan.BuildOverlapSelector(unit);
    m_pFloorSelector = room ? room->GetFloorSelector() : nullptr;
    SetViewManager(view);
    // Cleared first, because Grab leaves the flag alone when the press misses the unit; the drag
    // then follows the base class's target.
    m_bGrabbed = false;
    if (!clickMode && view && view->m_DisplayMode == EViewMode::k3D)
        Grab(plan.m_PressPoint);
}

void CJigMoveUnit::Grab(const CPoint& press)
{
    irr::scene::ISceneNode* group = m_pUnit ? m_pUnit->GetGroupNode() : nullptr;
    irr::core::line3df ray;
    if (!group || !GetPickRay(m_pViewManager, press.x, press.y, ray) ||
        !FirstHitOnNode(group, ray, m_GrabPoint))
        return;
    m_bGrabbed = true;
    const vector3df corner = group->getPosition();
    // Height is left out, since the target gets its own. With the corner at (100, 0, 50) and the
    // press at (130, 70, 20) the offset is (-30, 0, 30); a held point later at (150, 70, 20) puts
    // the corner at x 120, z 50.
    m_GrabOffset = vector3df(corner.X - m_GrabPoint.X, 0, corner.Z - m_GrabPoint.Z);
}

bool CJigMoveUnit::TargetUnderCursor(const CPoint& cursor, double height, vector3df& target) const
{
    // Grab sets the flag only after it found the unit's node and a pick ray, so past this test the
    // unit and the view manager exist.
    if (!m_bGrabbed || m_pViewManager->m_DisplayMode != EViewMode::k3D)
        return CJigFollowObject::TargetUnderCursor(cursor, height, target);
    irr::core::line3df ray;
    const irr::core::plane3df level(m_GrabPoint, vector3df(0, 1, 0));
    vector3df held;
    // The ray counts only between its two ends: when it does not reach the grab level before the
    // far plane, there is no target.
    if (!GetPickRay(m_pViewManager, cursor.x, cursor.y, ray) ||
        !level.getIntersectionWithLimitedLine(ray.start, ray.end, held))
        return false;
    target = vector3df(held.X + m_GrabOffset.X, static_cast<float>(height),
                       held.Z + m_GrabOffset.Z);
    KeepOnBackWall(target);
    return true;
}

void CJigMoveUnit::KeepOnBackWall(vector3df& target) const
{
    vector3df onWall, out;
    if (!FindBackWall(onWall, out))
        return;
    // Signed distance of the target from the wall face, so a target behind the wall is brought
    // back too. With a depth of 60 cm, a target 40 cm out moves back 39.99 cm and ends 0.1 mm in
    // front; one 61 cm out is left alone and the unit comes free.
    const float away = out.dotProduct(target - onWall);
    if (away > static_cast<float>(m_pUnit->m_dY))
        return;
    // Left a hair in front of the wall, so that the snap's back probe meets it and puts the
    // unit's back right on its face.
    target -= out * (away - static_cast<float>(DrawingLength(L"0.1mm")));
}

bool CJigMoveUnit::FindBackWall(vector3df& onWall, vector3df& out) const
{
    irr::scene::ISceneNode* group = m_pUnit->GetGroupNode();
    const tagModeEngine engine = GetModeEngine(m_pViewManager);
    irr::scene::ISceneCollisionManager* collision =
        engine.scene ? engine.scene->getSceneCollisionManager() : nullptr;
    if (!group || !collision || !m_pPickSelector)
        return false;
    const vector3df width = WidthAxisOf(group);
    // The width axis turned a quarter in the floor plane: width (1, 0, 0) gives out (0, 0, -1).
    // The back edge therefore starts at the node's position and runs along the width.
    out = vector3df(width.Z, 0, -width.X);
    // From inside the unit (which the selector leaves out), a little in front of the middle of
    // its back, straight back; a wall counts when its face lies along the back, at the back.
    const float reach = static_cast<float>(DrawingLength(L"1cm"));
    const vector3df back = group->getAbsolutePosition() +
                           width * static_cast<float>(m_pUnit->m_dX / 2) +
                           vector3df(0, static_cast<float>(DrawingLength(L"2mm")), 0);
    irr::core::triangle3df face;
    irr::scene::ISceneNode* node = nullptr;
    const irr::core::line3df probe(back + out * reach, back - out * reach);
    if (!collision->getCollisionPoint(probe, m_pPickSelector, onWall, face, node))
        return false;
    // With the height removed, a level face has no direction left and fails the test below. The
    // absolute value accepts either winding of the triangle, and 0.999 allows about 2.5 degrees
    // between the face and the back.
    vector3df normal = face.getNormal();
    normal.Y = 0;
    return std::fabs(out.dotProduct(normal.normalize())) > 0.999f &&
           std::fabs(out.dotProduct(onWall - back)) <= static_cast<float>(DrawingLength(L"1mm"));
}

void CJigMoveUnit::ShowDimensions()
{
    for (CUnit2D* symbol : {m_pUnitSymbol, m_pCompanionSymbol})
        if (symbol)
            symbol->SetDimensionsVisible(true);
}

EToolResult CJigMoveUnit::OnLButtonDown(const CPoint&)
{
    if (!m_bClickMode)
        return EToolResult::kGoOn;
    ShowDimensions();
    return EToolResult::kAccepted;
}

// Counterpart of the click handler: each ignores the mode the other accepts in, so a run is
// accepted by one of them only, and both show the lines first.
EToolResult CJigMoveUnit::OnMouseMove(const CPoint&)
{
    if (m_bClickMode)
        return EToolResult::kGoOn;
    ShowDimensions();
    return EToolResult::kAccepted;
}

irr::scene::ISceneNode* CJigMoveUnit::GetTurnNode() const
{
    if (!m_pUnit)
        return nullptr;
    return ModeTurnNode(m_pUnit->GetGroupNode(),
                        m_pUnitSymbol ? m_pUnitSymbol->GetGroupNode() : nullptr);
}

// A unit's placement moves its group node in 3D; the rest it moves is in the plan.
irr::scene::ISceneNode* CJigMoveUnit::GetMoved3DNode() const
{
    return m_pUnit ? m_pUnit->GetGroupNode() : nullptr;
}

double CJigMoveUnit::GetBaseHeight() const
{
    // A drag keeps the height the unit started at; a new unit takes its own elevation, so click
    // mode needs the unit set.
    return m_bClickMode ? m_pUnit->m_dElevation : m_StartPoint.Y;
}

ISnapObject& CJigMoveUnit::GetSnapObject()
{
    return m_Object;
}

double CJigMoveUnit::CUnitObject::GetWidth() const
{
    return m_Tool.m_pUnit->m_dX;
}

double CJigMoveUnit::CUnitObject::GetDepth() const
{
    return m_Tool.m_pUnit->m_dY;
}

void CJigMoveUnit::CUnitObject::SetPosition(const vector3df& position)
{
    m_Tool.m_pUnit->SetPosition(position);
}

void CJigMoveUnit::CUnitObject::SetRotation(const vector3df& degrees)
{
    m_Tool.m_pUnit->SetRotation(degrees);
}

void CJigMoveUnit::CUnitObject::MoveCompanion(const vector3df& position, const vector3df* rotation)
{
    if (CUnit2D* companion = m_Tool.m_pCompanionSymbol)
    {
        companion->SetPosition(position);
        // A null rotation means that the companion keeps its angle and only its position changes.
        if (rotation)
            companion->SetRotation(*rotation);
    }
}

EToolResult RunUnitTool(CPlanEditor& plan, CViewManager* view, CArchitecture* room, CUnit* unit,
                        bool clickMode, CUnit2D* companion)
{
    if (!view || !unit)
        return EToolResult::kNothing;
    // The unit itself is left out of the selector; otherwise the probe from inside it could meet
    // its own faces. The reference is this function's to drop.
    irr::scene::IMetaTriangleSelector* pick = CreatePickSelector(view, room, &plan, unit);
    EToolResult result = EToolResult::kNothing;
    {
        // The tool keeps the bare selector pointer, so its scope ends before the selector is
        // emptied and dropped.
        CJigMoveUnit tool;
        tool.SetUp(plan, view, room, unit, pick, clickMode);
        tool.m_pCompanionSymbol = companion;
        // SetUp hides only the unit's own lines, as it does not know the companion.
        if (companion)
            companion->SetDimensionsVisible(false);
        result = tool.Run();
    }
    // The tool showed the lines it hid; the layers decide whether they stay.
    plan.ShowDimensionsAsLayered(unit->Get2D());
    plan.ShowDimensionsAsLayered(companion);
    if (pick)
    {
        pick->removeAllTriangleSelectors();
        pick->drop();
    }
    // Drawn last, so that the picture shows the dimension lines as the layers left them.
    view->Render();
    return result;
}
