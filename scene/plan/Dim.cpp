#include "plan/Dim.h"

#include "nodes/DrawBatch.h"
#include "plan/LabelLayout.h"
#include "plan/PlanLabel.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"

namespace
{
// How far along its line a label may move to keep clear of the others, in pixels either way:
// as far as a view reaches.
constexpr int kLabelReach = 4000;

// The width of the lines, in pixels.
constexpr float kLineThickness = 1.2f;

// Centimetres in drawing units (asked at every drawing of every dimension: no text read).
double Centimetres(double count)
{
    return ConvertLength(kUnitCentimetre, count, GetDrawingUnit());
}
} // namespace

using irr::core::vector3df;

CDim::CDim(irr::scene::ISceneManager* manager, CViewManager* view, irr::scene::ISceneNode* parent,
           const vector3df& position, const vector3df& rotation, const vector3df& scale,
           const vector3df& direction, bool lines)
    : CEntity(parent, manager, position, rotation, scale),
      m_dOffset(COrnelUnit(L"10cm").GetDrawingValue()), m_Direction(direction),
      m_pViewManager(view), m_bLines(lines)
{
    m_LineMaterial.Wireframe = false;
    m_LineMaterial.Lighting = false;
    m_LineMaterial.FogEnable = false;
    m_LineMaterial.Thickness = kLineThickness;
    SetRenderPass(irr::scene::ESNRP_TRANSPARENT_EFFECT);
}

CDim::~CDim()
{
    for (irr::u32 i = 0; i < irr::video::MATERIAL_MAX_TEXTURES; ++i)
        m_LineMaterial.setTexture(i, nullptr);
}

namespace
{
bool SameExactly(const vector3df& p, const vector3df& q)
{
    return p.X == q.X && p.Y == q.Y && p.Z == q.Z;
}
template <class T> bool SameExactly(const T& a, const T& b)
{
    return a == b;
}
} // namespace

template <class T> void CDim::Change(T& field, const T& value)
{
    if (SameExactly(field, value))
        return;
    field = value;
    TellLookChanged();
}

void CDim::SetStart(const vector3df& start)
{
    Change(m_Start, start);
}

void CDim::SetEnd(const vector3df& end)
{
    Change(m_End, end);
}

void CDim::SetDirection(const vector3df& direction)
{
    Change(m_Direction, direction);
}

void CDim::SetOffset(double offset)
{
    Change(m_dOffset, offset);
}

void CDim::SetExtensionStart(double extensionStart)
{
    Change(m_dExtensionStart, extensionStart);
}

void CDim::SetDecimals(int decimals)
{
    Change(m_nDecimals, decimals);
}

void CDim::SetLineColor(irr::video::SColor color)
{
    Change(m_LineColor, color);
}

void CDim::SetEndMarkStyle(int style)
{
    Change(m_nEndMarkStyle, style);
}

bool CDim::IsDrawn() const
{
    return Centimetres(1) <= m_Start.getDistanceFrom(m_End);
}

CString CDim::GetComputedText() const
{
    return CString(L"  ") + FormatNumberDecimals(m_nDecimals, m_Start.getDistanceFrom(m_End));
}

void CDim::GetLineEnds(vector3df& a, vector3df& b) const
{
    const float d = static_cast<float>(m_dOffset + m_dExtensionStart);
    a = m_Start + m_Direction * d;
    b = m_End + m_Direction * d;
}

CDrawnLines CDim::GetTicks() const
{
    CDrawnLines ticks;
    if (m_nEndMarkStyle != 6 && m_nEndMarkStyle != 7)
        return ticks;
    vector3df a, b;
    GetLineEnds(a, b);
    const float t = static_cast<float>(Centimetres(3));
    const vector3df slash(t, 0, -t);
    ticks.push_back({a - slash, a + slash, m_LineColor});
    ticks.push_back({b - slash, b + slash, m_LineColor});
    return ticks;
}

CDrawnLines CDim::GetLines() const
{
    CDrawnLines lines;
    if (!m_bLines || !IsDrawn())
        return lines;
    vector3df a, b;
    GetLineEnds(a, b);
    const float e = static_cast<float>(m_dExtensionStart);
    lines.push_back({m_Start + m_Direction * e, a, m_LineColor});
    lines.push_back({a, b, m_LineColor});
    lines.push_back({b, m_End + m_Direction * e, m_LineColor});
    for (const CDrawnLine& tick : GetTicks())
        lines.push_back(tick);
    return lines;
}

CDim::SShape CDim::CurrentShape() const
{
    return {m_Start,          m_End,         m_Direction,     m_dOffset,
            m_dExtensionStart, Centimetres(1), m_LineColor,    m_nEndMarkStyle,
            m_nDecimals,      m_bLines};
}

