// The move of a 3D scene to another device, as its holders see it: what the move replaced, the
// walls and floors rebound to it, and the watches a view manager hands its moves to.
#include "ArchTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Floor.h"
#include "view/EngineMove.h"
#include "view/ViewManager.h"

#include <memory>

namespace
{
using EngineMoveTest = CNullDeviceTest;

// A second null device, for the scene to move to.
struct SOtherDevice
{
    SOtherDevice() : device(irr::createDevice(irr::video::EDT_NULL)) {}
    ~SOtherDevice() { device->drop(); }
    irr::IrrlichtDevice* device;
    irr::scene::ISceneManager* Scene() const { return device->getSceneManager(); }
    irr::video::IVideoDriver* Driver() const { return device->getVideoDriver(); }
    irr::scene::ISceneNode* Root() const { return Scene()->getRootSceneNode(); }
};

TEST_F(EngineMoveTest, WhatTheMoveReplacedIsFollowedAndAllElseStays)
{
    SOtherDevice to;
    CEngineMove move;
    move.Replace(m_pScene, to.Scene());
    move.Replace(m_pScene->getRootSceneNode(), to.Root());
    // Nothing is noted for no object, or for one that takes its own place.
    move.Replace<irr::video::IVideoDriver>(nullptr, to.Driver());
    move.Replace(m_pDevice, m_pDevice);

    EXPECT_EQ(move.Follow(m_pScene), to.Scene());
    EXPECT_EQ(move.Follow(m_pScene->getRootSceneNode()), to.Root());
    EXPECT_EQ(move.Follow(m_pDriver), m_pDriver);
    EXPECT_EQ(move.Follow(m_pDevice), m_pDevice);
    EXPECT_EQ(move.Follow<irr::video::IVideoDriver>(nullptr), nullptr);
    irr::scene::ISceneManager* held = m_pScene;
    move.Rebind(held);
    EXPECT_EQ(held, to.Scene());
}

// A wall's doors and windows keep scene managers of their own: the wall rebinds them with its
// own. The floor rebinds its parent (the root), its scene manager and its driver; its tiles
// built after the move hang in the new scene.
TEST_F(EngineMoveTest, AWallWithItsOpeningsAndTheFloorAreRebound)
{
    SOtherDevice to;
    CPointArray footprint, box;
    WallFootprint(0, 0, 300, 20, footprint);
    WallFootprint(50, -0.1f, 80, 20.2f, box);
    CWall wall(footprint, 250, m_pScene, nullptr, 0, 20);
    auto* door = new CArchDoorWindow(box, 200, m_pScene, nullptr, 80, 20.2);
    auto* window = new CArchDoorWindow(box, 100, m_pScene, nullptr, 80, 20.2);
    window->m_bWindow = true;
    wall.m_Doors.AddTail(door);
    wall.m_Windows.AddTail(window);
    CFloor floor(m_pScene->getRootSceneNode(), m_pScene, m_pDriver, nullptr);
    for (const irr::core::vector3df& p : {irr::core::vector3df(0, 0, 0), {300, 0, 0},
                                          {300, 0, 200}, {0, 0, 200}})
        floor.AddPoint(p);

    CEngineMove move;
    move.Replace(m_pScene, to.Scene());
    move.Replace(m_pScene->getRootSceneNode(), to.Root());
    move.Replace(m_pDriver, to.Driver());
    wall.FollowMove(move);
    floor.FollowMove(move);

    EXPECT_EQ(wall.m_pSceneManager, to.Scene());
    EXPECT_EQ(door->m_pSceneManager, to.Scene());
    EXPECT_EQ(window->m_pSceneManager, to.Scene());
    EXPECT_EQ(floor.m_pParent, to.Root());
    EXPECT_EQ(floor.m_pSceneManager, to.Scene());
    EXPECT_EQ(floor.m_pDriver, to.Driver());

    wall.BuildTiles();
    ASSERT_TRUE(floor.Build());
    EXPECT_TRUE(m_pScene->getRootSceneNode()->getChildren().empty());
    ASSERT_NE(wall.GetTile(0), nullptr);
    EXPECT_EQ(wall.GetTile(0)->getSceneManager(), to.Scene());
    ASSERT_NE(floor.GetTile(1), nullptr);
    EXPECT_EQ(floor.GetTile(1)->getSceneManager(), to.Scene());
    wall.Clear(true);
    floor.ClearTiles();
}

// A watch and the manager it watches may go in either order (run under the address sanitizer,
// a watch that reached a gone manager fails here); a watch moved to another manager leaves the
// first one.
TEST(EngineMoveWatch, AWatchAndItsManagerMayGoInEitherOrder)
{
    int follows = 0;
    const auto follow = [&follows](const CEngineMove&) { ++follows; };
    {
        CEngineMoveWatch watch(follow);
        {
            CViewManager manager;
            watch.Watch(&manager);
        }
        // The manager is gone: the watch watches nothing and forgets nothing more.
        watch.Watch(nullptr);
    }
    {
        CViewManager first, second;
        {
            auto watch = std::make_unique<CEngineMoveWatch>(follow);
            watch->Watch(&first);
            watch->Watch(&second);
            watch->Watch(&second);
        }
        // Both managers go after the watch, which left them.
    }
    EXPECT_EQ(follows, 0) << "no scene moved";
}
} // namespace
