// What plan nodes handed a draw batch, kept in world coordinates to be handed to the batches of
// later frames as they are: a few bulk copies instead of a walk over the nodes that drew it,
// each its own object in memory, its lines taken into world coordinates again each frame.
// CPlanHolder keeps one for each region of the units' symbols and each pass.
//
// What a node draws in screen space (a dimension's text, laid out among the texts drawn before
// it) cannot be kept: the node is noted as live, and drawn each frame after the record
// (CDrawnLive).
#pragma once

#include "archive/EngineHeaders.h"
#include "nodes/SharedMaterial.h"

#include <memory>
#include <vector>

class CDrawBatch;

// Draws indexed lines or triangles (vertices of the matching kind) in the material, placed in
// world coordinates already.
void DrawWorldPrimitives(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
                         bool triangles, const void* vertices, std::size_t vertexCount,
                         const irr::u32* indices, std::size_t indexCount);

// A node of a record with a part drawn each frame.
class CDrawnLive
{
public:
    // Draws the part of the node that is not kept (into the frame's batch when there is one).
    virtual void DrawLive(CDrawBatch* batch) = 0;
    // Whether what the node handed the record is still what it would hand: a node whose
    // changes are not all told looks for itself, each frame, as its live part is drawn.
    virtual bool IsStillRecorded() const = 0;

protected:
    ~CDrawnLive() = default;
};

// One run of the record: a material, lines or triangles, the vertices and the indices (counted
// from the run's first vertex).
struct SDrawRun
{
    irr::video::SMaterial material;
    bool triangles = false;
    std::size_t firstVertex = 0, vertexCount = 0;
    std::size_t firstIndex = 0, indexCount = 0;
};

class CDrawRecord
{
public:
    void Clear();
    bool IsEmpty() const { return m_Runs.empty() && m_Live.empty(); }
    // Hands the runs to the batch, each begun as the batch begins a node's run (runs of one
    // material merge), or draws them on the driver at once; then draws the live parts.
    void Draw(CDrawBatch* batch, irr::video::IVideoDriver* driver) const;

    const std::vector<SDrawRun>& GetRuns() const { return m_Runs; }
    const std::vector<CDrawnLive*>& GetLive() const { return m_Live; }
    const std::vector<irr::video::S3DVertex>& GetLineVertices() const { return m_Lines; }
    const std::vector<irr::video::S3DVertex2TCoords>& GetFillVertices() const { return m_Fills; }
    const std::vector<irr::u32>& GetIndices() const { return m_Indices; }
    // Whether each shared material the record's runs were taken in is still as it was then
    // (one gone counts as changed).
    bool AreSharedMaterialsKept() const;

private:
    friend class CDrawBatch;
    // A shared material a run was taken in, and its stamp then.
    struct SSharedNote
    {
        std::weak_ptr<const CSharedMaterial> material;
        const CSharedMaterial* at = nullptr;
        std::uint64_t stamp = 0;
    };
    void NoteShared(const std::shared_ptr<const CSharedMaterial>& material);
    void DrawRunAtOnce(irr::video::IVideoDriver* driver, const SDrawRun& run) const;
    std::vector<SDrawRun> m_Runs;
    std::vector<irr::video::S3DVertex> m_Lines;
    std::vector<irr::video::S3DVertex2TCoords> m_Fills;
    std::vector<irr::u32> m_Indices;
    std::vector<CDrawnLive*> m_Live;
    // A few: one for each colour class the record's fills are of.
    std::vector<SSharedNote> m_Shared;
};
