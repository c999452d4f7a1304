// What plan nodes handed a draw batch, kept in world coordinates to be handed to the batches of
// later frames as they are: a few bulk copies instead of a walk over the nodes that drew it,
// each its own object in memory, its lines taken into world coordinates again each frame.
// CPlanHolder keeps one for each region of the units' symbols and each pass.
//
// What a node draws in screen space (a dimension's text, laid out among the texts drawn before
// it) is not drawn by the record: the node is noted as live, and its live part handed on each
// frame after the record (CDrawnLive). What the live parts handed a frame is kept beside the
// record (CKeptLive) and handed again as it is in the frames that change nothing it stands by,
// without a visit to each node: a plan of thousands of units read each dimension, scattered in
// memory, in every frame.
#pragma once

#include "archive/EngineHeaders.h"
#include "nodes/SharedMaterial.h"

#include <cstdint>
#include <memory>
#include <vector>

class CDrawBatch;

// Draws indexed lines or triangles (vertices of the matching kind) in the material, placed in
// world coordinates already.
void DrawWorldPrimitives(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
                         bool triangles, const void* vertices, std::size_t vertexCount,
                         const irr::u32* indices, std::size_t indexCount);

// What the live parts of a record's nodes handed a frame, kept to be handed to later frames as
// it is. It holds while none of the nodes changed (each tells every change of what it hands,
// which makes the record again, and a new record keeps anew) and while what they stand by
// outside themselves is the same (for a dimension's label: the camera, the picture's size and
// the font), which it looks at once per record and frame.
class CKeptLive
{
public:
    virtual ~CKeptLive() = default;
    // Starts keeping what the live parts hand from now on (what was kept goes).
    virtual void StartKeeping() = 0;
    // Ends it: what they handed since is kept.
    virtual void EndKeeping() = 0;
    // What a live part hands this frame cannot be kept: nothing is current until kept anew.
    virtual void KeepNothing() = 0;
    // Whether what is kept is what the live parts would hand now.
    virtual bool IsCurrent() = 0;
    // Hands what is kept to the frame as the live parts handed it.
    virtual void HandAgain() = 0;
};

// A node of a record with a part drawn each frame. The node tells every change of what it
// hands the record or its live part (CEntity::TellLookChanged), so the record holds until told.
class CDrawnLive
{
public:
    // A keeper for the live parts of a record this node comes first in.
    virtual std::unique_ptr<CKeptLive> MakeKeeper() = 0;
    // Draws the part of the node that is not kept (into the frame's batch when there is one),
    // handing it where kept keeps it; a node of another kind of keeper, or of another keeper's
    // frame, makes it keep nothing.
    virtual void DrawLive(CDrawBatch* batch, CKeptLive& kept) = 0;

protected:
    ~CDrawnLive() = default;
};

// One run of the record: a material (its place among the record's materials), lines or
// triangles, the vertices and the indices (counted from the run's first vertex).
struct SDrawRun
{
    std::uint32_t material = 0;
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
    // material merge), or draws them on the driver at once; then the live parts: what they
    // handed before while that holds, else each node's.
    void Draw(CDrawBatch* batch, irr::video::IVideoDriver* driver);

    const std::vector<SDrawRun>& GetRuns() const { return m_Runs; }
    const irr::video::SMaterial& MaterialOf(const SDrawRun& run) const
    {
        return m_Materials[run.material];
    }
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
    void DrawLive(CDrawBatch* batch);
    // The place of the material among the record's, added when none of the last few is it.
    std::uint32_t MaterialPlace(const irr::video::SMaterial& material);
    std::vector<SDrawRun> m_Runs;
    // The runs' materials, each once however many runs take it: a plan's thousands of runs
    // take a few materials (a symbol's lines, its fill), and a run carrying a whole material
    // made a frame read megabytes to draw them.
    std::vector<irr::video::SMaterial> m_Materials;
    std::vector<irr::video::S3DVertex> m_Lines;
    std::vector<irr::video::S3DVertex2TCoords> m_Fills;
    std::vector<irr::u32> m_Indices;
    std::vector<CDrawnLive*> m_Live;
    // What the live parts handed since the record was made (none yet: kept at the next drawing).
    std::unique_ptr<CKeptLive> m_pKept;
    // A few: one for each colour class the record's fills are of.
    std::vector<SSharedNote> m_Shared;
};
