// The unit moving tool: a unit (cabinet, appliance or accessory) follows the cursor with the
// step shared with the pillar tool (JigFollow.h): over the floor, snapping to walls and the
// other units, space locking or freeing its angle. Click mode places a new unit (a left click
// accepts); drag mode carries a grabbed one (the release accepts). The dimension lines of the
// unit's plan symbol, and of a companion inserted with it, are hidden while it moves and shown
// again when it is accepted.
// Dragged in the 3D view, the unit keeps the place it was grabbed at under the cursor: the
// point of the unit the press met moves with the cursor over the level plane through it. (The
// ground under a unit's front in a level view lies far behind the unit; following it would
// carry the unit off its wall at the first move.) While its back is on a wall, the unit slides
// along that wall under the cursor: seen along a receding wall, a sideways move of the cursor
// carries the held point away from the wall, and the user means to slide the unit along the
// run. It leaves the wall when the cursor asks for its back farther out than its own depth.
// (In the plan the corner follows the ground point and a wall catches it within 20 cm.)
#pragma once

#include "tools/JigFollow.h"

class CArchitecture;
class CPlanEditor;
class CUnit;
class CUnit2D;
class CViewManager;

class CJigMoveUnit : public CJigFollowObject
{
public:
    CJigMoveUnit() = default;

    // Takes the unit's plan symbol (the unit must be set) and hides its dimension lines.
    void SetUnitSymbol();
    // Sets the tool up on a unit of the plan, as the drag and place commands run it: snapping,
    // the unit's symbol taken, the start where the unit stands (drag mode) or at the origin
    // (click mode), the caller's pick selector, the footprints of the units overlapping its
    // height (held by the plan editor) and the room's floor (none without a room). A drag in
    // the 3D view grabs the unit where the plan editor's last press met it.
    void SetUp(CPlanEditor& plan, CViewManager* view, CArchitecture* room, CUnit* unit,
               irr::scene::ITriangleSelector* pick, bool clickMode);

    EToolResult OnLButtonDown(const CPoint& point) override;
    EToolResult OnMouseMove(const CPoint& point) override;

    CUnit* m_pUnit = nullptr;
    CUnit2D* m_pUnitSymbol = nullptr;
    CUnit2D* m_pCompanionSymbol = nullptr;
    // In drag mode the height of the unit's base.
    irr::core::vector3df m_StartPoint{0, 5, 0};
    // Dragged in 3D: the point of the unit the press met, and the unit's corner from it.
    bool m_bGrabbed = false;
    irr::core::vector3df m_GrabPoint{0, 0, 0};
    irr::core::vector3df m_GrabOffset{0, 0, 0};

protected:
    irr::scene::ISceneNode* GetTurnNode() const override;
    irr::scene::ISceneNode* GetMoved3DNode() const override;
    double GetBaseHeight() const override;
    ISnapObject& GetSnapObject() override;
    // Grabbed: where the cursor's ray meets the level of the grab point, plus the offset, kept
    // on the wall the unit's back is on.
    bool TargetUnderCursor(const CPoint& cursor, double height,
                           irr::core::vector3df& target) const override;

private:
    void ShowDimensions();
    // The grab point: the first point of the unit on the ray through the press (client point).
    void Grab(const CPoint& press);
    // A target no farther out from the wall the unit's back is on than the unit's depth is
    // brought back onto that wall (onto its line, a hair in front of its face).
    void KeepOnBackWall(irr::core::vector3df& target) const;
    // The face of a wall or unit that the unit's back stands on, where the unit now is: a point
    // of it and the unit's depth axis (out of the face); false when its back stands free.
    bool FindBackWall(irr::core::vector3df& onWall, irr::core::vector3df& out) const;

    class CUnitObject : public ISnapObject
    {
    public:
        explicit CUnitObject(CJigMoveUnit& tool) : m_Tool(tool) {}
        double GetWidth() const override;
        double GetDepth() const override;
        void SetPosition(const irr::core::vector3df& position) override;
        void SetRotation(const irr::core::vector3df& degrees) override;
        void MoveCompanion(const irr::core::vector3df& position,
                           const irr::core::vector3df* rotation) override;

    private:
        CJigMoveUnit& m_Tool;
    };
    CUnitObject m_Object{*this};
};

// Runs the moving tool on a unit of the plan: in drag mode from where it stands, in click
// mode (placing a new unit) with a companion symbol that may be null. The selectors are made
// for the run and dropped after it: the room's walls and pillars and the other units to snap
// to, the units overlapping its height, the floor.
EToolResult RunUnitTool(CPlanEditor& plan, CViewManager* view, CArchitecture* room, CUnit* unit,
                        bool clickMode, CUnit2D* companion = nullptr);
