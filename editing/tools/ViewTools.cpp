/*
 * Three tools that place something at the ground point under the cursor: Step moves the camera
 * symbol, the light or the text, and a handler ends the run with kAccepted. The camera tool needs
 * two clicks, with m_bPositionPending telling which one is due, and fills in its result at the
 * second. The light tool also meets walls and units in the 3D view, and owns a marker and a
 * selector from SetLight until its destructor. Where no place is found, the thing stays where it
 * was and the tool goes on.
 */
#include "tools/ViewTools.h"
#include "engine/DriverContext.h"

#include "EditingHost.h"
#include "EditingTexts.h"
#include "tools/JigFollow.h"
#include "tools/ToolSupport.h"

#include "labels/XLabels.h"
#include "nodes/DummyCamera.h"
#include "plan/MText.h"
#include "ui/Cursor.h"
#include "ui/Wnd.h"
#include "view/ViewManager.h"

using irr::core::vector3df;

namespace
{
const vector3df kUp(0, 1, 0);

irr::core::vector2df At(const CPoint& point)
{
    return irr::core::vector2df(static_cast<float>(point.x), static_cast<float>(point.y));
}
} // namespace

// --- camera ---------------------------------------------------------------------------------

CJigSelectViewTool::CJigSelectViewTool(CViewManager* viewManager) : CJigSelectView(viewManager)
{
    // The first prompt's lookup decides for both: if it is empty, both built-in texts are used,
    // even when the second label exists.
    if (GetLabelText(L"MSG_CAMERAPOS", theMessageLabelsGroup).IsEmpty())
    {
        m_strPositionPrompt = L"Pulse para colocar la c\u00E1mara.";
        m_strTargetPrompt = L"Pulse a d\u00F3nde mira la c\u00E1mara.";
    }
    else
    {
        m_strPositionPrompt = GetLabelText(L"MSG_CAMERAPOS", theMessageLabelsGroup);
        m_strTargetPrompt = GetLabelText(L"MSG_CAMERATGT", theMessageLabelsGroup);
    }
    // ShowCursor counts its calls, so this one must be matched by exactly one ShowCursor(TRUE),
    // which the destructor makes.
    ShowCursor(FALSE);
}

CJigSelectViewTool::~CJigSelectViewTool()
{
    ShowCursor(TRUE);
}

EToolResult CJigSelectViewTool::Step()
{
    if (!m_pGlyph || !m_pViewManager)
        return EToolResult::kNothing;
    const CPoint cursor = GetCursorClientPoint();
    vector3df ground;
    // The symbol stands 160 units above the ground point. The flag says whether this point is
    // still the camera's place or already its aim.
    if (m_pViewManager->GetGroundPoint(kUp, cursor.x, cursor.y, ground))
        m_pGlyph->SetPoint(ground + vector3df(0, 160, 0), m_bPositionPending);
    m_pViewManager->AddOverlayText(m_bPositionPending ? m_strPositionPrompt : m_strTargetPrompt,
                                   At(cursor));
    m_pViewManager->Render();
    return EToolResult::kGoOn;
}

EToolResult CJigSelectViewTool::OnLButtonDown(const CPoint&)
{
    if (m_bPositionPending)
    {
        // Nothing is stored yet: the symbol keeps the place from the last Step, and later steps
        // pass their points as the aim.
        m_bPositionPending = false;
        return EToolResult::kGoOn;
    }
    if (!m_pGlyph)
        return EToolResult::kNothing;
    m_Position = m_pGlyph->GetCameraPosition();
    m_Rotation = vector3df(0, m_pGlyph->GetDrawnAngle(), 0);
    // Not aimed anywhere yet (the second click where the first was): looking along -x.
    if (m_pGlyph->IsPositionOnly() ||
        m_pGlyph->GetViewDirection().equals(vector3df(0, 0, 0), 0.000001f))
        m_Rotation = vector3df(0, 270, 0);
    vector3df ahead(0, 0, static_cast<float>(DrawingLength(L"300cm")));
    // The angle is negated because rotateXZBy turns the opposite way to the node's rotation about
    // y. For 270 degrees, (0, 0, 300) becomes (-300, 0, 0), which is the -x direction chosen
    // above. The height stays 0, so the camera looks level.
    ahead.rotateXZBy(-m_Rotation.Y, vector3df(0, 0, 0));
    m_Target = m_Position + ahead;
    m_Up = kUp;
    return EToolResult::kAccepted;
}

EToolResult CJigSelectViewTool::OnMouseWheel(int& delta)
{
    return ZoomByWheel(m_pViewManager, delta);
}

// --- light ----------------------------------------------------------------------------------

CJigMoveLightTool::~CJigMoveLightTool()
{
    // The scene holds the marker, so removing it from its parent is enough; the selector is the
    // tool's own reference and has to be dropped.
    if (m_pMarker)
        m_pMarker->remove();
    if (m_pObstacles)
    {
        m_pObstacles->removeAllTriangleSelectors();
        m_pObstacles->drop();
    }
}

