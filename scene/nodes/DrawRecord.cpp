#include "nodes/DrawRecord.h"
#include "nodes/DrawBatch.h"

void DrawWorldPrimitives(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
                         bool triangles, const void* vertices, std::size_t vertexCount,
                         const irr::u32* indices, std::size_t indexCount)
{
    driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    driver->setMaterial(material);
    const auto count = static_cast<irr::u32>(vertexCount);
    if (triangles)
        driver->drawVertexPrimitiveList(vertices, count, indices,
                                        static_cast<irr::u32>(indexCount / 3),
                                        irr::video::EVT_2TCOORDS, irr::scene::EPT_TRIANGLES,
                                        irr::video::EIT_32BIT);
    else
        driver->drawVertexPrimitiveList(vertices, count, indices,
                                        static_cast<irr::u32>(indexCount / 2),
                                        irr::video::EVT_STANDARD, irr::scene::EPT_LINES,
                                        irr::video::EIT_32BIT);
}

void CDrawRecord::Clear()
{
    m_Runs.clear();
    m_Lines.clear();
    m_Fills.clear();
    m_Indices.clear();
    m_Live.clear();
}

void CDrawRecord::Draw(CDrawBatch* batch, irr::video::IVideoDriver* driver) const
{
    if (batch)
        batch->Append(*this);
    else if (driver)
        for (const SDrawRun& run : m_Runs)
        {
            const void* vertices = run.triangles
                                       ? static_cast<const void*>(m_Fills.data() + run.firstVertex)
                                       : static_cast<const void*>(m_Lines.data() + run.firstVertex);
            DrawWorldPrimitives(driver, run.material, run.triangles, vertices, run.vertexCount,
                                m_Indices.data() + run.firstIndex, run.indexCount);
        }
    for (CDrawnLive* live : m_Live)
        live->DrawLive(batch);
}
