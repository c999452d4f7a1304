// CTile: the one surface primitive of the 3D scene. A flat polygon given by its corners (in the
// node's local coordinates) is triangulated, textured and drawn as an engine scene node. Walls,
// floor, pillars, openings, mouldings, cabinet parts and the filled polygons of the plan are
// all made of tiles, mostly through the factories and sweeps of TileFactory.h.
//
// Lifetime: reference-counted like every scene node. The creator holds one reference and the
// parent node another. The owner keeps the tile in its list until it removes the tile from the
// scene (remove(), which drops the parent's reference) and drops its own.
//
// A build (BuildMesh and its variants) replaces the mesh buffer's vertices, indices and bounding
// box together; when it fails (fewer than 3 corners, a polygon that cannot be triangulated, more
// corners than 16-bit indices reach) it returns false and the buffer is left as it was.
#pragma once

#include "CObject.h"
#include "archive/EngineHeaders.h"
#include "geometry/PlaneGeometry.h"
#include "nodes/DrawBatch.h"
#include "nodes/SharedMaterial.h"
#include "tiles/SurfaceMode.h"

#include <memory>

// Whether a tile's triangles are drawn from both sides: its face mode.
enum class ETileFaces : int
{
    kBothSides = 0,    // the triangle list written twice, so the face shows from behind too
    kFrontOnly = 1,    // written once
    kPolygonFront = 2, // written once: the mode the factories give polygons and capped sides
};

// Told when a tile under it changes what it draws or where: its visibility, display flags,
// material, mesh, placement or children. A tile tells the nearest watcher above it (through
// tiles only) once a watcher has marked it as watched.
class ITileWatcher
{
public:
    virtual void OnTileChanged() = 0;

protected:
    ~ITileWatcher() = default;
};

// Tells the nearest watcher above part (through tiles only, as a tile's parts reach it) that
// part changed.
void TellTileWatcher(const irr::scene::ISceneNode* part);

class CTile : public irr::scene::ISceneNode, public CObject, public CTakesDrawBatch
{
    DECLARE_DYNAMIC(CTile)

public:
    // An empty tile under parent (may be null) with the given plane normal and transformation:
    // tile size 5, colour 0xFFFFFFFF, texture scales 1, angle 0, face mode 0, all flags off.
    CTile(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
          const irr::core::vector3df& normal = irr::core::vector3df(0, 0, 0),
          const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
          const irr::core::vector3df& rotation = irr::core::vector3df(0, 0, 0),
          const irr::core::vector3df& scale = irr::core::vector3df(1, 1, 1));
    ~CTile() override;

