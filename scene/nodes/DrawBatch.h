// Lines and fills of many nodes drawn in few calls of the driver.
//
// A plan frame draws thousands of small nodes (unit outlines, front markers, dimension lines,
// symbol fills), each a few lines or triangles with a transformation of its own. Under Mesa
// every change of transformation ends the pending draw, so each node paid a whole draw's
// set-up: most of a 1,000-unit plan's frame. While a frame is drawn with a batch, its render
// passes (CBatchedPasses) hand it to each node that takes one (CTakesDrawBatch) as the node is
// drawn, and the node hands it its lines and fills instead; it takes them into world
// coordinates on the processor and draws each run of one material in one call, in the order
// the nodes asked, so what lies over what stays as it was.
//
// What a batch holds is drawn before anything drawn otherwise would cover it: a node that draws
// itself flushes the batch first; the fills of the solid pass are drawn when the next pass
// starts (CBatchFence); the fills of the transparent pass when the lines of the last pass
// begin (a run of another kind); the lines when the render step ends the batch. The engine's
// own nodes do not flush it: in the plan none of them draws in the last pass; in the
// transparent pass only the plan camera's marker would, and it is hidden while the plan is
// drawn through that camera (the light marks of the plan are solid); and in the solid pass
// the depth test, not the order, sets what covers what.
//
// A run is drawn under the drawing state of the pass it was taken in, not of the pass it is
// drawn in: the engine turns the driver's override material on or off as each pass starts, and
// the plan's override turns the depth test off for the passes after the solid one. The last
// run of solid fills, drawn when the transparent pass starts, would otherwise lose its depth
// test and cover higher fills drawn before it (a base unit's fill over the wall unit's).
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

#include "archive/EngineHeaders.h"
#include "nodes/DrawRecord.h"
#include "nodes/DrawnLines.h"

class CDrawBatch
{
public:
    // Draws on the driver; when it goes, it draws what it still holds.
    explicit CDrawBatch(irr::video::IVideoDriver* driver);
    // Records into record (cleared first) what nodes hand it as drawn in the pass, drawing
    // nothing; the record is whole when the batch goes. With ESNRP_NONE for the pass it keeps a
    // frame's output instead, as the frame's own batch would draw it, in the frame's passes.
    CDrawBatch(CDrawRecord& record, irr::scene::E_SCENE_NODE_RENDER_PASS pass);
    ~CDrawBatch();
    CDrawBatch(const CDrawBatch&) = delete;
    CDrawBatch& operator=(const CDrawBatch&) = delete;

    // Takes the lines of a node (its own coordinates, placed by world) drawn in the material.
    void AddLines(const irr::video::SMaterial& material, const irr::core::matrix4& world,
                  const CDrawnLines& lines);
    // Takes the triangles of a node's buffer (its own coordinates, placed by world) drawn in
    // the material.
    void AddTriangles(const irr::video::SMaterial& material, const irr::core::matrix4& world,
                      const irr::scene::SMeshBufferLightMap& buffer);
    // Notes that the triangles handed next are drawn in a material shared with other nodes:
    // recording, the record is made again once the material changes.
    void NoteShared(const std::shared_ptr<const CSharedMaterial>& material)
    {
        if (m_pRecord)
            m_pRecord->NoteShared(material);
    }
    // Draws what it holds. A node asks it before it draws on the driver itself: recording, the
    // record is then not whole (IsWhole).
    void Flush();

    // Takes a record's runs, as if their nodes handed them again.
    void Append(const CDrawRecord& record);

    // Whether the batch records a pass for later frames.
    bool IsRecording() const
    {
        return m_pRecord != nullptr && m_eRecordedPass != irr::scene::ESNRP_NONE;
    }
    // The pass what a node hands the batch is drawn in: the one recorded, or the scene's.
    irr::scene::E_SCENE_NODE_RENDER_PASS PassIn(const irr::scene::ISceneManager* scene) const
    {
        return IsRecording() ? m_eRecordedPass : scene->getSceneNodeRenderPass();
    }
    // Notes a node whose live part is drawn each frame after the record.
    void AddLive(CDrawnLive* live);
    // Whether everything drawn while recording went into the record.
    bool IsWhole() const { return m_bWhole; }

private:
    // Ends the run held: drawn, or kept in the record.
    void EndRun();
    void Keep();
    // Starts a run of the material and kind, drawing the run before when it differs.
    void Begin(const irr::video::SMaterial& material, bool triangles);

