// A large room for the placing benchmarks: a square floor of side 50 * walls / 4 with walls of
// 50 along two of its edges (both edges twice over to reach the count, room faces inwards), and
// boxes of 40 x 80 x 40 standing in it, each with its own triangle selector in the pick list.
#pragma once

#include "arch/Architecture.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <string>

namespace bench
{
inline std::wstring RoomXml(int walls)
{
    const int perSide = walls / 4;
    const int side = perSide * 50;
    auto point = [](int x, int y, int z)
    {
        return L"<Point Value=\"" + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
               std::to_wstring(z) + L"\"/>";
    };
    std::wstring xml = L"<Project><A><Floor>" + point(0, 0, 0) + point(side, 0, 0) +
                       point(side, 0, side) + point(0, 0, side) + L"</Floor>";
    for (int i = 0; i < walls; ++i)
    {
        const int a = (i % perSide) * 50, b = a + 50;
        const bool alongX = (i / perSide) % 2 == 0;
        xml += L"<Wall>";
        if (alongX)
            xml += point(b, 0, 0) + point(a, 0, 0) + point(a, 0, -20) + point(b, 0, -20) +
                   point(b, 250, -20) + point(a, 250, -20) + point(a, 250, 0) + point(b, 250, 0);
        else
            xml += point(0, 0, a) + point(0, 0, b) + point(-20, 0, b) + point(-20, 0, a) +
                   point(-20, 250, a) + point(-20, 250, b) + point(0, 250, b) + point(0, 250, a);
        xml += L"</Wall>";
    }
    return xml + L"</A></Project>";
}

struct CBenchRoom
{
    // The room on devices of the given driver; false when the plan's device did not start
    // with it (no display).
    bool Open(int walls, irr::video::E_DRIVER_TYPE driver = irr::video::EDT_NULL)
    {
        view.m_DriverType = driver;
        view.Create3DDevice(nullptr);
        view.Create2DDevice(nullptr);
        if (!view.m_p3DDevice || !view.m_p2DDevice ||
            view.GetDeviceDriverType(EViewMode::kPlan) != driver)
            return false;
        view.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        view.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        room.SetViewManager(&view);
        CXMLFileGenericNew project;
        project.LoadFromString(CString(RoomXml(walls)));
        room.LoadXML(project.FindRoot()->FindChildList(L"A")->GetFirstItem());
        scene = view.m_p3DSceneManager;
        pick = scene->createMetaTriangleSelector();
        pick->addTriangleSelector(room.GetTriangleSelector(false));
        return true;
    }
    ~CBenchRoom()
    {
        if (pick)
            pick->drop();
        room.Clear();
    }
    // A box standing on the floor with its middle over (x, z), 12 triangles.
    void AddBox(float x, float z)
    {
        irr::scene::IMeshSceneNode* node =
            scene->addCubeSceneNode(1.0f, nullptr, -1, irr::core::vector3df(x, 40, z),
                                    irr::core::vector3df(0, 0, 0), irr::core::vector3df(40, 80, 40));
        node->updateAbsolutePosition();
        irr::scene::ITriangleSelector* own = scene->createTriangleSelector(node->getMesh(), node);
        pick->addTriangleSelector(own);
        own->drop();
    }

    CViewManager view;
    CArchitecture room;
    irr::scene::ISceneManager* scene = nullptr;
    irr::scene::IMetaTriangleSelector* pick = nullptr;
};
} // namespace bench
