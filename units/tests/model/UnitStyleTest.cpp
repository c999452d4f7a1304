// Styles put on a built unit in place: door textures, the style's handle, carcass,
// countertop and runs, and the style merged into the unit's table text.
//
// The unit is BU2D60 with two doors side by side on its front (segment 1, x = 56), each with
// the 12 × 2 × 1 handle "H1"; its door definition "kDoor" carries IDC "DR1". The style: door
// definition DR1 with picture "d2" and a thickness of 2.5, handle "H2" (block "knob",
// 3 × 3 × 2), door layers red (catalog's own) and stone (common), walnut carcass, chrome
// handles, stone backsplash, and the chosen countertop "GRANITE".
#include "UnitTables.h"
#include "PgjPicture.h"
#include "UnitTestSupport.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "molding/Molding.h"
#include "settings/Settings.h"
#include "xml/XMLLists.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using unit_tables::ReplaceFirst;

const wchar_t* const kStyle = LR"(<Root>
<TabVar Kind="kDoor" Path="T"><I K="kDoor" PHOTO="d2" IDC="DR1" Path="T"><Var Name="Gap" Value="0.3cm"/><Var Name="Thick" Type="InputY" Value="2.5cm"/></I></TabVar>
<TabVar Kind="kHandle" Path="T"><I ID="H2" DWG="knob" GR="H" FA="2"><Var Name="X" Value="3cm"/><Var Name="Y" Value="3cm"/><Var Name="Z" Value="2cm"/></I></TabVar>
<Category K="MaterialCatalog"><Groups>
<G Layer="_D_D1" HM="1" A_41="red.jpg"/><G Layer="_D_D2" Material="Stone"/>
<G Layer="_1_IN" Material="Walnut"/><G Layer="_1_OU" Material="Walnut"/>
<G Layer="_H_H1" Material="Chrome"/><G Layer="_5_M1" Material="Stone"/>
</Groups></Category>
<UIVar Name="CounterMaterial" Name1="GRANITE" HM="1" A_41="granite.jpg"/>
</Root>)";

std::string TextureName(irr::video::ITexture* texture)
{
    return texture ? std::string(texture->getName().getPath().c_str()) : std::string("(none)");
}

std::string LayerTexture(irr::scene::ISceneNode* node, int layer = 0)
{
    return node && node->getMaterialCount() > 0
               ? TextureName(node->getMaterial(0).getTexture(static_cast<irr::u32>(layer)))
               : std::string("(no node)");
}

