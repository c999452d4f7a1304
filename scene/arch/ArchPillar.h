// A free-standing pillar: CArchPillar, a box in the 3D scene, and CArchPillar2D, its plan
// outline. Unlike a wall, its footprint is kept in its own frame and the whole box hangs under
// a group node (CDummyNode) that carries its position and rotation; the placing tool moves and
// turns it only through CArchPillar::SetPosition and CArchPillar::SetRotation, which keep the
// outline in step.
//
// Ownership: each of the pair owns its group node (removed from its scene and dropped with
// it); the architecture's wall list owns the pillar, its plan list the outline; each points at
// the other without owning it.
#pragma once

#include "arch/Wall.h"
#include "arch/Wall2D.h"

class CArchPillar2D;
class CDummyNode;

class CArchPillar : public CWall
{
public:
    CArchPillar(const CPointArray& footprint, double height, irr::scene::ISceneManager* manager,
                CViewManager* view, CDummyNode* groupNode, double width, double depth);
    ~CArchPillar() override;

    // The wall's sweep under the group node; all six faces show, the sides with their insets.
    void BuildTiles() override;
    void SetPosition(const irr::core::vector3df& position);
    void SetRotation(const irr::core::vector3df& degrees);
    // Through the group node's transformation; the largest float without a group node.
    float GetDistance(const irr::core::vector3df& point,
                      irr::core::vector3df* closest = nullptr) const override;
    // A meta selector over every face; null without a scene manager. The returned pointer
    // should be dropped.
    irr::scene::ITriangleSelector* CreateTriangleSelector() override;
    // Appends a "Pillar" element: its four footprint points in its own frame, its sizes, its
    // placement and its material.
    void WriteXML(CXMLDataList* list) override;
    CString GetClassName() const override { return L"CArchPillar"; }

    CDummyNode* GetGroupNode() const { return m_pGroupNode; }

    double m_dElevation = 0.0;
    irr::core::vector3df m_Position{0, 0, 0};
    irr::core::vector3df m_Rotation{0, 0, 0};
    CArchPillar2D* m_pPillar2D = nullptr; // not owned

protected:
    bool IsOwnPlanNode(const irr::scene::ISceneNode* node) const override;
    bool IsTileAlwaysHidden(int) const override { return false; }
    bool HasOwnGroupNode() const;

    CDummyNode* m_pGroupNode; // owned
};

class CArchPillar2D : public CWall2D
{
public:
    CArchPillar2D(const CPointArray& footprint, double height, CDummyNode* groupNode,
                  irr::scene::ISceneManager* planManager, CViewManager* view, CPolygonFills* fills,
                  double width, double depth);
    ~CArchPillar2D() override;

    // Moves the group node to (x, 0, z) unless it is the plan scene's root.
    void SetPosition(const irr::core::vector3df& position);
    // Stores the rotation and turns the group node unless it is the plan scene's root.
    void SetRotation(const irr::core::vector3df& degrees);
    // The group node, null when it is the plan scene's root.
    CDummyNode* GetGroupNode() const;
    CString GetClassName() const override { return L"CArchPillar2D"; }

    irr::core::vector3df m_Position{0, 0, 0};
    irr::core::vector3df m_Rotation{0, 0, 0};
    CArchPillar* m_pPillar = nullptr; // not owned

private:
    bool IsRoot() const;

    CDummyNode* m_pGroupNode; // owned
    irr::scene::ISceneManager* m_pPlanManager;
};

// The four corners of a pillar's footprint in its own frame: (0,0,0), (0,0,W), (D,0,W), (D,0,0).
void MakePillarFootprint(double width, double depth, CPointArray& footprint);
