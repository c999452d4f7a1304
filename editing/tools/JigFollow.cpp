/*
 * Makes an object follow the cursor and snap as it goes. Each Step projects the cursor onto the
 * ground, brings that point onto the floor when a floor selector is set, hands it to SnapPlacement
 * together with the object's ISnapObject, then draws the frame and updates the hidden scene. A
 * derived tool supplies the node, the base height and the snap object, as CJigPillar does by
 * writing straight through to its pillar. The space key flips the angle lock that the next step
 * reads. The selectors are borrowed, so they must outlive the tool.
 */
#include "tools/JigFollow.h"

#include "EditingHost.h"
#include "EditingTexts.h"
#include "PlanEditor.h"
#include "tools/ToolSupport.h"

#include "arch/ArchPillar.h"
#include "arch/Architecture.h"
#include "nodes/DummyNode.h"
#include "nodes/NearTriangleSelector.h"
#include "ui/Cursor.h"
#include "ui/Wnd.h"
#include "view/ViewManager.h"

#include <cmath>

using irr::core::vector3df;

CJigFollowObject::CJigFollowObject()
{
    // MSG_FIXANGLE alone decides for both prompts: when it is empty the built-in pair is used, so
    // the two always come from the same source.
    if (MessageText(L"MSG_FIXANGLE", L"").IsEmpty())
    {
        m_strFixAnglePrompt = L"Pulse espacio para fijar \u00E1ngulo...";
        m_strReleaseAnglePrompt = L"Pulse espacio para liberar \u00E1ngulo...";
    }
    else
    {
        m_strFixAnglePrompt = MessageText(L"MSG_FIXANGLE", L"");
        m_strReleaseAnglePrompt = MessageText(L"MSG_RELEASEANGLE", L"");
    }
    SetCursor(AfxLoadStandardCursor(IDC_HAND));
}

void CJigFollowObject::SetViewManager(CViewManager* viewManager)
{
    m_pViewManager = viewManager;
    // Null is accepted and just detaches the tool from its view.
    if (!viewManager)
        return;
    viewManager->UpdateScenes();
    if (IEditingHost* host = GetEditingHost())
        if (CWnd* main = host->GetMainWindow())
        {
            main->Invalidate(TRUE);
            // UpdateWindow paints the invalidated window at once instead of waiting for the
            // message loop to get to it.
            main->UpdateWindow();
        }
}

const CString& CJigFollowObject::GetPrompt() const
{
    // The prompt names what the space key would do next, so a locked angle shows the release text.
    return m_nAngleLock == kAngleLocked ? m_strReleaseAnglePrompt : m_strFixAnglePrompt;
}

EToolResult CJigFollowObject::OnKeyDown(UINT& key)
{
    if (key == VK_SPACE)
    {
        m_nAngleLock = m_nAngleLock == kAngleLocked ? kAngleFree : kAngleLocked;
        // Space is used up here and does not reach the base class; the new lock takes effect with
        // the next Step.
        return EToolResult::kGoOn;
    }
    return CJig::OnKeyDown(key);
}

bool CJigFollowObject::BringOntoFloor(irr::scene::ISceneCollisionManager* collision,
                                      vector3df& target, double height) const
{
    const float epsilon = static_cast<float>(DrawingLength(L"0.001mm"));
    vector3df hit;
    irr::core::triangle3df triangle;
    irr::scene::ISceneNode* node = nullptr;
    // The probe starts a hair above the target, so a point lying exactly in the floor's surface
    // still counts as a hit. On a hit the target is left as it came.
    const irr::core::line3df down(target + vector3df(0, epsilon, 0),
                                  target + vector3df(0, epsilon - 1000.0f, 0));
    if (collision->getCollisionPoint(down, m_pFloorSelector, hit, triangle, node))
        return true;
    // Off the floor: the nearest floor edge along eight directions within 10 m.
    const float reach = static_cast<float>(DrawingLength(L"10m"));
    // The level probes run 1 mm below height zero because at the floor's own surface they would
    // only graze it; lower down they can meet its sides.
    const vector3df start(target.X, -static_cast<float>(DrawingLength(L"1mm")), target.Z);
    const vector3df directions[8] = {{reach, 0, 0},      {-reach, 0, 0},    {0, 0, reach},
                                     {0, 0, -reach},     {reach, 0, reach}, {-reach, 0, -reach},
                                     {reach, 0, -reach}, {-reach, 0, reach}};
    bool found = false;
    double nearest = 0;
    vector3df best;
    for (const vector3df& direction : directions)
    {
        if (!collision->getCollisionPoint(irr::core::line3df(start, start + direction),
                                          m_pFloorSelector, hit, triangle, node))
            continue;
        const double distance = hit.getDistanceFrom(start);
        // The found flag guards the first comparison, as nearest means nothing before a hit. With
        // hits at 120 and then 80, the one at 80 is kept.
        if (!found || distance < nearest)
        {
            found = true;
            nearest = distance;
            best = hit;
        }
    }
    if (!found)
        return false;
    // Rounding noise around zero is removed, so an edge at X = 0 hit at 0.0004 gives exactly 0. Y
    // needs none of this, as the height replaces it.
    for (float* c : {&best.X, &best.Z})
        if (std::fabs(*c) < 0.001f)
            *c = 0;
    // The start lies outside, so the direction from it to the edge leads on into the floor. With
    // the cursor at X = -50 and the edge at X = 0 this is (1, 0, 0), and the target ends 0.1 mm
    // past the edge, on the floor.
    const vector3df inwards = (best - start).normalize();
    target = vector3df(best.X, static_cast<float>(height), best.Z) +
             inwards * static_cast<float>(DrawingLength(L"0.1mm"));
    return true;
}

