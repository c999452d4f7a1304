/*
 * Turns clicks, typed lengths and panel buttons into the corners of an outline that starts at the
 * origin. Each Step reads the cursor, previews the corner a click there would add and tests
 * whether the outline has closed; adding a corner never ends the tool by itself. The preview and
 * the click both go through CandidateCorner, while a confirmed typed length builds its corner from
 * a direction and that length. m_LastPoint mirrors the outline's newest point, so AddCorner and
 * UndoCorner have to change the two together. SetViewManager comes first: without it there is no
 * outline, and Step returns kNothing.
 */
#include "tools/JigPolyline.h"

#include "engine/DriverContext.h"

#include "EditingTexts.h"
#include "tools/ToolSupport.h"

#include "OrvexExports.h"
#include "geometry/PlaneGeometry.h"
#include "labels/RefusalTexts.h"
#include "labels/XLabels.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "ui/Cursor.h"
#include "ui/Wnd.h"
#include "units/OrnelUnit.h"
#include "units/TypedText.h"
#include "view/ViewManager.h"

#include <cwctype>
#include <functional>

using irr::core::vector3df;

// The tops are 58 pixels apart and each button is 50 high, so the 8 pixels between neighbours
// belong to neither. Caption, hover picture and click area are all placed from these rectangles
// and move with them.
const CRect CJigPolyline::kButtons[5] = {
    CRect(10, 21, 230, 71),   CRect(10, 79, 230, 129),  CRect(10, 137, 230, 187),
    CRect(10, 195, 230, 245), CRect(10, 253, 230, 303),
};

