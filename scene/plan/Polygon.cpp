#include "plan/Polygon.h"
#include "engine/DriverContext.h"

#include "geometry/PlaneGeometry.h"
#include "plan/PolygonFills.h"
#include "units/OrnelUnit.h"

using irr::core::vector3df;

// The uses of shared fill textures let go of by polygons recoloured together, after the new
// colour was taken (as SetColor does), in runs: polygons side by side mostly had one colour.
class CPolygon::CLetGoRuns
{
public:
    explicit CLetGoRuns(CPolygonFills* fills) : m_pFills(fills) {}
    ~CLetGoRuns() { Flush(); }
    CLetGoRuns(const CLetGoRuns&) = delete;
    CLetGoRuns& operator=(const CLetGoRuns&) = delete;

    void Add(irr::video::ITexture* texture)
    {
        if (texture != m_pTexture)
        {
            Flush();
            m_pTexture = texture;
        }
        ++m_nUsers;
    }

private:
    void Flush()
    {
        if (m_pFills)
            m_pFills->Release(m_pTexture, m_nUsers);
        m_nUsers = 0;
    }

    CPolygonFills* m_pFills;
    irr::video::ITexture* m_pTexture = nullptr;
    int m_nUsers = 0;
};

CPolygon::CPolygon(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                   CPolygonFills* fills, const vector3df& position, const vector3df& rotation,
                   const vector3df& scale)
    : CEntity(parent, manager, position, rotation, scale), m_pSharedFills(fills)
{
    m_pTile = new CTile(this, manager);
    m_pFillMaterial = &m_pTile->GetMaterialUntold();
    m_pTile->SetFaceMode(ETileFaces::kFrontOnly);
    m_pTile->SetWatched();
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

void CPolygon::LetGoColorTexture(CLetGoRuns& letGo, const CPolygonFills* fills)
{
    if (m_bColorTexture && m_pFills == fills)
        letGo.Add(m_pFillTexture);
    else
        ReleaseColorTexture();
}

void CPolygon::ReleaseColorTexture()
{
    irr::video::IVideoDriver* driver = m_pFills       ? m_pFills->GetDriver()
                                       : SceneManager ? SceneManager->getVideoDriver()
                                                      : nullptr;
    if (m_bColorTexture && m_pFillTexture && driver)
    {
        const CDriverContext context(driver);
        if (m_pFills)
            m_pFills->Release(m_pFillTexture);
        else
            driver->removeTexture(m_pFillTexture);
    }
    m_bColorTexture = false;
    m_pFills = nullptr;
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
    m_Color = color;
    m_bColored = true;
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!m_pTile || !driver)
    {
        LeaveSharedFill();
        return;
    }
    const CDriverContext context(driver);
    // The new colour is taken before the old one is let go, so a polygon filled again with the
    // colour it has keeps its texture. Only a colour texture leaves the driver with its last
    // user: an image fill is the driver's own. The table of shared fills is the driver's
    // owner's; without one, the polygon's colour texture is its own.
    CPolygonFills* fills = m_pSharedFills;
    if (fills && fills->GetDriver() != driver)
        fills = nullptr;
    irr::video::ITexture* fill = fills ? fills->Acquire(color) : MakeFillTexture(driver, color);
    ReleaseColorTexture();
    m_pFillTexture = fill;
    m_pFills = fills;
    m_bColorTexture = m_pFillTexture != nullptr;

    ApplyColorMaterial(color);
}

void CPolygon::ApplyColorMaterial(irr::video::SColor color)
{
    const irr::video::E_MATERIAL_TYPE type = FillMaterialType(color);
    LeaveSharedFill();
    // Only another kind of material moves the fill to another pass, which the plan group above
    // files its members by: a new colour of the same kind is told only as a new look (the
    // plan's holder draws the symbol's record again), so recolouring every fill of a plan (the
    // 2D colours changed) lists no group's members again.
    irr::video::SMaterial& material = *m_pFillMaterial;
    const bool passChanges = material.MaterialType != type;
    material.MaterialType = type;
    material.Wireframe = false;
    material.Lighting = false;
    material.setTexture(0, m_pFillTexture);
    if (passChanges)
        OnSubtreeChanged();
    else
        TellLookChanged();
}

