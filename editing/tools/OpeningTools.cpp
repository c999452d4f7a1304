/*
 * Projects the cursor onto a wall's base line at each step, takes that point as the opening's
 * start and draws the opening's outline from it. The 3D tool only previews while moving and fits
 * the opening to the wall's end at the click; the plan tool fits it during the step, so its click
 * only sets the height. In the plan, keys change the typed distance and the door side, which the
 * next step reads. A click relies on the start left by the last step.
 */
#include "tools/OpeningTools.h"

#include "EditingTexts.h"
#include "tools/ToolSupport.h"

#include "OpeningRecords.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "geometry/PlaneGeometry.h"
#include "plan/Circle.h"
#include "plan/Dim.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"

using irr::core::vector3df;

namespace
{
const vector3df kUp(0, 1, 0);
const irr::video::SColor kPreviewColor(0);
const double kPreviewThickness = 1.5;
// Without a record the previews show an opening of these measures.
const double kDefaultWidth = 100.0;
const double kDefaultHeight = 180.0;

// The result is clamped to the segment: for a wall from x 0 to 300, a point at x 350 gives 300 and
// one at x -20 gives 0.
vector3df ClosestOnSegment(const vector3df& a, const vector3df& b, const vector3df& point)
{
    return irr::core::line3df(a, b).getClosestPoint(point);
}

void RemoveNode(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    // Two references end here: remove takes the node from its parent, which lets go of its own,
    // and drop gives up the one held since new. In this order the node outlives the removal.
    node->remove();
    node->drop();
}
} // namespace

// --- 3D view --------------------------------------------------------------------------------

void CJigArchDoorWindow::Measures(double& width, double& height, double& elevation) const
{
    width = m_pOpening ? m_pOpening->width : kDefaultWidth;
    height = m_pOpening ? m_pOpening->height : kDefaultHeight;
    elevation = m_pOpening ? m_pOpening->elevation : 0.0;
}

EToolResult CJigArchDoorWindow::Step()
{
    // The wall's base line is its points 0 and 1.
    if (!m_pWall || !m_pViewManager || m_pWall->m_Points.GetSize() < 2)
        return EToolResult::kNothing;
    const CPoint cursor = GetCursorClientPoint();
    vector3df ground;
    if (!m_pViewManager->GetGroundPoint(kUp, cursor.x, cursor.y, ground))
        return EToolResult::kGoOn;
    const vector3df a = m_pWall->m_Points[0], b = m_pWall->m_Points[1];
    // The start is stored even when no outline follows: on a wall 300 long, an opening 100 wide
    // starting at 250 would end at 350, so nothing is drawn, but a click still uses the start and
    // moves it to 200.
    m_StartPoint = ClosestOnSegment(a, b, ground);
    const vector3df d = (b - a).normalize();
    double width, height, elevation;
    Measures(width, height, elevation);
    const vector3df lift(0, static_cast<float>(elevation), 0);
    const vector3df top(0, static_cast<float>(elevation + height), 0);
    const vector3df along = d * static_cast<float>(width);
    const vector3df bottomStart = m_StartPoint + lift, bottomEnd = m_StartPoint + along + lift;
    const vector3df topStart = m_StartPoint + top, topEnd = m_StartPoint + along + top;
    // Past B the opening would leave the wall: nothing is shown.
    if ((m_StartPoint + along).isBetweenPoints(a, b))
    {
        m_pViewManager->AddOverlayLine(bottomStart, bottomEnd, kPreviewColor, kPreviewThickness);
        m_pViewManager->AddOverlayLine(bottomEnd, topEnd, kPreviewColor, kPreviewThickness);
        m_pViewManager->AddOverlayLine(bottomStart, topStart, kPreviewColor, kPreviewThickness);
        m_pViewManager->AddOverlayLine(topStart, topEnd, kPreviewColor, kPreviewThickness);
        m_pViewManager->Render();
    }
    return EToolResult::kGoOn;
}

