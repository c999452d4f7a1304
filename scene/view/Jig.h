// The interactive tools the camera and light commands run. A tool is run with CJig::Run, which
// returns 1 when the user accepted (the results are then in the tool), 2 when there was
// nothing to act on or the step failed, and 3 when the user cancelled with Escape.
//
// The tools themselves belong to plan editing; the view manager makes them through the
// CJigFactory it is given, holds each for one command and destroys it afterwards.
#pragma once

#include "archive/EngineHeaders.h"

#include <memory>

class CViewManager;
class CDummyCamera;

class CJig
{
public:
    virtual ~CJig() = default;
    virtual int Run() = 0;
};

// Places a camera: the user clicks its position and then the point it looks at. The camera
// symbol it shows is made by CreateCameraGlyph and released with the tool.
class CJigSelectView : public CJig
{
public:
    explicit CJigSelectView(CViewManager* viewManager) : m_pViewManager(viewManager) {}
    ~CJigSelectView() override;

    // The camera symbol at (0, 160, 0) under the root of the current view's scene; nothing
    // without that scene. The tool feeds it the clicked points (CDummyCamera::SetPoint).
    void CreateCameraGlyph();
    CDummyCamera* GetCameraGlyph() const { return m_pGlyph; }

    // The chosen placement, valid after a result of 1.
    irr::core::vector3df m_Position{0, 0, 0};
    irr::core::vector3df m_Target{0, 0, 0};
    irr::core::vector3df m_Up{0, 1, 0};

protected:
    CViewManager* m_pViewManager;
    CDummyCamera* m_pGlyph = nullptr; // one reference held by the tool
};

// Moves a light over the floor with the cursor; it leaves the light where it was last moved
// (the caller puts it back unless the result is 1).
class CJigMoveLight : public CJig
{
public:
    // Binds the tool to the view and the light, and shows the tool's marker on the light.
    virtual void SetLight(CViewManager* viewManager, irr::scene::ILightSceneNode* light) = 0;
};

class CJigFactory
{
public:
    virtual ~CJigFactory() = default;
    virtual std::unique_ptr<CJigSelectView> CreateSelectView(CViewManager* viewManager) = 0;
    virtual std::unique_ptr<CJigMoveLight> CreateMoveLight() = 0;
};
