/*
 * Keeps a list of points with its bounding box, draws it as lines and tells the plan above when it
 * changes through the methods here. Each drawing makes the segments again from the points and
 * colours of the moment, so no built geometry has to be kept in step. The crossing test works on
 * the points alone and needs no scene.
 */
#include "plan/Polyline.h"

#include "geometry/PlaneGeometry.h"
#include "nodes/DrawBatch.h"

#include <cmath>
#include <vector>

using irr::core::vector3df;

CPolyline::CPolyline(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                     const vector3df& position, const vector3df& rotation, const vector3df& scale)
    : CEntity(parent, manager, position, rotation, scale)
{
    InitMaterial();
}

CPolyline::CPolyline() : CEntity(nullptr, nullptr)
{
    InitMaterial();
}

void CPolyline::InitMaterial()
{
    // Lines lie over the fills.
    SetRenderPass(irr::scene::ESNRP_TRANSPARENT_EFFECT);
    m_LineMaterial.Lighting = false;
    m_LineMaterial.FogEnable = false;
    m_LineMaterial.Wireframe = false;
}

int CPolyline::AddPoint(const vector3df& point)
{
    // The box starts at the first point: a default box around the origin would make every
    // outline pickable from there.
    irr::core::aabbox3df& box = m_pMeshBuffer->BoundingBox;
    // Worked out before the box changes: afterwards the point would be inside it in any case.
    const bool grows = m_Points.IsEmpty() || !box.isPointInside(point);
    if (m_Points.IsEmpty())
        box.reset(point);
    else
        box.addInternalPoint(point);
    const int index = m_Points.Add(point);
    // The plan group above keeps a box of the boxes under it; a point inside the box still
    // changes what the line draws.
    if (grows)
        TellParent();
    else
        TellLookChanged();
    return index;
}

void CPolyline::SetColors(irr::video::SColor line, irr::video::SColor close)
{
    m_LineColor = line;
    m_CloseColor = close;
    TellLookChanged();
}

vector3df CPolyline::GetPoint(int index) const
{
    if (index < 0 || index >= m_Points.GetSize())
        return vector3df(0, 0, 0);
    return m_Points[index];
}

void CPolyline::RemovePoint(int index)
{
    if (index >= 0 && index < m_Points.GetSize())
    {
        m_Points.RemoveAt(index);
        TellParent();
    }
}

CDrawnLines CPolyline::GetLines() const
{
    CDrawnLines lines;
    FillLines(lines);
    return lines;
}

void CPolyline::FillLines(CDrawnLines& lines) const
{
    lines.clear();
    const int count = m_Points.GetSize();
    for (int i = 0; i + 1 < count; ++i)
        lines.push_back({m_Points[i], m_Points[i + 1], m_LineColor});
    // A single closed point gives one segment of no length, from the point to itself.
    if (m_bClosed && count > 0)
        lines.push_back({m_Points[count - 1], m_Points[0], m_CloseColor});
}

void CPolyline::render()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver || m_Points.GetSize() == 0)
        return;
    m_LineMaterial.Thickness = m_fThickness;
    FillLines(m_DrawnLines);
    DrawNodeLines(GetDrawBatch(), driver, m_LineMaterial, AbsoluteTransformation, m_DrawnLines);
}

namespace
{
bool IsInsideSegment(const irr::core::vector2df& p, const irr::core::vector2df& a,
                     const irr::core::vector2df& b)
{
    // For a point on the line through a and b this holds only strictly between them. With ends at
    // 0 and 10, 4 gives 16 and 36 against 100 and passes; an end gives 100 and 12 gives 144, and
    // both fail.
    const double length = a.getDistanceFromSQ(b);
    return p.getDistanceFromSQ(a) < length && p.getDistanceFromSQ(b) < length;
}
} // namespace

bool CPolyline::HasSelfIntersection(const irr::core::plane3df& plane, bool closed) const
{
    const int count = m_Points.GetSize();
    if (count < 3)
        return false;
    std::vector<irr::core::vector2df> p(count);
    for (int i = 0; i < count; ++i)
        PointToPlaneCoords(plane, m_Points[i], p[i]);
    // Four open points have 3 segments; closed, a fourth runs from point 3 to point 0, which the
    // modulo provides.
    const int segments = closed ? count : count - 1;
    auto line = [&](int k)
    {
        const irr::core::vector2df& a = p[k];
        const irr::core::vector2df& b = p[(k + 1) % count];
        return CLine2D{a.X, a.Y, static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y};
    };
    for (int i = 0; i < segments; ++i)
    {
        for (int j = i + 1; j < segments; ++j)
        {
            double x = 0.0, y = 0.0;
            if (!IntersectLines2D(line(i), line(j), x, y))
                continue;
            // Noise around zero is flattened, so that a meeting point on an axis can equal the
            // corner it stands for.
            irr::core::vector2df q(std::abs(x) < 0.001 ? 0.0f : static_cast<float>(x),
                                   std::abs(y) < 0.001 ? 0.0f : static_cast<float>(y));
            const irr::core::vector2df &a = p[i], &b = p[(i + 1) % count];
            if (q == a || q == b)
                continue;
            // The point must lie within both segments, not just on their lines. With (0, 0), (300,
            // 300), (300, 0), (0, 300) the first and third segments cross at (150, 150), 45000
            // squared from every end against a squared length of 180000.
            if (IsInsideSegment(q, a, b) && IsInsideSegment(q, p[j], p[(j + 1) % count]))
                return true;
        }
    }
    return false;
}