EToolResult CJigArchDoorWindow::OnLButtonDown(const CPoint&)
{
    if (!m_pOpening)
        return EToolResult::kAccepted;
    const float elevation = static_cast<float>(m_pOpening->elevation);
    m_StartPoint.Y = elevation;
    if (m_pWall && m_pWall->m_Points.GetSize() >= 2)
    {
        const vector3df a = m_pWall->m_Points[0], b = m_pWall->m_Points[1];
        const vector3df along = (b - a).normalize() * static_cast<float>(m_pOpening->width);
        // Tested at A's height, because the elevation just stored in Y would lengthen the
        // distances that isBetweenPoints compares.
        const vector3df onLine(m_StartPoint.X, a.Y, m_StartPoint.Z);
        // An opening reaching past B ends at B.
        if (!(onLine + along).isBetweenPoints(a, b))
            m_StartPoint = b - along + vector3df(0, elevation - b.Y, 0);
    }
    return EToolResult::kAccepted;
}

// --- plan -----------------------------------------------------------------------------------

CJigArchDoorWindow2D::~CJigArchDoorWindow2D()
{
    RemoveNode(m_pSwing);
    RemoveNode(m_pDimension);
}

EToolResult CJigArchDoorWindow2D::Step()
{
    if (!m_pWall || !m_pViewManager || m_pWall->GetPointCount() < 2)
        return EToolResult::kNothing;
    const CPoint cursor = GetCursorClientPoint();
    vector3df ground;
    if (!m_pViewManager->GetGroundPoint(kUp, cursor.x, cursor.y, ground))
        return EToolResult::kGoOn;
    const vector3df a = m_pWall->GetPoint(0), b = m_pWall->GetPoint(1);
    if (SamePoint(ground, a))
        return EToolResult::kGoOn;
    const double width = m_pOpening ? m_pOpening->width : kDefaultWidth;
    // Without a record the thickness is worked out from the wall's points; a wall of three points
    // or fewer has no point 3, so B is passed again.
    const double thickness =
        m_pOpening ? m_pOpening->thickness
                   : WallThickness(a, b, m_pWall->GetPoint(m_pWall->GetPointCount() > 3 ? 3 : 1));
    const vector3df d = (b - a).normalize();
    const vector3df n = PerpendicularXZ(d).normalize();
    m_StartPoint = ClosestOnSegment(a, b, ground);
    m_StartPoint.Y = 0;
    if (!m_strDistance.IsEmpty())
    {
        const double typed = KeyedLength(m_strDistance);
        // The typed length replaces the cursor's distance from A but keeps its direction. With the
        // cursor before A the clamped start is A itself, which gives no direction, so the wall's
        // own is used.
        vector3df towards = m_StartPoint - a;
        towards.Y = 0;
        if (towards.getLengthSQ() == 0.0f)
            towards = d;
        m_StartPoint = a + towards.normalize() * static_cast<float>(typed);
    }
    const vector3df along = d * static_cast<float>(width);
    const vector3df across = n * static_cast<float>(thickness);
    vector3df h = m_StartPoint, m = h + along;
    if (!m.isBetweenPoints(a, b))
    {
        // Past the wall's end: a typed distance loses its last character; the opening ends at B
        // when the cursor is nearer that end.
        if (!m_strDistance.IsEmpty())
        {
            // OnKeyDown takes the key by reference, hence the variable. The shortened text counts
            // only from the next step, as this step's start is already computed: "250" becomes
            // "25", yet the opening is still placed from 250 here.
            UINT backspace = VK_BACK;
            OnKeyDown(backspace);
        }
        // On a level wall at height 0, a start at 250 on a length of 300 with width 100 overshoots
        // B by 50; 250 is more than 50, so the start moves to 200. The overshoot is start + width
        // - length, so the test holds just when the wall is longer than the opening.
        if (a.getDistanceFrom(h) > b.getDistanceFrom(m))
        {
            m_StartPoint = b - along;
            m_StartPoint.Y = 0;
            // The outline, the swing and the dimension are all made from h and m, so both must
            // follow the moved start.
            h = m_StartPoint;
            m = h + along;
        }
    }
    const vector3df r = m - across, s = h - across;
    m_pViewManager->AddOverlayLine(h, m, kPreviewColor, kPreviewThickness);
    m_pViewManager->AddOverlayLine(m, r, kPreviewColor, kPreviewThickness);
    m_pViewManager->AddOverlayLine(h, s, kPreviewColor, kPreviewThickness);
    m_pViewManager->AddOverlayLine(s, r, kPreviewColor, kPreviewThickness);

    m_strPrompt = MessageText(L"MSG_CHANGEOPENING", L"Pulse espacio para cambiar apertura...");
    if (m_bWindow)
        m_strPrompt = MessageText(L"MSG_INSERT_WINDOW", L"");
    else
        ShowSwing({h, m, r, s}, width);
    const irr::core::vector2df at(static_cast<float>(cursor.x), static_cast<float>(cursor.y));
    m_pViewManager->AddOverlayText(m_strPrompt, at);
    if (!m_strDistance.IsEmpty())
        m_pViewManager->AddOverlayText(m_strDistance + L"    ", at + irr::core::vector2df(0, 16));

    // The distance of the opening from A, measured along the wall.
    RemoveNode(m_pDimension);
    // Cleared at once because no new dimension is made without a plan scene, and the next step or
    // the destructor would then release the old node again.
    m_pDimension = nullptr;
    if (irr::scene::ISceneManager* plan = m_pViewManager->m_p2DSceneManager)
    {
        m_pDimension = new CDim(plan, m_pViewManager, plan->getRootSceneNode(), vector3df(0, 0, 0),
                                vector3df(0, 0, 0), vector3df(1, 1, 1), n, true);
        m_pDimension->SetStart(a);
        // h is the start after any move back from B, so the dimension shows the real place, not
        // the typed number.
        m_pDimension->SetEnd(h);
        m_pDimension->SetOffset(DrawingLength(L"7cm"));
        m_pDimension->SetEndMarkStyle(2);
    }
    m_pViewManager->Render();
    return EToolResult::kGoOn;
}