bool Has(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

class UnitStyle : public CUnitTest
{
protected:
    void SetUp() override
    {
        CUnitTest::SetUp();
        if (HasFatalFailure())
            return;
        m_folder = unit_tables::WriteProfiles();
        m_View.m_p3DDevice->getFileSystem()->changeWorkingDirectoryTo(m_folder.string().c_str());
        unit_tables::WriteHandleBlocks(m_folder);
        m_settings.DataFolder(CString(m_folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
        for (const char* picture :
             {"common/material/high/walnut.pgj", "common/material/high/stone.pgj",
              "common/material/high/chrome.pgj", "common/material/high/birch.pgj",
              "catalog/T/material/high/red.pgj", "catalog/T/material/high/granite.pgj",
              "catalog/T/material/high/oak.pgj", "catalog/T/blocks/door/d1.pgj",
              "catalog/T/blocks/door/d2.pgj", "catalog/T/blocks/door/m/d2.pgj",
              "common/material/high/reflection/shine.pgj"})
            WritePicture(picture);
        m_Materials.answers[L"Birch"] = LR"(<Root><Material A_41="birch.jpg"/></Root>)";
        m_Materials.answers[L"Walnut"] = LR"(<Root><Material A_41="walnut.jpg"/></Root>)";
        m_Materials.answers[L"Stone"] = LR"(<Root><Material A_41="stone.jpg"/></Root>)";
        m_Materials.answers[L"Chrome"] = LR"(<Root><Material A_41="chrome.jpg"/></Root>)";
        m_Materials.answers[L"Polished"] =
            LR"(<Root><Material A_41="chrome.jpg" A_15="shine.jpg"/></Root>)";
    }
    void TearDown() override { CloseArchiveFileSystem(); }
    // A 2 × 2 BMP in a ".pgj" container (count byte 0).
    void WritePicture(const char* name)
    {
        irr::video::IVideoDriver* driver = m_View.m_p3DDriver;
        irr::video::IImage* image =
            driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
        image->fill(irr::video::SColor(255, 255, 255, 255));
        WritePgjPicture(driver, image, m_folder, name);
        image->drop();
    }
    // BU2D60 with two doors and handles; its door definition has IDC "DR1".
    std::unique_ptr<CUnit> BuildDressed()
    {
        const std::wstring table = ReplaceFirst(unit_tables::BU2D60WithFronts().Str(),
                                                L"<I K=\"kDoor\" PHOTO=\"d1\"",
                                                L"<I K=\"kDoor\" IDC=\"DR1\" PHOTO=\"d1\"");
        bool built = false;
        auto unit = Build(CString(table.c_str()), &built);
        EXPECT_TRUE(built);
        return unit;
    }
    // Two drawers one above the other, each with the unit's bar handle; null when not built.
    std::unique_ptr<CUnit> BuildWithTwoDrawers()
    {
        bool built = false;
        auto unit = Build(unit_tables::FrontTable(unit_tables::kFrontOnSegment1,
                                                  LR"(<I ID="DC1"><D K="kDrawer" Qty="2" HPos="CC"/></I>)"),
                          &built);
        return built ? std::move(unit) : nullptr;
    }
    static std::vector<irr::scene::ISceneNode*> HandleNodes(const CUnit& unit)
    {
        std::vector<irr::scene::ISceneNode*> nodes;
        for (POSITION pos = unit.GetBlockLayers().GetHeadPosition(); pos;)
            nodes.push_back(static_cast<CMeshLayer*>(unit.GetBlockLayers().GetNext(pos))->GetNode());
        return nodes;
    }
    static CXMLItem* Group(CXML3DTabCabinet& table, const wchar_t* layer)
    {
        return FindItemByAttribute(table.GetMaterialGroups(false), L"Layer", layer);
    }

    std::filesystem::path m_folder;
};
} // namespace

TEST_F(UnitStyle, DoorsHandlesCarcassCountertopAndRunsTakeTheStyle)
{
    auto unit = BuildDressed();
    ASSERT_EQ(unit->GetDoorItems().size(), 2u);
    ASSERT_EQ(unit->GetBlockLayers().GetCount(), 2);
    ASSERT_FALSE(unit->GetBacksplash().empty());
    ASSERT_FALSE(unit->GetBaseboard().empty());
    ASSERT_TRUE(unit->GetCounter());

    unit->ApplyStyle(CString(kStyle), false);

    // Handles: the knob, 3 long along the front (the block's x is the engine's z), standing out
    // of the door by the style door's thickness 2.5: x = 56 + 2.5.
    const auto handles = HandleNodes(*unit);
    ASSERT_EQ(handles.size(), 2u);
    for (irr::scene::ISceneNode* node : handles)
    {
        EXPECT_NEAR(node->getPosition().X, 58.5f, 0.01f);
        const irr::core::aabbox3df box = node->getBoundingBox();
        EXPECT_NEAR(box.MaxEdge.Z - box.MinEdge.Z, 3.0f, 0.01f) << "the knob, not the bar (12)";
        EXPECT_TRUE(Has(LayerTexture(node), "chrome")) << LayerTexture(node);
        EXPECT_FLOAT_EQ(node->getMaterial(0).Shininess, 10.0f);
    }

    // Doors: the mask composed of the two door pictures, the third key taking the first; the
    // outer face shaded by the style's door picture as a light map.
    for (const CUnit::CDoorItem& door : unit->GetDoorItems())
    {
        ASSERT_GE(door.tiles.size(), 3u);
        const std::string composed = LayerTexture(door.tiles[0]);
        EXPECT_TRUE(Has(composed, "composed-door|catalog/T/blocks/door/m/d2.pgj|"
                                  "catalog/T/material/high/red.jpg|"
                                  "common/material/high/stone.jpg|"
                                  "catalog/T/material/high/red.jpg|"))
            << composed;
        EXPECT_TRUE(Has(LayerTexture(door.tiles[2], 1), "door/d2")) << LayerTexture(door.tiles[2], 1);
        EXPECT_EQ(door.tiles[2]->getMaterial(0).MaterialType, irr::video::EMT_LIGHTMAP_LIGHTING);
        EXPECT_FALSE(door.used) << "every door item free again";
    }

    // Carcass walnut and solid (a light map without its second layer would draw black).
    for (const CObList* tiles : {&unit->m_InnerTiles, &unit->m_OuterTiles})
    {
        auto* tile = static_cast<CTile*>(tiles->GetHead());
        EXPECT_TRUE(Has(LayerTexture(tile), "walnut")) << LayerTexture(tile);
        EXPECT_EQ(tile->getMaterial(0).MaterialType, irr::video::EMT_SOLID);
    }
    // The chosen countertop from the catalog's folder; without moldings the backsplash takes
    // the countertop's picture and the baseboard the outer carcass's.
    EXPECT_TRUE(Has(LayerTexture(unit->GetCounter()->GetTop()), "T/material/high/granite"));
    EXPECT_TRUE(Has(TextureName(unit->GetBacksplash()[0]->m_pTexture), "granite"));
    EXPECT_TRUE(Has(TextureName(unit->GetBaseboard()[0]->m_pTexture), "walnut"));

    // The style merged into the table.
    CXML3DTabCabinet table;
    table.LoadFromString(unit->m_strTable);
    CXMLItem* inner = Group(table, L"_1_IN");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetAttribute(L"Material"), L"Walnut");
    CXMLItem* counter = Group(table, L"_5_M3");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->GetAttribute(L"Name"), L"GRANITE");
    EXPECT_EQ(counter->GetAttribute(L"A_41"), L"granite.jpg");
    EXPECT_TRUE(counter->GetAttribute(L"Name1").IsEmpty());
    CXMLItem* splash = Group(table, L"_5_M1");
    ASSERT_TRUE(splash) << "a style group the unit had not joins";
    // The backsplash shows the chosen countertop: its group names that material, not the
    // style's stone it joined with.
    EXPECT_EQ(splash->GetAttribute(L"Material"), L"GRANITE");
    EXPECT_EQ(splash->GetAttribute(L"HM"), L"1");
    EXPECT_EQ(splash->GetAttribute(L"A_41"), L"granite.jpg");
    const CXMLItem* handle = table.GetCategoryItems(CString(L"HandleCatalog"), false)->GetFirstItem();
    EXPECT_EQ(handle->GetAttribute(L"ID"), L"H2");
    EXPECT_EQ(handle->GetAttribute(L"DWG"), L"knob");
    EXPECT_EQ(FindItemByAttribute(handle->FindChildList(L"Var"), L"Name", L"X")->GetAttribute(L"Value"),
              L"3cm");
    const CXMLDataList* doors =
        GetTabVar(CXML3DTabCabinet::CTab(table.GetFirstTab()), CString(L"kDoor"), false)
            ->FindChildList(L"I");
    const CXMLItem* door = FindItemByAttribute(doors, L"IDC", L"DR1");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->GetAttribute(L"PHOTO"), L"d2");
    EXPECT_EQ(door->GetAttribute(L"IDH"), L"H2");
    EXPECT_TRUE(FindItemByAttribute(door->FindChildList(L"Var"), L"Name", L"Thick"));
    const CXMLItem* drawer = FindItemByAttribute(doors, L"K", L"kDrawer");
    EXPECT_EQ(drawer->GetAttribute(L"PHOTO"), L"dr") << "a definition the style has not stays";
    EXPECT_EQ(drawer->GetAttribute(L"IDH"), L"H2")
        << "but names the handle item its own handle became";

    // Applying it again changes nothing more.
    const CString once = unit->m_strTable;
    unit->ApplyStyle(CString(kStyle), false);
    EXPECT_EQ(unit->m_strTable, once);
    EXPECT_EQ(HandleNodes(*unit).size(), 2u);
    EXPECT_TRUE(Has(LayerTexture(unit->GetDoorItems()[1].tiles[0]), "composed-door|"));
}

