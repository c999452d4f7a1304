// The project test's fixture: a new project in a headless scene on one driver, the room drawn
// from an outline, the demo kitchen's units placed from their tables as the insertion commands
// place them, a style put on every unit, pictures of the plan and the 3D view, and the project
// saved and opened again as the program opens a file.
#pragma once

#include "../ProjectTestSupport.h"
#include "BuildFolders.h"

#include "DemoStyle.h"
#include "PictureCheck.h"
#include "PlanEditor.h"
#include "ProjectFile.h"
#include "ProjectScene.h"
#include "UiTestSupport.h"
#include "UnitDialogs.h"

#include "arch/Floor.h"
#include "arch/Wall.h"
#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "colors/ColorTable2D.h"
#include "engine/TextureRecipes.h"
#include "model/Counter.h"
#include "model/Unit.h"
#include "molding/Molding.h"
#include "tiles/Tile.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "table/MaterialLayers.h"
#include "table/TabCabinet.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace reopened
{
using irr::core::vector3df;
namespace fs = std::filesystem;
using project_test::SourceDir;

inline fs::path BuildDir()
{
    const char* build = std::getenv("VLCR_BINARY_DIR");
    return build ? fs::path(build) : fs::current_path();
}

// The common materials the catalog library would answer, read from the demo data's sources.
class CCommonMaterials : public IUnitMaterials
{
public:
    CCommonMaterials()
    {
        CXMLFileGenericNew library;
        library.LoadPlain(CString((SourceDir() / "demo-data/common.dll/common/materials.xml").string()));
        Collect(library.FindRoot());
    }
    bool GetMaterialBuffer(int, const CString& name, CString& text) override
    {
        const auto found = m_Materials.find(name.Str());
        if (found == m_Materials.end())
            return false;
        text = CString(L"<Root>") + found->second + L"</Root>";
        return true;
    }

private:
    void Collect(CXMLItem* item)
    {
        CXMLNodeList* groups = item ? item->GetChildren() : nullptr;
        for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g;)
        {
            CXMLDataList* list = groups->GetNext(g)->GetList();
            for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
            {
                CXMLItem* child = list->GetNext(pos);
                if (child->GetElementName() == L"Material")
                {
                    CString text;
                    child->WriteXMLString(text);
                    m_Materials[child->GetAttribute(L"Name").Str()] = text;
                }
                Collect(child);
            }
        }
    }
    std::map<std::wstring, CString> m_Materials;
};

// The unit's table as a "U" element holds it: every child but its "Style".
inline CString TableOf(const CXMLItem* element)
{
    CXML3DTabCabinet table;
    table.SetRootName(L"Root");
    CXMLNodeList* groups = const_cast<CXMLItem*>(element)->GetChildren();
    for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g;)
    {
        const CXMLNodeItem* group = groups->GetNext(g);
        if (group->GetElementName().CompareNoCase(L"Style") != 0)
            CopyItemList(group->GetList(), table.GetRoot()->GetChildList(group->GetElementName()));
    }
    return table.GetXML();
}

// The first table with the door definitions of the kinds only the second has added to its first
// tab's "kDoor" group.
inline CString WithDoorKindsOf(const CString& first, const CString& second)
{
    CXML3DTabCabinet table, other;
    table.LoadFromString(first);
    other.LoadFromString(second);
    CXMLItem* doors = GetTabVar(CXML3DTabCabinet::CTab(table.GetFirstTab()), CString(L"kDoor"), false);
    const CXMLItem* more =
        GetTabVar(CXML3DTabCabinet::CTab(other.GetFirstTab()), CString(L"kDoor"), false);
    const CXMLDataList* others = more ? more->FindChildList(L"I") : nullptr;
    if (!doors || !others)
        return first;
    CXMLDataList* definitions = doors->GetChildList(L"I");
    for (POSITION pos = others->GetHeadPosition(); pos;)
        if (const CXMLItem* definition = others->GetNext(pos);
            !FindItemByAttribute(definitions, L"K", definition->GetAttribute(L"K").Str().c_str()))
            AddItemToList(definition->Clone(doors), definitions);
    return table.GetXML();
}

