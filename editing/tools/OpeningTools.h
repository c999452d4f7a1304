// The tools that slide a door or window along the wall the user picked until a click fixes its
// place: CJigArchDoorWindow in the 3D view, CJigArchDoorWindow2D in the plan. They give back
// the opening's start on the wall's base line A -> B (its height the opening's elevation after
// the click) and, in the plan, the side a door opens to, stepped with space. In the plan a
// typed number is the distance of the start from A in the drawing unit.
#pragma once

#include "CString.h"
#include "arch/DoorSide.h"
#include "view/Jig.h"

class CCircle;
class CDim;
class CViewManager;
class CWall;
class CWall2D;
struct tagOpeningStruct;

class CJigArchDoorWindow : public CJig
{
public:
    EToolResult Step() override;
    EToolResult OnLButtonDown(const CPoint& screenPoint) override;

    irr::core::vector3df m_StartPoint{0, 0, 0};
    CViewManager* m_pViewManager = nullptr;
    CWall* m_pWall = nullptr;
    tagOpeningStruct* m_pOpening = nullptr; // without it: width 100, height 180

private:
    // Width, height, elevation of the record or the defaults.
    void Measures(double& width, double& height, double& elevation) const;
};

class CJigArchDoorWindow2D : public CJig
{
public:
    ~CJigArchDoorWindow2D() override;
    EToolResult Step() override;
    EToolResult OnLButtonDown(const CPoint& screenPoint) override;
    // Space steps the door's side; digits, comma and period type the distance; Backspace
    // takes its last character; Escape cancels.
    EToolResult OnKeyDown(UINT& key) override;

    irr::core::vector3df m_StartPoint{0, 0, 0};
    bool m_bWindow = false;
    EDoorSide m_OpeningSide = kPlacingStartSide;
    CViewManager* m_pViewManager = nullptr;
    CWall2D* m_pWall = nullptr;
    tagOpeningStruct* m_pOpening = nullptr; // without it: width 100, the wall's own thickness
    CString m_strDistance;
    bool m_bDistanceCommitted = false;
    unsigned short m_nSideCounter = 0; // Space steps it 1, 2, 3, 0, whatever the side began as

    CCircle* GetSwing() const { return m_pSwing; }
    CDim* GetDimension() const { return m_pDimension; }
    // The prompt the last step showed beside the cursor.
    const CString& GetPrompt() const { return m_strPrompt; }

private:
    // The door's swing preview at the opening's corners H, M, R, S, as the placed door's.
    void ShowSwing(const irr::core::vector3df (&corners)[4], double width);

    CCircle* m_pSwing = nullptr; // owned, in the plan scene
    CDim* m_pDimension = nullptr; // owned, in the plan scene
    CString m_strPrompt;
};
