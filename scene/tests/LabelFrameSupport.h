// A frame of the plan's label layout as the view asks for it, for the layout's tests.
#pragma once

#include "plan/LabelLayout.h"

#include <vector>

namespace label_frames
{
// What one label asks for: its box, centred on its line, the line, and how far along it the
// label may go.
struct SAsk
{
    irr::core::recti box;
    SLabelLine line;
    int reach = 4000;
};

using Outlines = std::vector<std::vector<irr::core::position2di>>;

// One frame of the layout: the outlines kept off, then the labels placed in turn, everything
// moved by shift (a view moved as a whole); the places are handed back
// moved back.
inline std::vector<irr::core::recti> PlaceFrame(CLabelLayout& layout, unsigned frame,
                                                const std::vector<SAsk>& labels,
                                                irr::core::position2di shift = {0, 0},
                                                const Outlines& keptOff = {})
{
    layout.StartFrame(frame);
    for (std::vector<irr::core::position2di> outline : keptOff)
    {
        for (irr::core::position2di& point : outline)
            point += shift;
        layout.KeepOff(outline);
    }
    std::vector<irr::core::recti> placed;
    for (const SAsk& ask : labels)
    {
        const SLabelLine line{ask.line.from + shift, ask.line.to + shift, ask.line.outward};
        const irr::core::recti at = layout.Place(
            irr::core::recti(ask.box.UpperLeftCorner + shift, ask.box.LowerRightCorner + shift),
            line, ask.reach);
        placed.push_back(
            irr::core::recti(at.UpperLeftCorner - shift, at.LowerRightCorner - shift));
    }
    return placed;
}
} // namespace label_frames
