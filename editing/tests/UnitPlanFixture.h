// The view's fixture with a 300 x 300 room (inside x from -300 to 0, z from 0 to 300; another
// size where a fixture asks) for the tests that place and move units in the plan.
#pragma once

#include "ViewFixture.h"

#include "plan/Polyline.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "view/ViewManager.h"

namespace edittest
{
class UnitPlanTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_view.OnInitialUpdate();
        m_settings.MeterToUnit(100);
        CPolyline outline;
        for (const irr::core::vector3df& p :
             {irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, m_fRoomDepth),
              irr::core::vector3df(-m_fRoomWidth, 0, m_fRoomDepth),
              irr::core::vector3df(-m_fRoomWidth, 0, 0)})
            outline.AddPoint(p);
        ASSERT_TRUE(m_Room.BuildFromPolyline(&outline));
    }
    void TearDown() override
    {
        m_Plan.Clear();
        ViewTest::TearDown();
    }
    // A drag of the unit the press at grab picked, as the user makes it: the moves carry the
    // cursor to `to` with the button held, then one without it accepts.
    void DragPickedTo(const CPoint& grab, const CPoint& to)
    {
        AfxPostCallback(
            [this, to]
            {
                AfxSimulateMouse(m_view, WM_MOUSEMOVE, to, MK_LBUTTON);
                AfxSimulateMouse(m_view, WM_MOUSEMOVE, to, 0);
            });
        AfxSimulateMouse(m_view, WM_MOUSEMOVE, grab, MK_LBUTTON);
        AfxSimulateMouse(m_view, WM_MOUSEMOVE, CPoint(grab.x + 1, grab.y), MK_LBUTTON);
    }
    // The client point of the view where a plan point shows.
    CPoint ClientAt(const irr::core::vector3df& ground) const
    {
        const irr::core::position2di p = m_ViewManager.GetScreenPoint(ground);
        return CPoint(p.X, p.Y);
    }

    // The drawing scale a test sets is given back after it.
    CSettingsScope m_settings;
    // The room's inside: x from -width to 0, z from 0 to depth (a fixture may set them before
    // SetUp).
    float m_fRoomWidth = 300;
    float m_fRoomDepth = 300;
};

// The same with the view showing the plan.
class UnitPlanShownTest : public UnitPlanTest
{
protected:
    void SetUp() override
    {
        UnitPlanTest::SetUp();
        if (HasFatalFailure())
            return;
        m_ViewManager.m_DisplayMode = EViewMode::kPlan;
    }
};

// The same drawn on Burning's Video: the plan's picture tests.
class UnitPlanPictureTest : public UnitPlanShownTest
{
protected:
    void SetUp() override
    {
        m_Driver = irr::video::EDT_BURNINGSVIDEO;
        UnitPlanShownTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(m_ViewManager.GetDeviceDriverType(EViewMode::kPlan),
                  irr::video::EDT_BURNINGSVIDEO);
        m_ViewManager.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    }
};
} // namespace edittest
