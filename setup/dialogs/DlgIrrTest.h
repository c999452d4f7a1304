// CDlgIrrTest: the small window in which one 3D driver is tried. Its device draws a lit red
// cube seen from a circling camera and the text "123456 ABCD" into a render target the size of
// the frame, and the frame shows the picture read back at every 30 ms tick. The user ends the
// window with OK when the scene works, with Cancel when it does not; a driver that cannot
// start leaves the frame empty.
//
// The device lives exactly as long as the window: closing it kills the timer and drops the
// device (and its hidden window) before the frame goes.
#pragma once

#include "SXButton.h"
#include "archive/EngineHeaders.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "view/DeviceWindow.h"
#include "view/OffscreenDevice.h"

#include <memory>

class CDlgIrrTest : public CDialog
{
public:
    explicit CDlgIrrTest(CWnd* parent = nullptr);
    ~CDlgIrrTest() override;

    // False tries the Direct3D 9 choice (OpenGL here, Burning's Video when OpenGL does not
    // start: what the program runs); true tries OpenGL alone. Set before DoModal.
    bool m_bOpenGL = false;

    // How a device is made; tests put in one that refuses a driver.
    using DeviceFactory = irr::IrrlichtDevice* (*)(irr::video::E_DRIVER_TYPE driverType, int width,
                                                   int height, bool softwareFallback,
                                                   std::unique_ptr<CDeviceWindow>& window);
    static DeviceFactory s_pCreateDevice;
    // Devices made by test windows and not destroyed yet, in the whole process.
    static int GetLiveDevices();

    // The running device (null without one) and the picture the frame shows.
    irr::IrrlichtDevice* GetDevice() const { return m_pDevice; }
    const CBitmap& GetShownBitmap() const { return m_Shown; }
    const CViewFrame& GetShownFrame() const { return m_Frame; }
    // One frame: render, read back, show (the timer's work).
    void DrawFrame();

    static constexpr UINT_PTR kFrameTimer = 1000;
    static constexpr UINT kFrameMilliseconds = 30;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    bool CreateTestDevice();
    void MountDataArchive();
    void BuildScene();
    void ReleaseDevice();

    CStatic m_wndFrame;
    CSXButton m_btnOK;
    CSXButton m_btnCancel;

    irr::IrrlichtDevice* m_pDevice = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneManager = nullptr;
    irr::gui::IGUIEnvironment* m_pGUIEnv = nullptr;
    std::unique_ptr<CDeviceWindow> m_pDeviceWindow;
    irr::video::ITexture* m_pTarget = nullptr;
    CViewFrame m_Frame;
    CBitmap m_Shown;
};