    // Engine node contract.
    void deserializeAttributes(irr::io::IAttributes* in,
                               irr::io::SAttributeReadWriteOptions* options = 0) override;
    // A visible tile registers itself in the automatic pass, then its children.
    void OnRegisterSceneNode() override;
    // The pass the tile is drawn in (automatic: solid, or transparent for a transparent
    // material); a plan fill sets the layer it lies in. A change is told to a watcher.
    void SetRenderPass(irr::scene::E_SCENE_NODE_RENDER_PASS pass)
    {
        if (pass == m_ePass)
            return;
        m_ePass = pass;
        TellWatcher();
    }
    irr::scene::E_SCENE_NODE_RENDER_PASS GetRenderPass() const { return m_ePass; }
    // Display flags: keep-material draws with whatever material the driver has; plain draws a
    // default material without texture, lighting or back-face culling; else the own material.
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    // The engine's update of the world transformation; a change of it is counted (below).
    void updateAbsolutePosition() override;
    // Grows each time some tile's world transformation changes: whoever keeps where tiles were
    // (CNearTriangleSelector) looks again only when it has grown.
    static unsigned long GetPlacementGeneration();
    // The mesh buffer's material, whatever the index. The material may be changed through it,
    // so a watcher is told.
    irr::video::SMaterial& getMaterial(irr::u32 num) override;
    // The engine's setters of visibility, placement, children and animators; a watcher is told
    // (of a change only: a visibility set as it was tells nothing). Visibility is final: the
    // layers set it on every carcass tile of every unit, and a call the compiler sees through
    // loads no table of functions from the tile (a cache miss each, at thousands of units).
    void setVisible(bool isVisible) final;
    void setPosition(const irr::core::vector3df& position) override;
    void setRotation(const irr::core::vector3df& rotation) override;
    void setScale(const irr::core::vector3df& scale) override;
    void addChild(irr::scene::ISceneNode* child) override;
    bool removeChild(irr::scene::ISceneNode* child) override;
    void removeAll() override;
    void addAnimator(irr::scene::ISceneNodeAnimator* animator) override;
    // From now on the tile's changes are told to the nearest watcher above it.
    void SetWatched() { m_bWatched = true; }
    // The material, for the tile's owner to change where it tells itself what of the change
    // matters (a plan fill's polygon): no watcher is told.
    irr::video::SMaterial& GetMaterialUntold() { return m_pMeshBuffer->Material; }
    // From now on drawn in a material shared with other tiles (null: in its own again), which
    // its owner changes for all of them (nodes/SharedMaterial.h); its own material stays as it
    // was. Like GetMaterialUntold, no watcher is told.
    void ShareMaterial(std::shared_ptr<const CSharedMaterial> material)
    {
        m_pSharedMaterial = std::move(material);
    }
    const std::shared_ptr<const CSharedMaterial>& GetSharedMaterial() const
    {
        return m_pSharedMaterial;
    }
    // The material the tile is drawn in: the shared one, else its own.
    const irr::video::SMaterial& GetDrawnMaterial() const
    {
        return m_pSharedMaterial ? m_pSharedMaterial->Get() : m_pMeshBuffer->Material;
    }
    bool IsWatched() const { return m_bWatched; }
    irr::u32 getMaterialCount() const override { return 1; }

    virtual int GetLayerCount() const { return 1; }
    // The engine's type code of mesh nodes ("mesh").
    virtual irr::scene::ESCENE_NODE_TYPE GetEntityType() const;
    virtual void WriteAttributes(irr::io::IAttributes* out,
                                 irr::io::SAttributeReadWriteOptions* options = 0) const;
    // Stores the size (kept for the owners; the build does not read it); rebuilds when asked.
    virtual void SetTileSize(double size, bool rebuild);
    virtual void ClearPoints();
    virtual void AddPoint(const irr::core::vector3df& point);
    // Corner i, or (0, 0, 0) when i is not a corner.
    virtual irr::core::vector3df GetPoint(int index) const;
    virtual void SetNormal(const irr::core::vector3df& normal) { m_Normal = normal; }
    virtual irr::core::vector3df GetNormal() const { return m_Normal; }
    // Both faces (a reversed copy with its own vertices), or the front only.
    virtual void SetFaceMode(ETileFaces faces) { m_FaceMode = faces; }
    // Texture V follows the height (y).
    virtual void SetVerticalMapping(bool on) { m_bVerticalMapping = on; }
    // Swaps the axis U follows (and V, without vertical mapping).
    virtual void SetMappingAxis(bool on) { m_bMappingAxis = on; }
    // The buffer itself, read-only: its material, vertices, indices and bounding box.
    virtual const irr::scene::SMeshBufferLightMap& GetMeshBuffer() const { return *m_pMeshBuffer; }
    virtual irr::u32 GetTriangleCount() const { return m_pMeshBuffer->getIndexCount() / 3; }

    // Triangulates the corners in the plane of the normal and lays the texture on them.
    bool BuildMesh();
    // The same for a horizontal tile with one hole (fewer than 3 hole points: no hole), taking
    // x and z as the 2D coordinates; the hole's points follow the corners in the vertices.
    bool BuildMeshWithHole(const CPointArray& hole);
    // The whole polygon, with an inner contour set in from its edges by a quarter of its shortest
    // edge; the inner contour's points follow the corners in the vertices.
    bool BuildMeshWithInset();

