// CWall: one wall of the room, a box standing on a four-point footprint p0..p3 (p0->p1 the first
// long face, p1->p2 an end, p2->p3 the second long face, p3->p0 the other end), drawn as six
// tiles: 0 bottom, 1 top, 2 first long face, 3 end, 4 second long face, 5 end. The ends are
// always hidden. Doors and windows (CArchDoorWindow) and pillars (CArchPillar) reuse the box.
//
// Ownership: the wall owns its doors, its windows and its tiles (removed from the scene and
// dropped by Clear and the destructor). The plan partner belongs to the architecture's plan
// list; the wall only points at it. The scene manager is not owned.
#pragma once

#include "CObject.h"
#include "Collections.h"
#include "OpeningRecords.h"
#include "archive/EngineHeaders.h"
#include "geometry/PlaneGeometry.h"
#include "tiles/SurfaceMode.h"

class CArchDoorWindow;
class CEngineMove;
class CTile;
class CViewManager;
class CWall2D;
class CXMLDataList;
class CXMLItem;

class CWall : public CObject
{
    DECLARE_DYNAMIC(CWall)

public:
    // Building: the n footprint points, then the same points in reverse order raised by height
    // (for a wall, point 4 is p3 raised and point 7 is p0 raised). No tiles yet. view: the view
    // manager whose scene the wall builds in, asked for the book its textures are noted in
    // while that scene waits (null: none).
    CWall(const CPointArray& footprint, double height, irr::scene::ISceneManager* manager,
          CViewManager* view, double width, double depth);
    // Loading: the points as written (eight for a wall). Height is y of point 4 - y of point 0,
    // depth the horizontal distance from point 0 to point 4 (the thickness). The caller passes
    // at least five points.
    CWall(const CPointArray& points, irr::scene::ISceneManager* manager, CViewManager* view);
    ~CWall() override;

    // Sweeps the footprint into the six tiles, textured from the texture path and the material.
    virtual void BuildTiles();
    // Stores both paths and textures every tile; only stores them without a video driver.
    virtual void SetMaterial(const CString& texturePath, const CString& bumpPath);
    // The smallest distance from the point to the bottom segments p0->p1 and p3->p2 (the first
    // wins ties); the closest point when asked.
    virtual float GetDistance(const irr::core::vector3df& point,
                              irr::core::vector3df* closest = nullptr) const;
    // A meta selector over the first long face; null without a scene manager. The returned
    // pointer should be dropped.
    virtual irr::scene::ITriangleSelector* CreateTriangleSelector();
    // True for one of its tiles or its plan partner (with no tiles, for nothing).
    bool IsOwnNode(const irr::scene::ISceneNode* node) const;
    // Appends a "Wall" element with its points, measures, material and openings.
    virtual void WriteXML(CXMLDataList* list);
    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const { return m_bVisible; }
    virtual CString GetClassName() const { return L"CWall"; }
    virtual irr::u32 GetTriangleCount() const;

    // Point i for 0 <= i <= 7 that exists; the zero vector otherwise.
    irr::core::vector3df GetCorner(int index) const;
    // The first door, else the first window, that owns the node.
    CArchDoorWindow* FindOpening(const irr::scene::ISceneNode* node) const;
    // Its scene manager, and its doors' and windows', become the ones the move put in their
    // place.
    void FollowMove(const CEngineMove& move);
    // Removes and drops every tile; with deleteOpenings also deletes every door and window.
    void Clear(bool deleteOpenings);
    // 1 deleted, 0 not an opening of this wall, -1 the question was not answered Yes.
    int DeleteOpening(bool ask, CArchDoorWindow* opening);
    // The wall's tiles and its openings' take the mode.
    void SetDisplayMode(ESurfaceMode mode);
    void SetLighting(bool on);
    void ShowOpeningDims(bool show);
    // The tile at that place in the fixed order, null when missing.
    CTile* GetTile(int index) const;
    bool IsPillar() const { return m_bPillar; }

