// Door textures composed from a mask picture and three material pictures: every mask pixel
// equal to one of three key colours takes the pixel of that key's picture, other pixels keep
// the mask's own colour (frames, glass, mouldings drawn into the mask).
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"

#include <cstddef>
#include <cstdint>

class CTextureRecipes;

// The three pictures (archive names) and their key colours (A8R8G8B8, alpha on top).
struct SDoorTextures
{
    CString images[3];
    std::uint32_t keys[3] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF000000u};
};

// The pixel rule over buffers of count A8R8G8B8 pixels: out[i] is images[k][i] for the first
// key k equal to mask[i], else mask[i]. out may be the mask itself. Returns the number of
// pixels that took a picture's pixel.
std::size_t ComposeDoorPixels(const std::uint32_t* mask, const std::uint32_t* const images[3],
                              const std::uint32_t keys[3], std::uint32_t* out, std::size_t count);

// A picture of the archives (".pgj" container) as a new A8R8G8B8 image, or null when it is
// missing or not a picture. The caller drops it.
irr::video::IImage* LoadArchiveImage(const CString& name, irr::video::IVideoDriver* driver);

// The composed picture as a new image (the caller drops it); null as for ComposeDoorTexture.
irr::video::IImage* ComposeDoorImage(const CString& mask, const SDoorTextures& parts,
                                     irr::video::IVideoDriver* driver);
// The composed texture of the mask and parts, made on the driver once per mask, pictures and
// keys (later calls find it again); the mask's own texture is never changed. Null when the
// driver is null, a picture is missing, or the pictures differ in size from the mask. recipes
// (may be null): the book of a stand-in driver, which keeps the picture to make it again.
irr::video::ITexture* ComposeDoorTexture(const CString& mask, const SDoorTextures& parts,
                                         irr::video::IVideoDriver* driver,
                                         CTextureRecipes* recipes);