// Pixels of two pictures of one size whose colours differ by more than tolerance in a channel;
// the differing ones painted red into a copy of the second, written to diffPath.
inline int CountDifferent(irr::video::IVideoDriver* driver, const std::string& first,
                   const std::string& second, int tolerance, const std::string& diffPath)
{
    irr::video::IImage* a = driver->createImageFromFile(first.c_str());
    irr::video::IImage* b = driver->createImageFromFile(second.c_str());
    int count = -1;
    if (a && b && a->getDimension() == b->getDimension())
    {
        count = 0;
        for (irr::u32 y = 0; y < a->getDimension().Height; ++y)
            for (irr::u32 x = 0; x < a->getDimension().Width; ++x)
            {
                const irr::video::SColor p = a->getPixel(x, y), q = b->getPixel(x, y);
                const int d = std::max({std::abs(int(p.getRed()) - int(q.getRed())),
                                        std::abs(int(p.getGreen()) - int(q.getGreen())),
                                        std::abs(int(p.getBlue()) - int(q.getBlue()))});
                if (d > tolerance)
                {
                    ++count;
                    b->setPixel(x, y, irr::video::SColor(255, 255, 0, 0));
                }
            }
        driver->writeImageToFile(b, diffPath.c_str());
    }
    if (a)
        a->drop();
    if (b)
        b->drop();
    return count;
}

inline irr::video::SColor PixelAt(irr::video::IVideoDriver* driver, const std::string& path,
                           irr::core::position2di at)
{
    const roomtest::CPicture picture(driver, path);
    return picture.IsLoaded() ? picture.At(at) : irr::video::SColor(0, 0, 0, 0);
}

