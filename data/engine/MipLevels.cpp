/*
 * Builds a chain of mip levels by averaging and hands it to the driver together with the picture.
 * AddAveragedTexture first checks that the driver would take such levels, converts the picture to
 * 32-bit pixels if needed, and passes the chain to addTexture. AveragedMipLevels makes each level
 * from the one above it, all in one block. Where the conditions fail, the driver gets the picture
 * alone.
 */
#include "engine/MipLevels.h"

#include <algorithm>
#include <cstddef>

namespace
{
// The rounded mean, byte by byte, of count 32-bit pixels.
std::uint32_t Mean(const std::uint32_t* pixels, unsigned count)
{
    std::uint32_t result = 0;
    for (unsigned shift = 0; shift < 32; shift += 8)
    {
        unsigned sum = 0;
        for (unsigned i = 0; i < count; ++i)
            sum += (pixels[i] >> shift) & 0xFFu;
        // Adding count / 2 rounds to nearest: bytes 0, 0, 0 and 255 give (255 + 2) / 4 = 64. Four
        // bytes of 255 give 1022 / 4 = 255, so a mean never spills into the next byte.
        result |= ((sum + count / 2) / count) << shift;
    }
    return result;
}

// The level below one of width × height texels, written to out.
void HalveLevel(const std::uint32_t* level, std::uint32_t width, std::uint32_t height,
                std::uint32_t* out)
{
    // Halving rounds down, so an odd side above one leaves its last row or column out: width 5
    // gives w = 2, read from columns 0 to 3.
    const std::uint32_t w = std::max(width / 2, 1u), h = std::max(height / 2, 1u);
    for (std::uint32_t y = 0; y < h; ++y)
    {
        // The clamp acts only at height 1, where both entries become 0 and the row is counted
        // once; columns work likewise.
        const std::uint32_t rows[2] = {2 * y, std::min(2 * y + 1, height - 1)};
        const unsigned rowCount = rows[1] == rows[0] ? 1 : 2;
        for (std::uint32_t x = 0; x < w; ++x)
        {
            const std::uint32_t columns[2] = {2 * x, std::min(2 * x + 1, width - 1)};
            const unsigned columnCount = columns[1] == columns[0] ? 1 : 2;
            std::uint32_t taken[4];
            unsigned count = 0;
            for (unsigned r = 0; r < rowCount; ++r)
                for (unsigned c = 0; c < columnCount; ++c)
                    taken[count++] = level[std::size_t(rows[r]) * width + columns[c]];
            out[std::size_t(y) * w + x] = Mean(taken, count);
        }
    }
}

bool IsPowerOfTwo(std::uint32_t value)
{
    // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, 6 & 5 is 4.
    // Zero itself would pass that test, hence the first condition.
    return value != 0 && (value & (value - 1)) == 0;
}

// Whether the driver would take prepared levels for a texture of this picture just as given:
// OpenGL making levels, 32-bit pixels kept, and sides it needs neither to round nor to shrink.
bool TakesAveragedLevels(irr::video::IVideoDriver* driver, const irr::core::dimension2du& size)
{
    using irr::video::ETCF_ALWAYS_16_BIT;
    using irr::video::ETCF_CREATE_MIP_MAPS;
    using irr::video::ETCF_NO_ALPHA_CHANNEL;
    using irr::video::ETCF_OPTIMIZED_FOR_SPEED;
    const irr::core::dimension2du largest = driver->getMaxTextureSize();
    return driver->getDriverType() == irr::video::EDT_OPENGL &&
           driver->getTextureCreationFlag(ETCF_CREATE_MIP_MAPS) &&
           !driver->getTextureCreationFlag(ETCF_ALWAYS_16_BIT) &&
           !driver->getTextureCreationFlag(ETCF_OPTIMIZED_FOR_SPEED) &&
           !driver->getTextureCreationFlag(ETCF_NO_ALPHA_CHANNEL) && IsPowerOfTwo(size.Width) &&
           IsPowerOfTwo(size.Height) && (size.Width > 1 || size.Height > 1) &&
           size.Width <= largest.Width && size.Height <= largest.Height;
}
} // namespace

std::vector<std::uint32_t> AveragedMipLevels(const std::uint32_t* pixels, std::uint32_t width,
                                             std::uint32_t height)
{
    std::vector<std::uint32_t> levels;
    if (!pixels || width == 0 || height == 0 || (width == 1 && height == 1))
        return levels;
    std::size_t total = 0;
    // Sizes are summed first so the vector is allocated once: 4 × 2 gives 2 × 1 and 1 × 1, three
    // texels. The loop below keeps pointers into it, which a later resize could break.
    for (std::uint32_t w = width, h = height; w > 1 || h > 1;)
    {
        w = std::max(w / 2, 1u), h = std::max(h / 2, 1u);
        total += std::size_t(w) * h;
    }
    levels.resize(total);
    const std::uint32_t* above = pixels;
    std::uint32_t* out = levels.data();
    for (std::uint32_t w = width, h = height; w > 1 || h > 1;)
    {
        HalveLevel(above, w, h, out);
        above = out;
        // Now the size of the level just written, so out moves past exactly that level.
        w = std::max(w / 2, 1u), h = std::max(h / 2, 1u);
        out += std::size_t(w) * h;
    }
    return levels;
}

irr::video::ITexture* AddAveragedTexture(irr::video::IVideoDriver* driver,
                                         const irr::io::path& name, irr::video::IImage* image)
{
    if (!driver || !image)
        return nullptr;
    const irr::core::dimension2du size = image->getDimension();
    if (!TakesAveragedLevels(driver, size))
        return driver->addTexture(name, image);
    // The levels are read as the texture's pixels: 32-bit ones, as the driver keeps this picture.
    irr::video::IImage* pixels = image;
    if (image->getColorFormat() != irr::video::ECF_A8R8G8B8)
    {
        pixels = driver->createImage(irr::video::ECF_A8R8G8B8, size);
        // Without a converted copy the original picture still becomes a texture, with the driver's
        // own levels.
        if (!pixels)
            return driver->addTexture(name, image);
        image->copyTo(pixels);
    }
    std::vector<std::uint32_t> levels = AveragedMipLevels(
        static_cast<const std::uint32_t*>(pixels->lock()), size.Width, size.Height);
    pixels->unlock();
    // A failed lock gives an empty chain, and null then leaves the levels to the driver.
    irr::video::ITexture* texture =
        driver->addTexture(name, pixels, levels.empty() ? nullptr : levels.data());
    // Only the converted copy is owned here; the caller's image keeps its reference.
    if (pixels != image)
        pixels->drop();
    return texture;
}
