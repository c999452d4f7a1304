#include "plan/Polygon.h"
#include "engine/DriverContext.h"

#include "geometry/PlaneGeometry.h"
#include "units/OrnelUnit.h"

#include <map>
#include <utility>

using irr::core::vector3df;

namespace
{
// The one-colour fill textures, one per driver and colour, shared by every polygon filled with
// that colour: plans fill hundreds of symbols with a handful of colours, and each texture the
// driver holds makes adding and removing the next one slower. A texture leaves its driver when
// the last polygon using it lets it go.
struct SPolygonFillShare
{
    irr::video::ITexture* texture = nullptr;
    int users = 0;
};
using PolygonFillKey = std::pair<irr::video::IVideoDriver*, irr::u32>;

std::map<PolygonFillKey, SPolygonFillShare>& PolygonFillShares()
{
    static std::map<PolygonFillKey, SPolygonFillShare> shares;
    return shares;
}

irr::video::ITexture* AcquirePolygonFill(irr::video::IVideoDriver* driver,
                                         irr::video::SColor color)
{
    SPolygonFillShare& share = PolygonFillShares()[{driver, color.color}];
    if (!share.texture)
    {
        irr::video::IImage* image =
            driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(1, 1));
        image->setPixel(0, 0, color);
        share.texture = driver->addTexture("3DLT", image);
        image->drop();
        if (!share.texture)
        {
            PolygonFillShares().erase({driver, color.color});
            return nullptr;
        }
    }
    ++share.users;
    return share.texture;
}

void ReleasePolygonFill(irr::video::IVideoDriver* driver, irr::video::ITexture* texture)
{
    auto& shares = PolygonFillShares();
    for (auto it = shares.lower_bound({driver, 0});
         it != shares.end() && it->first.first == driver; ++it)
    {
        if (it->second.texture != texture)
            continue;
        if (--it->second.users == 0)
        {
            driver->removeTexture(texture);
            shares.erase(it);
        }
        return;
    }
}
} // namespace

CPolygon::CPolygon(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                   const vector3df& position, const vector3df& rotation, const vector3df& scale)
    : CEntity(parent, manager, position, rotation, scale)
{
    m_pTile = new CTile(this, manager);
    m_pTile->SetFaceMode(1);
}

CPolygon::~CPolygon()
{
    if (m_pTile)
    {
        m_pTile->remove();
        m_pTile->drop();
    }
    ReleaseColorTexture();
}

void CPolygon::ReleaseColorTexture()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (m_bColorTexture && m_pFillTexture && driver)
    {
        const CDriverContext context(driver);
        ReleasePolygonFill(driver, m_pFillTexture);
    }
    m_bColorTexture = false;
}

void CPolygon::SetPoints(const CPolyline* points)
{
    if (!m_pTile || !points)
        return;
    for (int i = 0; i < points->GetPointCount(); ++i)
        m_pTile->AddPoint(points->GetPoint(i));
    m_pTile->BuildMesh();
}

void CPolygon::AddPoint(const vector3df& point, bool rebuild)
{
    if (!m_pTile)
        return;
    m_pTile->AddPoint(point);
    if (rebuild && m_pTile->GetPointCount() > 3)
        m_pTile->BuildMesh();
}

void CPolygon::SetColor(irr::video::SColor color)
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!m_pTile || !driver)
        return;
    const CDriverContext context(driver);
    // The new colour is taken before the old one is let go, so a polygon filled again with the
    // colour it has keeps its texture. Only a colour texture leaves the driver with its last
    // user: an image fill is the driver's own.
    irr::video::ITexture* fill = AcquirePolygonFill(driver, color);
    ReleaseColorTexture();
    m_pFillTexture = fill;
    m_bColorTexture = m_pFillTexture != nullptr;

    irr::video::SMaterial& material = m_pTile->getMaterial(0);
    material.MaterialType = color.getAlpha() != 0 ? irr::video::EMT_TRANSPARENT_ADD_COLOR
                                                  : irr::video::EMT_SOLID;
    material.Wireframe = false;
    material.Lighting = false;
    material.setTexture(0, m_pFillTexture);
}

void CPolygon::SetTexture(const CString& fileName)
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (fileName.IsEmpty() || !m_pTile || !driver)
        return;
    ReleaseColorTexture();
    m_pFillTexture = GetDriverTexture(driver, ToUtf8(fileName.Str()).c_str());
    irr::video::SMaterial& material = m_pTile->getMaterial(0);
    material.setTexture(0, m_pFillTexture);
    material.Lighting = false;
    material.setFlag(irr::video::EMF_BILINEAR_FILTER, false);
    material.setFlag(irr::video::EMF_TRILINEAR_FILTER, true);
    material.setFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
    material.MaterialType = irr::video::EMT_SOLID;
    m_pTile->SetTextureScale(1.0, 1.0);
    m_pTile->BuildMesh();
}

void CArrowPolygon::Rebuild()
{
    vector3df n = PerpendicularXZ(m_Direction).normalize();
    if (m_bFlip)
        n = -n;
    const vector3df d = m_Direction;
    const float h = static_cast<float>(COrnelUnit(L"5cm").GetDrawingValue());
    const vector3df b = m_Base;
    CPolyline outline;
    outline.AddPoint(b);
    outline.AddPoint(b + n * (2 * h));
    outline.AddPoint(b + n * (2 * h) + d * (2 * h));
    outline.AddPoint(b + n * (3 * h) + d * (2 * h));
    outline.AddPoint(b + n * h + d * (4 * h));
    outline.AddPoint(b - n * h + d * (2 * h));
    outline.AddPoint(b + d * (2 * h));
    SetPoints(&outline);
}
