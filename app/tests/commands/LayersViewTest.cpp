// The layers dialog on a real plan: switching the walls off in the dialog takes them out of the
// picture of the plan at once, and switching them on again brings them back.
#include "../VellicorDialogTestSupport.h"
#include "GalleryCheck.h"
#include "ProjectFile.h"
#include "ProjectScene.h"
#include "ShellDialogCommands.h"
#include "VellicorResourceIds.h"
#include "arch/Architecture.h"
#include "archive/ArchiveFileSystem.h"
#include "settings/SettingsScope.h"
#include "ui/GridCtrl.h"
#include "ui/ModalDriver.h"
#include "view/ViewManager.h"
#include "view/ViewWindow.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace
{
std::filesystem::path FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

// A click on the walls' name in the layers dialog's grid, through the grid's own mouse handling.
void ClickWallsLayer(CDialogDriver& d)
{
    auto* grid = dynamic_cast<CGridCtrl*>(d.Dialog().GetDlgItem(IDC_GRID));
    ASSERT_NE(grid, nullptr);
    CRect walls;
    ASSERT_TRUE(grid->GetCellRect(0, 1, &walls));
    AfxSimulateMouse(*grid, WM_LBUTTONDOWN, walls.CenterPoint(), MK_LBUTTON);
    AfxSimulateMouse(*grid, WM_LBUTTONUP, walls.CenterPoint());
}

class LayersViewTest : public VellicorDialogTest
{
protected:
    void SetUp() override
    {
        VellicorDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::filesystem::path source = FromEnvironment("VLCR_SOURCE_DIR");
        m_Build = FromEnvironment("VLCR_BINARY_DIR");
        ASSERT_FALSE(source.empty() || m_Build.empty()) << "run by ctest";
        m_settings.DataFolder(CString((m_Build / "demo-data").string()));
        if (OpenArchiveFileSystem())
            MountDataArchives(g_strDataFolder, kVellicorArchives);
        ASSERT_TRUE(theLabels.LoadFromString(LR"(<XLabels><Group ID="OnOffLabels">
  <Label ID="IDS_WALLS" ENU="Walls"/><Label ID="IDS_2D_GRID" ENU="2D grid"/>
</Group></XLabels>)"));
        CacheLabelGroups();

        m_View.m_DriverType = irr::video::EDT_BURNINGSVIDEO;
        ASSERT_TRUE(m_View.Create3DDevice(&m_Window));
        m_View.Create2DDevice(&m_Window);
        m_Window.SetViewManager(&m_View);
        ASSERT_TRUE(m_Window.Create(L"VlcrView", L"Plan", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, 800, 600), nullptr, 0));
        for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
        {
            m_View.m_DisplayMode = mode;
            m_View.OnResize(800, 600);
        }
        m_Room.SetViewManager(&m_View);
        std::ifstream in(source / "demo-data/folder/Docs/Sample room.vlp", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        ASSERT_TRUE(m_Project.LoadFromString(CString(bytes.str())));
        CXMLDataList* a = m_Project.FindRoot()->FindChildList(L"A");
        ASSERT_NE(a, nullptr);
        m_Room.LoadXML(a->GetFirstItem());
        m_Scene.viewManager = &m_View;
        m_Scene.architecture = &m_Room;
        m_Scene.onOff = &m_OnOff;
    }
    void TearDown() override
    {
        m_Room.Clear();
        m_Window.SetViewManager(nullptr);
        m_Window.DestroyWindow();
        CloseArchiveFileSystem();
        VellicorDialogTest::TearDown();
    }
    // The plan as the view draws it now.
    void Picture(const char* name, CBitmap& picture)
    {
        m_View.m_DisplayMode = EViewMode::kPlan;
        m_View.Render();
        const std::string path = (gallery::Folder() / name).string();
        ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
        ASSERT_TRUE(gallery::LoadPicture(path, picture)) << path;
    }
    // Pixels of a 9 x 9 box around a plan point that are the walls' neutral grey fill (179);
    // the floor's black outline and the grid's yellowish lines (230,230,200 and 200,200,170)
    // are not.
    int WallPixels(const CBitmap& picture, const irr::core::vector3df& point)
    {
        const irr::core::position2di at = m_View.GetScreenPoint(point);
        int count = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx)
            {
                const COLORREF c = picture.GetPixel(at.X + dx, at.Y + dy);
                const int low = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
                const int high = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
                count += high - low <= 3 && low >= 150 && high <= 210;
            }
        return count;
    }

    std::filesystem::path m_Build;
    CSettingsScope m_settings;
    CViewWindow m_Window;
    CViewManager m_View;
    CArchitecture m_Room;
    CXMLFileGenericNew m_Project;
    CXMLDataList m_OnOff;
    CProjectScene m_Scene;
};
} // namespace

