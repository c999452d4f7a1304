// Snapping placement: where a unit or pillar that follows the cursor ends up at one step of its
// tool. Five probes from the object's back edge into the pick selector measure how far the
// walls and neighbours are; within the catch distance (20 cm, strictly) the object goes into the
// corner, against a neighbour's side or back against the wall, and with a free angle it may turn
// flat to the face it meets. Otherwise it follows the cursor. A place is only taken when the
// object's footprint stands on the floor and, where there is an overlap selector, off the
// objects it would overlap; else the object stays where it was.
//
// Both the probes and the floor tests keep a hair (0.1 mm) off the lines they would otherwise
// lie on: the probes run that far in front of the back edge (their hit points are taken back
// onto it), and the floor is tested that far inside the footprint's far corners. An object
// whose back stands right on a wall's face, or whose corner the snapping puts right into the
// floor's corner, is then measured and tested alike on every side, not as the engine's
// rounding happens to fall.
//
// The object's position is its back-left corner; its width runs along the width axis W, its
// depth along D = (W.z, 0, -W.x), from the back towards the front.
#pragma once

#include "archive/EngineHeaders.h"

// The object a placement moves; the unit tool and the pillar tool bind it to their object.
class ISnapObject
{
public:
    virtual ~ISnapObject() = default;
    virtual double GetWidth() const = 0;
    virtual double GetDepth() const = 0;
    virtual void SetPosition(const irr::core::vector3df& position) = 0;
    virtual void SetRotation(const irr::core::vector3df& degrees) = 0;
    // A second plan symbol travelling with the object: moved to the position and, when the
    // object turns, turned alike (rotation null when it keeps its rotation).
    virtual void MoveCompanion(const irr::core::vector3df& /*position*/,
                               const irr::core::vector3df* /*rotation*/)
    {
    }
};

struct tagSnapContext
{
    irr::scene::ISceneCollisionManager* collision = nullptr;
    irr::scene::ITriangleSelector* pick = nullptr;    // walls and the other objects
    irr::scene::ITriangleSelector* overlap = nullptr; // may be null: no overlap test
    irr::scene::ITriangleSelector* floor = nullptr;
    bool snapping = true;
    bool angleFree = false; // true: the object may turn to the face it snaps to
};

// Which case the placement took.
enum class ESnapCase
{
    kFollow,          // the corner under the cursor
    kCorner,          // back on the wall and side on a neighbour
    kSide,            // side against a neighbour, rotation kept
    kSideTurned,      // turned flat against a neighbour's face
    kBack,            // straight back to the wall, rotation kept
    kBackTurned,      // back to the wall, turned flat to it
    kKept,            // nothing fitted: the object stays where it was
    kBothPenetrated,  // both sides inside neighbours: the object stays
};

// One placement of the object towards the target (the cursor's ground point at the object's
// base height) with the object's current width axis.
ESnapCase SnapPlacement(ISnapObject& object, const tagSnapContext& context,
                        const irr::core::vector3df& target,
                        const irr::core::vector3df& widthAxis);

// Which way the footprint tests nudge the points they test, by a hair (0.001 mm), so that an
// object flush against a neighbour or a wall is not counted as standing in it.
enum class EFitOffset : int
{
    kNone = -1,        // no nudge: the plain follow
    kAlongWidth = 0,   // along the width axis (the inset test: its far corners pulled inwards)
    kAgainstWidth = 1, // against the width axis
    kTowardsFront = 2, // along the depth axis, away from the wall behind; the inset test: none
};

// The footprint tests of the placement, for the tools' own use and for tests. The inset form
// rounds the depth axis and tests the far corners only.
bool FitsFootprint(const tagSnapContext& context, double width, double depth,
                   const irr::core::vector3df& widthAxis, const irr::core::vector3df& corner,
                   EFitOffset offset);
bool FitsFootprintInset(const tagSnapContext& context, double width, double depth,
                        const irr::core::vector3df& widthAxis, const irr::core::vector3df& corner,
                        EFitOffset offset);
