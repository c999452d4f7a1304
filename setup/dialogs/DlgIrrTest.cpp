/*
 * Tries one 3D driver inside a dialog and shows what it draws. OnInitDialog makes the device,
 * takes its driver, scene manager and GUI environment, mounts the data archive, builds the scene
 * and starts the timer. DrawFrame then renders into a texture, reads the pixels back into m_Frame
 * and copies them to m_Shown, the bitmap the frame control displays. Those engine pointers are
 * valid only while m_pDevice is set, so ReleaseDevice clears them together; it can be called
 * repeatedly, since several ways of closing lead to it.
 */
#include "DlgIrrTest.h"

#include "VlcrSetupResourceIds.h"
#include "archive/ArchiveFileSystem.h"
#include "settings/Key.h"
#include "view/DeviceWindow.h"

namespace
{
// Raised in CreateTestDevice and lowered in ReleaseDevice only when drop() reports that the device
// was really destroyed, so a device still referenced elsewhere stays counted.
int g_nLiveDevices = 0;

const char* const kGuiFont = "font/verdana_8.bmp";
const irr::video::SColor kClearColor(100, 128, 128, 128);

// The data folder: the default value of the "\R2.0" key, else of the "\D2.0" key.
CString ReadDataFolder()
{
    // The first key with a non-empty folder wins: if "R2.0" opens but its default value is empty,
    // the loop still goes on to "D2.0".
    for (const wchar_t* version : {L"R2.0", L"D2.0"})
    {
        CKey key;
        if (RegOpenKeyW(HKEY_LOCAL_MACHINE, SettingsKeyPath(L"Vellicor", version), &key.m_hKey) !=
            ERROR_SUCCESS)
        {
            key.m_hKey = nullptr;
            continue;
        }
        CString folder;
        if (key.ReadString(CString(), folder) && !folder.IsEmpty())
            return folder;
    }
    return CString();
}
} // namespace

CDlgIrrTest::DeviceFactory CDlgIrrTest::s_pCreateDevice = CreateOffscreenDevice;

CDlgIrrTest::CDlgIrrTest(CWnd* parent) : CDialog(IDD_DLG_IRR_TEST, parent) {}

CDlgIrrTest::~CDlgIrrTest()
{
    ReleaseDevice();
}

int CDlgIrrTest::GetLiveDevices()
{
    return g_nLiveDevices;
}

void CDlgIrrTest::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_IRR_FRAME, m_wndFrame);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

// Without a device it stops before the timer is set, so no tick ever runs against null engine
// pointers. The first frame is drawn here rather than left to the first tick.
BOOL CDlgIrrTest::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SetIcon(IDI_SETUP_OK, 20, 20);
    m_btnCancel.SetIcon(IDI_SETUP_CANCEL, 16, 16);
    if (!CreateTestDevice())
        return FALSE; // the frame stays empty; the user closes the window
    m_pDriver = m_pDevice->getVideoDriver();
    m_pSceneManager = m_pDevice->getSceneManager();
    m_pGUIEnv = m_pDevice->getGUIEnvironment();
    MountDataArchive();
    BuildScene();
    DrawFrame();
    m_wndFrame.Invalidate();
    m_wndFrame.UpdateWindow();
    SetTimer(kFrameTimer, kFrameMilliseconds);
    return TRUE;
}

bool CDlgIrrTest::CreateTestDevice()
{
    CRect frame;
    m_wndFrame.GetClientRect(&frame);
    // The Direct3D 9 choice runs as the program would run it, Burning's Video taking over; the
    // OpenGL test tries OpenGL alone.
    const irr::video::E_DRIVER_TYPE driver =
        m_bOpenGL ? irr::video::EDT_OPENGL : irr::video::EDT_DIRECT3D9;
    // The fallback flag is the reverse of m_bOpenGL: an OpenGL test must fail when OpenGL fails,
    // or the user would be judging another driver.
    m_pDevice = s_pCreateDevice(driver, frame.Width(), frame.Height(), !m_bOpenGL, m_pDeviceWindow);
    if (!m_pDevice)
    {
        // The factory may have filled in the window before the device failed, so it is let go
        // here.
        m_pDeviceWindow.reset();
        return false;
    }
    ++g_nLiveDevices;
    return true;
}

// Does nothing without a data folder or a skin; the test then runs with the engine's built-in
// look.
void CDlgIrrTest::MountDataArchive()
{
    const CString folder = ReadDataFolder();
    irr::gui::IGUISkin* skin = m_pGUIEnv ? m_pGUIEnv->getSkin() : nullptr;
    if (folder.IsEmpty() || !skin)
        return;
    irr::video::SColor face = skin->getColor(irr::gui::EGDC_3D_FACE);
    // 0xD7 is 215 of 255, so the face colour lets a little of the scene through. The static text
    // of BuildScene fills its background with this colour.
    face.setAlpha(0xD7);
    skin->setColor(irr::gui::EGDC_3D_FACE, face);
    // An archive that is missing, or whose layout is refused, is not mounted.
    irr::io::IFileSystem* files = m_pDevice->getFileSystem();
    MountCheckedArchive(*files, folder + L"/data.dll");
    // A font missing from the archive keeps the built-in one.
    if (files->existFile(kGuiFont))
        if (irr::gui::IGUIFont* font = m_pGUIEnv->getFont(kGuiFont))
            skin->setFont(font, irr::gui::EGDF_DEFAULT);
}