CJigFollowObject::~CJigFollowObject()
{
    // The selectors live on after the tool, so the restriction to one moving node is lifted;
    // otherwise later queries would still rely on it.
    TellSelectorsWhatMoves(nullptr);
}

void CJigFollowObject::TellSelectorsWhatMoves(irr::scene::ISceneNode* moving) const
{
    for (irr::scene::ITriangleSelector* selector : {m_pPickSelector, m_pOverlapSelector})
        if (auto* near = dynamic_cast<CNearTriangleSelector*>(selector))
            near->SetOnlyMoving(moving);
}

vector3df CJigFollowObject::WidthAxisOf(irr::scene::ISceneNode* turnNode)
{
    turnNode->updateAbsolutePosition();
    vector3df turn = turnNode->getAbsoluteTransformation().getRotationDegrees();
    // A plain turn about Y can come back from the matrix as X = 180 and Z = 180 with Y mirrored.
    // The true yaw is then 180 - Y, kept within a full turn: 30 becomes 150, and 300 becomes 240.
    if (turn.X == 180.0f && turn.Z == 180.0f)
        turn.Y = turn.Y < 180.0f ? 180.0f - turn.Y : 360.0f - turn.Y + 180.0f;
    vector3df widthAxis(0, 0, 1);
    // The result is (sin Y, 0, cos Y): a yaw of 0 leaves the axis along +Z, and 90 turns it to +X.
    widthAxis.rotateXZBy(-turn.Y, vector3df(0, 0, 0));
    return widthAxis;
}

bool CJigFollowObject::TargetUnderCursor(const CPoint& cursor, double height,
                                         vector3df& target) const
{
    vector3df ground;
    // There may be no ground point under the cursor; the target is then left untouched and Step
    // waits for the next move.
    if (!m_pViewManager->GetGroundPoint(vector3df(0, 1, 0), cursor.x, cursor.y, ground))
        return false;
    target = vector3df(ground.X, ground.Y + static_cast<float>(height), ground.Z);
    return true;
}

EToolResult CJigFollowObject::Step()
{
    irr::scene::ISceneNode* turnNode = m_pViewManager ? GetTurnNode() : nullptr;
    // Nothing to turn ends the step with kNothing, while a cursor that is merely off the ground or
    // out of reach of the floor gives kGoOn, so the tool carries on.
    if (!turnNode)
        return EToolResult::kNothing;
    const CPoint cursor = GetCursorClientPoint();
    const double height = GetBaseHeight();
    vector3df target;
    if (!TargetUnderCursor(cursor, height, target))
        return EToolResult::kGoOn;
    const tagModeEngine engine = GetModeEngine(m_pViewManager);
    irr::scene::ISceneCollisionManager* collision =
        engine.scene ? engine.scene->getSceneCollisionManager() : nullptr;
    if (!collision)
        return EToolResult::kNothing;
    if (m_pFloorSelector && !BringOntoFloor(collision, target, height))
        return EToolResult::kGoOn;

    // Read before SnapPlacement, which can turn the object, so the snapping starts from the angle
    // the object has now.
    const vector3df widthAxis = WidthAxisOf(turnNode);

    // Where the object names the one 3D node a placement moves, the selectors need look again
    // only at their members under it (none, when the object is left out of them) instead of
    // going through every unit of the plan at each step.
    TellSelectorsWhatMoves(GetMoved3DNode());
    tagSnapContext context;
    context.collision = collision;
    context.pick = m_pPickSelector;
    context.overlap = m_pOverlapSelector;
    context.floor = m_pFloorSelector;
    context.snapping = m_bSnapping;
    context.angleFree = m_nAngleLock != kAngleLocked;
    m_LastCase = SnapPlacement(GetSnapObject(), context, target, widthAxis);
    // The prompt has to be added before Render to be part of this frame; it is left out when both
    // sides are penetrated.
    if (m_LastCase != ESnapCase::kBothPenetrated)
        m_pViewManager->AddOverlayText(GetPrompt(),
                                       irr::core::vector2df(static_cast<float>(cursor.x),
                                                            static_cast<float>(cursor.y)));
    m_pViewManager->Render();
    // The frame has brought the shown scene up to date; the other one still holds the
    // object's previous place. In the plan, the hidden 3D scene (every unit's tiles) needs no
    // more than the moved node brought up to date, when the object names it.
    irr::scene::ISceneNode* moved = GetMoved3DNode();
    if (m_pViewManager->m_DisplayMode == EViewMode::kPlan && moved &&
        moved->getSceneManager() == m_pViewManager->m_p3DSceneManager &&
        m_pViewManager->m_p2DSceneManager)
        m_pViewManager->UpdateSubtree(moved);
    else
        m_pViewManager->UpdateHiddenScenes();
    SetCursor(AfxLoadStandardCursor(IDC_HAND));
    return EToolResult::kGoOn;
}

