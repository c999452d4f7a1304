// The drawing context of an engine driver. Each OpenGL device draws with a GL context of its own,
// which the engine makes current only when it creates the device: with two devices in one
// program (the 3D view and the plan), whatever a driver does afterwards goes to the context made
// current last, where the other driver's objects and cached state (depth test, bound textures,
// buffers) do not belong. Whoever hands a driver work - a frame, a texture, a size change - makes
// the driver's own context current for it with CDriverContext. Drivers that are not OpenGL have
// no context; for them this does nothing.
#pragma once

#include "archive/EngineHeaders.h"

class CTextureRecipes;

class CDriverContext
{
public:
    // Keeps the current context: whatever is made current meanwhile (a new device's context),
    // the one current now is current again at the end.
    CDriverContext();
    // Makes the driver's context current (driver may be null).
    explicit CDriverContext(irr::video::IVideoDriver* driver);
    // Makes the context that was current before current again.
    ~CDriverContext();
    CDriverContext(const CDriverContext&) = delete;
    CDriverContext& operator=(const CDriverContext&) = delete;

    // Whether the driver's context is the current one (true for drivers without a context).
    static bool IsCurrent(irr::video::IVideoDriver* driver);

private:
    void SaveCurrent();

    void* m_pDisplay = nullptr;
    unsigned long m_nDrawable = 0;
    void* m_pContext = nullptr;
};

// The driver's texture of a file (loaded once, kept by the driver) made in the driver's own
// context; null for a null driver or a file the driver cannot read. recipes (may be null):
// the book of a stand-in driver, which notes how the texture is made (engine/TextureRecipes.h).
irr::video::ITexture* GetDriverTexture(irr::video::IVideoDriver* driver, const char* file,
                                       CTextureRecipes* recipes);
// A picture drawn in 2D at its own size (a panel, a button): the driver's texture of the file
// kept at the picture's size, without mip maps. The software renderer otherwise scales a
// texture to powers of two (232 × 315 to 128 × 256), and the GUI draws an image at its
// texture's size. Null as GetDriverTexture; not for textures of 3D surfaces, which the
// software renderer samples at powers of two only. recipes as for GetDriverTexture.
irr::video::ITexture* GetDriverPicture(irr::video::IVideoDriver* driver, const char* file,
                                       CTextureRecipes* recipes);
