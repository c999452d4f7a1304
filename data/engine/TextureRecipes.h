// How the textures of a stand-in driver were made. The view builds its 3D scene on a device
// that draws nothing until the 3D driver is first needed, then moves the scene to the real
// device (scene/view/EngineMove.h). A stand-in driver's textures hold no pixels, so a recipe
// book remembers how each was made (a file, an archive picture, a generated picture), and
// `Remake` makes the same texture on the real driver.
//
// The book belongs to whoever owns the stand-in driver (the view manager), which hands it to
// the parts building in the driver's scene for as long as the driver stands in. The texture
// makers (LoadArchiveTexture, GetDriverTexture, GetDriverPicture, AddDriverTexture) are given
// the book by their callers; a maker given no book, or the book of another driver, makes its
// texture and notes nothing. A later driver, even one at the same address, has a book only if
// its own owner makes one.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstddef>
#include <functional>
#include <unordered_map>

class CTextureRecipes
{
public:
    // Makes the texture on the driver given (in that driver's context); null when it cannot.
    using Recipe = std::function<irr::video::ITexture*(irr::video::IVideoDriver*)>;

    // The book of driver's textures.
    explicit CTextureRecipes(irr::video::IVideoDriver* driver) : m_pDriver(driver) {}
    CTextureRecipes(const CTextureRecipes&) = delete;
    CTextureRecipes& operator=(const CTextureRecipes&) = delete;

    irr::video::IVideoDriver* GetDriver() const { return m_pDriver; }
    // Remembers how texture, just made on driver, is made; nothing when driver is not this
    // book's or there is no texture.
    void Note(irr::video::IVideoDriver* driver, irr::video::ITexture* texture, Recipe make);
    // Whether a texture made on driver would be noted (a generated picture is then kept).
    bool Records(const irr::video::IVideoDriver* driver) const
    {
        return driver && driver == m_pDriver;
    }
    // The same texture made on driver (in its context): as noted, else loaded by its name;
    // null when it cannot be.
    irr::video::ITexture* Remake(irr::video::ITexture* texture,
                                 irr::video::IVideoDriver* driver) const;
    // How many textures the book knows how to make.
    std::size_t GetCount() const { return m_Recipes.size(); }

private:
    irr::video::IVideoDriver* m_pDriver;
    std::unordered_map<const irr::video::ITexture*, Recipe> m_Recipes;
};

// driver->addTexture(name, image) in the driver's context. When recipes records the driver,
// it keeps the picture to make the texture again.
irr::video::ITexture* AddDriverTexture(irr::video::IVideoDriver* driver, const char* name,
                                       irr::video::IImage* image, CTextureRecipes* recipes);