// --- pillar ---------------------------------------------------------------------------------

irr::scene::ISceneNode* CJigFollowObject::ModeTurnNode(irr::scene::ISceneNode* group,
                                                       irr::scene::ISceneNode* planNode) const
{
    if (m_pViewManager->m_DisplayMode != EViewMode::k3D)
        return planNode;
    // In 3D a group counts only once it belongs to a scene. The root node is refused, since
    // turning it would stand for the whole scene and not for one object.
    if (!group || !group->getSceneManager() || group == group->getSceneManager()->getRootSceneNode())
        return nullptr;
    return group;
}

irr::scene::ISceneNode* CJigPillar::GetTurnNode() const
{
    if (!m_pPillar)
        return nullptr;
    // Without an outline the plan node is null, and Step then does nothing in the plan.
    return ModeTurnNode(m_pPillar->GetGroupNode(),
                        m_pPillar2D ? m_pPillar2D->GetGroupNode() : nullptr);
}

double CJigPillar::GetBaseHeight() const
{
    // Needs a pillar; Step asks for the height only after GetTurnNode has returned a node, which
    // it does not do without one.
    return m_pPillar->m_dElevation;
}

ISnapObject& CJigPillar::GetSnapObject()
{
    return m_Object;
}

double CJigPillar::CPillarObject::GetWidth() const
{
    return m_Tool.m_pPillar->m_dWidth;
}

double CJigPillar::CPillarObject::GetDepth() const
{
    return m_Tool.m_pPillar->m_dDepth;
}

void CJigPillar::CPillarObject::SetPosition(const vector3df& position)
{
    m_Tool.m_pPillar->SetPosition(position);
}

void CJigPillar::CPillarObject::SetRotation(const vector3df& degrees)
{
    m_Tool.m_pPillar->SetRotation(degrees);
}

// --- the pillar command's placing step ------------------------------------------------------

irr::scene::IMetaTriangleSelector* CreatePickSelector(CViewManager* viewManager,
                                                      CArchitecture* room, CPlanEditor* plan,
                                                      CUnit* leaveOut)
{
    if (!viewManager || !viewManager->m_p3DSceneManager)
        return nullptr;
    // The scenes are brought up to date first, so that the selectors are built from the nodes'
    // current places.
    viewManager->UpdateScenes();
    return BuildPickSelector(room, plan, leaveOut);
}

irr::scene::IMetaTriangleSelector*
BuildPickSelector(CArchitecture* room, CPlanEditor* plan, CUnit* leaveOut,
                  const std::vector<irr::core::line3df>* reach)
{
    // The probes reach a few neighbours of a plan of many: only selectors near a query are asked.
    irr::scene::IMetaTriangleSelector* meta = new CNearTriangleSelector;
    if (room)
        if (irr::scene::IMetaTriangleSelector* walls = room->GetTriangleSelector(false))
            meta->addTriangleSelector(walls);
    if (plan)
        if (irr::scene::IMetaTriangleSelector* units =
                plan->BuildCollisionSelector(leaveOut, reach))
        {
            meta->addTriangleSelector(units);
            // The meta selector holds its own reference after the add, so the one from building is
            // given up here. The walls' selector is only fetched from the room, so it is not
            // dropped. The caller must drop the returned selector.
            units->drop();
        }
    return meta;
}

EToolResult RunPillarTool(CArchPillar* pillar, CArchPillar2D* outline)
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    CArchitecture* room = host ? host->GetArchitecture() : nullptr;
    // A missing host leaves the view null, so past this check the host can be used without another
    // test.
    if (!pillar || !view || !room)
        return EToolResult::kNothing;
    irr::scene::IMetaTriangleSelector* pick =
        CreatePickSelector(view, room, host->GetPlanEditor());
    EToolResult result = EToolResult::kNothing;
    {
        // The inner block ends the tool before the pick selector is dropped, because the tool's
        // destructor still reaches into that selector.
        CJigPillar tool;
        tool.m_bClickMode = true;
        tool.m_bSnapping = true;
        tool.m_pPillar = pillar;
        tool.m_pPillar2D = outline;
        tool.m_pFloorSelector = room->GetFloorSelector();
        tool.m_pPickSelector = pick;
        tool.SetViewManager(view);
        result = tool.Run();
    }
    if (pick)
    {
        pick->removeAllTriangleSelectors();
        pick->drop();
    }
    // Drawn once more without the tool, so its prompt does not stay on the screen.
    view->Render();
    return result;
}
