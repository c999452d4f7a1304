// The floor and wall material commands with the demo data folder, whose "Floors" kind holds its
// two floors inside a "DLMaterial" item. On the sample kitchen the dialog opens on "Floors" with
// both floors listed; "Grey tiles" chosen there re-textures the floor, and the floor keeps it
// through a save and an open. A project keeps a surface's picture, not its material's name: the
// dialog opens on the material of the picture, or on none.
#include "AppTestFixture.h"
#include "GalleryCheck.h"
#include "arch/Wall.h"
#include "DomoraDoc.h"
#include "DomoraFrameView.h"
#include "MainFrm.h"
#include "VellicorResources.h"
#include "ViewCommands.h"
#include "arch/Architecture.h"
#include "arch/Floor.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"

using namespace apptest;

namespace
{
enum : int
{
    kMaterials = 1311,
    kKinds = 1313,
    kOK = 1320,
};

// The mean colour of a 9 x 9 box at the middle of the room's floor in the 3D view, whose
// picture is saved under the name.
irr::video::SColor FloorMiddleIn3D(CDomoraApp& app, const char* name)
{
    CViewManager& view = app.m_State.m_ViewManager;
    irr::core::aabbox3df walls;
    bool first = true;
    for (POSITION pos = app.m_State.m_Architecture.m_Walls.GetHeadPosition(); pos;)
    {
        const CWall* wall = static_cast<const CWall*>(app.m_State.m_Architecture.m_Walls.GetNext(pos));
        for (int i = 0; i < wall->m_Points.GetSize(); ++i)
        {
            if (first)
                walls.reset(wall->m_Points[i]);
            walls.addInternalPoint(wall->m_Points[i]);
            first = false;
        }
    }
    irr::core::vector3df middle = walls.getCenter();
    middle.Y = 1;
    view.m_DisplayMode = EViewMode::k3D;
    view.Render();
    const std::string path = (gallery::Folder() / name).string();
    CBitmap picture;
    if (!view.SaveImage(FromUtf8(path)) || !gallery::LoadPicture(path, picture))
        return irr::video::SColor(0);
    const irr::core::position2di at = view.GetScreenPoint(middle);
    int r = 0, g = 0, b = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
        {
            const COLORREF c = picture.GetPixel(at.X + dx, at.Y + dy);
            r += GetRValue(c);
            g += GetGValue(c);
            b += GetBValue(c);
        }
    return irr::video::SColor(255, r / 81, g / 81, b / 81);
}

std::vector<CString> Entries(CListCtrl& list)
{
    std::vector<CString> entries;
    for (int i = 0; i < list.GetItemCount(); ++i)
        entries.push_back(list.GetItemText(i, 0));
    return entries;
}
} // namespace

TEST_F(DomoraAppTest, TheFloorMaterialIsChosenAmongTheFloorsAndKeptThroughSaveAndOpen)
{
    CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
    CDomoraApp* started = StartProgramOn("Sample kitchen.vlp");
    ASSERT_NE(started, nullptr);
    CDomoraApp& app = *started;
    CArchitecture& room = app.m_State.m_Architecture;
    ASSERT_NE(room.m_pFloor, nullptr);
    ASSERT_EQ(room.m_pFloor->m_strTexture.Find(L"floor_grey"), -1);
    // The pine boards: warm, red well above blue.
    const irr::video::SColor pine = FloorMiddleIn3D(app, "Vellicor_FloorMaterial_Pine_3D.png");
    EXPECT_GT(int(pine.getRed()) - int(pine.getBlue()), 30);
    app.m_State.m_ViewManager.m_DisplayMode = EViewMode::kPlan;

    bool shown = false;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            shown = true;
            auto* kinds = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kKinds));
            auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kMaterials));
            ASSERT_TRUE(kinds && list);
            // The kitchen's pine boards are in no library: the dialog opens on its first kind
            // with no material selected (not on the preferences' oak, which OK would lay).
            EXPECT_EQ(kinds->GetCurSel(), 0);
            EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), -1);
            EXPECT_TRUE(d.SelectTab(kKinds, 1));
            EXPECT_EQ(kinds->GetCurSel(), 1) << "the \"Floors\" tab";
            EXPECT_EQ(Entries(*list), (std::vector<CString>{L"Oak boards", L"Grey tiles"}));
            EXPECT_TRUE(AfxClickListItem(*list, 1));
            EXPECT_TRUE(d.Click(kOK));
        });
    app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ARCH_FLOOR_MATERIAL, 0), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    // The library's picture folder and the material's picture.
    const CString grey = L"Lib/Arch/Material/High/floor_grey.jpg";
    EXPECT_EQ(room.m_pFloor->m_strTexture, grey);
    EXPECT_EQ(room.m_pFloor->m_Material.name, CString(L"FLOOR-TILE-GREY"));
    EXPECT_TRUE(app.GetDocument()->IsModified());

    const CString copy = CString((m_Folder / "floor.vlp").string());
    ASSERT_TRUE(app.GetDocument()->DoSave(copy));
    ASSERT_TRUE(app.OpenProject(ProjectPath("Sample room.vlp")));
    ASSERT_EQ(room.m_pFloor->m_strTexture.Find(L"floor_grey"), -1);
    ASSERT_TRUE(app.OpenProject(copy));
    ASSERT_NE(room.m_pFloor, nullptr);
    EXPECT_EQ(room.m_pFloor->m_strTexture, grey);
    // The grey tiles: as much blue as red.
    const irr::video::SColor tiles = FloorMiddleIn3D(app, "Vellicor_FloorMaterial_Grey_3D.png");
    EXPECT_LE(std::abs(int(tiles.getRed()) - int(tiles.getBlue())), 12);
    CloseApp();
    AfxSetResourceHandle(previous);
}

