// The tools that let the user point at one object before a command acts on it:
//   CJigSelectNode   any unit, door, window or pillar (delete, edit and move commands);
//   CJigSelectUnit   a unit (the plan editor's commands on units); it runs until one is hit;
//                    in the 3D view a pillar in front of a unit hides it;
//   CJigSelectWall   a wall in the 3D view (doors, windows, a wall's material);
//   CJigSelectWall2D a wall in the plan (doors and windows there).
// The node and unit pickers show a prompt and act on a click. The wall pickers highlight the
// wall nearest to the cursor at every step and take the highlighted one on the click.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "view/Jig.h"

#include <functional>
#include <vector>

class CNodeOwners;
class CUnit;
class CViewManager;
class CWall;
class CWall2D;

// Layered picking at a point of the view (client pixels): up to sixteen nodes under the point,
// front to back (each found node is hidden so the next search sees behind it; the grid and the
// cameras are looked through and never offered). A node is offered to claim when its height (y
// of its absolute position) is strictly above the best claimed so far (-1 at first); a claimed
// node becomes the best. Every hidden node is shown again.
void PickLayered(CViewManager* view, const CPoint& client,
                 const std::function<bool(irr::scene::ISceneNode*)>& claim);
// The node a click at the point takes among those that count: in the 3D view the one whose
// drawn face the point's ray meets first (one whose faces the ray misses is not taken), in the
// plan the highest, as PickLayered offers them. Null when none counts.
irr::scene::ISceneNode* PickFront(CViewManager* view, const CPoint& client,
                                  const std::function<bool(irr::scene::ISceneNode*)>& counts);
// The unit a click at the point takes among units (CUnit*), by PickFront; the unit that owns a
// node is found by CNodeOwners. In the 3D view the
// pillars among walls (CWall*; may be null) count too: a pillar in front hides the units behind
// it, and then no unit is taken.
CUnit* PickUnit(CViewManager* view, const CPoint& client, CObList* units, CObList* walls);
// The same, the units and their nodes' owners given by owners (a caller may keep them across
// clicks while its units stay the same).
CUnit* PickUnit(CViewManager* view, const CPoint& client, CNodeOwners& owners, CObList* walls);
// Whether a pillar among walls (CWall*) owns the node.
bool IsPillarNode(CObList* walls, irr::scene::ISceneNode* node);
// The same search, every offered node visited with the nodes hidden so far (itself included).
void VisitLayered(CViewManager* view, const CPoint& client,
                  const std::function<void(irr::scene::ISceneNode*,
                                           const std::vector<irr::scene::ISceneNode*>&)>& visit);

// The object picker takes, in the plan, the highest unit or pillar under the click, a door or
// window only where no unit or pillar is hit; in the 3D view the unit, pillar, door or window
// whose drawn face the click's ray meets first (an object counts only where the ray meets its
// drawn faces).
class CJigSelectNode : public CJig
{
public:
    CJigSelectNode();
    EToolResult Step() override;
    // Picks among the candidates; kAccepted whether or not something was picked.
    EToolResult OnLButtonDown(const CPoint& screenPoint) override;

    irr::scene::ISceneNode* m_pPickedNode = nullptr;
    // Walls (CWall, pillars included) and units (CUnit); the caller fills it, not owned here.
    CObList m_Candidates;
    // Set when a clicked node is part of a candidate wall itself (not of its openings).
    bool m_bWallHit = false;
    CString m_strPrompt;
    CViewManager* m_pViewManager = nullptr;

private:
    enum class EClaim
    {
        kNone,
        kSolid,   // a unit or a pillar
        kOpening, // a door or a window
    };
    // What claims the node among the candidates (the units among them asked through
    // unitOwners); a wall's own node sets the wall-hit flag.
    EClaim ClaimOf(irr::scene::ISceneNode* node, CNodeOwners& unitOwners);
};

class CJigSelectUnit : public CJig
{
public:
    CJigSelectUnit();
    EToolResult Step() override;
    // kAccepted once a unit was clicked (it is selected, the others not); kGoOn otherwise;
    // kNothing without the units. The unit is taken as PickUnit takes it.
    EToolResult OnLButtonDown(const CPoint& screenPoint) override;

    CUnit* m_pPickedUnit = nullptr;
    CObList* m_pUnits = nullptr; // CUnit*, the caller's
    CObList* m_pWalls = nullptr; // the room's walls (CWall*), the caller's; may be null
    CViewManager* m_pViewManager = nullptr;
    CString m_strPrompt;
};

class CJigSelectWall : public CJig
{
public:
    CJigSelectWall();
    EToolResult Step() override;
    EToolResult OnLButtonDown(const CPoint& screenPoint) override;
    // Any key takes the highlight away; Escape cancels.
    EToolResult OnKeyDown(UINT& key) override;

    CWall* m_pPickedWall = nullptr;
    bool m_bPillarsAllowed = false;
    CViewManager* m_pViewManager = nullptr;
    CObList* m_pWalls = nullptr; // the room's 3D walls, not owned
    CString m_strPrompt;
};

class CJigSelectWall2D : public CJig
{
public:
    CJigSelectWall2D();
    EToolResult Step() override;
    EToolResult OnLButtonDown(const CPoint& screenPoint) override;
    EToolResult OnKeyDown(UINT& key) override;

    CWall2D* m_pPickedWall = nullptr;
    CViewManager* m_pViewManager = nullptr;
    CObList* m_pWalls = nullptr; // the room's plan walls, not owned
    CString m_strPrompt;
};