// The countertop chosen in the models dialog (a catalog's material: its name and picture, no
// "HM") stays when the unit is built again from its table, as a saved project is opened: the
// countertop's group holds the chosen picture and name, not the common material it had before;
// so does the backsplash's, which shows the countertop's material.
TEST_F(UnitStyle, TheChosenCountertopStaysWhenTheUnitIsBuiltAgain)
{
    const std::wstring style =
        ReplaceFirst(kStyle, L"Name1=\"GRANITE\" HM=\"1\"", L"Name1=\"GRANITE\"");
    // The countertop in a catalog material (birch), as the sample kitchen's oak worktops.
    std::wstring table = ReplaceFirst(unit_tables::BU2D60WithFronts().Str(),
                                      L"<I K=\"kDoor\" PHOTO=\"d1\"",
                                      L"<I K=\"kDoor\" IDC=\"DR1\" PHOTO=\"d1\"");
    table = ReplaceFirst(table, L"<G Layer=\"_5_M3\" HM=\"1\" A_41=\"oak.jpg\"/>",
                         L"<G Layer=\"_5_M3\" HM=\"0\" Material=\"Birch\"/>");
    bool built = false;
    auto unit = Build(CString(table.c_str()), &built);
    ASSERT_TRUE(built);
    const std::string before = LayerTexture(unit->GetCounter()->GetTop());
    ASSERT_TRUE(Has(before, "birch"));
    unit->ApplyStyle(CString(style.c_str()), false);
    ASSERT_TRUE(Has(LayerTexture(unit->GetCounter()->GetTop()), "granite"));

    CXML3DTabCabinet merged;
    merged.LoadFromString(unit->m_strTable);
    const CXMLItem* counter = Group(merged, L"_5_M3");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->GetAttribute(L"Material"), L"GRANITE");
    EXPECT_EQ(counter->GetAttribute(L"HM"), L"1");
    auto again = Build(unit->m_strTable, &built);
    ASSERT_TRUE(built);
    ASSERT_TRUE(again->GetCounter());
    EXPECT_TRUE(Has(LayerTexture(again->GetCounter()->GetTop()), "granite"))
        << LayerTexture(again->GetCounter()->GetTop()) << ", before the style " << before;
    ASSERT_FALSE(unit->GetBacksplash().empty());
    ASSERT_FALSE(again->GetBacksplash().empty());
    const std::string splash = TextureName(unit->GetBacksplash()[0]->m_pTexture);
    EXPECT_TRUE(Has(splash, "T/material/high/granite")) << splash;
    EXPECT_EQ(TextureName(again->GetBacksplash()[0]->m_pTexture), splash);
}