void CJigArchDoorWindow2D::ShowSwing(const vector3df (&corners)[4], double width)
{
    irr::scene::ISceneManager* plan = m_pViewManager->m_p2DSceneManager;
    if (!plan || m_OpeningSide == EDoorSide::kNone)
        return;
    // Made once and then reshaped at each step, unlike the dimension, which is made anew.
    if (!m_pSwing)
        m_pSwing = new CCircle(plan->getRootSceneNode(), plan, width, vector3df(0, 0, 0));
    ShapeDoorSwing(*m_pSwing, m_OpeningSide, corners, width);
}

EToolResult CJigArchDoorWindow2D::OnLButtonDown(const CPoint&)
{
    // Step keeps the start at height 0 for the plan, so the elevation is put in only now; without
    // a record it stays 0.
    if (m_pOpening)
        m_StartPoint.Y = static_cast<float>(m_pOpening->elevation);
    return EToolResult::kAccepted;
}

EToolResult CJigArchDoorWindow2D::OnKeyDown(UINT& key)
{
    if (key == VK_SPACE)
    {
        m_nSideCounter = static_cast<unsigned short>((m_nSideCounter + 1) % 4);
        m_OpeningSide = DoorSideOfNumber(m_nSideCounter);
        return EToolResult::kGoOn;
    }
    wchar_t typed = 0;
    // The top-row digit keys have the codes of their characters, while the keypad's are shifted to
    // them: VK_NUMPAD0 + 7 gives '7'. Both decimal keys and the comma become a point, so the text
    // has one form.
    if (key >= '0' && key <= '9')
        typed = static_cast<wchar_t>(key);
    else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        typed = static_cast<wchar_t>(L'0' + (key - VK_NUMPAD0));
    else if (key == VK_DECIMAL || key == VK_OEM_COMMA || key == VK_OEM_PERIOD)
        typed = L'.';
    if (typed)
    {
        // A committed number still places the opening, but the next character starts a new one:
        // after "120" and Enter, 5 gives "5", not "1205".
        if (m_bDistanceCommitted)
        {
            m_strDistance.Empty();
            m_bDistanceCommitted = false;
        }
        if (typed != L'.' || m_strDistance.Find(L'.') < 0) // one decimal sign
            m_strDistance += CString(typed);
        return EToolResult::kGoOn;
    }
    // With no text there is nothing to shorten or commit, so only Escape has an effect.
    if (m_strDistance.IsEmpty())
        return key == VK_ESCAPE ? EToolResult::kCancelled : EToolResult::kGoOn;
    if (key == VK_BACK)
    {
        m_strDistance = m_strDistance.Left(m_strDistance.GetLength() - 1);
        return EToolResult::kGoOn;
    }
    // Any key not handled above commits the number, not just Enter; Escape does so too, but ends
    // the tool as cancelled.
    m_bDistanceCommitted = true;
    return key == VK_ESCAPE ? EToolResult::kCancelled : EToolResult::kGoOn;
}
