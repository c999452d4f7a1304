// The small tools that move one thing over the ground with the cursor: the camera placing tool
// (a first click sets where the camera stands, a second where it looks), the light moving tool
// (the light and a red marker follow the cursor until a click) and the text tool (a plan text
// follows the cursor until it is dropped).
#pragma once

#include "CString.h"
#include "view/Jig.h"

class CMText;

class CJigSelectViewTool : public CJigSelectView
{
public:
    // Hides the cursor while the tool lives: the camera symbol stands for it.
    explicit CJigSelectViewTool(CViewManager* viewManager);
    ~CJigSelectViewTool() override;

    EToolResult Step() override;
    EToolResult OnLButtonDown(const CPoint& screenPoint) override;
    EToolResult OnMouseWheel(int& delta) override;

    // The camera's turn in degrees, valid after a result of 1.
    irr::core::vector3df m_Rotation{0, 0, 0};
    bool m_bPositionPending = true;

private:
    CString m_strPositionPrompt;
    CString m_strTargetPrompt;
};

// The light follows the ground point under the cursor. In the 3D view a wall, pillar or unit the
// cursor's ray meets before the ground takes it instead: a level view's ground point lies
// behind the wall the user points at, often outside the room. Only faces the view draws count:
// a wall seen from outside, not drawn, is looked through to what the user sees behind it.
class CJigMoveLightTool : public CJigMoveLight
{
public:
    ~CJigMoveLightTool() override;
    CJigMoveLightTool() = default;
    CJigMoveLightTool(const CJigMoveLightTool&) = delete;
    CJigMoveLightTool& operator=(const CJigMoveLightTool&) = delete;

    // Stores both (nothing more when either is missing), puts the marker on the light and the
    // cursor onto it. In the 3D view the room's walls, pillars and units are gathered to meet
    // the cursor's ray.
    void SetLight(CViewManager* viewManager, irr::scene::ILightSceneNode* light) override;
    EToolResult Step() override;
    EToolResult OnLButtonDown(const CPoint&) override { return EToolResult::kAccepted; }

    irr::scene::IBillboardSceneNode* GetMarker() const { return m_pMarker; }
    double GetMarkerHeight() const { return m_dMarkerHeight; }

private:
    // Where the cursor puts the light: its ground point, or in the 3D view the first drawn face
    // of a wall, pillar or unit its ray meets before the ground, 1 cm back towards the camera;
    // at the marker's height. False when the cursor shows no ground (above the horizon).
    bool PlaceUnderCursor(const CPoint& cursor, irr::core::vector3df& place) const;

    CViewManager* m_pViewManager = nullptr;
    irr::scene::ILightSceneNode* m_pLight = nullptr;
    irr::scene::IMetaTriangleSelector* m_pObstacles = nullptr; // the tool's, 3D only
    irr::scene::IBillboardSceneNode* m_pMarker = nullptr; // the scene's; removed by the tool
    double m_dMarkerHeight = 0.0;
    irr::core::vector3df m_LastPosition{0, 0, 0};
};

class CJigInsertText : public CJig
{
public:
    EToolResult Step() override;
    // A click drops the text.
    EToolResult OnLButtonDown(const CPoint&) override { return EToolResult::kAccepted; }
    // Outside click mode (a text dragged with the button held) the release drops it.
    EToolResult OnMouseMove(const CPoint&) override
    {
        return m_bClickMode ? EToolResult::kGoOn : EToolResult::kAccepted;
    }

    bool m_bClickMode = false;
    CMText* m_pText = nullptr;
    CViewManager* m_pViewManager = nullptr;
};