void CPolygon::SetColor(const std::vector<CPolygon*>& polygons, irr::video::SColor color)
{
    if (polygons.empty())
        return;
    irr::scene::ISceneManager* scene = polygons.front()->SceneManager;
    irr::video::IVideoDriver* driver = scene ? scene->getVideoDriver() : nullptr;
    CPolygonFills* fills = polygons.front()->m_pSharedFills;
    const int count = static_cast<int>(polygons.size());
    irr::video::ITexture* fill = nullptr;
    const CDriverContext context(driver);
    if (driver && fills && fills->GetDriver() == driver)
        fill = fills->Acquire(color, count);
    int taken = 0;
    {
        CLetGoRuns letGo(fills);
        for (CPolygon* polygon : polygons)
        {
            if (polygon->m_bColored && polygon->m_Color == color)
                continue;
            if (!fill || polygon->m_pSharedFills != fills || !polygon->m_pTile)
            {
                polygon->SetColor(color);
                continue;
            }
            polygon->LetGoColorTexture(letGo, fills);
            polygon->m_pFillTexture = fill;
            polygon->m_pFills = fills;
            polygon->m_bColorTexture = true;
            polygon->m_Color = color;
            polygon->m_bColored = true;
            polygon->ApplyColorMaterial(color);
            ++taken;
        }
    }
    if (fill)
        fills->Release(fill, count - taken); // taken for those coloured on their own
}

bool CPolygon::SharesThrough(const CPolygonFills* fills) const
{
    return fills && fills == m_pSharedFills && SceneManager &&
           SceneManager->getVideoDriver() == fills->GetDriver();
}

bool CPolygon::ShareFill(const std::shared_ptr<CSharedFill>& fill)
{
    ShareFill({this}, fill);
    return fill && m_pSharedFill == fill;
}

void CPolygon::ShareFill(const std::vector<CPolygon*>& polygons,
                         const std::shared_ptr<CSharedFill>& fill)
{
    if (!fill || !fill->GetColor())
        return;
    CPolygonFills* fills = fill->GetFills();
    const CDriverContext context(fills->GetDriver());
    CLetGoRuns letGo(fills);
    for (CPolygon* polygon : polygons)
    {
        if (!polygon->m_pTile || !polygon->SharesThrough(fills) || polygon->m_pSharedFill == fill)
            continue;
        polygon->LetGoColorTexture(letGo, fills);
        polygon->m_bColorTexture = false;
        polygon->m_pFills = nullptr;
        polygon->m_pFillTexture = nullptr;
        polygon->m_bColored = false;
        polygon->DrawIn(fill);
    }
}

void CPolygon::DrawIn(const std::shared_ptr<CSharedFill>& fill)
{
    m_pSharedFill = fill;
    m_pTile->ShareMaterial(fill->GetMaterial());
    // The engine files the tile by its own material: it takes the fill's kind, and lets go of
    // the texture let go of above.
    irr::video::SMaterial& own = *m_pFillMaterial;
    const irr::video::E_MATERIAL_TYPE type = fill->GetMaterial()->Get().MaterialType;
    const bool passChanges = own.MaterialType != type;
    own.MaterialType = type;
    own.setTexture(0, nullptr);
    if (passChanges)
        OnSubtreeChanged();
    else
        TellLookChanged();
}

void CPolygon::OnSharedPassChanged(const CSharedFill& fill)
{
    if (m_pSharedFill.get() != &fill)
        return;
    m_pFillMaterial->MaterialType = fill.GetMaterial()->Get().MaterialType;
    OnSubtreeChanged();
}

void CPolygon::LeaveSharedFill()
{
    if (!m_pSharedFill)
        return;
    m_pTile->ShareMaterial(nullptr);
    m_pSharedFill.reset();
}

void CPolygon::SetTexture(const CString& fileName, CTextureRecipes* recipes)
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (fileName.IsEmpty() || !m_pTile || !driver)
        return;
    LeaveSharedFill();
    ReleaseColorTexture();
    m_bColored = false;
    m_pFillTexture = GetDriverTexture(driver, ToUtf8(fileName.Str()).c_str(), recipes);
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
