#include "tools/SnapPlacement.h"

#include "tools/ToolSupport.h"

#include <cmath>
#include <limits>

using irr::core::vector3df;

namespace
{
const double kUnmeasured = std::numeric_limits<double>::max();
const double kProbeLength = 1000.0;
// How far in front of the object's back edge the probes run.
const wchar_t* const kProbeAhead = L"0.1mm";

vector3df Scaled(const vector3df& v, double factor)
{
    return v * static_cast<float>(factor);
}

// The horizontal perpendicular (v.z, 0, -v.x).
vector3df Perpendicular(const vector3df& v)
{
    return vector3df(v.Z, 0, -v.X);
}

bool IsZero(const vector3df& v)
{
    return v.equals(vector3df(0, 0, 0), 0.000001f);
}

// Components below 0.001 become 0; the others are rounded to three decimals.
vector3df Rounded(vector3df v)
{
    for (float* c : {&v.X, &v.Y, &v.Z})
        *c = std::fabs(*c) < 0.001f ? 0.0f : static_cast<float>(std::round(*c * 1000.0) / 1000.0);
    return v;
}

// A hit of the segment from X straight down by the probe length.
bool HitsBelow(const tagSnapContext& context, irr::scene::ITriangleSelector* selector,
               const vector3df& point)
{
    vector3df hit;
    irr::core::triangle3df triangle;
    irr::scene::ISceneNode* node = nullptr;
    const irr::core::line3df down(point, point - vector3df(0, static_cast<float>(kProbeLength), 0));
    return context.collision->getCollisionPoint(down, selector, hit, triangle, node);
}

struct tagProbe
{
    double distance = kUnmeasured;
    vector3df point{0, 0, 0};  // where it hit, brought to the base; the origin lowered on a miss
    vector3df normal{0, 0, 0}; // the face's normal as used; zero on a miss
    bool hit = false;
};

// Where a probe runs from, over the object's base point, and how its hit point is brought back
// to the base.
struct tagProbeStart
{
    vector3df lift;  // up to the probes' height
    vector3df ahead; // forward off the back edge (zero for the probe towards the back)
};

// Casts from -> to into the pick selector and measures the signed distance of the point from
// the hit face's plane (its normal reversed when asked).
tagProbe Probe(const tagSnapContext& context, const vector3df& from, const vector3df& to,
               const vector3df& measured, bool reversed, const tagProbeStart& start)
{
    tagProbe probe;
    irr::core::triangle3df triangle;
    irr::scene::ISceneNode* node = nullptr;
    if (!context.collision->getCollisionPoint(irr::core::line3df(from, to), context.pick,
                                              probe.point, triangle, node))
    {
        probe.point = -start.lift;
        return probe;
    }
    probe.point -= start.lift + start.ahead;
    vector3df normal = triangle.getNormal().normalize();
    if (reversed)
        normal = -normal;
    const irr::core::plane3d<double> plane(
        irr::core::vector3d<double>(triangle.pointA.X, triangle.pointA.Y, triangle.pointA.Z),
        irr::core::vector3d<double>(normal.X, normal.Y, normal.Z));
    probe.distance =
        plane.getDistanceTo(irr::core::vector3d<double>(measured.X, measured.Y, measured.Z));
    probe.normal = normal;
    probe.hit = true;
    return probe;
}

class CPlacement
{
public:
    CPlacement(ISnapObject& object, const tagSnapContext& context, const vector3df& widthAxis)
        : m_Object(object), m_Context(context), m_W(widthAxis), m_dWidth(object.GetWidth()),
          m_dDepth(object.GetDepth()), m_dEpsilon(DrawingLength(L"0.001mm"))
    {
    }

    // Places at P; turned to R when given.
    void Place(const vector3df& position, const vector3df* rotation)
    {
        m_Object.SetPosition(position);
        if (rotation)
            m_Object.SetRotation(*rotation);
        m_Object.MoveCompanion(position, rotation);
    }

    ESnapCase Follow(const vector3df& target)
    {
        if (!FitsFootprint(m_Context, m_dWidth, m_dDepth, m_W, Lifted(target), EFitOffset::kNone))
            return ESnapCase::kKept;
        Place(target, nullptr);
        return ESnapCase::kFollow;
    }

    // Straight back onto the wall behind, turned flat to it when the angle is free; kKept
    // when it does not fit there.
    ESnapCase Back(const vector3df& hitBack, const vector3df& normalBack)
    {
        const vector3df n = Perpendicular(normalBack);
        const vector3df axis = m_Context.angleFree ? -n : m_W;
        if (!FitsFootprint(m_Context, m_dWidth, m_dDepth, axis, Lifted(hitBack),
                           EFitOffset::kTowardsFront))
            return ESnapCase::kKept;
        if (m_Context.angleFree)
        {
            const vector3df turn = TurnedTo(n);
            Place(hitBack, &turn);
            return ESnapCase::kBackTurned;
        }
        Place(hitBack, nullptr);
        return ESnapCase::kBack;
    }

