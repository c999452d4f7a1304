/*
 * Keeps finished runs of world-space vertices and indices and plays them back, either appended to
 * a draw batch or drawn on the driver run by run. CDrawBatch fills the vectors directly as a
 * friend; this code supplies the material places, the stamps of shared materials and the drawing.
 * The live nodes follow the runs at each drawing, through a keeper that lets unchanged frames skip
 * visiting them.
 */
#include "nodes/DrawRecord.h"
#include "nodes/DrawBatch.h"

#include <algorithm>

// The vertices are placed already, so the world transformation is set to identity. The driver
// wants a count of primitives, not of indices: 6 indices make 2 triangles or 3 lines.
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
    m_Materials.clear();
    m_Lines.clear();
    m_Fills.clear();
    m_Indices.clear();
    m_Live.clear();
    m_pKept.reset();
    m_Shared.clear();
}

std::uint32_t CDrawRecord::MaterialPlace(const irr::video::SMaterial& material)
{
    // Runs take their materials in turns (lines, fill, lines, ...): the last few are looked
    // at, not all, so that a record of many materials is not searched through at each run.
    constexpr std::size_t kLooked = 8;
    const std::size_t count = m_Materials.size();
    // With 10 materials, places 9 down to 2 are looked at. A match further back is missed and the
    // material is stored a second time, which costs room but draws the same.
    for (std::size_t back = 1; back <= std::min(count, kLooked); ++back)
        if (m_Materials[count - back] == material)
            return static_cast<std::uint32_t>(count - back);
    m_Materials.push_back(material);
    return static_cast<std::uint32_t>(count);
}

void CDrawRecord::NoteShared(const std::shared_ptr<const CSharedMaterial>& material)
{
    // The first stamp stays, so a material that changes after its first note makes the record
    // count as changed.
    for (const SSharedNote& note : m_Shared)
        if (note.at == material.get())
            return;
    m_Shared.push_back({material, material.get(), material->GetStamp()});
}

bool CDrawRecord::AreSharedMaterialsKept() const
{
    // The weak pointer is asked first: the plain pointer may be followed only while the material
    // still lives.
    for (const SSharedNote& note : m_Shared)
        if (note.material.expired() || note.at->GetStamp() != note.stamp)
            return false;
    return true;
}

namespace
{
// Whether the driver draws lines only one by one: the software drivers draw only triangles
// from a list.
bool DrawsLinesOneByOne(const irr::video::IVideoDriver* driver)
{
    const irr::video::E_DRIVER_TYPE type = driver->getDriverType();
    return type == irr::video::EDT_BURNINGSVIDEO || type == irr::video::EDT_SOFTWARE;
}
} // namespace

void CDrawRecord::DrawRunAtOnce(irr::video::IVideoDriver* driver, const SDrawRun& run) const
{
    const irr::u32* indices = m_Indices.data() + run.firstIndex;
    if (run.triangles || !DrawsLinesOneByOne(driver))
    {
        const void* vertices = run.triangles
                                   ? static_cast<const void*>(m_Fills.data() + run.firstVertex)
                                   : static_cast<const void*>(m_Lines.data() + run.firstVertex);
        DrawWorldPrimitives(driver, MaterialOf(run), run.triangles, vertices, run.vertexCount,
                            indices, run.indexCount);
        return;
    }
    driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    driver->setMaterial(MaterialOf(run));
    const irr::video::S3DVertex* vertices = m_Lines.data() + run.firstVertex;
    // Indices go in pairs, and a line takes its start vertex's colour.
    for (std::size_t i = 0; i + 1 < run.indexCount; i += 2)
    {
        const irr::video::S3DVertex& start = vertices[indices[i]];
        driver->draw3DLine(start.Pos, vertices[indices[i + 1]].Pos, start.Color);
    }
}

void CDrawRecord::Draw(CDrawBatch* batch, irr::video::IVideoDriver* driver)
{
    if (batch)
        batch->Append(*this);
    else if (driver)
        for (const SDrawRun& run : m_Runs)
            DrawRunAtOnce(driver, run);
    DrawLive(batch);
}

void CDrawRecord::DrawLive(CDrawBatch* batch)
{
    if (m_Live.empty())
        return;
    if (m_pKept && m_pKept->IsCurrent())
    {
        m_pKept->HandAgain();
        return;
    }
    // The first live node picks the kind of keeper, which stays until Clear; StartKeeping drops
    // only its contents. Each node is then given both the batch and the keeper, so that one visit
    // serves this frame and later calls of HandAgain.
    if (!m_pKept)
        m_pKept = m_Live.front()->MakeKeeper();
    m_pKept->StartKeeping();
    for (CDrawnLive* live : m_Live)
        live->DrawLive(batch, *m_pKept);
    m_pKept->EndKeeping();
}