    // An octree triangle selector (32 triangles per node) over the tile's mesh, also set as the
    // tile's selector. Null without a scene manager; the returned pointer should be dropped.
    irr::scene::ITriangleSelector* CreateTriangleSelector();

    // The owner's display mode, as the two flags below.
    void SetDisplayMode(ESurfaceMode mode);
    void SetKeepMaterial(bool on)
    {
        m_bKeepMaterial = on;
        TellWatcher();
    }
    void SetPlain(bool on)
    {
        m_bPlain = on;
        TellWatcher();
    }
    bool GetKeepMaterial() const { return m_bKeepMaterial; }
    bool GetPlain() const { return m_bPlain; }
    // The display mode the flags give (keeping the driver's material wins, as in render).
    ESurfaceMode GetDisplayMode() const
    {
        return m_bKeepMaterial ? ESurfaceMode::kKeepMaterial
               : m_bPlain      ? ESurfaceMode::kPlain
                               : ESurfaceMode::kTextured;
    }

    void SetTextureScale(double u, double v) { m_dUScale = u, m_dVScale = v; }
    // Rotation of the texture about the vertical axis, degrees.
    void SetTextureAngle(double degrees) { m_dTextureAngle = degrees; }
    void SetFlipU(bool on) { m_bFlipU = on; }
    void SetFlipV(bool on) { m_bFlipV = on; }
    bool GetFlipU() const { return m_bFlipU; }
    bool GetFlipV() const { return m_bFlipV; }
    double GetUScale() const { return m_dUScale; }
    double GetVScale() const { return m_dVScale; }
    bool GetMappingAxis() const { return m_bMappingAxis; }
    bool GetVerticalMapping() const { return m_bVerticalMapping; }
    ETileFaces GetFaceMode() const { return m_FaceMode; }
    void SetTag(int tag) { m_nTag = tag; }
    int GetTag() const { return m_nTag; }
    void SetColor(irr::video::SColor color) { m_Color = color; }
    irr::video::SColor GetColor() const { return m_Color; }
    double GetTileSize() const { return m_dTileSize; }
    int GetPointCount() const { return m_Points.GetSize(); }

private:
    struct Contour;
    void TellWatcher();
    bool ProjectPoints(CPointArray& points, CArray<irr::core::vector2df>& projected) const;
    void ProjectContours(Contour* contours, int count) const;
    // fillLast: the area inside the last contour is covered too, not left as a hole.
    bool BuildFromContours(Contour* contours, int count, bool fillLast = false);
    void GetMappingExtents(double& uMax, double& uMin, double& vMax, double& vMin) const;
    irr::core::vector2df TextureCoords(const irr::core::vector3df& position, double uMax,
                                       double uMin, double vMax, double vMin) const;

    CPointArray m_Points;
    int m_nTag = 0;
    irr::scene::SMeshBufferLightMap* m_pMeshBuffer; // owned
    std::shared_ptr<const CSharedMaterial> m_pSharedMaterial;
    double m_dUScale = 1.0;
    double m_dVScale = 1.0;
    double m_dTextureAngle = 0.0;
    double m_dTileSize = 5.0;
    irr::video::SColor m_Color{0xFFFFFFFF};
    irr::core::vector3df m_Normal;
    ETileFaces m_FaceMode = ETileFaces::kBothSides;
    irr::scene::E_SCENE_NODE_RENDER_PASS m_ePass = irr::scene::ESNRP_AUTOMATIC;
    bool m_bVerticalMapping = false;
    bool m_bKeepMaterial = false;
    bool m_bPlain = false;
    bool m_bMappingAxis = false;
    bool m_bFlipV = false;
    bool m_bWatched = false;
    bool m_bRegistering = false;
    bool m_bFlipU = false;
};

// A copy of the vector with every component smaller than 0.001 set to 0.
irr::core::vector3df SnapToZero(const irr::core::vector3df& v);
