// The one-colour fill textures of one driver, shared by every polygon of its scene filled with
// that colour: plans fill hundreds of symbols with a handful of colours, and each texture the
// driver holds makes adding and removing the next one slower. A texture leaves the driver when
// the last polygon using it lets it go.
//
// The table belongs to whoever owns the driver (the view manager keeps one for each device it
// makes); a polygon is given it by the part that makes the polygon, which asks the owner for
// its scene's table. It outlives the device's scene, whose polygons let go of their fills when
// the scene goes, and goes with its owner: a later driver, even one at the same address, starts
// a table of its own.
#pragma once

#include "archive/EngineHeaders.h"

#include <map>

class CPolygonFills
{
public:
    explicit CPolygonFills(irr::video::IVideoDriver* driver) : m_pDriver(driver) {}
    CPolygonFills(const CPolygonFills&) = delete;
    CPolygonFills& operator=(const CPolygonFills&) = delete;

    irr::video::IVideoDriver* GetDriver() const { return m_pDriver; }
    // The texture of the colour for more users (one, or a class of plan symbols recoloured
    // together); null when the driver cannot make it.
    irr::video::ITexture* Acquire(irr::video::SColor color, int users = 1);
    // Users of the texture less (none: nothing); the last one takes it out of the driver.
    void Release(irr::video::ITexture* texture, int users = 1);
    // How many colours the table holds a texture of.
    std::size_t GetCount() const { return m_Shares.size(); }

private:
    struct SShare
    {
        irr::video::ITexture* texture = nullptr;
        int users = 0;
    };
    irr::video::IVideoDriver* m_pDriver;
    std::map<irr::u32, SShare> m_Shares; // by colour
};

// A one-pixel texture of the colour, made on driver; null when it cannot be made.
irr::video::ITexture* MakeFillTexture(irr::video::IVideoDriver* driver, irr::video::SColor color);
