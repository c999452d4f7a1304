/*
 * Records, per texture, a function that makes it again on another driver. Note stores one only for
 * drivers the book records, and Remake runs it or falls back to loading by the texture's name.
 * AddDriverTexture notes a recipe that holds the picture itself.
 */
#include "engine/TextureRecipes.h"

#include "engine/DriverContext.h"
#include "engine/MipLevels.h"

#include <memory>
#include <string>
#include <utility>

void CTextureRecipes::Note(irr::video::IVideoDriver* driver, irr::video::ITexture* texture,
                           Recipe make)
{
    if (texture && Records(driver))
        m_Recipes[texture] = std::move(make);
}

irr::video::ITexture* CTextureRecipes::Remake(irr::video::ITexture* texture,
                                              irr::video::IVideoDriver* driver) const
{
    if (!texture || !driver)
        return nullptr;
    const auto found = m_Recipes.find(texture);
    if (found != m_Recipes.end() && found->second)
        return found->second(driver);
    return GetDriverTexture(driver, texture->getName().getPath().c_str(), nullptr);
}

irr::video::ITexture* AddDriverTexture(irr::video::IVideoDriver* driver, const char* name,
                                       irr::video::IImage* image, CTextureRecipes* recipes)
{
    if (!driver || !image)
        return nullptr;
    const CDriverContext context(driver);
    irr::video::ITexture* texture = AddAveragedTexture(driver, name, image);
    if (texture && recipes && recipes->Records(driver))
    {
        // This reference belongs to the shared pointer, whose deleter drops it once the last copy
        // of the recipe is gone.
        image->grab();
        const std::shared_ptr<irr::video::IImage> kept(image,
                                                       [](irr::video::IImage* i) { i->drop(); });
        const std::string keptName = name;
        recipes->Note(driver, texture, [kept, keptName](irr::video::IVideoDriver* to) {
            // Remaking twice on one driver returns the texture already there under that name
            // instead of adding another.
            if (irr::video::ITexture* made = to->findTexture(keptName.c_str()))
                return made;
            return AddDriverTexture(to, keptName.c_str(), kept.get(), nullptr);
        });
    }
    return texture;
}