void CJigMoveLightTool::SetLight(CViewManager* viewManager, irr::scene::ILightSceneNode* light)
{
    m_pViewManager = viewManager;
    m_pLight = light;
    if (!viewManager || !light)
        return;
    const bool plan = viewManager->m_DisplayMode == EViewMode::kPlan;
    m_LastPosition = light->getPosition();
    // In 3D the light keeps its own height and moves level.
    m_dMarkerHeight = plan ? DrawingLength(L"1cm") : light->getPosition().Y;
    // In the plan the selector stays null, which makes PlaceUnderCursor use the ground point
    // alone.
    if (!plan)
        if (IEditingHost* host = GetEditingHost())
            m_pObstacles = CreatePickSelector(viewManager, host->GetArchitecture(),
                                              host->GetPlanEditor());
    const tagModeEngine engine = GetModeEngine(viewManager);
    if (engine.scene)
    {
        m_pMarker = engine.scene->addBillboardSceneNode(
            nullptr, irr::core::dimension2df(10, 10), light->getPosition(), -1);
        if (m_pMarker)
        {
            irr::video::ITexture* red = GetDriverTexture(engine.driver, "images/particlered.bmp",
                                                         TextureRecipesOf(viewManager));
            m_pMarker->setMaterialTexture(0, red);
            // Additive blending lets the dark parts of the texture vanish in 3D; the plan draws
            // the whole square.
            m_pMarker->setMaterialType(plan ? irr::video::EMT_SOLID
                                            : irr::video::EMT_TRANSPARENT_ADD_COLOR);
            // Without this the marker would be shaded by the scene's lights, including the one
            // being moved.
            m_pMarker->setMaterialFlag(irr::video::EMF_LIGHTING, false);
        }
    }
    // The cursor onto the light, through the view the light is seen in.
    const irr::core::position2di onView = viewManager->GetScreenPoint(light->getPosition());
    // Step places the light from the cursor, so the cursor starts at the light instead of wherever
    // the command was chosen. SetCursorPos takes screen coordinates, hence the conversion from the
    // view's own.
    CPoint screen(onView.X, onView.Y);
    if (m_pView)
        m_pView->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
}

EToolResult CJigMoveLightTool::Step()
{
    if (!m_pViewManager)
        return EToolResult::kNothing;
    SetCursor(AfxLoadStandardCursor(IDC_HAND));
    const CPoint cursor = GetCursorClientPoint();
    m_pViewManager->AddOverlayText(
        MessageText(L"MSG_LIGHTPOSITION", L"Select new light position."), At(cursor));
    vector3df place;
    if (!PlaceUnderCursor(cursor, place))
        return EToolResult::kGoOn;
    // Drawn again only when the place changed by more than SamePoint's tolerance; a resting cursor
    // costs no render.
    if (!SamePoint(place, m_LastPosition))
    {
        m_LastPosition = place;
        if (m_pMarker)
            m_pMarker->setPosition(place);
        if (m_pLight)
            m_pLight->setPosition(place);
        m_pViewManager->Render();
    }
    return EToolResult::kGoOn;
}

bool CJigMoveLightTool::PlaceUnderCursor(const CPoint& cursor, vector3df& place) const
{
    vector3df ground;
    const bool onGround = m_pViewManager->GetGroundPoint(kUp, cursor.x, cursor.y, ground);
    const tagModeEngine engine = GetModeEngine(m_pViewManager);
    irr::core::line3df ray;
    vector3df hit;
    // The ray is cut at the ground point, so a face beyond it cannot take the light. With no
    // ground under the cursor it runs to the far plane, and a hit there still gives a place.
    if (m_pObstacles && engine.scene && GetPickRay(m_pViewManager, cursor.x, cursor.y, ray) &&
        FirstDrawnHit(engine.scene->getSceneCollisionManager(), m_pObstacles,
                      irr::core::line3df(ray.start, onGround ? ground : ray.end), hit))
        place = hit - ray.getVector().normalize() * static_cast<float>(DrawingLength(L"1cm"));
    else if (onGround)
        place = ground;
    else
        return false;
    // Only x and z come from the hit or the ground. A ray along +x that meets a wall at (300, 120,
    // 50) cm, with the marker height at 200 cm, gives (299, 200, 50).
    place.Y = static_cast<float>(m_dMarkerHeight);
    return true;
}

// --- text -----------------------------------------------------------------------------------

EToolResult CJigInsertText::Step()
{
    if (!m_pViewManager || !m_pText)
        return EToolResult::kNothing;
    const CPoint cursor = GetCursorClientPoint();
    vector3df ground;
    // Off the ground the text keeps its last position, but the view is still rendered.
    if (m_pViewManager->GetGroundPoint(kUp, cursor.x, cursor.y, ground))
        m_pText->setPosition(ground);
    m_pViewManager->Render();
    return EToolResult::kGoOn;
}
