// CWall2D: a wall as the plan shows it: the closed outline of its footprint in black lines, a
// grey fill 1 mm under it, an overall dimension 40 cm beyond the wall's thickness and a chain
// of dimensions 20 cm beyond it that measures the wall between its doors and windows, and the
// plan symbols of those openings. Linked both ways with its CWall. Opening symbols
// (CArchDoorWindow2D) and pillar outlines (CArchPillar2D) derive from it.
//
// Ownership: an engine scene node of the plan scene; the architecture's plan list holds it
// (removes it from the scene and drops it). It owns its opening symbols, its fill, its
// highlight and its dimensions, all child nodes that it removes and drops itself.
#pragma once

#include "Collections.h"
#include "geometry/PlaneGeometry.h"
#include "plan/Polyline.h"

class CArchDoorWindow;
class CDim;
class CPolygon;
class CPolygonFills;
class CViewManager;
class CWall;
class CArchDoorWindow2D;

class CWall2D : public CPolyline
{
public:
    // view: the view manager whose plan the symbol stands in (its owner's; may be null), given
    // to its dimensions. fills: the table the plan's driver shares colour fills through (null:
    // none), given to the fill and highlight polygons.
    CWall2D(const CPointArray& outline, double height, irr::scene::ISceneNode* parent,
            irr::scene::ISceneManager* manager, CViewManager* view, CPolygonFills* fills,
            double width, double depth, bool withDimension);
    ~CWall2D() override;

    // Replaces the fill by the outline 1 mm lower in one colour.
    virtual void BuildFill(irr::video::SColor color);
    // The smaller distance from the point to the outline's segments p0->p1 and p3->p2 in world
    // coordinates (the first wins ties); the closest point when asked.
    virtual float GetDistance(const irr::core::vector3df& point,
                              irr::core::vector3df* closest = nullptr) const;
    virtual CString GetClassName() const { return L"CWall2D"; }
    // The outline becomes a width x depth rectangle turned by 270 degrees about the origin.
    virtual void BuildRectangle();

    // A red polygon over the outline while on; one at most.
    void SetHighlight(bool on);
    bool IsHighlighted() const { return m_bHighlighted; }
    void AddDoorSymbol(CArchDoorWindow2D* symbol);
    void AddWindowSymbol(CArchDoorWindow2D* symbol);
    // 1 removed, 0 no symbol of that opening, -1 the question was not answered Yes.
    int DeleteOpeningSymbol(CArchDoorWindow* opening, bool ask);
    // Deletes the symbol that is (or whose swing arc is) the node, and its 3D opening after the
    // question; false when none or not confirmed.
    bool DeletePickedOpening(const irr::scene::ISceneNode* node);
    // Shows or hides the wall with its symbols, dimensions and highlight.
    void ShowAll(bool show);
    void ShowDims(bool show);
    void ClearDimensionChain();
    // Measures the wall between its opening symbols, ordered by their distance from point 0.
    void BuildDimensionChain();
    // Removes and drops every symbol, the dimensions, the highlight and the fill.
    void ClearEntities();

    CPolygon* GetFill() const { return m_pFill; }
    CPolygon* GetHighlight() const { return m_pHighlight; }
    CDim* GetOverallDim() const { return m_pDim; }
    bool IsPillar() const { return m_bPillar; }

    CObList m_DoorSymbols;   // CArchDoorWindow2D*, owned
    CObList m_WindowSymbols; // CArchDoorWindow2D*, owned
    float m_fWidth;
    float m_fDepth;
    float m_fHeight;
    CWall* m_pWall = nullptr; // the 3D wall, not owned
    CObList m_DimChain;       // CDim*, owned

protected:
    // A dimension under the wall from a to b, its extension lines from the wall's thickness.
    CDim* CreateDim(const irr::core::vector3df& a, const irr::core::vector3df& b,
                    const irr::core::vector3df& direction, const wchar_t* offset);
    static void RemoveNode(irr::scene::ISceneNode* node);
    static bool DeleteSymbolFrom(CObList& symbols, CArchDoorWindow2D* symbol);

    CViewManager* m_pViewManager; // not owned
    CPolygonFills* m_pFills;      // the plan driver owner's, not owned
    CPolygon* m_pHighlight = nullptr;
    CPolygon* m_pFill = nullptr;
    bool m_bHighlighted = false;
    bool m_bPillar = false;
    bool m_bWithDimension = false;
    CDim* m_pDim = nullptr;
};

// The unit vector from a to b; zero when they coincide.
irr::core::vector3df UnitVector(const irr::core::vector3df& a, const irr::core::vector3df& b);
