// CFloor: the room's floor in the 3D scene, a slab 1 cm thick whose top lies on the room's
// outline, made of textured tiles (0 bottom, 1 top, then one side per outline edge); CFloor2D,
// its outline in the plan.
//
// Ownership: the floor owns its tiles (removed from the scene and dropped by ClearTiles and the
// destructor); the parent node, the scene manager and the driver are not owned. CFloor2D is a
// plan scene node held by the architecture.
#pragma once

#include "Collections.h"
#include "OpeningRecords.h"
#include "archive/EngineHeaders.h"
#include "geometry/PlaneGeometry.h"
#include "plan/Polyline.h"
#include "tiles/SurfaceMode.h"

class CEngineMove;
class CTile;
class CViewManager;
class CXMLDataList;

class CFloor
{
public:
    // view: the view manager whose scene the floor builds in, asked for the book its textures
    // are noted in while that scene waits (null: none).
    CFloor(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
           irr::video::IVideoDriver* driver, CViewManager* view);
    virtual ~CFloor();
    CFloor(const CFloor&) = delete;
    CFloor& operator=(const CFloor&) = delete;

    // Sweeps the outline, turned to run the one way the slab needs, into the slab's tiles.
    // False when the slab's top could not be made.
    virtual bool Build();
    // A meta selector of every tile; null without a scene manager or tiles. The returned
    // pointer should be dropped.
    virtual irr::scene::IMetaTriangleSelector* CreateTriangleSelector();
    virtual bool IsVisible() const { return m_bVisible; }
    // Appends a "Floor" element: the outline, the thickness and the paths.
    virtual void WriteXML(CXMLDataList* list);

    void AddPoint(const irr::core::vector3df& point) { m_Outline.Add(point); }
    void SetMaterial(const CString& texturePath, const CString& bumpPath);
    void ApplyMaterial(irr::video::ITexture* texture, const CString& bumpPath);
    // Stores the size on every tile, rebuilding all but the top.
    void SetTileSize(double size);
    void ClearTiles();
    // Its parent, scene manager and driver become the ones the move put in their place.
    void FollowMove(const CEngineMove& move);
    void SetVisible(bool visible);
    void SetDisplayMode(ESurfaceMode mode);
    void SetLighting(bool on);
    // True when the point lies on the outline's polygon in the plan (edges included).
    bool ContainsPoint(const irr::core::vector3df& point) const;
    CTile* GetTile(int index) const;

    irr::scene::ISceneNode* m_pParent = nullptr;
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    CViewManager* m_pViewManager = nullptr; // not owned
    CPointArray m_Outline;
    CString m_strTexture;
    CString m_strBump;
    CObList m_Tiles; // CTile*, owned
    double m_dTileSize = 0.0;
    float m_fThickness;
    tagMaterialStruct m_Material;

private:
    bool HasTiles() const { return !m_Tiles.IsEmpty() && m_Tiles.GetHead(); }

    bool m_bVisible = true;
};

class CFloor2D : public CPolyline
{
public:
    CFloor2D(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
             const irr::core::vector3df& position, const irr::core::vector3df& rotation,
             const irr::core::vector3df& scale);
};
