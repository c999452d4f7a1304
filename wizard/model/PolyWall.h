// The wall geometry of a room outline in its own plane (drawing units, y as the point records
// carry it): the wall axis through the corners, the face offset by the wall thickness with
// mitred corners, and for every wall its four-corner outline, mitred against a visible
// neighbour and square against a missing or invisible one.
//
// A closed outline runs its last wall back to the first corner; an open polyline extends its
// last point by the last record's own direction and length. Fewer than two distinct corners
// give no walls at all (a room needs two to have a wall).
#pragma once

#include "model/WizardArch.h"

struct AcGePoint2d
{
    double x = 0.0;
    double y = 0.0;
};

template <class T> class Point2dArray : public CArray<T, const T&>
{
};

class CPolyWall
{
public:
    CPolyWall() = default;
    virtual ~CPolyWall() = default;

    void SetClosedPoints(const CXMLWizardArch::CPointArray& points, bool leftSide);
    void SetOpenPoints(const CXMLWizardArch::CPointArray& points, bool leftSide);
    // p0 wall start and p1 wall end on the axis, p2 and p3 the outer corners at end and start.
    void GetWallQuad(int wall, AcGePoint2d quad[4]) const;
    // The Open field of every point record, in order (1 on, 0 off).
    void GetOpenFlags(CArray<int, int>& flags) const;
    // n walls for a closed outline, n − 1 for an open polyline (n axis points), none below two.
    int GetWallCount() const;

    Point2dArray<AcGePoint2d> m_AxisPoints;
    CXMLWizardArch::CPointArray m_Points;
    Point2dArray<AcGePoint2d> m_MitredOutline;
    Point2dArray<AcGePoint2d> m_StartOffsets;
    Point2dArray<AcGePoint2d> m_EndOffsets;
    double m_dThickness = 200.0;
    bool m_bLeftSide = false;
    bool m_bOpen = false;

private:
    void ComputeMitredClosed();
    void ComputeMitredOpen();
    void ComputeSegmentOffsets();
    // Copies the records and their corners; empties everything derived from them.
    void TakePoints(const CXMLWizardArch::CPointArray& points, bool open, bool leftSide);
    // Segment i's unit direction ((0, 0) for a segment of no length) and offset vector.
    AcGePoint2d Direction(int segment) const;
    AcGePoint2d Offset(int segment) const;
    // The corner where the line through `from` along segment a meets the line through
    // `through` along segment b; the fallback when they are parallel.
    AcGePoint2d Corner(const AcGePoint2d& from, int a, const AcGePoint2d& through, int b,
                       const AcGePoint2d& fallback) const;
};
