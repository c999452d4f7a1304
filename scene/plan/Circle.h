// CCircle: a circle, or a circular sector with both radii, made of polyline segments in the
// plan (the swing of doors and windows, a marker of the plan tools).
#pragma once

#include "plan/Polyline.h"

class CCircle : public CPolyline
{
public:
    CCircle(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, double radius,
            const irr::core::vector3df& centre);

    // The points become the full circle: one per segment, the first at centre + (0, 0, r).
    void BuildCircle();
    // The points become an arc of the angle (degrees) with one point more than segments,
    // followed by the centre, so the closed outline draws the arc and both radii.
    void BuildSector(double degrees);

    irr::core::vector3df m_Centre;
    double m_dRadius;
    int m_nSegments = 20;
};