TEST_F(UnitStyle, WithMoldingsEachRunTakesItsLayerOrTheOneBefore)
{
    auto unit = BuildDressed();
    unit->ApplyStyle(CString(kStyle), true);
    // "_5_M1" stone; the style has no "_5_M6": the baseboard carries stone on.
    EXPECT_TRUE(Has(TextureName(unit->GetBacksplash()[0]->m_pTexture), "stone"));
    EXPECT_TRUE(Has(TextureName(unit->GetBaseboard()[0]->m_pTexture), "stone"));
}

// The runs keep the look a style gave them when the unit is built again from its table (as a
// saved project is opened): the table names, for each run dressed, the group its picture came
// from. Without moldings the baseboard took the outer carcass (walnut) and the backsplash the
// chosen countertop (granite); with moldings the baseboard carries the backsplash's stone on.
TEST_F(UnitStyle, RunsBuiltAgainFromTheTableKeepTheStylesLook)
{
    const struct
    {
        const char* name;
        bool withMoldings;
        const char* backsplash;
        const char* baseboard;
        const wchar_t* baseboardMaterial;
    } cases[] = {
        {"models command", false, "granite", "walnut", L"Walnut"},
        {"unit materials command", true, "stone", "stone", L"Stone"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto unit = BuildDressed();
        unit->ApplyStyle(CString(kStyle), c.withMoldings);
        EXPECT_TRUE(Has(TextureName(unit->GetBacksplash()[0]->m_pTexture), c.backsplash));
        EXPECT_TRUE(Has(TextureName(unit->GetBaseboard()[0]->m_pTexture), c.baseboard));

        CXML3DTabCabinet table;
        table.LoadFromString(unit->m_strTable);
        const CXMLItem* baseboard = Group(table, L"_5_M6");
        ASSERT_TRUE(baseboard);
        EXPECT_EQ(baseboard->GetAttribute(L"Material"), CString(c.baseboardMaterial));
        EXPECT_EQ(baseboard->GetAttribute(L"Layer"), CString(L"_5_M6"));

        bool built = false;
        auto again = Build(unit->m_strTable, &built);
        ASSERT_TRUE(built);
        ASSERT_FALSE(again->GetBacksplash().empty());
        ASSERT_FALSE(again->GetBaseboard().empty());
        EXPECT_EQ(TextureName(again->GetBacksplash()[0]->m_pTexture),
                  TextureName(unit->GetBacksplash()[0]->m_pTexture));
        EXPECT_EQ(TextureName(again->GetBaseboard()[0]->m_pTexture),
                  TextureName(unit->GetBaseboard()[0]->m_pTexture));
    }
}

// A handle looks the same when it is placed, when a style dresses it and when the unit is built
// again from the table the style was merged into (as a saved project is opened): a material
// with a reflection picture ("A_15") shines (the picture as a second layer, two-layer
// reflection), one without is solid. The style's handle "H2" has its own layer "_H_2", which
// no group names; the last row gives it "_H_H1", the layer the styles dress handles by.
TEST_F(UnitStyle, HandlesKeepTheirShineWhenPlacedRestyledAndBuiltAgain)
{
    const struct
    {
        const char* name;
        const wchar_t* placedMaterial; // the unit's own handle layer "_H_1"
        const wchar_t* styleMaterial;  // the style's "_H_H1"
        const wchar_t* styleHandleFamily;
        bool placedShines, restyledShines;
    } cases[] = {
        {"shiny, then shiny", L"Polished", L"Polished", L"2", true, true},
        {"shiny, then plain", L"Polished", L"Chrome", L"2", true, false},
        {"plain, then shiny", L"Chrome", L"Polished", L"2", false, true},
        {"plain, then shiny on the handles' own layer", L"Chrome", L"Polished", L"H1", false, true},
    };
    const auto expectLook = [](const CUnit& unit, bool shines, const char* when) {
        SCOPED_TRACE(when);
        const auto nodes = HandleNodes(unit);
        ASSERT_EQ(nodes.size(), 2u);
        for (irr::scene::ISceneNode* node : nodes)
        {
            EXPECT_TRUE(Has(LayerTexture(node), "common/material/high/chrome")) << LayerTexture(node);
            EXPECT_EQ(node->getMaterial(0).MaterialType,
                      shines ? irr::video::EMT_REFLECTION_2_LAYER : irr::video::EMT_SOLID);
            EXPECT_EQ(Has(LayerTexture(node, 1), "Reflection/shine"), shines)
                << LayerTexture(node, 1);
            if (shines)
            {
                EXPECT_FLOAT_EQ(node->getMaterial(0).Shininess, 50.0f);
            }
        }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring table = ReplaceFirst(unit_tables::BU2D60WithFronts().Str(),
                                          L"<I K=\"kDoor\" PHOTO=\"d1\"",
                                          L"<I K=\"kDoor\" IDC=\"DR1\" PHOTO=\"d1\"");
        table = ReplaceFirst(table, L"<G Layer=\"_1_IN\"",
                             L"<G Layer=\"_H_1\" Material=\"" + std::wstring(c.placedMaterial) +
                                 L"\"/><G Layer=\"_1_IN\"");
        bool built = false;
        auto unit = Build(CString(table.c_str()), &built);
        ASSERT_TRUE(built);
        expectLook(*unit, c.placedShines, "placed");

        std::wstring style = ReplaceFirst(kStyle, L"Material=\"Chrome\"",
                                          L"Material=\"" + std::wstring(c.styleMaterial) + L"\"");
        style = ReplaceFirst(style, L"FA=\"2\"", L"FA=\"" + std::wstring(c.styleHandleFamily) + L"\"");
        unit->ApplyStyle(CString(style.c_str()), false);
        expectLook(*unit, c.restyledShines, "restyled");

        auto again = Build(unit->m_strTable, &built);
        ASSERT_TRUE(built);
        expectLook(*again, c.restyledShines, "built again from the table");
    }
}

// Fronts whose definitions the style does not match by "IDC" (drawer fronts here) wear the
// style's handle once it is put on, and still do when the unit is built again from its table:
// the handle item the style renamed is the one their definitions name.
TEST_F(UnitStyle, FrontsTheStyleDoesNotMatchKeepTheirHandlesWhenBuiltAgain)
{
    bool built = false;
    auto unit = BuildWithTwoDrawers();
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->GetBlockLayers().GetCount(), 2) << "a handle on each drawer";
    const std::wstring style = ReplaceFirst(
        kStyle, L"</TabVar>",
        L"<I K=\"kDrawer\" PHOTO=\"d2\" Path=\"T\"><Var Name=\"Thick\" Type=\"InputY\" "
        L"Value=\"1.9cm\"/></I></TabVar>");
    unit->ApplyStyle(CString(style.c_str()), false);
    const auto restyled = HandleNodes(*unit);
    ASSERT_EQ(restyled.size(), 2u);

    auto again = Build(unit->m_strTable, &built);
    ASSERT_TRUE(built);
    const auto rebuilt = HandleNodes(*again);
    ASSERT_EQ(rebuilt.size(), restyled.size()) << ToUtf8(unit->m_strTable.Str());
    for (std::size_t i = 0; i < rebuilt.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(rebuilt[i]->getPosition(), restyled[i]->getPosition());
        // The knob (3 × 3 × 2), not the unit's own bar (12 long).
        const irr::core::aabbox3df box = rebuilt[i]->getBoundingBox();
        EXPECT_NEAR(box.MaxEdge.Z - box.MinEdge.Z, 3.0f, 0.01f);
    }
}

