// A view under a display with cabinets of the demo catalog placed in it: the demo session,
// one light over the room, and the units built from the catalog library's tables.
#pragma once

#include "RenderPicture.h"
#include "demo/DemoUnits.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace demo_units
{
// The sum of the channel differences of two colours.
inline int Difference(irr::video::SColor a, irr::video::SColor b)
{
    return std::abs(int(a.getRed()) - int(b.getRed())) +
           std::abs(int(a.getGreen()) - int(b.getGreen())) +
           std::abs(int(a.getBlue()) - int(b.getBlue()));
}

// "r,g,b" of a colour, for messages.
inline std::string Describe(irr::video::SColor c)
{
    return std::to_string(c.getRed()) + "," + std::to_string(c.getGreen()) + "," +
           std::to_string(c.getBlue());
}

class CDemoUnitsViewTest : public roomtest::CRoomViewTest
{
protected:
    // The 3D view lit by an ambient level and one light at (400, 300, 200) of that level.
    void SetUpView(float ambient, float light)
    {
        roomtest::CRoomViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pSession = std::make_unique<CDemoSession>(false);
        m_View.m_DisplayMode = EViewMode::k3D;
        m_View.ShowLightingMarker(false);
        irr::scene::ISceneManager* scene = m_View.m_p3DSceneManager;
        scene->setAmbientLight(irr::video::SColorf(ambient, ambient, ambient));
        scene->addLightSceneNode(nullptr, {400, 300, 200},
                                 irr::video::SColorf(light, light, light), 3000);
    }
    void TearDown() override
    {
        for (auto& unit : m_Units)
            unit->DeleteParts();
        m_Units.clear();
        m_pSession.reset();
        roomtest::CRoomViewTest::TearDown();
    }
    // Builds the table at position and keeps the unit; a failed build is a test failure.
    CUnit& Place(const CString& table, const irr::core::vector3df& position)
    {
        CString reason;
        bool built = false;
        auto unit = BuildUnit(m_View, &m_Materials, table, position, irr::core::vector3df(0, 0, 0),
                              &reason, &built);
        EXPECT_TRUE(built) << ToUtf8(reason.Str());
        m_Units.push_back(std::move(unit));
        return *m_Units.back();
    }
    CUnit& Unit(size_t index) { return *m_Units[index]; }

    std::unique_ptr<CDemoSession> m_pSession;
    COrvexMaterials m_Materials;
    std::vector<std::unique_ptr<CUnit>> m_Units;
};
} // namespace demo_units
