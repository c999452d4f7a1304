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

    int Step() override;
    int OnLButtonDown(const CPoint& screenPoint) override;
    int OnMouseWheel(int& delta) override;

    // The camera's turn in degrees, valid after a result of 1.
    irr::core::vector3df m_Rotation{0, 0, 0};
    bool m_bPositionPending = true;

private:
    CString m_strPositionPrompt;
    CString m_strTargetPrompt;
};

class CJigMoveLightTool : public CJigMoveLight
{
public:
    ~CJigMoveLightTool() override;

    // Stores both (nothing more when either is missing), puts the marker on the light and the
    // cursor onto it.
    void SetLight(CViewManager* viewManager, irr::scene::ILightSceneNode* light) override;
    int Step() override;
    int OnLButtonDown(const CPoint&) override { return 1; }

    irr::scene::IBillboardSceneNode* GetMarker() const { return m_pMarker; }
    double GetMarkerHeight() const { return m_dMarkerHeight; }

private:
    CViewManager* m_pViewManager = nullptr;
    irr::scene::ILightSceneNode* m_pLight = nullptr;
    irr::scene::IBillboardSceneNode* m_pMarker = nullptr; // the scene's; removed by the tool
    double m_dMarkerHeight = 0.0;
    irr::core::vector3df m_LastPosition{0, 0, 0};
};

class CJigInsertText : public CJig
{
public:
    int Step() override;
    // A click drops the text.
    int OnLButtonDown(const CPoint&) override { return 1; }
    // Outside click mode (a text dragged with the button held) the release drops it.
    int OnMouseMove(const CPoint&) override { return m_bClickMode ? 0 : 1; }

    bool m_bClickMode = false;
    CMText* m_pText = nullptr;
    CViewManager* m_pViewManager = nullptr;
};