// A style that defines doors only (as the unit materials dialog gives it) leaves the drawers
// their own definition: they take the style's handle and its door layers, as the unit built
// again from the merged table shows them, and not the look they had before.
TEST_F(UnitStyle, FrontsOfAKindTheStyleDoesNotDefineLookAsWhenBuiltAgain)
{
    bool built = false;
    auto unit = BuildWithTwoDrawers();
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->GetDoorItems().size(), 2u);
    const std::string before = LayerTexture(unit->GetDoorItems()[0].tiles[0]);
    ASSERT_FALSE(Has(before, "T/material/high/red")) << before;

    unit->ApplyStyle(CString(kStyle), true);
    const auto restyled = HandleNodes(*unit);
    ASSERT_EQ(restyled.size(), 2u) << "the style's handle on each drawer";
    auto again = Build(unit->m_strTable, &built);
    ASSERT_TRUE(built);
    const auto rebuilt = HandleNodes(*again);
    ASSERT_EQ(rebuilt.size(), restyled.size());
    for (std::size_t i = 0; i < rebuilt.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(restyled[i]->getPosition(), rebuilt[i]->getPosition());
        // The knob (3 long), not the unit's own bar (12 long).
        const irr::core::aabbox3df box = restyled[i]->getBoundingBox();
        EXPECT_NEAR(box.MaxEdge.Z - box.MinEdge.Z, 3.0f, 0.01f);
    }
    // The drawers' own picture has no mask: the style's first door layer, plain.
    for (std::size_t i = 0; i < 2; ++i)
    {
        const std::string texture = LayerTexture(unit->GetDoorItems()[i].tiles[0]);
        EXPECT_TRUE(Has(texture, "T/material/high/red")) << texture;
        EXPECT_EQ(texture, LayerTexture(again->GetDoorItems()[i].tiles[0]));
    }
}

