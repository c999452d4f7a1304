// The pixels of a screen that opaque boxes drawn over one another cover, taken from the box on
// top down: a box whose every pixel on the screen lies under the boxes taken before it would
// show nothing, and need not be drawn.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>
#include <vector>

class CCoveredPixels
{
public:
    explicit CCoveredPixels(const irr::core::dimension2du& screen);

    // Covers the box's pixels on the screen; true when one of them was not covered before,
    // false when it shows nothing (its part on the screen covered already, or none).
    bool Cover(const irr::core::recti& box);

private:
    irr::core::recti m_Screen;
    // One byte a pixel, row after row: 1 once covered.
    std::vector<std::uint8_t> m_Covered;
};
