// What the room's display tests share: where pictures go (the build folder, named by the test
// environment), pictures read back (PictureCheck.h) and a shown room on both drivers.
#pragma once

#include "PictureCheck.h"
#include "UiTestSupport.h"

#include "CString.h"
#include "arch/Architecture.h"
#include "archive/ArchiveFileSystem.h"
#include "archive/EngineHeaders.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "view/ViewManager.h"
#include "view/ViewWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace roomtest
{
inline std::filesystem::path Folder(const char* variable, const std::filesystem::path& fallback)
{
    const char* value = std::getenv(variable);
    return value ? std::filesystem::path(value) : fallback;
}

// The build folder: named by the test environment, else the one holding bin/ of this program.
inline std::filesystem::path BuildDir()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return Folder("VLCR_BINARY_DIR",
                  error ? std::filesystem::path(".") : self.parent_path().parent_path());
}

inline std::string OutputPath(const std::string& name)
{
    return (BuildDir() / (name + ".out.png")).string();
}

// A copy of a picture in the build's gallery folder, where people look at what the view draws.
inline void CopyToGallery(const std::string& path, const std::string& galleryName)
{
    const std::filesystem::path gallery = BuildDir() / "gallery";
    std::error_code error;
    std::filesystem::create_directories(gallery, error);
    std::filesystem::copy_file(path, gallery / galleryName,
                               std::filesystem::copy_options::overwrite_existing, error);
}

inline std::filesystem::path SourceDir()
{
    return Folder(
        "VLCR_SOURCE_DIR",
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path());
}

// Both view devices on a shown window with the build's demo data mounted, and an empty room on
// them; each test fills the room itself.
class CRoomViewTest : public ::testing::TestWithParam<DriverCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(uitest::StartToolkit()) << "needs a display (run under scripts/with-display.sh)";
        // The demo data folder of the build, for the room's pictures.
        const std::filesystem::path data = BuildDir() / "demo-data";
        ASSERT_TRUE(std::filesystem::exists(data / "Vlcr.dll")) << "build the demo data first";
        m_settings.DataFolder(CString(data.string()));
        if (OpenArchiveFileSystem())
            MountDataArchives(g_strDataFolder, kVellicorArchives);

        m_View.m_DriverType = GetParam().type;
        ASSERT_TRUE(m_View.Create3DDevice(&m_Window));
        m_View.Create2DDevice(&m_Window);
        ASSERT_TRUE(m_View.HasDevice(EViewMode::kPlan));
        m_Window.SetViewManager(&m_View);
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_View.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        ASSERT_TRUE(m_Window.Create(L"VlcrView", L"Room", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, kWidth, kHeight), nullptr, 0));
        for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
        {
            m_View.m_DisplayMode = mode;
            m_View.OnResize(kWidth, kHeight);
        }
        m_Arch.SetViewManager(&m_View);
    }
    void TearDown() override
    {
        m_Arch.Clear();
        m_Window.SetViewManager(nullptr);
        m_Window.DestroyWindow();
        CloseArchiveFileSystem();
    }
    std::string Name(const char* what) const { return std::string(what) + "-" + GetParam().name; }
    // The plan drawn with its nodes in batches (together) or each alone, saved as
    // <what>-together or <what>-alone; the picture's path.
    std::string SavePlanPicture(const std::string& what, bool together)
    {
        m_View.m_DisplayMode = EViewMode::kPlan;
        m_View.m_bBatchPlanNodes = together;
        m_View.Render();
        const std::string name = what + (together ? "-together" : "-alone");
        const std::string path = OutputPath(Name(name.c_str()));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        return path;
    }

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    CViewWindow m_Window;
    CViewManager m_View;
    CArchitecture m_Arch;
    CSettingsScope m_settings;
};
} // namespace roomtest