TEST_F(UnitStyle, MissingPartsOfAStyleChangeOnlyWhatTheyReach)
{
    const struct
    {
        const char* name;
        const wchar_t* from;
        const wchar_t* to;
        bool handlesKept; // else gone
        bool restyled;    // carcass and table changed
    } cases[] = {
        {"no material groups: nothing changes", L"<Category K=\"MaterialCatalog\">",
         L"<Category K=\"Other\">", true, false},
        {"no door group: nothing changes", L"TabVar Kind=\"kDoor\"", L"TabVar Kind=\"kOther\"",
         true, false},
        {"no handle group: the handles go, the rest stays", L"TabVar Kind=\"kHandle\"",
         L"TabVar Kind=\"kOther\"", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto unit = BuildDressed();
        const CString before = unit->m_strTable;
        const std::string carcass = LayerTexture(static_cast<CTile*>(unit->m_OuterTiles.GetHead()));
        unit->ApplyStyle(CString(ReplaceFirst(kStyle, c.from, c.to).c_str()), true);
        EXPECT_EQ(unit->GetBlockLayers().GetCount(), c.handlesKept ? 2 : 0);
        EXPECT_EQ(unit->m_strTable == before, !c.restyled);
        EXPECT_EQ(LayerTexture(static_cast<CTile*>(unit->m_OuterTiles.GetHead())), carcass);
        EXPECT_EQ(unit->GetDoorItems().size(), 2u) << "the doors stand";
    }
    // Nothing to do for an empty style or a unit without table.
    auto unit = BuildDressed();
    const CString before = unit->m_strTable;
    unit->ApplyStyle(CString(), true);
    EXPECT_EQ(unit->m_strTable, before);
    EXPECT_EQ(unit->GetBlockLayers().GetCount(), 2);
}

TEST_F(UnitStyle, StyleWithOneDoorPictureGivesThePlainTextureAndNoneKeepsTheDoors)
{
    // Only "_D_D1": no composition, the plain picture.
    auto unit = BuildDressed();
    unit->ApplyStyle(CString(ReplaceFirst(kStyle, L"<G Layer=\"_D_D2\" Material=\"Stone\"/>", L"").c_str()),
                     false);
    EXPECT_TRUE(Has(LayerTexture(unit->GetDoorItems()[0].tiles[0]), "T/material/high/red"))
        << LayerTexture(unit->GetDoorItems()[0].tiles[0]);
    // No door layer at all: the doors keep their texture.
    auto kept = BuildDressed();
    const std::string before = LayerTexture(kept->GetDoorItems()[0].tiles[0]);
    std::wstring style = ReplaceFirst(kStyle, L"<G Layer=\"_D_D2\" Material=\"Stone\"/>", L"");
    style = ReplaceFirst(style, L"<G Layer=\"_D_D1\" HM=\"1\" A_41=\"red.jpg\"/>", L"");
    kept->ApplyStyle(CString(style.c_str()), false);
    EXPECT_EQ(LayerTexture(kept->GetDoorItems()[0].tiles[0]), before);
}

// Each door item of the unit's table takes the style's definition it pairs with: the one of the
// same "IDC" when both carry one, else the first of its kind (as the models and unit materials
// dialogs write them: no "IDC"), in the style's door folder where the definition names none. A
// kind the style does not define keeps its own. The restyled fronts look as the unit built
// again from the table (a saved project opened) shows them: each face's picture, or none where
// the new door has none, and each handle. The unit: a drawer under a door, both with the bar
// "H1"; the style's folder "S" holds the door picture "d2" and its mask, none "d3".
TEST_F(UnitStyle, DoorItemsTakeTheirPairedDefinitionAndLookAsWhenBuiltAgain)
{
    for (const char* picture :
         {"catalog/S/blocks/door/d2.pgj", "catalog/S/blocks/door/m/d2.pgj",
          "catalog/S/material/high/red.pgj"})
        WritePicture(picture);
    // The dialogs give the style's handle the door's folder: its block is found there too.
    std::filesystem::create_directories(m_folder / "catalog/S/blocks/handle");
    std::filesystem::copy_file(m_folder / "catalog/T/blocks/handle/knob.xvl",
                               m_folder / "catalog/S/blocks/handle/knob.xvl",
                               std::filesystem::copy_options::overwrite_existing);
    const struct
    {
        const char* name;
        const wchar_t* unitDoor;    // replaces the unit's door item's opening
        const wchar_t* definitions; // the style's door definitions
        const wchar_t* photo;       // the door item's after the style
        const wchar_t* path;
        const wchar_t* idc;
        const char* face; // a part of the live door face's picture, "(none)" for none
    } cases[] = {
        {"by kind, as the dialogs write them", L"<I K=\"kDoor\"",
         LR"(<I K="kDoor" ID="NEW-D" PHOTO="d2"><Var Name="Gap" Value="0.3cm"/></I>)", L"d2",
         L"S", L"", "catalog/S/blocks/door/d2"},
        {"the same IDC before the first of the kind", L"<I K=\"kDoor\" IDC=\"DR1\"",
         LR"(<I K="kDoor" IDC="DR0" PHOTO="d3"/><I K="kDoor" IDC="DR1" PHOTO="d2"/>)", L"d2", L"S",
         L"DR1", "catalog/S/blocks/door/d2"},
        {"an IDC the style has not: by kind", L"<I K=\"kDoor\" IDC=\"DR9\"",
         LR"(<I K="kDoor" IDC="DR1" PHOTO="d2"/>)", L"d2", L"S", L"DR1",
         "catalog/S/blocks/door/d2"},
        {"the definition's own folder", L"<I K=\"kDoor\"", LR"(<I K="kDoor" PHOTO="d1" Path="T"/>)",
         L"d1", L"T", L"", "catalog/T/blocks/door/d1"},
        {"a door without a picture: the material alone", L"<I K=\"kDoor\"",
         LR"(<I K="kDoor" PHOTO="d3"/>)", L"d3", L"S", L"", "(none)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring table = ReplaceFirst(
            unit_tables::FrontTable(
                unit_tables::kFrontOnSegment1,
                LR"(<I ID="DC1"><D D="V"><D Z="20" K="kDrawer" HPos="CC"/><D K="kDoor" HPos="TA"/></D></I>)")
                .Str(),
            L"<I K=\"kDoor\"", c.unitDoor);
        bool built = false;
        auto unit = Build(CString(table.c_str()), &built);
        ASSERT_TRUE(built);
        ASSERT_EQ(unit->GetDoorItems().size(), 2u);
        ASSERT_EQ(HandleNodes(*unit).size(), 2u);
        std::wstring style = ReplaceFirst(
            kStyle,
            LR"(<I K="kDoor" PHOTO="d2" IDC="DR1" Path="T"><Var Name="Gap" Value="0.3cm"/><Var Name="Thick" Type="InputY" Value="2.5cm"/></I>)",
            c.definitions);
        style = ReplaceFirst(style, L"<TabVar Kind=\"kDoor\" Path=\"T\">",
                             L"<TabVar Kind=\"kDoor\" Path=\"S\" File=\"S.xml\">");
        style = ReplaceFirst(style, L"<TabVar Kind=\"kHandle\" Path=\"T\">",
                             L"<TabVar Kind=\"kHandle\" Path=\"S\">");
        unit->ApplyStyle(CString(style.c_str()), false);

        CXML3DTabCabinet merged;
        merged.LoadFromString(unit->m_strTable);
        const CXMLDataList* items =
            GetTabVar(CXML3DTabCabinet::CTab(merged.GetFirstTab()), CString(L"kDoor"), false)
                ->FindChildList(L"I");
        const CXMLItem* door = FindItemByAttribute(items, L"K", L"kDoor");
        ASSERT_TRUE(door);
        EXPECT_EQ(door->GetAttribute(L"PHOTO"), CString(c.photo));
        EXPECT_EQ(door->GetAttribute(L"Path"), CString(c.path));
        EXPECT_EQ(door->GetAttribute(L"IDC"), CString(c.idc));
        EXPECT_EQ(door->GetAttribute(L"IDH"), L"H2");
        EXPECT_EQ(door->GetAttribute(L"File"), CString(c.path) == L"S" ? L"S.xml" : L"");
        const CXMLItem* drawer = FindItemByAttribute(items, L"K", L"kDrawer");
        ASSERT_TRUE(drawer);
        EXPECT_EQ(drawer->GetAttribute(L"PHOTO"), L"dr") << "a kind the style has not stays";
        EXPECT_EQ(drawer->GetAttribute(L"Path"), L"T");
        EXPECT_EQ(drawer->GetAttribute(L"IDH"), L"H2");

        auto again = Build(unit->m_strTable, &built);
        ASSERT_TRUE(built);
        ASSERT_EQ(again->GetDoorItems().size(), unit->GetDoorItems().size());
        for (std::size_t i = 0; i < unit->GetDoorItems().size(); ++i)
        {
            const CUnit::CDoorItem &live = unit->GetDoorItems()[i], &built = again->GetDoorItems()[i];
            SCOPED_TRACE(ToUtf8(live.kind.Str()));
            ASSERT_GE(live.tiles.size(), 3u);
            ASSERT_GE(built.tiles.size(), 3u);
            const std::string face = LayerTexture(live.tiles[2], 1);
            EXPECT_EQ(face, LayerTexture(built.tiles[2], 1));
            EXPECT_EQ(live.tiles[2]->getMaterial(0).MaterialType,
                      built.tiles[2]->getMaterial(0).MaterialType);
            EXPECT_EQ(LayerTexture(live.tiles[0]), LayerTexture(built.tiles[0]));
            if (live.kind == L"kDoor")
            {
                EXPECT_TRUE(Has(face, c.face)) << face;
            }
        }
        const auto restyled = HandleNodes(*unit), rebuilt = HandleNodes(*again);
        ASSERT_EQ(rebuilt.size(), restyled.size());
        for (std::size_t i = 0; i < rebuilt.size(); ++i)
        {
            EXPECT_TRUE(rebuilt[i]->getPosition().equals(restyled[i]->getPosition(), 0.01f)) << i;
            EXPECT_TRUE(rebuilt[i]->getBoundingBox().getExtent().equals(
                restyled[i]->getBoundingBox().getExtent(), 0.01f))
                << i;
        }
    }
}
