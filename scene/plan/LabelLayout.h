// The label boxes the dimensions of the plan have drawn in the current frame, so that a later
// label can step aside from the earlier ones instead of covering them.
#pragma once

#include "archive/EngineHeaders.h"

#include <vector>

class CLabelLayout
{
public:
    // Forgets the boxes of an earlier frame.
    void StartFrame(unsigned frame);
    // The box moved along the screen direction by the fewest whole pixels, at most reach either
    // way, at which it keeps a few pixels off every box taken so far (the box itself when it
    // overlaps none, or when no place within reach is free). The result is taken.
    irr::core::recti Place(const irr::core::recti& box, irr::core::vector2df along, int reach);

    // The boxes taken in the current frame, in the order they were placed.
    const std::vector<irr::core::recti>& GetBoxes() const { return m_Boxes; }

private:
    bool IsFree(const irr::core::recti& box) const;

    std::vector<irr::core::recti> m_Boxes;
    unsigned m_nFrame = ~0u;
};
