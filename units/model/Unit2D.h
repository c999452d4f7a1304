// CUnit2D: a unit's symbol in the 2D plan: its outline as a line, a fill in the colour of its
// 2D colour class, a marker on each front edge, a dimension line behind each back edge, joint
// arrows while it is the selected base unit, and a translucent red line while selected.
//
// All nodes hang under a group node of the symbol's own in the 2D scene; the symbol owns them
// (one reference each) and removes them when destroyed. The unit is not owned.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"
#include "colors/ColorClass.h"

#include <cstdint>
#include <optional>
#include <vector>

class CArrowPolygon;
class CDim;
class CPolygon;
class CPolyline;
class CUnit;

class CUnit2D
{
public:
    // Builds the symbol of unit in the 2D scene of manager (both may be null: nothing built).
    CUnit2D(CUnit* unit, irr::scene::ISceneManager* manager);
    ~CUnit2D();
    CUnit2D(const CUnit2D&) = delete;
    CUnit2D& operator=(const CUnit2D&) = delete;

    void Build();
    // Replaces the fill: colour (alpha 0 opaque, other alphas add), its height below the
    // outline, and the class name.
    void SetFillColor(irr::video::SColor color, double offset, const CString& name);
    void SetSelected(const bool& selected);
    void SetPosition(const irr::core::vector3df& position);
    void SetRotation(const irr::core::vector3df& degrees);
    void SetVisible(const bool& visible);
    // Shows or hides the outline, highlight and fill, and the dimension lines, each as given.
    // Asked as it was last (and nothing added since), it walks none of them.
    void Show(bool symbol, bool dimensions);
    // Asks the processor ahead for what Show reads (CUnit::LoadPartsForLayers).
    void LoadForShow() const { __builtin_prefetch(&m_Shown); }
    void SetDimensionsVisible(const bool& visible);
    void ShowArrows(const irr::core::vector3df& leftJoint, const irr::core::vector3df& rightJoint,
                    const irr::core::vector3df& leftDirection,
                    const irr::core::vector3df& rightDirection);
    void HideArrows();
    bool OwnsNode(irr::scene::ISceneNode* node) const;
    const CString& GetColorID() const { return m_strColorName; }
    // The class's number, kept with the name (read without it when the plan is recoloured).
    EColorClass GetColorClass() const { return m_ColorClass; }
    // The fill's one colour; none while the fill is an image or there is no fill.
    std::optional<irr::video::SColor> GetFillColor() const;
    void SetColorID(const CString& name);
    // How many times a fill or a class was set on a symbol so far in the program (the fill
    // made, replaced or taken away, the class named): what groups the plan's symbols by class
    // and colour (CColoredSymbols) is made again when it changes. A recolouring is not counted.
    static std::uint64_t GetFillChanges();
    double GetColorOffset() const { return m_dColorOffset; }
    // Replaces the fill by the outline textured with an image (appliance symbols).
    void SetOutlineFill(const CString& image);
    // Takes the creator's reference to a line made under the symbol's group node.
    void AddOutline(CPolyline* line)
    {
        if (line)
            AddNode(m_Outlines, line);
    }
    // Removes the outlines, the highlight and the dimension lines.
    void ClearForRebuild();

    irr::scene::ISceneNode* GetGroupNode() const { return m_pGroupNode; }
    const std::vector<CPolyline*>& GetOutlines() const { return m_Outlines; }
    const std::vector<CDim*>& GetDimensions() const { return m_Dimensions; }
    CPolygon* GetFill() const { return m_pFill; }
    CArrowPolygon* GetLeftArrow() const { return m_pLeftArrow; }
    CArrowPolygon* GetRightArrow() const { return m_pRightArrow; }

private:
    static void NoteFillChange();
    // What Show last set; empty while not known: a node made since stands shown whatever
    // the symbol was set to, and the next Show sets them all. Kept here, beside the nodes, and
    // not by the unit: the unit tools show and hide the dimension lines themselves.
    struct SShown
    {
        bool symbol;
        bool dimensions;
    };
    std::optional<SShown> m_Shown;
    // Every node the symbol makes comes through here (or through NewFill).
    template <class Node>
    void AddNode(std::vector<Node*>& nodes, Node* node)
    {
        m_Shown.reset();
        nodes.push_back(node);
    }
    void NewFill();
    void ClearNodes();
    static void Destroy(irr::scene::ISceneNode* node);

    irr::scene::ISceneManager* m_pSceneManager;
    std::vector<CPolyline*> m_Outlines; // the outline first, then the front markers
    CUnit* m_pUnit;
    CPolygon* m_pHighlight = nullptr;
    irr::scene::ISceneNode* m_pGroupNode = nullptr;
    CArrowPolygon* m_pLeftArrow = nullptr;
    CArrowPolygon* m_pRightArrow = nullptr;
    std::vector<CDim*> m_Dimensions;
    CString m_strColorName;
    double m_dColorOffset = 0;
    // What grouping the symbols by class reads, side by side: the class and the fill (which
    // keeps its colour, CPolygon::GetColor).
    EColorClass m_ColorClass = EColorClass::kNone;
    CPolygon* m_pFill = nullptr;
};

// The fill class and colour of a unit at elevation: "ID_BASE" below 100 cm, else "ID_WALL";
// the colour of the class's entry in the 2D colour table, or the class's own default when the
// table has no entry; offset the fill's height below the outline.
void GetUnitFillClass(double elevation, CString& name, irr::video::SColor& color,
                      double& offset);
