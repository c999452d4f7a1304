/*
 * Composes a door texture from a mask and three material pictures. ComposeDoorTexture looks on the
 * driver for a texture under a name made of all the inputs; failing that, ComposeDoorImage loads
 * the four pictures through LoadArchiveImage, merges them with ComposeDoorPixels, and the result
 * is registered under that name. Images are reference counted, and each function drops the ones it
 * does not return.
 */
#include "model/DoorTexture.h"

#include "archive/ArchiveFileSystem.h"
#include "engine/TextureRecipes.h"

#include <cstdio>
#include <string>

std::size_t ComposeDoorPixels(const std::uint32_t* mask, const std::uint32_t* const images[3],
                              const std::uint32_t keys[3], std::uint32_t* out, std::size_t count)
{
    std::size_t taken = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        // Read before out[i] is written, which is what lets out be the mask's own buffer.
        const std::uint32_t pixel = mask[i];
        std::uint32_t result = pixel;
        for (int k = 0; k < 3; ++k)
        {
            // The whole 32-bit value has to match, alpha included: with the key 0xFFFF0000, a
            // pixel 0xFFFE0000 keeps the mask's colour. If two keys are equal, the first wins.
            if (pixel == keys[k])
            {
                result = images[k][i];
                ++taken;
                break;
            }
        }
        out[i] = result;
    }
    return taken;
}

irr::video::IImage* LoadArchiveImage(const CString& name, irr::video::IVideoDriver* driver)
{
    irr::io::IFileSystem* files = GetArchiveFileSystem();
    if (!driver || !files || name.IsEmpty())
        return nullptr;
    const CString containerName = GetPictureContainerName(name);
    std::string container, picture;
    constexpr std::size_t kSmallestPicture = 26; // the readers look at a 26-byte trailer
    if (!ReadArchiveFile(containerName, container) ||
        !GetContainedPicture(container, -1, picture) || picture.size() < kSmallestPicture ||
        picture.size() > 0x7fffffffu)
        return nullptr;
    const std::string path = ToUtf8(containerName.Str());
    // The final false leaves the buffer with picture, which has to outlive the file; the file is
    // dropped below, before picture goes.
    irr::io::IReadFile* file = files->createMemoryReadFile(
        picture.data(), static_cast<irr::s32>(picture.size()), path.c_str(), false);
    if (!file)
        return nullptr;
    irr::video::IImage* image = driver->createImageFromFile(file);
    file->drop();
    if (!image)
        return nullptr;
    if (image->getColorFormat() == irr::video::ECF_A8R8G8B8)
        return image;
    // ComposeDoorPixels reads four bytes for each pixel, so other formats are converted. The
    // source is dropped even when no new image could be made.
    irr::video::IImage* converted =
        driver->createImage(irr::video::ECF_A8R8G8B8, image->getDimension());
    if (converted)
        image->copyTo(converted);
    image->drop();
    return converted;
}

namespace
{
std::string CompositionName(const CString& mask, const SDoorTextures& parts)
{
    char keys[40];
    // Each key takes eight hex digits, so the 24 characters and the terminator fit the buffer and
    // the keys cannot run into one another.
    std::snprintf(keys, sizeof keys, "%08x%08x%08x", parts.keys[0], parts.keys[1], parts.keys[2]);
    return "composed-door|" + ToUtf8(mask.Str()) + "|" + ToUtf8(parts.images[0].Str()) + "|" +
           ToUtf8(parts.images[1].Str()) + "|" + ToUtf8(parts.images[2].Str()) + "|" + keys;
}
} // namespace

irr::video::IImage* ComposeDoorImage(const CString& mask, const SDoorTextures& parts,
                                     irr::video::IVideoDriver* driver)
{
    irr::video::IImage* maskImage = LoadArchiveImage(mask, driver);
    irr::video::IImage* images[3] = {};
    // The loop stops at the first picture that is missing or of another size; the later entries
    // stay null and are passed over when the images are dropped.
    bool fits = maskImage != nullptr;
    for (int k = 0; k < 3 && fits; ++k)
    {
        images[k] = LoadArchiveImage(parts.images[k], driver);
        fits = images[k] && images[k]->getDimension() == maskImage->getDimension();
    }
    irr::video::IImage* out = nullptr;
    if (fits)
    {
        const irr::core::dimension2du size = maskImage->getDimension();
        out = driver->createImage(irr::video::ECF_A8R8G8B8, size);
        if (out)
        {
            const std::uint32_t* pixels[3];
            for (int k = 0; k < 3; ++k)
                pixels[k] = static_cast<const std::uint32_t*>(images[k]->lock());
            // Equal dimensions let one index address the same pixel in all four pictures, each
            // taken as a single run of Width times Height pixels.
            ComposeDoorPixels(static_cast<const std::uint32_t*>(maskImage->lock()), pixels,
                              parts.keys, static_cast<std::uint32_t*>(out->lock()),
                              std::size_t(size.Width) * size.Height);
            out->unlock();
            maskImage->unlock();
            for (int k = 0; k < 3; ++k)
                images[k]->unlock();
        }
    }
    for (irr::video::IImage* image : images)
        if (image)
            image->drop();
    if (maskImage)
        maskImage->drop();
    return out;
}

irr::video::ITexture* ComposeDoorTexture(const CString& mask, const SDoorTextures& parts,
                                         irr::video::IVideoDriver* driver, CTextureRecipes* recipes)
{
    if (!driver || mask.IsEmpty())
        return nullptr;
    const std::string name = CompositionName(mask, parts);
    if (irr::video::ITexture* cached = driver->findTexture(name.c_str()))
        return cached;
    irr::video::IImage* image = ComposeDoorImage(mask, parts, driver);
    // Nothing is registered on failure, so the next call tries the archives again.
    if (!image)
        return nullptr;
    irr::video::ITexture* texture = AddDriverTexture(driver, name.c_str(), image, recipes);
    image->drop();
    return texture;
}

#include "model/Unit.h"
#include "view/ViewManager.h"

irr::video::ITexture* CUnit::ComposeTexture(const CString& mask, const SDoorTextures& parts) const
{
    return ComposeDoorTexture(mask, parts, m_pDriver, TextureRecipesOf(m_pViewManager));
}
