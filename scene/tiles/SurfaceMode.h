// How the surfaces of the room and the units are drawn: the view's display commands choose it,
// the room and the plan keep it, and every owner of tiles (walls, floor, mouldings, counters,
// units) hands it down to its tiles. The numbers are the modes' own since the first version.
#pragma once

enum class ESurfaceMode : int
{
    kTextured = 0,     // each tile with its own material
    kKeepMaterial = 1, // no material set: a tile draws with whatever the driver holds
    kPlain = 2,        // a plain material without texture, unlit, both faces
};