namespace
{
// The values index kButtons, kCaptionKeys and kHoverPictures, so a new or moved button must take
// the same place in all of them.
enum EButton
{
    kLength,
    kAngle,
    kUndo,
    kOK,
    kCancel,
};

const wchar_t* const kCaptionKeys[5] = {L"IDT_LENGTH", L"IDT_ANGLE", L"IDT_UNDO", L"IDT_OK",
                                        L"IDT_CANCEL"};
const wchar_t* const kHoverPictures[5] = {L"images/M_OVER.png", L"images/ANGLE_OVER.png",
                                          L"images/UNDO_OVER.png", L"images/OK_OVER.png",
                                          L"images/CANCEL_OVER.png"};
const CRect kPanel(0, 0, 232, 315);
// Over the panel's upper part the prompt would cover the buttons.
const CRect kPromptFree(0, 0, 232, 256);

// The left and top edges belong to the rectangle, the right and bottom ones do not: the first
// button covers x 10 to 229 and y 21 to 70.
bool Inside(const CRect& rect, const CPoint& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// Gives -1 when no button is hit, as at y = 75 between the first two; OnLButtonDown then treats
// the click as one on the floor.
int ButtonAt(const CPoint& point)
{
    for (int i = 0; i < 5; ++i)
        if (Inside(CJigPolyline::kButtons[i], point))
            return i;
    return -1;
}

// The vector turned about the vertical by degrees, with the engine's rotation matrix.
vector3df TurnAboutVertical(const vector3df& v, double degrees)
{
    irr::core::matrix4 rotation;
    rotation.setRotationDegrees(vector3df(0, static_cast<float>(degrees), 0));
    vector3df turned = v;
    rotation.rotateVect(turned);
    return turned;
}

// Takes a copy because the engine's normalize changes the vector in place. A zero vector stays
// zero, so two equal points give no direction.
vector3df Normalized(vector3df v)
{
    return v.normalize();
}

HCURSOR CrossCursor()
{
    return AfxLoadStandardCursor(IDC_CROSS);
}
} // namespace

// The band width is set once here and serves both the preview in Step and the footprints in
// AddCorner, which therefore agree.
CJigPolyline::CJigPolyline() : m_dBandWidth(DrawingLength(L"7cm"))
{
    // The prompt has a text of its own only when the table has the first of the tool's keys.
    m_strPrompt = GetLabelText(L"MSG_FIRSTPOINT", theMessageLabelsGroup).IsEmpty()
                      ? CString(L"Next point...")
                      : GetLabelText(L"MSG_NEXTPOINT", theMessageLabelsGroup);
}

CJigPolyline::~CJigPolyline()
{
    // The scene parent and the tool each hold a reference to a node made with new: remove gives
    // back the parent's, drop the tool's. The bands below follow the same rule.
    if (m_pOutline)
    {
        m_pOutline->remove();
        m_pOutline->drop();
    }
    for (CPolygon* band : m_Bands)
    {
        band->remove();
        band->drop();
    }
}

void CJigPolyline::SetViewManager(CViewManager* viewManager)
{
    if (!viewManager)
        return;
    m_pViewManager = viewManager;
    const tagModeEngine engine = GetModeEngine(viewManager);
    // Only the first call with a scene starts an outline; a later call keeps the corners already
    // drawn.
    if (!m_pOutline && engine.scene)
    {
        m_pOutline = new CPolyline(engine.scene->getRootSceneNode(), engine.scene);
        const irr::video::SColor colour(0, 100, 100, 200);
        m_pOutline->m_LineColor = colour;
        m_pOutline->m_CloseColor = colour;
        m_pOutline->AddPoint(vector3df(0, 0, 0));
        m_LastPoint = vector3df(0, 0, 0);
    }
    if (engine.driver)
        m_pPanelTexture =
            GetDriverPicture(engine.driver, "images/archt2.png", TextureRecipesOf(viewManager));
}

double CJigPolyline::TypedLength() const
{
    return KeyedLength(m_strLength);
}

vector3df CJigPolyline::TurnedDirection(const vector3df& point) const
{
    double angle = 0.0;
    ParseNumberText(m_strAngle, angle); // an empty angle is none
    const int count = m_pOutline ? m_pOutline->GetPointCount() : 0;
    if (count < 2)
    {
        // With only the origin there is no wall to turn from, so the angle is measured from +z and
        // point plays no part. At 90 degrees the first wall runs along -x.
        vector3df direction(0, 0, 1);
        direction.rotateXZBy(angle, vector3df(0, 0, 0));
        return direction;
    }
    const vector3df before = m_pOutline->GetPoint(count - 2);
    const vector3df newest = Normalized(m_pOutline->GetPoint(count - 1) - before);
    // The plane stands upright along the newest wall; the sign of the distance to it tells on
    // which side the point lies. A point exactly on the wall's line counts with the positive side.
    const irr::core::plane3df side(before, PerpendicularXZ(newest));
    // The result is negated on return because the angle is the corner between the walls, not the
    // change of heading: 180 carries straight on, 90 gives a right angle, and 45 folds back
    // sharply beside the newest wall.
    const double turn = side.getDistanceTo(point) < 0 ? angle : -angle;
    // The corner between the newest wall and the new one is the angle, on the point's side.
    return -TurnAboutVertical(newest, turn);
}

// Without an angle the corner is the ground point, or lies at the typed length towards it. With an
// angle only the distance is kept and the direction comes from TurnedDirection. A cursor 400 along
// and 300 across from the newest corner is 500 away, so at 90 degrees the new wall is 500 long,
// not 300.
vector3df CJigPolyline::CandidateCorner(const vector3df& ground) const
{
    const double typed = TypedLength();
    vector3df corner(ground.X, 0, ground.Z);
    if (typed > 0.0)
        corner = m_LastPoint + Normalized(ground - m_LastPoint) * static_cast<float>(typed);
    if (m_strAngle.IsEmpty())
        return corner;
    const int count = m_pOutline ? m_pOutline->GetPointCount() : 0;
    double length = 0.0;
    // The first wall starts at the origin, so the ground point's own length is its distance from
    // the start.
    if (count < 2)
        length = typed > 0.0 ? typed : ground.getLength();
    else
        length = (corner - m_LastPoint).getLength();
    const vector3df direction = TurnedDirection(corner);
    return (count < 2 ? vector3df(0, 0, 0) : m_LastPoint) + direction * static_cast<float>(length);
}

bool CJigPolyline::IsClosed() const
{
    // The origin counts as a point, so the smallest outline that can close has four: the start,
    // two corners and the return to the start, which makes a triangle.
    if (!m_pOutline || m_pOutline->GetPointCount() <= 3)
        return false;
    vector3df first = m_pOutline->GetPoint(0);
    vector3df last = m_LastPoint;
    RoundVector3(first);
    RoundVector3(last);
    // With the minimum closing distance at its default of 0 the second test is never true, and
    // only points that round alike close the outline.
    return SamePoint(first, last) || last.getDistanceFrom(first) < m_dMinClosingDistance;
}

EToolResult CJigPolyline::Step()
{
    if (!m_pViewManager)
        return EToolResult::kNothing;
    const CPoint cursor = GetCursorClientPoint();
    if (!Inside(kPromptFree, cursor))
    {
        const irr::core::vector2df at(static_cast<float>(cursor.x), static_cast<float>(cursor.y));
        m_pViewManager->AddOverlayText(m_strLength.IsEmpty() ? m_strPrompt : m_strLength + L"    ",
                                       at);
        if (!m_strAngle.IsEmpty())
            m_pViewManager->AddOverlayText(m_strAngle + L"\u00BA    ",
                                           irr::core::vector2df(at.X, at.Y + 16));
    }
    vector3df ground;
    // A cursor off the ground (above the horizon) or on the newest corner draws nothing new;
    // a closed outline still ends the tool.
    if (!m_pViewManager->GetGroundPoint(vector3df(0, 1, 0), cursor.x, cursor.y, ground))
        return IsClosed() ? EToolResult::kAccepted : EToolResult::kGoOn;
    // Kept for OnKeyDown, which has no cursor position of its own. While the cursor is off the
    // ground the last point found stays in use.
    m_CursorPoint = ground;
    // On the newest corner the preview would have no direction, so it is left out.
    if (SamePoint(ground, m_LastPoint))
        return IsClosed() ? EToolResult::kAccepted : EToolResult::kGoOn;
    const vector3df corner = CandidateCorner(ground);
    // Set before DrawPanel, which may change it to an arrow over the panel, or return early when
    // there is no GUI.
    SetCursor(CrossCursor());
    DrawPanel();
    if (m_bWallBand)
    {
        // The band lies wholly on one side of the line between the corners, the same side
        // AddCorner uses, so the preview matches the footprint a click leaves.
        const vector3df across =
            Normalized(PerpendicularXZ(Normalized(corner - m_LastPoint))) * static_cast<float>(m_dBandWidth);
        m_pViewManager->AddOverlayRect(m_LastPoint, m_LastPoint - across, corner - across, corner,
                                       irr::video::SColor(0), 1.0, false, irr::video::SColor(0));
    }
    else
        m_pViewManager->AddOverlayLine(m_LastPoint, corner, irr::video::SColor(0), 1.0);
    m_pViewManager->Render();
    return IsClosed() ? EToolResult::kAccepted : EToolResult::kGoOn;
}

void CJigPolyline::DrawPanel()
{
    const tagModeEngine engine = GetModeEngine(m_pViewManager);
    irr::gui::IGUIEnvironment* gui = engine.device ? engine.device->getGUIEnvironment() : nullptr;
    if (!gui)
        return;
    if (m_pPanelTexture)
        gui->addImage(m_pPanelTexture, irr::core::position2di(0, 0), false, nullptr, 0);
    for (int i = 0; i < 5; ++i)
    {
        const CRect& button = kButtons[i];
        const CString caption = GroupText(L"ManualArchTool", kCaptionKeys[i]);
        gui->addStaticText(caption.GetString(),
                           irr::core::recti(65, button.top + 18, 220, button.top + 32), false,
                           false, nullptr, -1);
    }
    // Comes last so that the hover picture is added after the panel picture and the captions.
    UpdatePanelHover();
}

void CJigPolyline::UpdatePanelHover()
{
    const CPoint cursor = GetCursorClientPoint();
    if (!Inside(kPanel, cursor))
    {
        SetCursor(CrossCursor());
        return;
    }
    SetCursor(AfxLoadStandardCursor(IDC_ARROW));
    const int button = ButtonAt(cursor);
    const tagModeEngine engine = GetModeEngine(m_pViewManager);
    irr::gui::IGUIEnvironment* gui = engine.device ? engine.device->getGUIEnvironment() : nullptr;
    if (button < 0 || !gui || !engine.driver)
        return;
    // Held in a variable so the text outlives the call that takes its c_str pointer.
    const std::string picture = ToUtf8(kHoverPictures[button]);
    if (irr::video::ITexture* hover =
            GetDriverPicture(engine.driver, picture.c_str(), TextureRecipesOf(m_pViewManager)))
        gui->addImage(hover, irr::core::position2di(10, kButtons[button].top), true, nullptr, -1);
}

EToolResult CJigPolyline::OnLButtonDown(const CPoint& screenPoint)
{
    if (!m_pViewManager)
        return EToolResult::kNothing;
    CPoint client = screenPoint;
    if (m_pView)
        m_pView->ScreenToClient(&client);
    // Buttons are tested before the ground, so a click on one never adds a corner behind the
    // panel.
    switch (ButtonAt(client))
    {
    case kLength:
        AskLength();
        return EToolResult::kGoOn;
    case kAngle:
        AskAngle();
        return EToolResult::kGoOn;
    case kUndo:
        UndoCorner();
        return EToolResult::kGoOn;
    case kOK:
        return EToolResult::kAccepted;
    case kCancel:
        return EToolResult::kCancelled;
    default:
        break;
    }
    vector3df ground;
    if (!m_pViewManager->GetGroundPoint(vector3df(0, 1, 0), client.x, client.y, ground))
        return EToolResult::kGoOn;
    const vector3df corner = CandidateCorner(ground);
    // A second click on the newest corner would add a wall without length, so it is ignored.
    if (SamePoint(corner, m_LastPoint))
        return EToolResult::kGoOn;
    AddCorner(vector3df(corner.X, 0, corner.Z));
    // A clicked wall uses up the typed length and puts the angle back to 90, even if the user had
    // set another or none. A wall confirmed by key keeps both.
    m_strLength.Empty();
    m_strAngle = L"90";
    return EToolResult::kGoOn;
}

void CJigPolyline::AddCorner(const vector3df& corner)
{
    // SetViewManager stores the view manager before it makes the outline, so past this test the
    // view manager can be used without a check of its own.
    if (!m_pOutline)
        return;
    m_pOutline->AddPoint(corner);
    if (m_pOutline->GetPointCount() > 2)
        m_pOutline->m_CloseColor = irr::video::SColor(0, 200, 180, 200);
    const tagModeEngine engine = GetModeEngine(m_pViewManager);
    if (engine.scene)
    {
        const vector3df across = Normalized(PerpendicularXZ(Normalized(corner - m_LastPoint))) *
                                 static_cast<float>(m_dBandWidth);
        auto* band = new CPolygon(engine.scene->getRootSceneNode(), engine.scene,
                                  PolygonFillsOf(m_pViewManager, engine.scene));
        band->SetColor(irr::video::SColor(0, 180, 180, 180));
        band->AddPoint(m_LastPoint, false);
        band->AddPoint(m_LastPoint - across, false);
        band->AddPoint(corner - across, false);
        band->AddPoint(corner, true);
        m_Bands.push_back(band);
    }
    // Moved only after the band is built, because the band runs from the old newest corner to the
    // new one.
    m_LastPoint = corner;
    m_pViewManager->Render();
}

void CJigPolyline::UndoCorner()
{
    // The origin and the first corner stay: undo works from three points down to two and then does
    // nothing.
    if (!m_pOutline || m_pOutline->GetPointCount() <= 2)
        return;
    m_pOutline->RemovePoint(m_pOutline->GetPointCount() - 1);
    m_LastPoint = m_pOutline->GetPoint(m_pOutline->GetPointCount() - 1);
    // AddCorner appends one band per corner, so the last band belongs to the corner just removed.
    if (!m_Bands.empty())
    {
        CPolygon* band = m_Bands.back();
        m_Bands.pop_back();
        band->remove();
        band->drop();
    }
}

namespace
{
// What an answer to a prompt says: empty when it is taken, else the refusal to show.
using ReadAnswer = std::function<CString(const CString&)>;

// The library's prompt in text mode until its answer is taken: a refused answer shows its
// refusal and the prompt again at once with that text, selected, so the next keys go into the
// prompt and never into the plan. False when cancelled (the prompt itself refuses an empty
// answer).
bool AskUntilTaken(const CString& prompt, const ReadAnswer& read)
{
    // Declared outside the loop so that a refused text is still there when the prompt opens again.
    CString answer;
    for (;;)
    {
        double unused = 0.0;
        if (!BwPide(prompt, &answer, &unused, true) || answer.IsEmpty())
            return false;
        const CString refusal = read(answer);
        if (refusal.IsEmpty())
            return true;
        AfxMessageBox(refusal.Str().c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}
} // namespace

void CJigPolyline::AskLength()
{
    // A wall has a length: 0 or less is refused, not taken for "none" (Backspace and a click
    // clear a typed length).
    double length = 0.0;
    // The lambda leaves the parsed number in length, which is read only after AskUntilTaken
    // returns true. A cancelled prompt keeps the earlier length.
    const ReadAnswer read = [&](const CString& answer)
    {
        if (!ParseLengthText(answer, length))
            return LengthRefusalText();
        return length > 0.0 ? CString() : PositiveRefusalText();
    };
    if (AskUntilTaken(GetLabelText(L"50242", theLabelsGroup), read))
        m_strLength = NumberToString(length);
}

void CJigPolyline::AskAngle()
{
    // 0 is the one way to have no corner angle (the wall follows the cursor), and the prompt
    // says so; a negative angle is refused.
    double angle = 0.0;
    const ReadAnswer read = [&](const CString& answer)
    {
        if (!ParseNumberText(answer, angle))
            return NumberRefusalText();
        return angle >= 0.0 ? CString() : NotNegativeRefusalText();
    };
    // Zero is stored as an empty text, the sign for no angle that CandidateCorner and OnKeyDown
    // test for.
    if (AskUntilTaken(GetLabelText(L"50395", theLabelsGroup), read))
        m_strAngle = angle > 0.0 ? NumberToString(angle) : CString();
}

EToolResult CJigPolyline::OnKeyDown(UINT& key)
{
    const bool digit = (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9);
    const bool point = key == VK_DECIMAL || key == VK_OEM_COMMA || key == VK_OEM_PERIOD;
    if (digit || point)
    {
        // After a wall confirmed by key its length stays in the text; the first new digit or
        // decimal sign starts afresh instead of lengthening the old number.
        if (m_bLengthCommitted)
        {
            m_strLength.Empty();
            m_bLengthCommitted = false;
        }
        // Comma, period and the keypad's decimal key all put in a point, and a second one is
        // dropped: 2,5,1 gives 2.51.
        if (point)
            m_strLength += m_strLength.Find(L'.') < 0 ? L"." : L""; // one decimal sign
        else
            m_strLength += static_cast<wchar_t>(L'0' + (key >= VK_NUMPAD0 ? key - VK_NUMPAD0 : key - '0'));
        return EToolResult::kGoOn;
    }
    if (key == VK_ESCAPE)
        return EToolResult::kCancelled;
    // From here on the keys work on a typed length, so without one Enter, space, the arrows and
    // Backspace do nothing.
    if (m_strLength.IsEmpty())
        return EToolResult::kGoOn;
    vector3df direction;
    switch (key)
    {
    case VK_BACK:
        m_strLength = m_strLength.Left(m_strLength.GetLength() - 1);
        return EToolResult::kGoOn;
    case VK_RETURN:
    case VK_SPACE:
        // A typed wall turns as a click on the cursor's side would.
        direction = m_strAngle.IsEmpty() ? Normalized(m_CursorPoint - m_LastPoint)
                                         : TurnedDirection(m_CursorPoint);
        break;
    // The arrows follow the fixed x and z axes and ignore the corner angle. At a length of 300,
    // right, down, left and up pass (0,0,300), (300,0,300) and (300,0,0) and return to the origin,
    // where the next Step finds the outline closed.
    case VK_LEFT:
        direction = vector3df(0, 0, -1);
        break;
    case VK_UP:
        direction = vector3df(-1, 0, 0);
        break;
    case VK_RIGHT:
        direction = vector3df(0, 0, 1);
        break;
    case VK_DOWN:
        direction = vector3df(1, 0, 0);
        break;
    default:
        return EToolResult::kGoOn;
    }
    AddCorner(m_LastPoint + direction * static_cast<float>(TypedLength()));
    // The length is kept, so pressing Enter or an arrow again adds another wall of the same
    // length.
    m_bLengthCommitted = true;
    return EToolResult::kGoOn;
}

EToolResult CJigPolyline::OnMouseWheel(int& delta)
{
    return ZoomByWheel(m_pViewManager, delta);
}
