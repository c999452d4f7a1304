// The 3D lines a plan node draws in one frame, in its own coordinates. Nodes build the list
// and draw it; tests read the same list back.
#pragma once

#include "archive/EngineHeaders.h"

#include <vector>

struct CDrawnLine
{
    irr::core::vector3df start;
    irr::core::vector3df end;
    irr::video::SColor color;
};
using CDrawnLines = std::vector<CDrawnLine>;

// Draws each line with the driver's current material and transformation.
inline void DrawLines(irr::video::IVideoDriver* driver, const CDrawnLines& lines)
{
    for (const CDrawnLine& line : lines)
        driver->draw3DLine(line.start, line.end, line.color);
}