    bool FitsInset(const vector3df& corner) const
    {
        return FitsFootprintInset(m_Context, m_dWidth, m_dDepth, m_W, Lifted(corner),
                                  EFitOffset::kAlongWidth);
    }
    bool FitsAlong(const vector3df& axis, const vector3df& corner) const
    {
        return FitsFootprint(m_Context, m_dWidth, m_dDepth, axis, Lifted(corner),
                             EFitOffset::kTowardsFront);
    }
    vector3df Lifted(const vector3df& p) const
    {
        return p + vector3df(0, static_cast<float>(m_dEpsilon), 0);
    }
    // The rotation that lays the object's back on a face whose perpendicular is n.
    static vector3df TurnedTo(const vector3df& n)
    {
        return vector3df(0, n.getHorizontalAngle().Y - 180.0f, 0);
    }

private:
    ISnapObject& m_Object;
    const tagSnapContext& m_Context;
    vector3df m_W;
    double m_dWidth;
    double m_dDepth;
    double m_dEpsilon;
};

// The floor is tested a hair inside the footprint's far corners, along both of its axes: where
// the snapping puts the object into the floor's corner, or its side on the floor's edge, the
// corners themselves lie on the floor's outline, where the engine's segment test hits or misses
// by the rounding of the floor's vertices and of the probes' hit points.
const wchar_t* const kFloorTestInside = L"0.1mm";

// The far corners (the width's end, the depth's end, both) taken inside the footprint whose
// axes are w and d.
void TakeInside(vector3df (&farCorners)[3], vector3df w, vector3df d)
{
    const double hair = DrawingLength(kFloorTestInside);
    w = Scaled(w.normalize(), hair);
    d = Scaled(d.normalize(), hair);
    farCorners[0] += d - w;
    farCorners[1] += w - d;
    farCorners[2] -= w + d;
}

bool FitsCommon(const tagSnapContext& context, const vector3df& corner, const vector3df& offset,
                const vector3df (&floorPoints)[3], const vector3df (&overlapPoints)[3])
{
    if (!context.collision || !context.floor)
        return false;
    if (context.overlap && HitsBelow(context, context.overlap, corner + offset))
        return false;
    for (const vector3df& p : floorPoints)
        if (!HitsBelow(context, context.floor, p))
            return false;
    if (context.overlap)
        for (const vector3df& p : overlapPoints)
            if (HitsBelow(context, context.overlap, p))
                return false;
    return true;
}
} // namespace

bool FitsFootprint(const tagSnapContext& context, double width, double depth,
                   const vector3df& widthAxis, const vector3df& corner, EFitOffset offset)
{
    const vector3df d = Perpendicular(widthAxis).normalize();
    const double epsilon = DrawingLength(L"0.001mm");
    vector3df o(0, 0, 0);
    if (offset == EFitOffset::kAlongWidth)
        o = Scaled(widthAxis, epsilon);
    else if (offset == EFitOffset::kAgainstWidth)
        o = Scaled(widthAxis, -epsilon);
    else if (offset == EFitOffset::kTowardsFront)
        o = Scaled(d, epsilon);
    const vector3df w = Scaled(widthAxis, width);
    const vector3df dd = Scaled(d, depth);
    vector3df floorPoints[3] = {corner + o + w, corner + dd, corner + o + w + dd};
    TakeInside(floorPoints, widthAxis, d);
    const vector3df overlapPoints[3] = {corner + w + o, corner + dd + o, corner + w + dd + o};
    return FitsCommon(context, corner, o, floorPoints, overlapPoints);
}

bool FitsFootprintInset(const tagSnapContext& context, double width, double depth,
                        const vector3df& widthAxis, const vector3df& corner, EFitOffset offset)
{
    const vector3df d = Rounded(Perpendicular(widthAxis).normalize());
    const double epsilon = DrawingLength(L"0.001mm");
    vector3df o(0, 0, 0);
    if (offset == EFitOffset::kAlongWidth)
        o = Scaled(widthAxis, epsilon);
    else if (offset == EFitOffset::kAgainstWidth)
        o = Scaled(widthAxis, -epsilon);
    const vector3df w = Scaled(widthAxis, width);
    const vector3df dd = Scaled(d, depth);
    vector3df floorPoints[3] = {corner + w, corner + dd, corner + w + dd};
    TakeInside(floorPoints, widthAxis, d);
    const vector3df overlapPoints[3] = {corner + w - o, corner + dd + o, corner + w + dd - o};
    return FitsCommon(context, corner, o, floorPoints, overlapPoints);
}