namespace
{
CString SelectedEntry(CListCtrl& list)
{
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    return selected < 0 ? CString(L"(none)") : list.GetItemText(selected, 0);
}

void SetSurfaceTexture(CArchitecture& room, bool floor, const CString& texture, const CString& name)
{
    if (floor)
    {
        room.m_pFloor->m_Material.name = name;
        room.m_pFloor->SetMaterial(texture, CString());
        return;
    }
    for (POSITION pos = room.m_Walls.GetHeadPosition(); pos;)
    {
        CWall* wall = static_cast<CWall*>(room.m_Walls.GetNext(pos));
        wall->m_Material.name = name;
        wall->SetMaterial(texture, CString());
    }
}

CString SurfaceTexture(CArchitecture& room, bool floor)
{
    return floor ? room.m_pFloor->m_strTexture
                 : static_cast<CWall*>(room.m_Walls.GetHead())->m_strTexture;
}
} // namespace

// The floor or the walls with a picture, the project saved and opened again (or, live, with the
// material chosen in this session), then the command and OK without a change: the dialog shows
// the material of the picture (the preferences name the oak and the white paint), and the
// surface keeps its picture.
TEST_F(DomoraAppTest, TheMaterialDialogOpensOnTheSurfacesMaterial)
{
    CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
    const struct
    {
        const char* name;
        bool floor;
        const wchar_t* texture;
        // The material's name known in this session; null: the project saved and opened again.
        const wchar_t* sessionName;
        const wchar_t* kind; // the tab shown
        const wchar_t* selected;
    } cases[] = {
        {"floor in the preference's material", true, L"Lib/Arch/Material/High/floor_oak.jpg", nullptr,
         L"Floors", L"Oak boards"},
        {"floor in another material", true, L"Lib/Arch/Material/High/floor_grey.jpg", nullptr,
         L"Floors", L"Grey tiles"},
        // No material: the first kind.
        {"floor in no library", true, L"textures/wpine1.jpg", nullptr, L"Walls", L"(none)"},
        {"walls in the preference's material", false, L"Lib/Arch/Material/High/wall_white.jpg",
         nullptr, L"Walls", L"White paint"},
        {"walls in another material", false, L"Lib/Arch/Material/High/wall_brick.jpg", nullptr,
         L"Walls", L"Brick"},
        {"walls in no library", false, L"textures/t-blue.jpg", nullptr, L"Walls", L"(none)"},
        {"live floor chosen in this session", true, L"Lib/Arch/Material/High/floor_grey.jpg",
         L"FLOOR-TILE-GREY", L"Floors", L"Grey tiles"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDomoraApp* started = StartProgramOn("Sample room.vlp");
        ASSERT_NE(started, nullptr);
        CDomoraApp& app = *started;
        CArchitecture& room = app.m_State.m_Architecture;
        ASSERT_NE(room.m_pFloor, nullptr);
        ASSERT_FALSE(room.m_Walls.IsEmpty());
        SetSurfaceTexture(room, c.floor, c.texture, c.sessionName ? c.sessionName : L"");
        if (!c.sessionName)
        {
            const CString copy = CString((m_Folder / "surface.vlp").string());
            ASSERT_TRUE(app.GetDocument()->DoSave(copy));
            ASSERT_TRUE(app.OpenProject(copy));
            ASSERT_EQ(SurfaceTexture(room, c.floor), CString(c.texture));
        }

        CString kind, selected = L"(no dialog)";
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                auto* kinds = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kKinds));
                auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kMaterials));
                ASSERT_TRUE(kinds && list);
                kind = kinds->GetItemText(kinds->GetCurSel());
                selected = SelectedEntry(*list);
                EXPECT_TRUE(d.Click(kOK));
            });
        app.m_pMainWnd->SendMessage(
            WM_COMMAND, MAKEWPARAM(c.floor ? ID_ARCH_FLOOR_MATERIAL : ID_ARCH_WALL_MATERIAL, 0), 0);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(kind, CString(c.kind));
        EXPECT_EQ(selected, CString(c.selected));
        EXPECT_EQ(SurfaceTexture(room, c.floor), CString(c.texture)) << "OK without a change";
        CloseApp();
    }
    AfxSetResourceHandle(previous);
}
