// CMolding: one straight run of a molding (a baseboard, a backsplash edge, a light rail, a
// crown): a cross-section read from a small profile file and extruded along the line from a
// start point to an end point at an elevation, drawn with one textured material. The furniture
// units create, texture, show, hide and delete their runs.
//
// Profile file: XML read through the device's file system; every element with more than two
// attributes gives one profile point from "X" and "Y" (metres; "Z" is not used). A point
// (X, Y) becomes (X, 0, -Y) in drawing units, so the profile's Y stands upright across the run
// and its X points away from the run's line.
//
// Ownership: the run owns its tiles (removed from the scene and dropped by ClearTiles and the
// destructor); the scene manager, the device, the parent node and the texture are not owned.
#pragma once

#include "Collections.h"
#include "archive/EngineHeaders.h"
#include "geometry/PlaneGeometry.h"
#include "tiles/SurfaceMode.h"

class CEngineMove;
class CTile;
class CViewManager;

class CMolding
{
public:
    // view: the view manager whose scene the run builds in, asked for the book its texture is
    // noted in while that scene waits (null: none).
    CMolding(const irr::core::vector3df& start, const irr::core::vector3df& end,
             irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
             irr::IrrlichtDevice* device, CViewManager* view, const CString& profilePath);
    virtual ~CMolding();
    CMolding(const CMolding&) = delete;
    CMolding& operator=(const CMolding&) = delete;

    virtual bool IsVisible() const { return m_bVisible; }

    // Reads the profile and sweeps it along the run; nothing for an empty profile path or a
    // file that cannot be opened.
    void Build();
    // The same with a profile already read (ReadProfile's points): a run of pieces reads its
    // profile once. Nothing without a device.
    void Build(const CPointArray& profile);
    void SetMaterial(const CString& materialPath);
    void SetDisplayMode(ESurfaceMode mode);
    void ClearTiles();
    // Its scene manager, device, parent and texture become the ones the move put in their
    // place.
    void FollowMove(const CEngineMove& move);

    // The profile points of a profile file, in drawing units; false, with no points, when it
    // cannot be opened, holds more than 10,000 points or a point that is not a number or lies
    // beyond the room's limits (arch/RoomBounds.h).
    static bool ReadProfile(irr::io::IFileSystem* fileSystem, const CString& path,
                            CPointArray& profile);

    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::IrrlichtDevice* m_pDevice = nullptr;
    CViewManager* m_pViewManager = nullptr;      // not owned
    irr::scene::ISceneNode* m_pParent = nullptr; // null: the scene's root
    irr::core::vector3df m_Start;
    irr::core::vector3df m_End;
    double m_dStartCutAngle = 0.0;
    double m_dEndCutAngle = 0.0;
    irr::video::ITexture* m_pTexture = nullptr;
    CPointArray m_Profile;
    CObList m_Tiles; // CTile*, owned
    CString m_strProfilePath;
    double m_dElevation = 0.0;
    CString m_strMaterialPath;
    double m_dProfileWidth = 0.0;
    bool m_bVisible = true;
};
