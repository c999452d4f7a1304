// Lines of many nodes drawn in few calls of the driver.
//
// A plan frame draws thousands of small nodes (unit outlines, front markers, dimension lines),
// each a few lines with a transformation of its own. Under Mesa every change of transformation
// ends the pending draw, so each node paid a whole draw's set-up: most of a 1,000-unit plan's
// frame. While a batch is active for a driver, the nodes hand it their lines instead; it takes
// them into world coordinates on the processor and draws each run of one material in one call,
// in the order the nodes asked, so what lies over what stays as it was.
//
// Only nodes of the last pass (the plan's lines and dimensions) hand their lines over, and the
// batch is drawn when the pass is over (the render step ends the batch after the scene's
// drawing): no node of an earlier pass is drawn after them.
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
    // Draws what it holds.
    void Flush();

private:
    irr::video::IVideoDriver* m_pDriver;
    CDrawBatch* m_pOuter;
    irr::video::SMaterial m_Material;
    std::vector<irr::video::S3DVertex> m_Vertices;
    std::vector<irr::u32> m_Indices;
};

// Draws the node's lines: handed to the driver's active batch, or at once with the material
// and the world transformation.
void DrawNodeLines(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
                   const irr::core::matrix4& world, const CDrawnLines& lines);