class ReopenedProjectTest : public ::testing::TestWithParam<roomtest::DriverCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(uitest::StartToolkit()) << "needs a display (run under scripts/with-display.sh)";
        m_settings.DataFolder(CString(buildfolders::DemoData()));
        m_settings.MeterToUnit(100);
        ASSERT_TRUE(OpenArchiveFileSystem());
        MountDataArchives(g_strDataFolder, kVellicorArchives);

        MakeScene(false);
        if (HasFatalFailure())
            return;
        const fs::path data = SourceDir() / "demo-data/data.dll/data";
        ASSERT_TRUE(Get2DColorTable().LoadPlain(CString((data / "2DColors.xml").string())));

        std::string folder = (fs::temp_directory_path() / "vlcr-reopen-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        m_Folder = folder;
    }
    // A new scene of the driver in place of the one before (whose 3D device waits for its first
    // frame with waiting), wired as the program wires its own.
    void MakeScene(bool waiting)
    {
        DropScene();
        m_pScene = std::make_unique<CHeadlessProjectScene>(GetParam().type, waiting);
        CViewManager& view = m_pScene->m_View;
        ASSERT_TRUE(view.HasDevice(EViewMode::k3D) && view.HasDevice(EViewMode::kPlan));
        for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
        {
            view.m_DisplayMode = mode;
            view.OnResize(kWidth, kHeight);
        }
        m_pScene->m_Room.SetViewManager(&view);
        m_pScene->m_Plan.SetViewManager(&view);
        m_pScene->m_Plan.SetUnitMaterials(&m_Materials);
        const fs::path data = SourceDir() / "demo-data/data.dll/data";
        ASSERT_TRUE(m_pScene->m_ViewsDocument.LoadPlain(CString((data / "views.xml").string())));
        ASSERT_TRUE(
            m_pScene->m_LightsDocument.LoadPlain(CString((data / "DefaultLights.xml").string())));
    }
    void DropScene()
    {
        if (m_pScene)
        {
            m_pScene->m_Plan.Clear();
            m_pScene->m_Room.Clear();
        }
        m_pScene.reset();
    }
    void TearDown() override
    {
        DropScene();
        Get2DColorTable().Clear();
        CloseArchiveFileSystem();
        fs::remove_all(m_Folder);
    }

    // The new project the program starts with: the start-up lists, and the lights the view
    // makes from them when it first shows.
    void StartNewProject()
    {
        ResetScene(m_pScene->m_Scene);
        m_pScene->m_View.LoadLights(&m_pScene->m_Lights);
    }
    // The room drawn as an outline: 520 along x, 400 along z, 250 high, 12 thick.
    void DrawRoom()
    {
        CStringArray corners, walls;
        for (const wchar_t* value : {L"0", L"0", L"400", L"0", L"400", L"520", L"0", L"520"})
            corners.Add(CString(value));
        for (int i = 0; i < 4; ++i)
            walls.Add(CString(L"1"));
        ASSERT_TRUE(m_pScene->m_Room.BuildFromWizard(250, 12, corners, walls));
    }
    // The demo kitchen's units, each placed from its table (changed by adapt when given) where
    // the kitchen has it, as the insertion commands place them.
    void PlaceKitchen(const std::function<CString(const CString&)>& adapt = {})
    {
        CXMLFileGenericNew kitchen;
        ASSERT_TRUE(kitchen.LoadPlain(
            CString((SourceDir() / "demo-data/folder/Docs/Sample kitchen.vlp").string())));
        const CXMLDataList* units = kitchen.FindRoot()->FindChildList(L"U");
        ASSERT_NE(units, nullptr);
        CPlanEditor& plan = m_pScene->m_Plan;
        for (POSITION pos = units->GetHeadPosition(); pos;)
        {
            const CXMLItem* u = units->GetNext(pos);
            const CString table = adapt ? adapt(TableOf(u)) : TableOf(u);
            const vector3df at = StringToVector(u->GetAttribute(L"P"));
            const vector3df turn = StringToVector(u->GetAttribute(L"R"));
            CString reason;
            const bool placed =
                u->GetAttribute(L"IsAccessory") == L"1"
                    ? plan.PlaceAccessory(table, at, turn, &reason)
                : u->GetAttribute(L"IsAppliance") == L"1"
                    ? plan.PlaceAppliance(table, at, turn, true, &reason)
                    : plan.PlaceCabinet(table, at, turn, true, &reason);
            ASSERT_TRUE(placed) << ToUtf8(reason.Str());
            m_Tables.push_back(table);
        }
        ASSERT_EQ(plan.GetUnits().size(), 12u);
        plan.AddText(CString(L"Sink and hob"), {430, 0, 150},
                     irr::video::SColor(215, 255, 255, 230));
    }
    // The models command with a style for every unit: navy and sage doors, an oak carcass,
    // chrome handles and a stone worktop.
    void StyleEveryUnit()
    {
        // Door definitions of every kind the cabinets have, as a model has them: the base
        // unit's, then the kinds of the others.
        CString all = m_Tables[1];
        for (std::size_t i = 0; i < m_Tables.size(); ++i)
            if (i != 1 && !demo_units::NavyOakStyle(all, m_Tables[i]).IsEmpty())
                all = WithDoorKindsOf(all, m_Tables[i]);
        CString style = demo_units::NavyOakStyle(all, all);
        ASSERT_FALSE(style.IsEmpty());
        style.Replace(L"</Root>", L"<UIVar Name=\"ApplyAll\" Value=\"1\"/></Root>");
        SUnitDialogs dialogs;
        dialogs.DlgModels2 = [style](CString& text)
        {
            text = style;
            return true;
        };
        m_pScene->m_Plan.SetUnitDialogs(dialogs);
        m_pScene->m_Plan.ChangeStyle();
    }
    // "No colors" of the 2D colours dialog: every class drawn black, its colour kept aside;
    // cleared again, every class takes back its colour.
    void SwitchColoursOn()
    {
        CXMLDataList* colours = Get2DColorTable().FindRoot()->FindChildList(L"C");
        ASSERT_NE(colours, nullptr);
        for (POSITION pos = colours->GetHeadPosition(); pos;)
        {
            CXMLItem* item = colours->GetNext(pos);
            const CString old = item->GetAttribute(L"OldColor");
            ASSERT_FALSE(old.IsEmpty());
            item->SetAttribute(L"Color", old);
            item->SetAttribute(L"OldColor", L"");
        }
        Apply2DColors(m_pScene->m_Scene);
    }
    void SwitchColoursOff()
    {
        CXMLDataList* colours = Get2DColorTable().FindRoot()->FindChildList(L"C");
        ASSERT_NE(colours, nullptr);
        for (POSITION pos = colours->GetHeadPosition(); pos;)
        {
            CXMLItem* item = colours->GetNext(pos);
            item->SetAttribute(L"OldColor", item->GetAttribute(L"Color"));
            item->SetAttribute(L"Color", L"255,0,0,0");
        }
        Apply2DColors(m_pScene->m_Scene);
    }
    // The layers dialog with the room's dimension lines switched off.
    void HideRoomDimensions()
    {
        CXMLItem* item = AddItemToList(m_pScene->m_OnOff.CreateNamedItem(CString(L"O")),
                                       &m_pScene->m_OnOff);
        item->SetAttribute(L"ID", L"IDS_ARCH_DIMS");
        ApplyOnOffList(m_pScene->m_Scene);
    }
    // The plan at the room's home placement, and the 3D view from a corner of the room over
    // the kitchen.
    std::string Picture(EViewMode mode, const std::string& when, bool drawFirst = true)
    {
        CViewManager& view = m_pScene->m_View;
        view.m_DisplayMode = mode;
        if (mode == EViewMode::k3D)
        {
            if (!view.GetCamera(0))
                view.AddCamera({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.9f);
            irr::scene::ICameraSceneNode* camera = view.GetCamera(0);
            EXPECT_NE(camera, nullptr);
            if (!camera)
                return std::string();
            camera->setPosition({60, 230, 380});
            camera->setTarget({480, 80, 120});
            camera->setUpVector({0, 1, 0});
            camera->setFOV(0.9f);
            view.SetActiveCamera(0);
        }
        if (drawFirst)
            view.Render();
        const std::string path =
            (BuildDir() / ("reopened-" + std::string(mode == EViewMode::k3D ? "3d" : "plan") + "-" + when +
                           "-" + GetParam().name + ".out.png"))
                .string();
        EXPECT_TRUE(view.SaveImage(FromUtf8(path))) << path;
        return path;
    }

    // The project saved under the name in the test's folder and opened again as the program
    // opens a file, with the kitchen's twelve units.
    void SaveAndOpenAgain(const char* name)
    {
        CXMLFileGenericNew saved;
        WriteProject(m_pScene->m_Scene, saved);
        const CString path = CString((m_Folder / name).string());
        CString reason;
        ASSERT_TRUE(WriteProjectFile(path, saved, reason)) << ToUtf8(reason.Str());
        CXMLFileGenericNew opened;
        ASSERT_TRUE(ReadProjectFile(path, opened, reason)) << ToUtf8(reason.Str());
        ResetScene(m_pScene->m_Scene);
        RebuildScene(m_pScene->m_Scene, opened);
        ASSERT_EQ(m_pScene->m_Plan.GetUnits().size(), 12u);
    }

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    CCommonMaterials m_Materials;
    std::unique_ptr<CHeadlessProjectScene> m_pScene;
    std::vector<CString> m_Tables;
    CSettingsScope m_settings;
    fs::path m_Folder;
};
} // namespace reopened
