// CCounter: the countertop of a unit: a slab "3cm" thick laid on the unit's outline at the
// unit's height, overhanging the front edges by 3 drawing units, textured with the counter
// material and optionally pierced by the cut-out of a sink. Its tiles hang under the unit's
// group node and are owned here (ClearParts takes them out of the scene).
#pragma once

#include "Collections.h"
#include "geometry/PlaneGeometry.h"
#include "tiles/SurfaceMode.h"

#include <vector>

class CEngineMove;
class CTile;
class CViewManager;

class CCounter
{
public:
    // view: the view manager whose scene the counter builds in, asked for the book its
    // textures are noted in while that scene waits (null: none).
    CCounter(irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
             irr::scene::ISceneNode* parent, CViewManager* view);
    virtual ~CCounter();
    CCounter(const CCounter&) = delete;
    CCounter& operator=(const CCounter&) = delete;

    virtual bool IsVisible() const { return m_bVisible; }

    // Stores the name and textures every tile (lit, trilinear and anisotropic, solid).
    void SetMaterial(const CString& name);
    // Stores the edge material's name and loads it; no part carries it yet.
    void SetEdgeMaterial(const CString& name);
    // The outline, each point moved by offset and lifted a further 0.001.
    void SetOutline(const CPointArray& points, const irr::core::vector3df& offset);
    // One edge's overhang, in outline order: 3 for a front edge, 0 for any other.
    void AddEdge(int sideType);
    // Offsets the outline by the overhangs, notches it when asked, and sweeps the slab.
    void Build(bool notched);
    // Cuts a sink of width (along z) by depth (along x) into the top, its back side offset +
    // 0.25 cm from the counter's back, centred on the width. False, after one "MSG_SINKCUT"
    // message and with the counter unchanged, when it does not fit or there is no top.
    bool CutOut(double width, double depth, double offset);
    void ClearParts();
    // Its scene manager, driver and parent become the ones the move put in their place.
    void FollowMove(const CEngineMove& move);

    void SetDisplayMode(ESurfaceMode mode);
    void SetLighting(bool lit);
    void SetVisible(bool visible);
    bool OwnsNode(irr::scene::ISceneNode* node) const;

    // The top face (null before Build or when it could not be made).
    CTile* GetTop() const;
    const CObList& GetTiles() const { return m_Tiles; }
    const CPointArray& GetOutline() const { return m_Outline; }
    const std::vector<int>& GetOverhangs() const { return m_Overhangs; }
    // What the build left out, for the unit's notes.
    const CStringArray& GetNotes() const { return m_Notes; }

    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ISceneNode* m_pParent = nullptr;
    CViewManager* m_pViewManager = nullptr; // not owned
    float m_fFrontOverhang = 3.0f;
    float m_fThickness;
    float m_fSideOverhang = 0.0f;
    CString m_strMaterial;
    CString m_strEdgeMaterial;

private:
    void OffsetOutline();
    void Notch();

    CPointArray m_Outline;
    CObList m_Tiles; // CTile*, one reference each; the second is the top face
    std::vector<int> m_Overhangs;
    CStringArray m_Notes;
    bool m_bVisible = true;
};

// The hole of a sink in a counter outline's plan, in the outline's frame: x from back + offset
// + 0.25 cm, depth − 0.5 cm long; z centred on the width, width − 0.5 cm long. False when the
// sink (width ≤ extent along z, depth + offset ≤ extent along x) does not fit.
bool ComputeSinkHole(const CPointArray& outline, double width, double depth, double offset,
                     double& minX, double& maxX, double& minZ, double& maxZ);
