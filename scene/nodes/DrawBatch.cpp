#include "nodes/DrawBatch.h"

namespace
{
// The batch taking lines now (frames are drawn on the one thread of the views).
CDrawBatch* g_pActiveBatch = nullptr;
} // namespace

CDrawBatch::CDrawBatch(irr::video::IVideoDriver* driver)
    : m_pDriver(driver), m_pOuter(g_pActiveBatch)
{
    g_pActiveBatch = this;
}

CDrawBatch::~CDrawBatch()
{
    Flush();
    g_pActiveBatch = m_pOuter;
}

CDrawBatch* CDrawBatch::Active(const irr::video::IVideoDriver* driver)
{
    return g_pActiveBatch && driver && g_pActiveBatch->m_pDriver == driver ? g_pActiveBatch
                                                                           : nullptr;
}

void CDrawBatch::AddLines(const irr::video::SMaterial& material, const irr::core::matrix4& world,
                          const CDrawnLines& lines)
{
    if (lines.empty())
        return;
    if (!m_Vertices.empty() && material != m_Material)
        Flush();
    if (m_Vertices.empty())
        m_Material = material;
    for (const CDrawnLine& line : lines)
    {
        irr::core::vector3df start = line.start;
        irr::core::vector3df end = line.end;
        world.transformVect(start);
        world.transformVect(end);
        for (const irr::core::vector3df& at : {start, end})
        {
            m_Indices.push_back(static_cast<irr::u32>(m_Vertices.size()));
            m_Vertices.emplace_back(at, irr::core::vector3df(0, 1, 0), line.color,
                                    irr::core::vector2df(0, 0));
        }
    }
}

void CDrawBatch::Flush()
{
    if (m_Vertices.empty() || !m_pDriver)
        return;
    m_pDriver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    m_pDriver->setMaterial(m_Material);
    m_pDriver->drawVertexPrimitiveList(m_Vertices.data(), static_cast<irr::u32>(m_Vertices.size()),
                                       m_Indices.data(), static_cast<irr::u32>(m_Indices.size() / 2),
                                       irr::video::EVT_STANDARD, irr::scene::EPT_LINES,
                                       irr::video::EIT_32BIT);
    m_Vertices.clear();
    m_Indices.clear();
}

void DrawNodeLines(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
                   const irr::core::matrix4& world, const CDrawnLines& lines)
{
    if (!driver)
        return;
    if (CDrawBatch* batch = CDrawBatch::Active(driver))
    {
        batch->AddLines(material, world, lines);
        return;
    }
    driver->setTransform(irr::video::ETS_WORLD, world);
    driver->setMaterial(material);
    DrawLines(driver, lines);
}