TEST_F(LayersViewTest, WallsLeaveThePlanAtTheClickAndComeBack)
{
    // A wall without openings: 260 cm along the wall at z = 0, 6 cm inside its thickness.
    const irr::core::vector3df wall(260, 0, -6);
    CBitmap before;
    Picture("Vellicor_Layers_Plan_Walls.png", before);
    ASSERT_GT(WallPixels(before, wall), 25) << "the wall's band crosses the box";

    CShellDialogCommands commands([this] { return m_Scene; });
    int wallsOff = -1;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            ClickWallsLayer(d);
            // Applied at once, while the dialog is still open.
            CBitmap off;
            Picture("Vellicor_Layers_Plan_NoWalls.png", off);
            wallsOff = WallPixels(off, wall);
            ClickWallsLayer(d);
            d.Click(IDOK);
        });
    commands.RunLayers();
    EXPECT_EQ(wallsOff, 0) << "the walls are gone from the plan";
    CBitmap after;
    Picture("Vellicor_Layers_Plan_WallsAgain.png", after);
    EXPECT_GT(WallPixels(after, wall), 25);
    EXPECT_EQ(m_OnOff.GetCount(), 0);
}

// A layer hidden in the dialog is written as an "O" item and is hidden again when the saved
// file is opened: the walls stay out of the plan.
TEST_F(LayersViewTest, ALayerHiddenInTheDialogStaysHiddenAfterSaveAndOpen)
{
    CShellDialogCommands commands([this] { return m_Scene; });
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            ClickWallsLayer(d);
            d.Click(IDOK);
        });
    commands.RunLayers();
    ASSERT_EQ(m_OnOff.GetCount(), 1);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vlcr-layers-" + std::to_string(getpid()) + ".vlp");
    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    CString reason;
    ASSERT_TRUE(WriteProjectFile(FromUtf8(file.string()), saved, reason)) << reason.Str();
    ResetScene(m_Scene);
    ASSERT_EQ(m_OnOff.GetCount(), 0);

    CXMLFileGenericNew reopened;
    ASSERT_TRUE(ReadProjectFile(FromUtf8(file.string()), reopened, reason)) << reason.Str();
    std::filesystem::remove(file);
    CXMLItem* root = reopened.FindRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindChildList(L"Label"), nullptr) << "no layer label straight below the root";
    const CXMLDataList* layers = root->FindChildList(L"O");
    ASSERT_NE(layers, nullptr);
    ASSERT_EQ(layers->GetCount(), 1);
    EXPECT_EQ(layers->GetFirstItem()->GetAttribute(L"ID"), L"IDS_WALLS");

    RebuildScene(m_Scene, reopened);
    ASSERT_EQ(m_OnOff.GetCount(), 1);
    CBitmap picture;
    Picture("Vellicor_Layers_Plan_NoWallsReopened.png", picture);
    EXPECT_EQ(WallPixels(picture, irr::core::vector3df(260, 0, -6)), 0)
        << "the walls stay hidden after the open";
}
