// Whether a line can meet a unit's pick selector, told from the world boxes of the unit's scene
// nodes before the selector is made: making it builds a search tree for every part of the unit,
// which in a plan of many units costs far more than the few lines asked need.
#pragma once

#include "archive/EngineHeaders.h"

#include <vector>

class CUnit;

// False only when none of the lines can meet the triangles unit->GetTriangleSelector() would
// hold: every part of a unit hangs below its group node, so the boxes of that node's subtree
// (and of an accessory's pick tiles, kept in world coordinates apart from it) hold them all. A
// unit without a group node of its own, or an accessory whose pick tiles are still to be made,
// may meet any line. The world transformations are taken as they stand: bring the scene up to
// date first.
bool UnitMayMeet(CUnit& unit, const std::vector<irr::core::line3df>& lines);
