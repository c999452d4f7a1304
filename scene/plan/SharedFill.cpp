/*
 * Paints one material that a group of polygons is drawn in. Paint swaps the colour texture within
 * the driver's context, then writes type and texture into the material, and reaches the polygons
 * only when the type changes.
 */
#include "plan/SharedFill.h"
#include "engine/DriverContext.h"

#include "plan/Polygon.h"
#include "plan/PolygonFills.h"

irr::video::E_MATERIAL_TYPE FillMaterialType(irr::video::SColor color)
{
    return color.getAlpha() != 0 ? irr::video::EMT_TRANSPARENT_ADD_COLOR : irr::video::EMT_SOLID;
}

CSharedFill::CSharedFill(CPolygonFills* fills) : m_pFills(fills)
{
    irr::video::SMaterial& material = m_pMaterial->Change();
    material.Lighting = false;
    material.Wireframe = false;
}

CSharedFill::~CSharedFill()
{
    const CDriverContext context(m_pFills->GetDriver());
    ReleaseTexture();
}

void CSharedFill::ReleaseTexture()
{
    m_pFills->Release(m_pTexture);
    m_pTexture = nullptr;
}

void CSharedFill::Paint(irr::video::SColor color, const std::vector<CPolygon*>& users)
{
    if (m_Color == color)
        return;
    m_Color = color;
    {
        // The new colour is taken before the old one is let go, so that a colour back and
        // forth keeps its texture.
        const CDriverContext context(m_pFills->GetDriver());
        irr::video::ITexture* texture = m_pFills->Acquire(color);
        // At the first painting the old texture is null, which no entry of the table holds, so
        // nothing is released.
        ReleaseTexture();
        m_pTexture = texture;
    }
    irr::video::SMaterial& material = m_pMaterial->Change();
    const irr::video::E_MATERIAL_TYPE type = FillMaterialType(color);
    const bool passChanges = material.MaterialType != type;
    material.MaterialType = type;
    material.setTexture(0, m_pTexture);
    // From alpha 0 to alpha 128 the type turns from solid to additive and each user is told;
    // between two colours of alpha 0 none is.
    if (passChanges)
        for (CPolygon* polygon : users)
            polygon->OnSharedPassChanged(*this);
}
