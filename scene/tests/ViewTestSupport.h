// A view manager on null-driver devices (no display needed), and test doubles of the camera
// placing and light moving tools that act out a scripted user.
#pragma once

#include "nodes/DummyCamera.h"
#include "view/Jig.h"
#include "view/ViewManager.h"

#include <gtest/gtest.h>

#include <string>

class CNullViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_View.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(m_View.Create3DDevice(nullptr));
        m_View.Create2DDevice(nullptr);
        ASSERT_NE(m_View.m_p2DDevice, nullptr);
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_View.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    }

    // The static texts the plan device's GUI holds now.
    std::vector<irr::gui::IGUIStaticText*> PlanTexts() const
    {
        std::vector<irr::gui::IGUIStaticText*> texts;
        irr::gui::IGUIEnvironment* gui = m_View.m_p2DDevice->getGUIEnvironment();
        for (irr::gui::IGUIElement* e : gui->getRootGUIElement()->getChildren())
            if (e->getType() == irr::gui::EGUIET_STATIC_TEXT)
                texts.push_back(static_cast<irr::gui::IGUIStaticText*>(e));
        return texts;
    }
    CViewManager m_View;
};

// What the scripted tools saw while they ran.
struct CJigLog
{
    bool glyphShown = false;
    bool glyphAngleWasStart = false;
    bool toolDestroyed = false;
};

// The camera placing tool as a user who clicks the scripted points (or cancels).
class CScriptedSelectView : public CJigSelectView
{
public:
    CScriptedSelectView(CViewManager* view, int result, irr::core::vector3df position,
                        irr::core::vector3df target, CJigLog* log)
        : CJigSelectView(view), m_nResult(result), m_Click1(position), m_Click2(target),
          m_pLog(log)
    {
    }
    ~CScriptedSelectView() override { m_pLog->toolDestroyed = true; }
    EToolResult Run() override
    {
        m_pLog->glyphShown = GetCameraGlyph() != nullptr;
        if (m_nResult != 1)
            return ToolResultOf(m_nResult);
        if (CDummyCamera* glyph = GetCameraGlyph())
        {
            glyph->SetPoint(m_Click1, true);
            m_pLog->glyphAngleWasStart = glyph->GetDrawnAngle() == 270.0f;
            glyph->SetPoint(m_Click2, false);
        }
        m_Position = m_Click1;
        m_Target = m_Click2;
        m_Up = irr::core::vector3df(0, 1, 0);
        return EToolResult::kAccepted;
    }

private:
    int m_nResult;
    irr::core::vector3df m_Click1, m_Click2;
    CJigLog* m_pLog;
};

// The light moving tool as a user who drags the light to a point, then accepts or cancels.
class CScriptedMoveLight : public CJigMoveLight
{
public:
    CScriptedMoveLight(int result, irr::core::vector3df moveTo) : m_nResult(result), m_To(moveTo)
    {
    }
    void SetLight(CViewManager*, irr::scene::ILightSceneNode* light) override { m_pLight = light; }
    EToolResult Run() override
    {
        if (!m_pLight)
            return EToolResult::kNothing;
        m_pLight->setPosition(m_To);
        return ToolResultOf(m_nResult);
    }

private:
    int m_nResult;
    irr::core::vector3df m_To;
    irr::scene::ILightSceneNode* m_pLight = nullptr;
};

class CScriptedJigs : public CJigFactory
{
public:
    std::unique_ptr<CJigSelectView> CreateSelectView(CViewManager* view) override
    {
        return std::make_unique<CScriptedSelectView>(view, m_nResult, m_Click1, m_Click2, &m_Log);
    }
    std::unique_ptr<CJigMoveLight> CreateMoveLight() override
    {
        return std::make_unique<CScriptedMoveLight>(m_nResult, m_Click1);
    }

    int m_nResult = 1;
    irr::core::vector3df m_Click1, m_Click2;
    CJigLog m_Log;
};

inline bool NearVector(const irr::core::vector3df& a, const irr::core::vector3df& b,
                       float tolerance = 1e-3f)
{
    return a.getDistanceFrom(b) <= tolerance;
}
