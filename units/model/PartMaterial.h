// The material every textured part of a unit carries: its texture in the first layer, solid,
// lit, without bilinear but with trilinear and anisotropic filtering.
#pragma once

#include "tiles/Tile.h"

inline void ApplyPartTexture(CTile* tile, irr::video::ITexture* texture)
{
    for (irr::u32 i = 0; i < tile->getMaterialCount(); ++i)
    {
        irr::video::SMaterial& material = tile->getMaterial(i);
        material.setTexture(0, texture);
        material.MaterialType = irr::video::EMT_SOLID;
    }
    tile->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    tile->setMaterialFlag(irr::video::EMF_BILINEAR_FILTER, false);
    tile->setMaterialFlag(irr::video::EMF_TRILINEAR_FILTER, true);
    tile->setMaterialFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
}