ESnapCase SnapPlacement(ISnapObject& object, const tagSnapContext& context,
                        const vector3df& target, const vector3df& widthAxis)
{
    CPlacement placement(object, context, widthAxis);
    if (!context.snapping || !context.pick || !context.collision)
        return placement.Follow(target);

    const double width = object.GetWidth();
    const double h = DrawingLength(L"2mm");
    const double catchDistance = DrawingLength(L"20cm");
    const vector3df W = widthAxis;
    const vector3df D = Perpendicular(W);
    // The probes run a hair in front of the back edge, not on it: a target on the face of the
    // wall behind (a unit dragged along its wall in the 3D view keeps its back right there)
    // would start the back probe on that face, which the engine's segment test then misses by
    // its rounding, and send the side probes grazing along it and along the backs of the
    // neighbours standing on it. Their hit points are brought back onto the back edge, so
    // each place below is where the edge's own probes would put it.
    const vector3df lift(0, static_cast<float>(h), 0);
    const tagProbeStart sideStart{lift, Scaled(D, DrawingLength(kProbeAhead))};
    const tagProbeStart backStart{lift, vector3df(0, 0, 0)};
    const vector3df O = target + sideStart.lift + sideStart.ahead;
    const vector3df E = O + Scaled(W, width);
    const vector3df farRight = target + Scaled(W, width);

    tagProbe left = Probe(context, O, O - Scaled(W, kProbeLength), target, false, sideStart);
    tagProbe right = Probe(context, E, E + Scaled(W, kProbeLength), farRight, false, sideStart);
    const tagProbe back = Probe(context, O, O - Scaled(D, kProbeLength), target, false, backStart);
    const tagProbe leftToRight = Probe(context, O, E, target, true, sideStart);
    const tagProbe rightToLeft = Probe(context, E, O, farRight, true, sideStart);

    double dL = left.distance, dR = right.distance;
    const double dB = back.distance, dLR = leftToRight.distance, dRL = rightToLeft.distance;
    if (dL < 0 && dR < 0)
        return ESnapCase::kBothPenetrated;

    // A neighbour between the object's own corners: the side goes against it.
    bool shifted = false;
    vector3df X(0, 0, 0);
    if ((dL < 0 || dL == kUnmeasured) && dLR < dR)
    {
        shifted = true;
        X = left.hit ? Scaled((left.point - leftToRight.point).normalize(), dLR) : Scaled(-W, dLR);
        left.point = leftToRight.point;
        dL = 0;
        if (IsZero(left.normal))
            left.normal = -W;
    }
    if ((dR < 0 || dR == kUnmeasured) && dRL < dL)
    {
        shifted = true;
        X = right.hit ? Scaled((right.point - rightToLeft.point).normalize(), dRL) : Scaled(W, dRL);
        right.point = rightToLeft.point;
        dR = 0;
        if (IsZero(right.normal))
            right.normal = W;
    }
    if (std::fabs(dLR) < width)
    {
        bool applies = false;
        if (dLR > 0 && dLR < dL)
        {
            applies = true;
            left.point = leftToRight.point - Scaled(W, width);
            // Only a distance that was measured shifts the object.
            X = dRL != kUnmeasured ? Scaled(W, dRL) : vector3df(0, 0, 0);
        }
        else if (dLR <= 0 && std::fabs(dLR) < dR)
        {
            applies = true;
            left.point = leftToRight.point;
            X = Scaled(W, std::fabs(dLR));
        }
        if (applies)
        {
            shifted = true;
            dL = 0;
            if (IsZero(left.normal))
                left.normal = -W;
        }
    }

    const tagProbe* side = nullptr;
    vector3df sideDirection;
    double ds = 0;
    if ((0 <= dL && dL < dR) || (dL == 0 && dR == 0))
    {
        side = &left;
        sideDirection = -W;
        ds = dL;
    }
    else if (0 <= dR && dR < dL)
    {
        side = &right;
        sideDirection = W;
        ds = dR;
    }
    if (!side)
        return placement.Follow(target);

    if (ds < catchDistance)
    {
        if (std::fabs(dB) < catchDistance)
        {
            vector3df corner = back.point + Scaled(sideDirection, ds);
            if (shifted)
                corner += X;
            if (placement.FitsInset(corner))
            {
                placement.Place(corner, nullptr);
                return ESnapCase::kCorner;
            }
            const ESnapCase backCase = placement.Back(back.point, back.normal);
            return backCase != ESnapCase::kKept ? backCase : placement.Follow(target);
        }
        const vector3df n = Perpendicular(side->normal);
        if (context.angleFree && !IsZero(side->normal) && placement.FitsAlong(-n, side->point))
        {
            const vector3df turn = CPlacement::TurnedTo(n);
            placement.Place(side->point, &turn);
            return ESnapCase::kSideTurned;
        }
        const vector3df corner =
            side == &left ? side->point : side->point - Scaled(W, width);
        if (placement.FitsInset(corner))
        {
            placement.Place(corner, nullptr);
            return ESnapCase::kSide;
        }
        return placement.Follow(target);
    }
    if (std::fabs(dB) < catchDistance)
    {
        const ESnapCase backCase = placement.Back(back.point, back.normal);
        return backCase != ESnapCase::kKept ? backCase : placement.Follow(target);
    }
    return placement.Follow(target);
}
