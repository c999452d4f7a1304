/*
 * Builds single tiles and swept prisms from corner points. CreateTile and CreateQuadTile configure
 * one tile and return null if its mesh fails, while SweepProfile and SweepMolding pack their
 * arguments into a SweepRequest for Sweep. Sweep moves the outline into a local frame, derives the
 * bottom and top rings, and makes two caps and one side per edge. Top cap and sides are children
 * of the bottom cap, so placing that one node at the end places the whole prism. Tile settings
 * must be complete before Finish, because the mesh build bakes them into the vertices.
 */
#include "tiles/TileFactory.h"

#include <cmath>
#include <numbers>
#include <vector>

using irr::core::matrix4;
using irr::core::vector3df;

namespace
{

// The sweep direction. The height and the cut shifts are added to Y directly, so this vector
// cannot be changed on its own.
const vector3df kUp(0, 1, 0);

void ApplyFactoryMaterial(CTile* tile, irr::video::ITexture* texture, bool solid)
{
    for (irr::u32 i = 0; i < tile->getMaterialCount(); ++i)
        tile->getMaterial(i).setTexture(0, texture);
    tile->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    tile->setMaterialFlag(irr::video::EMF_BILINEAR_FILTER, false);
    tile->setMaterialFlag(irr::video::EMF_TRILINEAR_FILTER, true);
    tile->setMaterialFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
    tile->setMaterialFlag(irr::video::EMF_NORMALIZE_NORMALS, true);
    if (solid)
        tile->setMaterialType(irr::video::EMT_SOLID);
    // Unlike the texture and the flags, the shininess is set on the first material only.
    tile->getMaterial(0).Shininess = 50.0f;
}

// Builds the tile; on failure either releases it (null) or keeps it empty for a sweep, whose
// owners rely on each tile's place in the list.
CTile* Finish(CTile* tile, bool keepWhenEmpty)
{
    // The build comes first in the condition, so it runs even when an empty tile would be kept.
    if (tile->BuildMesh() || keepWhenEmpty)
        return tile;
    // Detaching gives up the parent's reference while the one from new still keeps the tile alive.
    // The drop that follows gives up that last one, so the order matters.
    tile->remove();
    tile->drop();
    return nullptr;
}

CTile* MakeQuadTile(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                    const std::array<vector3df, 4>& corners, irr::video::ITexture* texture, int tag,
                    ETileFaces faceMode, bool mappingAxis, bool verticalMapping, double uScale,
                    double vScale, double textureAngle, const vector3df& normal, bool keepWhenEmpty)
{
    CTile* tile = new CTile(parent, manager, kUp);
    for (const vector3df& corner : corners)
        tile->AddPoint(corner);
    // Face mode, mapping flags, scales, angle and normal are all read by BuildMesh. Setting one
    // after Finish would not alter the finished vertices.
    tile->SetTag(tag);
    tile->SetFaceMode(faceMode);
    tile->SetMappingAxis(mappingAxis);
    tile->SetVerticalMapping(verticalMapping);
    tile->SetFlipV(true);
    tile->SetTextureScale(uScale, vScale);
    tile->SetTextureAngle(textureAngle);
    tile->SetNormal(normal);
    ApplyFactoryMaterial(tile, texture, true);
    return Finish(tile, keepWhenEmpty);
}

CTile* MakeTile(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                const CPointArray& points, irr::video::ITexture* texture, double uScale,
                double vScale, double textureAngle, const vector3df& normal, bool keepWhenEmpty)
{
    // Four points take the quad path, which also sets the mapping flags explicitly and forces the
    // solid material type. Other counts leave both as the constructor set them.
    if (points.GetSize() == 4)
    {
        return MakeQuadTile(manager, parent, {points[0], points[1], points[2], points[3]}, texture,
                            1, ETileFaces::kPolygonFront, false, false, uScale, vScale,
                            textureAngle, normal, keepWhenEmpty);
    }
    CTile* tile = new CTile(parent, manager, kUp);
    for (int i = 0; i < points.GetSize(); ++i)
        tile->AddPoint(points[i]);
    tile->SetTag(1);
    tile->SetFaceMode(ETileFaces::kPolygonFront);
    tile->SetFlipV(true);
    tile->SetTextureScale(uScale, vScale);
    tile->SetTextureAngle(textureAngle);
    tile->SetNormal(normal);
    ApplyFactoryMaterial(tile, texture, false);
    return Finish(tile, keepWhenEmpty);
}

// Texture repeats over an extent: once per repeat length, or once over the whole extent.
double RepeatScale(double extent, double repeatLength)
{
    // The result multiplies texture coordinates already divided by the tile's size. An extent of 3
    // with a repeat length of 0.5 gives 6 repeats; a repeat length of 0 gives 1.
    return repeatLength > 0.0 ? extent / repeatLength : 1.0;
}

// Filled by position from brace lists in SweepProfile and SweepMolding. Several neighbouring
// fields share a type, so reordering them without changing both lists would compile and silently
// swap values.
struct SweepRequest
{
    // A reference even when the request is copied, so the caller's outline must live until Sweep
    // returns.
    const CPointArray& outline;
    double height;
    CObList* firstList;
    CObList* secondList;
    irr::scene::ISceneManager* manager;
    irr::scene::ISceneNode* parent;
    irr::video::ITexture* capTexture;
    irr::video::ITexture* sideTexture;
    double repeatAcross;
    double repeatAlong;
    double textureAngle;
    bool angleFollowsOutline;
    ESweepMode mode;
    double startCutAngle;
    double endCutAngle;
};

// Shift along the sweep per unit of x: 45 degrees gives 1, -45 gives -1.
double CutSlope(double degrees)
{
    // Written as a negated comparison so that NaN also counts as no cut.
    if (!(std::fabs(degrees) < 90.0))
        return 0.0;
    return std::tan(degrees * std::numbers::pi / 180.0);
}

// The rotation that lays the face of a side flat: x up the face, z along its bottom edge, so
// that the face lies in the x-z plane with the outside towards -y.
matrix4 FaceFrame(const vector3df& edge)
{
    // Only the horizontal part of the edge counts. A bottom edge tilted by a cut stays tilted
    // inside the flat face, and the frame's x axis remains vertical.
    vector3df along(edge.X, 0, edge.Z);
    // Coinciding or vertically stacked points give no direction, so z stands in and the frame
    // remains a valid rotation.
    if (along.getLength() == 0.0f)
        along.set(0, 0, 1);
    along.normalize();
    const vector3df side = along.crossProduct(kUp);
    matrix4 frame;
    // The engine multiplies row vectors: each axis's image is one row.
    frame[0] = kUp.X, frame[1] = kUp.Y, frame[2] = kUp.Z;
    // For an edge along z this is (-1, 0, 0). The three rows are then perpendicular unit vectors
    // without mirroring, which the conversion to rotation angles in AddSide relies on.
    frame[4] = side.X, frame[5] = side.Y, frame[6] = side.Z;
    frame[8] = along.X, frame[9] = along.Y, frame[10] = along.Z;
    return frame;
}

void AddSide(const SweepRequest& r, CTile* bottomCap, const vector3df& b0, const vector3df& b1,
             const vector3df& t1, const vector3df& t0, bool first)
{
    // The corners arrive in the bottom cap's frame, so the rotation and position set below are
    // relative to that cap.
    const matrix4 frame = FaceFrame(b1 - b0);
    std::array<vector3df, 4> quad = {b0, b1, t1, t0};
    for (vector3df& p : quad)
    {
        // Subtracting b0 and turning back by the frame is exactly undone by the node's rotation
        // and position at the end.
        p -= b0;
        frame.inverseRotateVect(p);
    }
    // Extents of the flat face: x runs up it, z along it.
    float minX = quad[0].X, maxX = quad[0].X, minZ = quad[0].Z, maxZ = quad[0].Z;
    for (const vector3df& p : quad)
    {
        // A cut can push corners below the first one. With b1 2 lower than b0 and the top at 10, x
        // runs from -2 to 10, an extent of 12, and a repeat length of 3 gives 4 repeats.
        minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
        minZ = std::min(minZ, p.Z), maxZ = std::max(maxZ, p.Z);
    }
    // Up the face crossed with along it gives -y for a positive height, matching the outside of
    // the face frame.
    vector3df normal = (quad[3] - quad[0]).crossProduct(quad[1] - quad[0]);
    if (normal.getLength() != 0.0f)
        normal.normalize();
    normal = SnapToZero(normal);

    const bool capLike = first && r.mode == ESweepMode::kFirstSideCapped;
    // With both mapping flags false, u is read from z and v from x, so the extent along the face
    // scales u and the one up it scales v. An unbuildable side is kept to hold its place in the
    // list.
    CTile* side = MakeQuadTile(r.manager, bottomCap, quad, capLike ? r.capTexture : r.sideTexture,
                               1, capLike ? ETileFaces::kPolygonFront : ETileFaces::kFrontOnly,
                               false, false, RepeatScale(maxZ - minZ, r.repeatAlong),
                               RepeatScale(maxX - minX, r.repeatAcross), 0.0, normal, true);
    r.secondList->AddTail(side);
    side->setRotation(frame.getRotationDegrees());
    side->setPosition(b0);
}

// Takes the request by value, so the defaults filled in below stay local.
CTile* Sweep(SweepRequest r)
{
    const int n = r.outline.GetSize();
    // Two points are enough to pass: both caps then stay empty, as a mesh needs three points, but
    // they are still listed along with two sides.
    if (n < 2 || (!r.firstList && !r.secondList) || !r.manager)
        return nullptr;
    // From here on both lists are non-null, so tiles are appended without further checks.
    if (!r.firstList)
        r.firstList = r.secondList;
    if (!r.secondList)
        r.secondList = r.firstList;
    if (!r.parent)
        r.parent = r.manager->getRootSceneNode();
    if (!r.capTexture)
        r.capTexture = r.sideTexture;
    if (!r.sideTexture)
        r.sideTexture = r.capTexture;

    // The outline's own frame: origin at the first point, turned so the first edge lies along
    // one fixed axis whatever its direction in the room.
    const vector3df origin = r.outline[0];
    // Measured from the second point back to the first, so the second point ends up on negative z.
    // For (0, 0, 0) and (2, 0, 0) the heading is 270 and the second point becomes (0, 0, -2).
    const float heading = (r.outline[0] - r.outline[1]).getHorizontalAngle().Y;
    matrix4 turn;
    turn.setRotationDegrees(vector3df(0, heading, 0));
    // The bottom cap is later turned by the heading, so subtracting it here cancels that turn for
    // the texture.
    const double textureAngle = r.angleFollowsOutline ? r.textureAngle - heading : r.textureAngle;

    CPointArray bottom;
    std::vector<float> startShift, endShift;
    const double startSlope = CutSlope(r.startCutAngle);
    const double endSlope = CutSlope(r.endCutAngle);
    for (int i = 0; i < n; ++i)
    {
        vector3df p = r.outline[i] - origin;
        // The shifts need x in the outline's own axes, so they are taken before the turn mixes x
        // and z. At x = 2, 45 degree cuts lower the bottom by 2 and raise the top by 2.
        startShift.push_back(static_cast<float>(-p.X * startSlope));
        endShift.push_back(static_cast<float>(p.X * endSlope));
        turn.inverseRotateVect(p);
        bottom.Add(p);
    }
    // Every prism is built turning one way, so its sides face outwards.
    if (!IsWindingReversed(bottom, kUp))
    {
        // The first point stays put, so the local origin remains at index 0. The shifts are
        // swapped along with their points, or each cut would be applied to the wrong corner.
        for (int i = 1, j = n - 1; i < j; ++i, --j)
        {
            std::swap(bottom[i], bottom[j]);
            std::swap(startShift[static_cast<std::size_t>(i)],
                      startShift[static_cast<std::size_t>(j)]);
            std::swap(endShift[static_cast<std::size_t>(i)], endShift[static_cast<std::size_t>(j)]);
        }
    }
    CPointArray top;
    for (int i = 0; i < n; ++i)
    {
        // The top is taken from the bottom point before the start shift is added; the other way
        // round, the start cut would move the top as well.
        top.Add(bottom[i] + vector3df(0, static_cast<float>(r.height) + endShift[i], 0));
        bottom[i].Y += startShift[static_cast<std::size_t>(i)];
    }

    double maxZ, minZ, minX, maxX;
    // The bounds come back as maxZ, minZ, minX, maxX. They are measured after the turn, so z runs
    // along the first edge.
    GetBoundsXZ(bottom, maxZ, minZ, minX, maxX);
    const double uScale = RepeatScale(maxZ - minZ, r.repeatAlong);
    const double vScale = RepeatScale(maxX - minX, r.repeatAcross);

    // The caps lie in the cut planes: y = -x·tan(start) and y = height + x·tan(end) in the
    // outline's frame before the turn.
    vector3df bottomNormal(static_cast<float>(-startSlope), -1, 0);
    // An end cut of 45 degrees gives (-1, 1, 0), which is perpendicular to the rising plane and
    // points out of the prism.
    vector3df topNormal(static_cast<float>(-endSlope), 1, 0);
    for (vector3df* normal : {&bottomNormal, &topNormal})
    {
        // The normals get the same inverse turn as the points, since the caps are built in the
        // turned frame.
        turn.inverseRotateVect(*normal);
        normal->normalize();
        *normal = SnapToZero(*normal);
    }

    CTile* bottomCap = MakeTile(r.manager, r.parent, bottom, r.capTexture, uScale, vScale,
                                textureAngle, bottomNormal, true);
    // Appending order is part of the result: bottom cap, top cap, then sides, even when both lists
    // are the same one.
    r.secondList->AddTail(bottomCap);
    const bool topToFirst = r.mode == ESweepMode::kTopCapToFirst;
    CTile* topCap = MakeTile(r.manager, bottomCap, top, topToFirst ? r.capTexture : r.sideTexture,
                             uScale, vScale, textureAngle, topNormal, true);
    (topToFirst ? r.firstList : r.secondList)->AddTail(topCap);

    for (int i = 0; i < n; ++i)
    {
        // Wraps to 0 after the last point, which closes the prism.
        const int j = (i + 1) % n;
        AddSide(r, bottomCap, bottom[i], bottom[j], top[j], top[i], i == 0);
    }

    // Undoes the turn and shift taken off the points at the start, carrying the child tiles along.
    bottomCap->setRotation(vector3df(0, heading, 0));
    bottomCap->setPosition(origin);
    return bottomCap;
}

} // namespace