    irr::video::IVideoDriver* m_pDriver;
    irr::video::SMaterial m_Material;
    bool m_bTriangles = false;
    // Whether the driver's override material applied when the run began (set by the engine
    // for the pass then drawn).
    bool m_bOverridden = false;
    std::vector<irr::video::S3DVertex> m_Lines;
    std::vector<irr::video::S3DVertex2TCoords> m_Fills;
    std::vector<irr::u32> m_Indices;
    CDrawRecord* m_pRecord = nullptr;
    irr::scene::E_SCENE_NODE_RENDER_PASS m_eRecordedPass = irr::scene::ESNRP_NONE;
    bool m_bWhole = true;
};

// A node that draws the batch when its pass starts: registered first in the transparent pass (the
// engine draws that pass farthest node first, and the fence stands farther than anything), so the
// solid fills a batch holds are drawn before the transparent ones. Added for one frame under the
// active camera (its place then lies as far from the camera as from the root), or under the root
// when the camera is hidden or hangs elsewhere, and taken out when it goes.
class CBatchFence : public irr::scene::ISceneNode
{
public:
    CBatchFence(irr::scene::ISceneManager* scene, CDrawBatch& batch);
    ~CBatchFence() override;
    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }

private:
    CDrawBatch& m_Batch;
    irr::core::aabbox3d<irr::f32> m_Box;
};

// A node that draws into the batch of the frame it is drawn in, when there is one: the render
// passes hand the batch over just before the node's render and take it back just after.
class CTakesDrawBatch
{
public:
    virtual ~CTakesDrawBatch() = default;
    void TakeDrawBatch(CDrawBatch* batch) { m_pDrawBatch = batch; }

protected:
    // The batch this drawing goes to, or null (draw at once).
    CDrawBatch* GetDrawBatch() const { return m_pDrawBatch; }

private:
    CDrawBatch* m_pDrawBatch = nullptr;
};

// The render passes of a frame drawn with a batch, set on the scene for that frame (the engine
// tells a scene's light manager as each pass and each node's drawing begins and ends). They hand
// the batch to each node that takes one while it is drawn. The lights are chosen as the engine
// chooses them without a manager: the nearest to the camera, as many as the driver has.
class CBatchedPasses : public irr::scene::ILightManager
{
public:
    CBatchedPasses(irr::scene::ISceneManager* scene, CDrawBatch& batch);

    void OnPreRender(irr::core::array<irr::scene::ISceneNode*>& lightList) override;
    void OnPostRender() override {}
    void OnRenderPassPreRender(irr::scene::E_SCENE_NODE_RENDER_PASS) override {}
    void OnRenderPassPostRender(irr::scene::E_SCENE_NODE_RENDER_PASS) override {}
    void OnNodePreRender(irr::scene::ISceneNode* node) override;
    void OnNodePostRender(irr::scene::ISceneNode* node) override;

private:
    // Whether nodes of one class take the batch, and where their taking part lies from their
    // node part. Both parts are plain bases of the class, so the distance is the same for every
    // node of it: a frame asks the language's run-time cast once per class, not once per node
    // (the cast was a twentieth of a plan drag step with thousands of units).
    struct SNodeClass
    {
        const std::type_info* type;
        bool takes;
        std::ptrdiff_t offset;
    };
    CTakesDrawBatch* TakerOf(irr::scene::ISceneNode* node);

    irr::scene::ISceneManager* m_pScene;
    CDrawBatch& m_Batch;
    CTakesDrawBatch* m_pTaker = nullptr; // the node being drawn, when it takes the batch
    std::vector<SNodeClass> m_Classes;   // the classes of the nodes met, a handful
};

// Draws the node's lines: handed to the batch, or at once (no batch) with the material and the
// world transformation.
void DrawNodeLines(CDrawBatch* batch, irr::video::IVideoDriver* driver,
                   const irr::video::SMaterial& material, const irr::core::matrix4& world,
                   const CDrawnLines& lines);