// By Irrlicht's rule, what a "create" call returns is dropped here once it has been handed over,
// while what an "add" call returns belongs to the engine and must not be dropped.
void CDlgIrrTest::BuildScene()
{
    using irr::core::vector3df;
    m_pGUIEnv->addStaticText(L"123456 ABCD", irr::core::recti(10, 10, 100, 24), false, true,
                             m_pGUIEnv->getRootGUIElement(), -1, true);

    irr::scene::ICameraSceneNode* camera =
        m_pSceneManager->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 100), -1);
    camera->setTarget(vector3df(0, 0, 0));
    // Radius 30 around a point 15 above the cube's centre, at 0.001 radians per millisecond: one
    // turn takes about 6283 ms.
    irr::scene::ISceneNodeAnimator* circle = m_pSceneManager->createFlyCircleAnimator(
        vector3df(0, 15, 0), 30.0f, 0.001f, vector3df(0, 1, 0));
    camera->addAnimator(circle);
    circle->drop();

    // A 1 x 1 texture of red 200: the bytes of one A8R8G8B8 pixel (blue, green, red, alpha).
    irr::u8 pixel[4] = {0, 0, 200, 0};
    // The false argument makes the image copy the bytes, so the local array may go out of scope.
    irr::video::IImage* image = m_pDriver->createImageFromData(
        irr::video::ECF_A8R8G8B8, irr::core::dimension2du(1, 1), pixel, false, true);
    irr::video::ITexture* texture = m_pDriver->addTexture("3DLT", image);
    image->drop();

    m_pSceneManager->addLightSceneNode(m_pSceneManager->getRootSceneNode(), vector3df(0, 70, 0),
                                       irr::video::SColorf(1.0f, 1.0f, 1.0f, 1.0f), 100.0f, -1);
    irr::scene::IMeshSceneNode* cube = m_pSceneManager->addCubeSceneNode(
        20.0f, nullptr, -1, vector3df(0, 0, 0), vector3df(0, 0, 0), vector3df(1, 1, 1));
    for (irr::u32 i = 0; i < cube->getMaterialCount(); ++i)
    {
        irr::video::SMaterial& material = cube->getMaterial(i);
        material.Lighting = true;
        material.setTexture(0, texture);
        material.MaterialType = irr::video::EMT_SOLID;
    }
}

void CDlgIrrTest::DrawFrame()
{
    if (!m_pDevice)
        return;
    // Running the device also advances the engine's clock; without it the camera would not move
    // along its circle.
    m_pDevice->run();
    irr::video::ITexture* target = EnsureRenderTarget(m_pDriver, m_pTarget, "irrtest");
    m_pDriver->beginScene(true, true, kClearColor);
    if (target)
        m_pDriver->setRenderTarget(target, true, true, kClearColor);
    m_pSceneManager->drawAll();
    m_pGUIEnv->drawAll();
    // The target is unbound before the scene ends and before its pixels are read back.
    if (target)
        m_pDriver->setRenderTarget(nullptr, false, false);
    m_pDriver->endScene();
    // Without a target or a successful read-back, m_Shown stays as it was and the control is not
    // repainted.
    if (!target || !ReadBackTarget(m_pDriver, target, m_Frame))
        return;
    m_Shown.CreateBitmap(m_Frame.width, m_Frame.height, 1, 32, m_Frame.pixels.data());
    // The control is given the address of m_Shown, which is why ReleaseDevice takes the bitmap
    // away from it again.
    m_wndFrame.SetBitmap(&m_Shown);
    m_wndFrame.Invalidate(FALSE);
}

void CDlgIrrTest::OnTimer(UINT_PTR)
{
    DrawFrame();
}

void CDlgIrrTest::OnOK()
{
    ReleaseDevice();
    CDialog::OnOK();
}

void CDlgIrrTest::OnCancel()
{
    ReleaseDevice();
    CDialog::OnCancel();
}

// Covers a window destroyed without passing through OnOK or OnCancel.
void CDlgIrrTest::OnDestroy()
{
    ReleaseDevice();
    CDialog::OnDestroy();
}

// After OnOK, the later calls from OnDestroy and the destructor find m_pDevice null and skip the
// drop. The handle checks matter for the destructor, which may run when no window exists.
void CDlgIrrTest::ReleaseDevice()
{
    if (GetSafeHwnd())
        KillTimer(kFrameTimer);
    if (m_wndFrame.GetSafeHwnd())
        m_wndFrame.SetBitmap(nullptr);
    if (m_pDevice)
    {
        m_pDevice->closeDevice();
        if (m_pDevice->drop())
            --g_nLiveDevices;
    }
    // The driver, scene manager, GUI environment and target belong to the device, so they are only
    // forgotten here, not dropped one by one.
    m_pDevice = nullptr;
    m_pDriver = nullptr;
    m_pSceneManager = nullptr;
    m_pGUIEnv = nullptr;
    m_pTarget = nullptr;
    // The hidden window outlives the device drawn on it.
    m_pDeviceWindow.reset();
}
