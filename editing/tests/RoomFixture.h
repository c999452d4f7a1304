// The view in the plan over a small room loaded by the room's own code: two walls, a door, a
// window and a pillar; the fixture of the picking and deleting tests.
#pragma once

#include "ViewFixture.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Wall2D.h"
#include "ui/Cursor.h"

#include <functional>

namespace edittest
{
using irr::core::vector3df;

// Wall A on x = 0 (room face +x) from z = 0 to 400 with a door from z = 100 to 180; wall B on
// z = 400 (room face -z) with a window from x = 200 to 280; a 40 x 30 pillar at (300, 0, 100).
const wchar_t* const kRoom =
    L"<Project><A><Floor>"
    L"<Point Value=\"0,0,0\"/><Point Value=\"400,0,0\"/><Point Value=\"400,0,400\"/>"
    L"<Point Value=\"0,0,400\"/></Floor>"
    L"<Wall><Point Value=\"0,0,0\"/><Point Value=\"0,0,400\"/><Point Value=\"-20,0,400\"/>"
    L"<Point Value=\"-20,0,0\"/><Point Value=\"-20,250,0\"/><Point Value=\"-20,250,400\"/>"
    L"<Point Value=\"0,250,400\"/><Point Value=\"0,250,0\"/>"
    L"<D Height=\"200\" Width=\"80\" Depth=\"20.2\"><Point Value=\"0.1,0,100\"/>"
    L"<Point Value=\"0.1,0,180\"/><Point Value=\"-20.1,0,180\"/><Point Value=\"-20.1,0,100\"/>"
    L"</D></Wall>"
    L"<Wall><Point Value=\"0,0,400\"/><Point Value=\"400,0,400\"/><Point Value=\"400,0,420\"/>"
    L"<Point Value=\"0,0,420\"/><Point Value=\"0,250,420\"/><Point Value=\"400,250,420\"/>"
    L"<Point Value=\"400,250,400\"/><Point Value=\"0,250,400\"/>"
    L"<W Height=\"100\" Width=\"80\" Depth=\"20.2\"><Point Value=\"200,100,399.9\"/>"
    L"<Point Value=\"280,100,399.9\"/><Point Value=\"280,100,420.1\"/>"
    L"<Point Value=\"200,100,420.1\"/></W></Wall>"
    L"<Pillar Height=\"250cm\" Width=\"40cm\" Depth=\"30cm\" Position=\"300,0,100\" "
    L"Rotation=\"0,0,0\"><Point Value=\"0,0,0\"/><Point Value=\"0,0,40\"/>"
    L"<Point Value=\"30,0,40\"/><Point Value=\"30,0,0\"/></Pillar></A></Project>";

// Loads the room of kRoom into room.
inline void LoadTestRoom(CArchitecture& room)
{
    CXMLFileGenericNew project;
    ASSERT_TRUE(project.LoadFromString(CString(kRoom)));
    room.LoadXML(project.FindRoot()->FindChildList(L"A")->GetFirstItem());
}

// What the room asked of the application.
struct CRoomHostLog : IArchitectureHost
{
    void SetInsertionPoint(const vector3df&) override {}
    void SetDocumentModified() override
    {
        ++modified;
        if (onModified)
            onModified();
    }
    bool HasActiveView() const override { return true; }
    void RedrawView() override {}
    int modified = 0;
    std::function<void()> onModified; // once the room has changed
};

class CRoomViewTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_view.OnInitialUpdate();
        m_view.SetDisplayMode(EViewMode::kPlan);
        m_Room.SetHost(&m_RoomHost);
        LoadRoom();
    }

    // The room as it was first loaded, whatever happened to it before.
    void LoadRoom()
    {
        m_Room.Clear();
        ASSERT_NO_FATAL_FAILURE(LoadTestRoom(m_Room));
        ASSERT_EQ(m_Room.m_Walls.GetCount(), 3);
        m_pWallA = static_cast<CWall*>(m_Room.m_Walls.GetHead());
        m_pWallB = static_cast<CWall*>(m_Room.m_Walls.GetAt(m_Room.m_Walls.FindIndex(1)));
        m_pPillar = dynamic_cast<CArchPillar*>(static_cast<CWall*>(m_Room.m_Walls.GetTail()));
        ASSERT_NE(m_pPillar, nullptr);
        m_ViewManager.UpdateScenes();
    }

    // The view's client point over a plan point, and the same on the screen.
    CPoint ClientAt(const vector3df& plan) const
    {
        const irr::core::position2di p = m_ViewManager.GetScreenPoint(plan);
        return CPoint(p.X, p.Y);
    }
    CPoint ScreenAt(const vector3df& plan) const
    {
        CPoint screen = ClientAt(plan);
        m_view.ClientToScreen(&screen);
        return screen;
    }
    void PointAt(const vector3df& plan)
    {
        const CPoint screen = ScreenAt(plan);
        SetCursorPos(screen.x, screen.y);
    }
    irr::scene::ISceneNode* Box(const vector3df& centre, float height)
    {
        irr::scene::ISceneManager* plan = m_ViewManager.m_p2DSceneManager;
        irr::scene::IMeshSceneNode* box = plan->addCubeSceneNode(
            1.0f, nullptr, -1, centre, vector3df(0, 0, 0), vector3df(40, height, 40));
        box->updateAbsolutePosition();
        return box;
    }
    CArchDoorWindow* Door() const { return static_cast<CArchDoorWindow*>(m_pWallA->m_Doors.GetHead()); }
    CArchDoorWindow* Window() const
    {
        return static_cast<CArchDoorWindow*>(m_pWallB->m_Windows.GetHead());
    }

    CRoomHostLog m_RoomHost;
    CWall* m_pWallA = nullptr;
    CWall* m_pWallB = nullptr;
    CArchPillar* m_pPillar = nullptr;
};

} // namespace edittest
