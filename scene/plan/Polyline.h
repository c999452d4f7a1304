// CPolyline: an ordered list of points of the plan drawn as 3D lines: outlines of walls,
// pillars, the floor and units, the outline the user draws, and every point list other code
// needs (built on the stack without parent and scene manager). A closed polyline also draws the
// segment from the last point back to the first, in its own colour.
#pragma once

#include "Collections.h"
#include "entity/Entity.h"
#include "nodes/DrawBatch.h"
#include "nodes/DrawnLines.h"

class CPolyline : public CEntity, public CTakesDrawBatch
{
public:
    CPolyline(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
              const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
              const irr::core::vector3df& rotation = irr::core::vector3df(0, 0, 0),
              const irr::core::vector3df& scale = irr::core::vector3df(1, 1, 1));
    // A plain point list at the origin, without parent and scene manager.
    CPolyline();

    // Appends the point and grows the bounding box to hold it; the new point's index.
    int AddPoint(const irr::core::vector3df& point);
    // Point i, or (0, 0, 0) past the last point.
    irr::core::vector3df GetPoint(int index) const;
    // Removes point i when it exists; the bounding box is not shrunk.
    void RemovePoint(int index);
    int GetPointCount() const { return m_Points.GetSize(); }

    // True when two segments cross inside both (in the plane's 2D coordinates); segments that
    // only meet at a shared corner do not cross.
    bool HasSelfIntersection(const irr::core::plane3df& plane, bool closed) const;

    void render() override;
    // The segments of one drawing: each pair of consecutive points in the line colour, then,
    // when closed, the last point back to the first in the closing colour.
    CDrawnLines GetLines() const;

    // Colours both: the line colour and the closing one, told to the plan group above.
    void SetColors(irr::video::SColor line, irr::video::SColor close);

    // Set freely while the line is built. Changed later, under a unit's symbol (whose drawing
    // is kept, CPlanHolder), through SetColors, or told with TellLookChanged.
    irr::video::SColor m_LineColor{0};
    irr::video::SColor m_CloseColor{0};
    float m_fThickness = 1.5f;
    bool m_bClosed = true;

protected:
    CArray<irr::core::vector3df> m_Points;
    irr::video::SMaterial m_LineMaterial;

private:
    void InitMaterial();
    // Replaces lines' contents with the segments GetLines gives.
    void FillLines(CDrawnLines& lines) const;

    // The lines of the last drawing: the list is refilled at each drawing (the points and
    // colours are the owners' to change at will) without asking for memory again.
    CDrawnLines m_DrawnLines;
};
