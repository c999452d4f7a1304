// Asking the processor ahead for what a walk over nodes far apart in memory will read, so that
// their loads overlap instead of each waiting for the one before (the pick's walk over a scene,
// the layers' walk over thousands of units).
#pragma once

#include "archive/EngineHeaders.h"

#include <cstddef>

// Asks for the engine's part of the node (its placement, visibility, parent and children, what
// a walk reads of every node) to be loaded. Asking for whole nodes loaded twice the lines and
// pushed out of the cache what the next walk reads again.
inline void LoadSoon(const irr::scene::ISceneNode* node)
{
    const char* bytes = reinterpret_cast<const char*>(node);
    for (std::size_t at = 0; at < sizeof(irr::scene::ISceneNode); at += 64)
        __builtin_prefetch(bytes + at);
}
