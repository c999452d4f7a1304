// Small helpers the interactive tools share: the engine objects of the view's current mode and
// lengths written with a unit.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"
#include "view/ToolResult.h"

#include <vector>

class CViewManager;

// The device, scene and driver the view shows now: the plan's in mode 1, the 3D view's
// otherwise. Members are null where the device is missing.
struct tagModeEngine
{
    irr::IrrlichtDevice* device = nullptr;
    irr::scene::ISceneManager* scene = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
};
tagModeEngine GetModeEngine(const CViewManager* view);

// The pick ray of the active camera of the view's mode through a client point of the view: from
// the camera out to its far plane. False without a camera.
bool GetPickRay(const CViewManager* view, int x, int y, irr::core::line3df& ray);

// The first point where the ray meets a face of the selector's triangles that the view draws: a
// face turned away from the ray is looked through where its node leaves such faces out (a
// wall seen from outside the room); false when it meets none.
bool FirstDrawnHit(irr::scene::ISceneCollisionManager* collision,
                   irr::scene::ITriangleSelector* selector, const irr::core::line3df& ray,
                   irr::core::vector3df& hit);

// The nearest point where the ray meets a drawn face of node or of a node under it (tiles and
// mesh nodes; those shown, and those in lookedThrough, which a layered pick hid to look behind
// them; a face turned away from the ray counts only where its node draws both sides); false
// when it meets none.
bool FirstHitOnNode(irr::scene::ISceneNode* node, const irr::core::line3df& ray,
                    irr::core::vector3df& hit,
                    const std::vector<irr::scene::ISceneNode*>& lookedThrough = {});

// A length written with its unit ("7cm", "300cm") in drawing units.
double DrawingLength(const wchar_t* text);
// A distance typed on the keys while a tool runs (digits and one decimal sign, in the drawing
// unit) in drawing units; 0 while it holds no digit yet (".").
double KeyedLength(const CString& keyed);

// Each component within 0.000001.
bool SamePoint(const irr::core::vector3df& a, const irr::core::vector3df& b);

// The wheel's zoom of the camera and light tools: the cursor hidden and the view zoomed by the
// signed delta / 12 (truncated). kNothing without a view manager, else kGoOn.
EToolResult ZoomByWheel(CViewManager* view, int delta);
