// Mip levels averaged from a texture's picture. The views make the OpenGL driver's levels in the
// engine instead of by the driver (scene/view/OffscreenDevice.cpp), and the engine's own way
// takes one pixel of the picture for each texel of a level (every fourth pixel for the level a
// quarter the size): a line of a few pixels that none of those pixels meets is gone from that
// level, so a door seen small lost its frame on two sides. The textures made here carry levels
// in which each texel is the mean of the texels it stands for.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>
#include <vector>

// The levels below a picture of width × height 32-bit pixels (row by row), each half the size
// of the one above it (a side of one stays one) down to 1 × 1, one after the other, as the
// engine takes prepared levels: each texel the mean, per byte (rounded to the nearest), of the
// 2 × 2 texels of the level above it that it stands for (of the two, or the one, left where
// that level is one texel wide or high). Empty for an empty or a 1 × 1 picture.
std::vector<std::uint32_t> AveragedMipLevels(const std::uint32_t* pixels, std::uint32_t width,
                                             std::uint32_t height);

// driver->addTexture(name, image): with averaged levels where the driver makes levels and would
// take them from the engine (OpenGL), the picture's sides are powers of two it can hold as
// they are, and the texture keeps 32-bit pixels; otherwise with the levels the driver makes.
// The caller keeps its image.
irr::video::ITexture* AddAveragedTexture(irr::video::IVideoDriver* driver,
                                         const irr::io::path& name, irr::video::IImage* image);
