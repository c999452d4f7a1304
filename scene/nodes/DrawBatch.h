// Lines and fills of many nodes drawn in few calls of the driver.
//
// A plan frame draws thousands of small nodes (unit outlines, front markers, dimension lines,
// symbol fills), each a few lines or triangles with a transformation of its own. Under Mesa
// every change of transformation ends the pending draw, so each node paid a whole draw's
// set-up: most of a 1,000-unit plan's frame. While a batch is active for a driver, the nodes
// hand it their lines and fills instead; it takes them into world coordinates on the processor
// and draws each run of one material in one call, in the order the nodes asked, so what lies
// over what stays as it was.
//
// What a batch holds is drawn before anything drawn otherwise would cover it: a node that draws
// itself flushes the batch first; the fills of the solid pass are drawn when the next pass
// starts (CBatchFence); the fills of the transparent pass when the lines of the last pass
// begin (a run of another kind); the lines when the render step ends the batch. The engine's
// own nodes do not flush it: in the plan none of them draws in the last pass; in the
// transparent pass only the plan camera's marker would, and it is hidden while the plan is
// drawn through that camera (the light marks of the plan are solid); and in the solid pass
// the depth test, not the order, sets what covers what.
//
// A run is drawn under the drawing state of the pass it was taken in, not of the pass it is
// drawn in: the engine turns the driver's override material on or off as each pass starts, and
// the plan's override turns the depth test off for the passes after the solid one. The last
// run of solid fills, drawn when the transparent pass starts, would otherwise lose its depth
// test and cover higher fills drawn before it (a base unit's fill over the wall unit's).
#pragma once

#include "archive/EngineHeaders.h"
#include "nodes/DrawnLines.h"

#include <vector>

class CDrawBatch
{
public:
    // Active for the driver until it goes; then it draws what it holds.
    explicit CDrawBatch(irr::video::IVideoDriver* driver);
    ~CDrawBatch();
    CDrawBatch(const CDrawBatch&) = delete;
    CDrawBatch& operator=(const CDrawBatch&) = delete;

    // The batch taking the lines drawn on the driver, or null (draw them at once).
    static CDrawBatch* Active(const irr::video::IVideoDriver* driver);

    // Takes the lines of a node (its own coordinates, placed by world) drawn in the material.
    void AddLines(const irr::video::SMaterial& material, const irr::core::matrix4& world,
                  const CDrawnLines& lines);
    // Takes the triangles of a node's buffer (its own coordinates, placed by world) drawn in
    // the material.
    void AddTriangles(const irr::video::SMaterial& material, const irr::core::matrix4& world,
                      const irr::scene::SMeshBufferLightMap& buffer);
    // Draws what it holds.
    void Flush();

private:
    // Starts a run of the material and kind, drawing the run before when it differs.
    void Begin(const irr::video::SMaterial& material, bool triangles);

    irr::video::IVideoDriver* m_pDriver;
    CDrawBatch* m_pOuter;
    irr::video::SMaterial m_Material;
    bool m_bTriangles = false;
    // Whether the driver's override material applied when the run began (set by the engine
    // for the pass then drawn).
    bool m_bOverridden = false;
    std::vector<irr::video::S3DVertex> m_Lines;
    std::vector<irr::video::S3DVertex2TCoords> m_Fills;
    std::vector<irr::u32> m_Indices;
};

// A node that draws the active batch of its scene's driver when its pass starts: registered
// first in the transparent pass (the engine draws that pass farthest node first, and the fence
// stands farther than anything), so the solid fills a batch holds are drawn before the
// transparent ones. Added for one frame under the active camera (its place then lies as far
// from the camera as from the root), or under the root when the camera is hidden or hangs
// elsewhere, and taken out when it goes.
class CBatchFence : public irr::scene::ISceneNode
{
public:
    explicit CBatchFence(irr::scene::ISceneManager* scene);
    ~CBatchFence() override;
    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }

private:
    irr::core::aabbox3d<irr::f32> m_Box;
};

// Draws the node's lines: handed to the driver's active batch, or at once with the material
// and the world transformation.
void DrawNodeLines(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
                   const irr::core::matrix4& world, const CDrawnLines& lines);
