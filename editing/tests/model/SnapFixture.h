// A room on null-driver devices for the placement tests: a 400 x 400 floor from the origin and
// one wall behind the x = 0 edge (its room face on x = 0, facing +x) from z = 100 to z = 300,
// loaded by the room's own code; neighbours are boxes with triangle selectors of their own.
// Another room may be asked for before SetUp.
#pragma once

#include "arch/Architecture.h"
#include "tools/SnapPlacement.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace snaptest
{
const wchar_t* const kRoom =
    L"<Project><A><Floor>"
    L"<Point Value=\"0,0,0\"/><Point Value=\"400,0,0\"/><Point Value=\"400,0,400\"/>"
    L"<Point Value=\"0,0,400\"/></Floor>"
    L"<Wall><Point Value=\"0,0,100\"/><Point Value=\"0,0,300\"/>"
    L"<Point Value=\"-20,0,300\"/><Point Value=\"-20,0,100\"/><Point Value=\"-20,250,100\"/>"
    L"<Point Value=\"-20,250,300\"/><Point Value=\"0,250,300\"/>"
    L"<Point Value=\"0,250,100\"/></Wall></A></Project>";

// The sample kitchen's main rectangle: a 520 x 340 floor from the origin inside four walls 12
// thick, their ends mitred as the wall tool draws them; every corner of the floor is a corner of
// two walls' room faces (x = 0, x = 520, z = 0, z = 340).
const wchar_t* const kFourWallRoom =
    L"<Project><A><Floor>"
    L"<Point Value=\"0,0,0\"/><Point Value=\"520,0,0\"/><Point Value=\"520,0,340\"/>"
    L"<Point Value=\"0,0,340\"/></Floor>"
    L"<Wall><Point Value=\"0,0,0\"/><Point Value=\"0,0,340\"/><Point Value=\"-12,0,352\"/>"
    L"<Point Value=\"-12,0,-12\"/><Point Value=\"-12,250,-12\"/><Point Value=\"-12,250,352\"/>"
    L"<Point Value=\"0,250,340\"/><Point Value=\"0,250,0\"/></Wall>"
    L"<Wall><Point Value=\"0,0,340\"/><Point Value=\"520,0,340\"/><Point Value=\"532,0,352\"/>"
    L"<Point Value=\"-12,0,352\"/><Point Value=\"-12,250,352\"/><Point Value=\"532,250,352\"/>"
    L"<Point Value=\"520,250,340\"/><Point Value=\"0,250,340\"/></Wall>"
    L"<Wall><Point Value=\"520,0,340\"/><Point Value=\"520,0,0\"/><Point Value=\"532,0,-12\"/>"
    L"<Point Value=\"532,0,352\"/><Point Value=\"532,250,352\"/><Point Value=\"532,250,-12\"/>"
    L"<Point Value=\"520,250,0\"/><Point Value=\"520,250,340\"/></Wall>"
    L"<Wall><Point Value=\"520,0,0\"/><Point Value=\"0,0,0\"/><Point Value=\"-12,0,-12\"/>"
    L"<Point Value=\"532,0,-12\"/><Point Value=\"532,250,-12\"/><Point Value=\"-12,250,-12\"/>"
    L"<Point Value=\"0,250,0\"/><Point Value=\"520,250,0\"/></Wall></A></Project>";

// An object of the given width and depth that records where it was put.
struct CRecordedObject : ISnapObject
{
    CRecordedObject() = default;
    CRecordedObject(double w, double d) : width(w), depth(d) {}
    double GetWidth() const override { return width; }
    double GetDepth() const override { return depth; }
    void SetPosition(const irr::core::vector3df& p) override { position = p; }
    void SetRotation(const irr::core::vector3df& r) override
    {
        rotation = r;
        turned = true;
    }
    double width = 40;
    double depth = 30;
    irr::core::vector3df position{50, 0, 50};
    irr::core::vector3df rotation{0, 0, 0};
    bool turned = false;
};

// The width axis of an object turned by yaw degrees, as the tools find it.
inline irr::core::vector3df WidthAxis(float yaw)
{
    irr::core::vector3df w(0, 0, 1);
    w.rotateXZBy(-yaw, irr::core::vector3df(0, 0, 0));
    return w;
}

// An axis-aligned box from (x0, 0, z0) to (x1, height, z1).
struct tagBox
{
    float x0, z0, x1, z1;
    float height = 80;
};

class SnapRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_View.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(m_View.Create3DDevice(nullptr));
        m_View.Create2DDevice(nullptr);
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_View.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_Room.SetViewManager(&m_View);
        CXMLFileGenericNew project;
        ASSERT_TRUE(project.LoadFromString(CString(m_pRoomText)));
        m_Room.LoadXML(project.FindRoot()->FindChildList(L"A")->GetFirstItem());
        ASSERT_EQ(m_Room.m_Walls.GetCount(), m_nWalls);
        ASSERT_NE(m_Room.GetFloorSelector(), nullptr);
        m_View.UpdateScenes();
    }
    void TearDown() override
    {
        for (irr::scene::ITriangleSelector* s : m_Selectors)
            s->drop();
        for (irr::scene::ISceneNode* n : m_Boxes)
            n->remove();
        m_Room.Clear();
    }

    irr::scene::ISceneManager* Scene() const { return m_View.m_p3DSceneManager; }

    // A selector of the boxes given (kept by the fixture).
    irr::scene::IMetaTriangleSelector* Boxes(const std::vector<tagBox>& boxes)
    {
        irr::scene::IMetaTriangleSelector* meta = Scene()->createMetaTriangleSelector();
        for (const tagBox& b : boxes)
        {
            const irr::core::vector3df size(b.x1 - b.x0, b.height, b.z1 - b.z0);
            irr::scene::IMeshSceneNode* node = Scene()->addCubeSceneNode(
                1.0f, nullptr, -1,
                irr::core::vector3df((b.x0 + b.x1) / 2, b.height / 2, (b.z0 + b.z1) / 2),
                irr::core::vector3df(0, 0, 0), size);
            node->updateAbsolutePosition();
            irr::scene::ITriangleSelector* own = Scene()->createTriangleSelector(node->getMesh(), node);
            meta->addTriangleSelector(own);
            own->drop();
            m_Boxes.push_back(node);
        }
        m_Selectors.push_back(meta);
        return meta;
    }
    // The walls and the boxes, as a tool's pick selector.
    irr::scene::IMetaTriangleSelector* WallsAnd(const std::vector<tagBox>& boxes)
    {
        irr::scene::IMetaTriangleSelector* meta = Boxes(boxes);
        meta->addTriangleSelector(m_Room.GetTriangleSelector(false));
        return meta;
    }

    // The room loaded and the walls it has.
    const wchar_t* m_pRoomText = kRoom;
    int m_nWalls = 1;
    CViewManager m_View;
    CArchitecture m_Room;
    std::vector<irr::scene::ITriangleSelector*> m_Selectors;
    std::vector<irr::scene::ISceneNode*> m_Boxes;
};
} // namespace snaptest
