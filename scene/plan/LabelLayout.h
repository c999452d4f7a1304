// The label boxes the dimensions of the plan have placed in the current frame, and the outlines
// no label may cover (the doors' swings), so that a later label can step aside instead of
// covering them.
#pragma once

#include "archive/EngineHeaders.h"

#include <vector>

// A dimension line on the screen: from one end to the other, and the side the dimension stands
// off its measured points (any length; only its side counts).
struct SLabelLine
{
    irr::core::position2di from;
    irr::core::position2di to;
    irr::core::vector2df outward;
};

class CLabelLayout
{
public:
    // Forgets the boxes and outlines of an earlier frame.
    void StartFrame(unsigned frame);
    // Keeps the labels placed after it in this frame off the closed outline (screen points):
    // off its lines and out of its inside.
    void KeepOff(std::vector<irr::core::position2di> outline);

    // Takes the box (centred on the middle of its line) where it keeps a few pixels off every
    // box taken so far and every outline kept off. Where the box itself does not, it goes to
    // the first free place of, in turn:
    //   1. its line, moved along it either way, the nearest first, as long as the box still
    //      reaches over the line's span or stands beside it (its middle at most half the line
    //      plus the box's length from the line's middle);
    //   2. the same on a second row, then on a third, each one box further out (across the
    //      line, on the side the dimension stands off its points);
    //   3. any of these rows, further along, the nearest first, up to reach pixels either way.
    // With no free place the box stays where it was. The result is taken.
    irr::core::recti Place(const irr::core::recti& box, const SLabelLine& line, int reach);

    // The boxes taken in the current frame, in the order they were placed, and their lines.
    const std::vector<irr::core::recti>& GetBoxes() const { return m_Boxes; }
    const std::vector<SLabelLine>& GetLines() const { return m_Lines; }
    // The outlines kept off in the current frame.
    const std::vector<std::vector<irr::core::position2di>>& GetKeptOff() const { return m_KeptOff; }

private:
    // True when the box keeps off each of the boxes and every outline kept off.
    bool IsFree(const irr::core::recti& box, const std::vector<irr::core::recti>& boxes) const;

    std::vector<irr::core::recti> m_Boxes;
    std::vector<SLabelLine> m_Lines;
    std::vector<std::vector<irr::core::position2di>> m_KeptOff;
    unsigned m_nFrame = ~0u;
};