    CObList m_Doors;   // CArchDoorWindow*, owned
    CObList m_Windows; // CArchDoorWindow*, owned
    CPointArray m_Points;
    CString m_strTexture;
    CString m_strBump;
    tagMaterialStruct m_Material;
    bool m_bKeepMaterial = false;
    // Set while the wall picker points at this wall.
    bool m_bHighlighted = false;
    bool m_bUntextured = false;
    CObList m_Tiles; // CTile*, owned
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    CViewManager* m_pViewManager = nullptr; // not owned
    double m_dHeight = 0.0;
    double m_dWidth = 0.0;
    double m_dDepth = 0.0;
    CWall2D* m_pWall2D = nullptr; // plan partner, not owned

protected:
    // Its plan partner, or a node of it.
    virtual bool IsOwnPlanNode(const irr::scene::ISceneNode* node) const;
    // Adds the tile's whole face to the pick selector, then draws it with its inset contour.
    static void AddPickFace(irr::scene::IMetaTriangleSelector* meta, CTile* tile);
    // Tiles that stay hidden whatever the visibility (the ends of a wall).
    virtual bool IsTileAlwaysHidden(int index) const { return index == 3 || index == 5; }
    // Shows or hides its tiles but those always hidden; false, changing nothing, without tiles.
    bool SetTilesVisible(bool visible);
    // The footprint (the first half of the points), ordered so that the sweep keeps it.
    void GetSweepFootprint(CPointArray& footprint) const;
    // Sweeps the footprint under parent (null: the scene's root).
    void SweepTiles(irr::scene::ISceneNode* parent);
    // The second long face (tile 4) drawn one-sided and facing into the box: seen from its own
    // side the box is open, so a camera outside the room looks over the near walls into it.
    void TurnSecondFaceInward();
    // The texture in the first layer of every tile with the room's filter flags.
    void ApplyTexture(irr::video::ITexture* texture);
    // Keeps both paths and applies the texture; the driver that loaded it, or null (nothing
    // applied) without a scene to draw in.
    irr::video::IVideoDriver* KeepAndApplyTexture(const CString& texturePath,
                                                  const CString& bumpPath);
    // Fills the wall's "Wall" or "Pillar" item with its material attributes.
    void WriteMaterialAttributes(CXMLItem* item) const;

    bool m_bVisible = true;
    bool m_bPillar = false;
};

// Helpers of the room's writers and readers.
// A length with the drawing unit's symbol: "250cm".
// Asks whether the door (or window) is to be deleted; true for Yes.
bool ConfirmOpeningDeletion(bool door);

// A wall's own thickness: the distance of corner 3 from the line through corners 0 and 1, in
// the plane (0 when corners 0 and 1 coincide). For a wall loaded with mitred ends this is its
// thickness, not the length of its end edge.
double WallThickness(const irr::core::vector3df& c0, const irr::core::vector3df& c1,
                     const irr::core::vector3df& c3);

CString FormatArchLength(double value);
// "<x> x <y>" of two lengths with unit.
CString FormatMeasures(double x, double y);
// Reads a measures text into x and y; false, leaving them, when it has no "x".
bool ParseMeasures(const CString& text, double& x, double& y);
// The path with every occurrence of the data folder's text removed.
CString StripDataFolder(const CString& path);
// The "Point" children of an element, in order, as 3D points.
void ReadPointChildren(const CXMLItem* item, CPointArray& points, int limit = -1);
void WritePointChildren(CXMLItem* item, const CPointArray& points, int count);
// The texture in one layer of each of the node's materials.
void SetTextureLayer(irr::scene::ISceneNode& tile, irr::u32 layer, irr::video::ITexture* texture);
// The room's surfaces are lit and filtered alike: lighting, trilinear and anisotropic filtering.
void SetRoomFilterFlags(irr::scene::ISceneNode& tile);
// A new element of that name appended to list, with the first count points as its "Point"
// children and its "Height"; null without a list.
CXMLItem* AddOutlineElement(CXMLDataList* list, const wchar_t* name, const CPointArray& points,
                            int count, double height);
// A new child element of that name appended to item.
CXMLItem* AddChildElement(CXMLItem* item, const wchar_t* name);
// A new element of list's group name appended to list.
CXMLItem* AddListElement(CXMLDataList* list);
