// The units' fixture with a 330 x 420 room (inside x from -330 to 0, z from 0 to 420, walls
// built by the room's own outline builder) that the tests furnish with units, pillars and
// windows and look at through the 3D view's camera.
#pragma once

#include "UnitPlanFixture.h"

#include "UnitTables.h"
#include "demo/DemoUnits.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "model/Unit.h"

#include <algorithm>
#include <memory>
#include <string>

namespace edittest
{
// A wall unit with two doors: 60 wide, 35 deep, 72 high, hung at 140.
inline CString WallUnit60()
{
    std::wstring table = unit_tables::BU2D60WithFronts().Str();
    table = unit_tables::ReplaceFirst(table, L"<Var Name=\"Y\" Value=\"56cm\"/>",
                                      L"<Var Name=\"Y\" Value=\"35cm\"/>");
    table = unit_tables::ReplaceFirst(table, L"<Var Name=\"Elevation\" Value=\"10cm\"/>",
                                      L"<Var Name=\"Elevation\" Value=\"140cm\"/>");
    return CString(table.c_str());
}

// The most +x of the unit's doors (an unturned unit's front).
inline float DoorsFront(const CUnit& unit)
{
    float front = -1e9f;
    for (irr::scene::ISceneNode* door : unit.GetDoorTiles())
    {
        door->updateAbsolutePosition();
        front = std::max(front, door->getTransformedBoundingBox().MaxEdge.X);
    }
    return front;
}

class CRoom3DTest : public UnitPlanTest
{
protected:
    CRoom3DTest()
    {
        m_fRoomWidth = 330;
        m_fRoomDepth = 420;
    }
    void SetUp() override
    {
        UnitPlanTest::SetUp();
        if (HasFatalFailure())
            return;
        m_host.pillarInsertion = &m_Pillars;
    }

    // A pillar of the room, its corner at `at` (width along z, depth along x, unturned).
    CArchPillar* AddPillar(const irr::core::vector3df& at, double width, double depth)
    {
        m_Pillars.sizes = {width, 250, depth, 0};
        m_Pillars.at = at;
        if (m_Room.InsertPillar(m_Pillars) != EPillarInsertResult::kPlaced)
            return nullptr;
        return dynamic_cast<CArchPillar*>(static_cast<CWall*>(m_Room.m_Walls.GetTail()));
    }
    // A unit of the plan, its back-left corner at `at` (y 0: on the floor, or its table's
    // elevation above it), turned about the vertical by yaw degrees.
    CUnit* PlaceUnit(const CString& table, const irr::core::vector3df& at, float yaw = 0)
    {
        if (!m_Plan.PlaceCabinet(table, at, {0, yaw, 0}, false))
            return nullptr;
        return m_Plan.GetLastUnit();
    }
    // The 3D view from eye towards target, 0.75 high.
    void Look(const irr::core::vector3df& eye, const irr::core::vector3df& target)
    {
        m_view.SetDisplayMode(EViewMode::k3D);
        m_ViewManager.SetCameraView(eye, target, {0, 1, 0}, 0.75f);
        m_ViewManager.Render();
    }
    // The pillar command's user: the sizes asked for, the pillar put where asked.
    struct CPillarUser : IPillarInsertion
    {
        bool RunPillarDialog(tagPillarSizes& asked) override
        {
            asked = sizes;
            return true;
        }
        EToolResult PlacePillar(CArchPillar* pillar, CArchPillar2D*) override
        {
            pillar->SetPosition(at);
            return EToolResult::kAccepted;
        }
        tagPillarSizes sizes;
        irr::core::vector3df at;
    };
    CPillarUser m_Pillars;
};
// The same drawn on Burning's Video with the demo data's textures, a soft ambient light and one
// lamp at m_LampAt (a fixture may move it before SetUp): the pictures show what a user sees.
class CLitRoom3DTest : public CRoom3DTest
{
protected:
    void SetUp() override
    {
        m_Driver = irr::video::EDT_BURNINGSVIDEO;
        m_pSession = std::make_unique<demo_units::CDemoSession>(true);
        CRoom3DTest::SetUp();
        if (HasFatalFailure())
            return;
        m_ViewManager.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        irr::scene::ISceneManager* scene = m_ViewManager.m_p3DSceneManager;
        scene->setAmbientLight(irr::video::SColorf(0.5f, 0.5f, 0.5f));
        scene->addLightSceneNode(nullptr, m_LampAt, irr::video::SColorf(0.6f, 0.6f, 0.6f), 1000);
    }
    void TearDown() override
    {
        CRoom3DTest::TearDown();
        m_pSession.reset();
    }

    irr::core::vector3df m_LampAt{-165, 240, 210};
    std::unique_ptr<demo_units::CDemoSession> m_pSession;
};
} // namespace edittest
