/*
 * Counts the uses of each one-pixel colour texture, so the driver holds one per colour however
 * many polygons show it. Acquire finds a share by colour, Release by texture; the uses taken and
 * given back have to balance.
 */
#include "plan/PolygonFills.h"

irr::video::ITexture* MakeFillTexture(irr::video::IVideoDriver* driver, irr::video::SColor color)
{
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(1, 1));
    if (!image)
        return nullptr;
    image->setPixel(0, 0, color);
    irr::video::ITexture* texture = driver->addTexture("3DLT", image);
    image->drop();
    return texture;
}

irr::video::ITexture* CPolygonFills::Acquire(irr::video::SColor color, int users)
{
    SShare& share = m_Shares[color.color];
    if (!share.texture)
    {
        share.texture = MakeFillTexture(m_pDriver, color);
        if (!share.texture)
        {
            // The look-up above has already added an entry for the colour; left empty, it would be
            // counted by GetCount.
            m_Shares.erase(color.color);
            return nullptr;
        }
    }
    share.users += users;
    return share.texture;
}

void CPolygonFills::Release(irr::video::ITexture* texture, int users)
{
    if (users <= 0)
        return;
    for (auto it = m_Shares.begin(); it != m_Shares.end(); ++it)
    {
        if (it->second.texture != texture)
            continue;
        it->second.users -= users;
        if (it->second.users <= 0)
        {
            m_pDriver->removeTexture(texture);
            m_Shares.erase(it);
        }
        return;
    }
}