bool CDim::SameShape(const SShape& a, const SShape& b)
{
    return SameExactly(a.start, b.start) && SameExactly(a.end, b.end) &&
           SameExactly(a.direction, b.direction) && a.offset == b.offset &&
           a.extensionStart == b.extensionStart && a.centimetre == b.centimetre &&
           a.color == b.color && a.endMarkStyle == b.endMarkStyle && a.decimals == b.decimals &&
           a.lines == b.lines;
}

void CDim::KeepShape()
{
    const SShape shape = CurrentShape();
    if (m_bKept && SameShape(shape, m_KeptShape))
        return;
    m_KeptLines = GetLines();
    m_strLabel = GetComputedText();
    m_KeptShape = shape;
    m_bKept = true;
}

void CDim::DrawTicks(irr::video::IVideoDriver* driver)
{
    if (driver)
        DrawLines(driver, GetTicks());
}

bool CDim::DrawsNow() const
{
    return IsDrawn() && SceneManager && SceneManager->getVideoDriver() && m_pViewManager &&
           m_pViewManager->m_p2DDevice;
}

void CDim::render()
{
    CDrawBatch* batch = GetDrawBatch();
    const bool recording = batch && batch->IsRecording();
    const bool draws = DrawsNow();
    // Recorded again: what the label stands by may have changed (its group moved, its shape).
    m_nAskedSight = 0;
    if (recording)
    {
        batch->AddLive(this);
        m_bRecordedDrawing = draws;
    }
    if (!draws)
        return;
    KeepShape();
    DrawNodeLines(batch, SceneManager->getVideoDriver(), m_LineMaterial, AbsoluteTransformation,
                  m_KeptLines);
    if (!recording)
        DrawLabel(false);
}

std::unique_ptr<CKeptLive> CDim::MakeKeeper()
{
    return std::make_unique<CKeptPlanLabels>(m_pViewManager, SceneManager);
}

void CDim::DrawLive(CDrawBatch* /*batch*/, CKeptLive& kept)
{
    auto* labels = dynamic_cast<CKeptPlanLabels*>(&kept);
    if (!labels || !labels->IsFor(m_pViewManager, SceneManager))
        kept.KeepNothing();
    // Drawn from its region's record: nothing of it changed since it was recorded.
    if (m_bRecordedDrawing)
        DrawLabel(true);
}

bool CDim::WorkOutAsked()
{
    CViewManager* view = m_pViewManager;
    vector3df a, b;
    GetLineEnds(a, b);
    vector3df outward = m_Direction;
    if (Parent)
    {
        irr::core::matrix4 turn;
        turn.setRotationDegrees(Parent->getRotation());
        turn.transformVect(a);
        turn.transformVect(b);
        turn.rotateVect(outward);
        a += Parent->getPosition();
        b += Parent->getPosition();
    }
    const irr::core::position2di centre = ProjectToScreen(SceneManager, (a + b) * 0.5f);

    // The label follows the measured points (its text kept with the lines above), laid out
    // again only when it changed; its box is the text's size times 1.4 by 1.3.
    const CLabelText* text = LayOutPlanLabel(view, m_pLabelText, m_strLabel, 1.4, 1.3, false);
    if (!text)
        return false;
    // Where it would cover a label placed before it in this frame (of a wall, an opening or a
    // unit alike) or a door's swing, it moves out until it is clear: asked for now, placed
    // with the frame's other labels once the scene is drawn.
    const irr::core::dimension2di box = text->GetSize();
    m_Asked.centre = centre;
    m_Asked.box = irr::core::recti(centre.X - box.Width / 2, centre.Y - box.Height / 2,
                                   centre.X - box.Width / 2 + box.Width,
                                   centre.Y - box.Height / 2 + box.Height);
    m_Asked.line.from = ProjectToScreen(SceneManager, a);
    m_Asked.line.to = ProjectToScreen(SceneManager, b);
    // The side the dimension stands off its points, from a point a metre or so out.
    const irr::core::position2di off =
        ProjectToScreen(SceneManager, (a + b) * 0.5f + outward * 100.0f);
    m_Asked.line.outward = irr::core::vector2df(static_cast<float>(off.X - centre.X),
                                                static_cast<float>(off.Y - centre.Y));
    AskPlanLabel(view, m_pLabelText, m_Asked.centre, m_Asked.box, m_Asked.line, kLabelReach);
    return true;
}

void CDim::DrawLabel(bool kept)
{
    CViewManager* view = m_pViewManager;
    // A plan of thousands of units asks for thousands of labels each frame: one that stands as
    // it stood asks for its place again without projecting its points anew.
    const std::uint64_t sight = PlanLabelSight(view, SceneManager);
    if (!kept || sight != m_nAskedSight)
        m_nAskedSight = WorkOutAsked() && kept ? sight : 0;
    else if (m_pLabelText)
        AskPlanLabel(view, m_pLabelText, m_Asked.centre, m_Asked.box, m_Asked.line, kLabelReach);
}
