// The box of a node that no pick meets: it holds no point (its middle lies beyond any ray's
// reach, its extent is negative), so a pick never takes the node itself nor hides it to look
// behind it. Nodes that only carry others use it (CHolderNode, CPartCarrier).
#pragma once

#include "archive/EngineHeaders.h"

inline const irr::core::aabbox3d<irr::f32>& NowhereBox()
{
    static const irr::core::aabbox3d<irr::f32> nowhere{1e18f,  1e18f,  1e18f,
                                                       -1e18f, -1e18f, -1e18f};
    return nowhere;
}
