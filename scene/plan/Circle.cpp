/*
 * Builds the outline as points in the XZ plane, starting at +Z and turning towards +X; a changed
 * radius, centre or segment count shows only after a builder runs again.
 */
#include "plan/Circle.h"

#include <cmath>

using irr::core::vector3df;

CCircle::CCircle(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                 double radius, const vector3df& centre)
    : CPolyline(parent, manager), m_Centre(centre), m_dRadius(radius)
{
    BuildCircle();
}

void CCircle::BuildCircle()
{
    m_Points.RemoveAll();
    if (m_dRadius == 0.0 || m_nSegments <= 0)
        return;
    for (int k = 0; k < m_nSegments; ++k)
    {
        // With 20 segments, k = 5 gives a quarter turn, centre + (r, 0, 0); k = 20 would repeat
        // the first point.
        const double a = k * 6.283185308 / m_nSegments;
        AddPoint(m_Centre + vector3df(static_cast<float>(m_dRadius * std::sin(a)), 0,
                                      static_cast<float>(m_dRadius * std::cos(a))));
    }
}

void CCircle::BuildSector(double degrees)
{
    m_Points.RemoveAll();
    if (m_dRadius == 0.0 || degrees == 0.0 || m_nSegments <= 0)
        return;
    const double step = degrees * 3.1415926536 / 180.0 / m_nSegments;
    // Includes the arc's end: 90 degrees in 20 segments steps by 4.5, giving 21 arc points.
    for (int k = 0; k <= m_nSegments; ++k)
    {
        const double a = k * step;
        AddPoint(m_Centre + vector3df(static_cast<float>(m_dRadius * std::sin(a)), 0,
                                      static_cast<float>(m_dRadius * std::cos(a))));
    }
    AddPoint(m_Centre);
}
