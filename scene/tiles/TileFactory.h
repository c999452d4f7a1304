// Ready, textured tiles from a polygon or four corners, and closed prisms of tiles swept from an
// outline: a bottom cap, a top cap and one side per edge, each side laid out in its own frame so
// that its texture runs along its face.
//
// Every tile made here is lit, without bilinear but with trilinear and anisotropic filtering,
// with normalised normals, shininess 50, the given texture (may be null) in its first layer and
// V flipped. A returned or listed tile carries one reference for the caller besides its
// parent's: the owner removes it from the scene and drops it when done.
#pragma once

#include "Collections.h"
#include "tiles/Tile.h"

#include <array>

// A polygon tile under parent (position and rotation zero, scale 1): the front only
// (ETileFaces::kPolygonFront), tag 1, the
// given texture scales, angle and normal. Four points go to CreateQuadTile. Null, with nothing
// left in the scene, when the mesh cannot be built.
CTile* CreateTile(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                  const CPointArray& points, irr::video::ITexture* texture, double uScale,
                  double vScale, double textureAngle, const irr::core::vector3df& normal);

// A tile of four corners in the given order, with the caller's tag, face mode and mapping
// flags; solid material type. Null when the mesh cannot be built.
CTile* CreateQuadTile(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                      const std::array<irr::core::vector3df, 4>& corners,
                      irr::video::ITexture* texture, int tag, ETileFaces faceMode, bool mappingAxis,
                      bool verticalMapping, double uScale, double vScale, double textureAngle,
                      const irr::core::vector3df& normal);

// How a sweep shares out its textures and lists: all tiles to the second list, or one tile
// taken apart as the mode says.
enum class ESweepMode : int
{
    kPlain = -1,
    kTopCapToFirst = 1,   // the top cap takes the cap texture and goes to the first list
    kFirstSideCapped = 2, // the first side takes the cap texture and ETileFaces::kPolygonFront
};

// The prism of an outline raised by height. The tiles arrive in the order bottom cap, top cap,
// then one side per edge starting with the edge from the first to the second point (the last
// edge closes the outline); all go to secondList but the top cap under kTopCapToFirst. The
// sides are drawn from the front only (ETileFaces::kFrontOnly). A tile whose mesh cannot be built
// stays in its place in the order, empty, so owners can count on the positions.
//
// The bottom cap carries the prism: the top cap and the sides are its children, and it is placed
// at the first outline point, turned by the horizontal angle of the first edge. The caps' texture
// repeats once per repeatAcross along the outline's width and once per repeatAlong along its
// first edge; the sides' once per repeatAlong along the face and once per repeatAcross up it. A
// repeat length of 0 (or below) stretches the texture once over the face. With
// angleFollowsOutline the caps' texture angle is turned back by the first edge's angle.
//
// Either list may be null (both then name the other); a null parent means the scene's root; a
// null cap texture takes the side texture and the other way round. Returns the bottom cap, or
// null, building nothing, for fewer than 2 points, no list or no scene manager.
CTile* SweepProfile(const CPointArray& outline, double height, CObList* firstList,
                    CObList* secondList, irr::scene::ISceneManager* manager,
                    irr::scene::ISceneNode* parent, irr::video::ITexture* capTexture,
                    irr::video::ITexture* sideTexture, double repeatAcross, double repeatAlong,
                    double textureAngle, bool angleFollowsOutline, ESweepMode mode);

// SweepProfile for mouldings, whose outline is the cross-section in the x-z plane and whose
// path runs along y through the first outline point. Each end is cut on a plane through the
// path's end point turned by its angle (degrees, about the z axis) from the plane square to the
// path: a point at distance d along x from the first outline point moves by d·tan(angle)
// along the path, lengthening the run there for positive angles. Two runs meeting at a corner
// close without a gap when each is cut by half the turn (an inside corner of 90 degrees: -45 at
// the end of the first run and -45 at the start of the second, with x pointing away from the
// run's line). Angles of 90 degrees or more in size are taken as no cut.
CTile* SweepMolding(const CPointArray& outline, double length, CObList* firstList,
                    CObList* secondList, irr::scene::ISceneManager* manager,
                    irr::scene::ISceneNode* parent, irr::video::ITexture* capTexture,
                    irr::video::ITexture* sideTexture, double repeatAcross, double repeatAlong,
                    double textureAngle, bool angleFollowsOutline, ESweepMode mode,
                    double startCutAngle, double endCutAngle);