CTile* CreateTile(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                  const CPointArray& points, irr::video::ITexture* texture, double uScale,
                  double vScale, double textureAngle, const vector3df& normal)
{
    return MakeTile(manager, parent, points, texture, uScale, vScale, textureAngle, normal, false);
}

CTile* CreateQuadTile(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                      const std::array<vector3df, 4>& corners, irr::video::ITexture* texture,
                      int tag, ETileFaces faceMode, bool mappingAxis, bool verticalMapping,
                      double uScale, double vScale, double textureAngle, const vector3df& normal)
{
    return MakeQuadTile(manager, parent, corners, texture, tag, faceMode, mappingAxis,
                        verticalMapping, uScale, vScale, textureAngle, normal, false);
}

CTile* SweepProfile(const CPointArray& outline, double height, CObList* firstList,
                    CObList* secondList, irr::scene::ISceneManager* manager,
                    irr::scene::ISceneNode* parent, irr::video::ITexture* capTexture,
                    irr::video::ITexture* sideTexture, double repeatAcross, double repeatAlong,
                    double textureAngle, bool angleFollowsOutline, ESweepMode mode)
{
    // Zero cut angles give zero slopes, so both caps stay square to the sweep.
    return Sweep({outline, height, firstList, secondList, manager, parent, capTexture, sideTexture,
                  repeatAcross, repeatAlong, textureAngle, angleFollowsOutline, mode, 0.0, 0.0});
}

CTile* SweepMolding(const CPointArray& outline, double length, CObList* firstList,
                    CObList* secondList, irr::scene::ISceneManager* manager,
                    irr::scene::ISceneNode* parent, irr::video::ITexture* capTexture,
                    irr::video::ITexture* sideTexture, double repeatAcross, double repeatAlong,
                    double textureAngle, bool angleFollowsOutline, ESweepMode mode,
                    double startCutAngle, double endCutAngle)
{
    return Sweep({outline, length, firstList, secondList, manager, parent, capTexture, sideTexture,
                  repeatAcross, repeatAlong, textureAngle, angleFollowsOutline, mode, startCutAngle,
                  endCutAngle});
}
