// How the plan editor reads a placed unit's frame back from its scene node.
#pragma once

#include "archive/EngineHeaders.h"

#include <cmath>

class CUnit;

// The absolute transformation of the unit's group node; identity when it has none.
irr::core::matrix4 UnitTransform(const CUnit& unit);

// A turn about the vertical read back from a matrix comes as (180, 180 - y, 180) past 90
// degrees; the unit keeps it as the plain turn y in [0, 360), as it is stored.
irr::core::vector3df PlainTurn(irr::core::vector3df degrees);
