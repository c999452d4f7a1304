// A main window with the view in it, on the null driver, and the application played by a
// recording host: the fixture of the view's and the tools' tests.
#pragma once

#include "EditingTestSupport.h"

#include "DomoraView.h"
#include "xml/XMLFile.h"

namespace edittest
{
const wchar_t* const kLights =
    L"<Root><Lights><L bUse=\"1\" Name=\"Ceiling\" AmbientColor=\"0.3,0.3,0.3\" "
    L"DiffuseColor=\"0.8,0.8,0.8\" SpecularColor=\"0,0,0\" PosX=\"200cm\" PosY=\"200cm\" "
    L"Elevation=\"240cm\" Intensity=\"0.8\" Attenuation=\"1,0,0\" Shadows=\"0\"/></Lights></Root>";

class ViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartToolkit()) << "needs a display (run under scripts/with-display.sh)";
        ASSERT_TRUE(m_LightsDocument.LoadFromString(kLights));
        m_host.lights = m_LightsDocument.FindRoot()->FindChildList(L"Lights")
                            ->GetFirstItem()
                            ->FindChildList(L"L");
        m_ViewManager.m_DriverType = m_Driver;
        m_host.viewManager = &m_ViewManager;
        m_host.room = &m_Room;
        m_host.plan = &m_Plan;
        ASSERT_TRUE(m_frame.CreateEx(0, L"", L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     CRect(40, 40, 720, 560), nullptr, 0));
        ASSERT_TRUE(m_view.Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE,
                                  CRect(0, 0, 640, 480), &m_frame, 2));
        m_host.mainWindow = &m_frame;
        m_host.activeView = &m_view;
        AfxPumpMessages();
    }
    void TearDown() override
    {
        m_Room.Clear();
        if (m_frame.GetSafeHwnd())
            m_frame.DestroyWindow();
        AfxPumpMessages();
    }

    irr::scene::ICameraSceneNode* Camera3D(int index)
    {
        return index < m_ViewManager.m_nCameraCount ? m_ViewManager.m_pCameras[index] : nullptr;
    }

    // The drawing driver; a picture test chooses one that draws before SetUp.
    irr::video::E_DRIVER_TYPE m_Driver = irr::video::EDT_NULL;
    CXMLFileGenericNew m_LightsDocument;
    CFakeHost m_host;
    // Destroyed after the room and the plan, as the application frees them.
    CViewManager m_ViewManager;
    CArchitecture m_Room;
    CPlanEditor m_Plan;
    CTimerWindow m_frame;
    CDomoraView m_view;
};

} // namespace edittest
