// Decoration accessories placed from their table text and read back from a project: measures
// from the accessory tab, the block from the accessories' folder, a missing block reported.
#include "PlanFixture.h"

#include "archive/ArchiveFileSystem.h"
#include "model/Accessory.h"
#include "services/MessageService.h"
#include "settings/Settings.h"
#include "services/MessageRecorder.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace
{
using irr::core::vector3df;

// An accessory table: the tab's block and its Vars.
CString AccessoryTable(const std::wstring& block, const std::wstring& vars)
{
    return CString((L"<Root><Tab Category=\"Accesory\" Kind=\"kOrnel\" Reference=\"VASE-1\" "
                    L"Description=\"Vase\" DWG=\"" +
                    block + L"\">" + vars + L"<G Layer=\"Body\" Material=\"TERRA\"/></Tab></Root>")
                       .c_str());
}

const std::wstring kVaseVars = L"<Var Name=\"X\" Type=\"InputX\" Value=\"20cm\"/>"
                               L"<Var Name=\"Y\" Type=\"InputY\" Value=\"15cm\"/>"
                               L"<Var Name=\"Z\" Type=\"InputZ\" Value=\"30cm\"/>"
                               L"<Var Name=\"E\" Type=\"InputE\" Value=\"90cm\"/>";

class PlanAccessoryTest : public plantest::PlanTest
{
protected:
    void SetUp() override
    {
        plantest::PlanTest::SetUp();
        m_Folder = std::filesystem::temp_directory_path() /
                   ("vlcr-plan-accessories-" + std::to_string(getpid()));
        const auto blocks = m_Folder / "catalog" / "accessories" / "blocks" / "ornel";
        std::filesystem::create_directories(blocks);
        std::ofstream(blocks / "vase.xvl")
            << R"(<Root><Face L="Body" P1="0,0,0" P2="1,0,0" P3="1,1,0" P4="0,1,0"/><Layer L="Body"/>)"
               R"(<Scale sx="1cm" sy="1cm" sz="1cm" Factor="1" Units="cm"/></Root>)";
        m_Saved = g_strDataFolder;
        g_strDataFolder = CString(m_Folder.string());
        ASSERT_TRUE(OpenArchiveFileSystem());
    }
    void TearDown() override
    {
        m_Plan.Clear();
        CloseArchiveFileSystem();
        g_strDataFolder = m_Saved;
        std::filesystem::remove_all(m_Folder);
        plantest::PlanTest::TearDown();
    }

    std::filesystem::path m_Folder;
    CString m_Saved;
};
} // namespace

TEST_F(PlanAccessoryTest, MeasuresComeFromTheTabWithSixtyCentimetresForTheMissing)
{
    const struct
    {
        const char* name;
        std::wstring vars;
        double width, depth, height, elevation;
    } cases[] = {
        {"all four", kVaseVars, 20, 15, 30, 90},
        {"only the height", L"<Var Name=\"Z\" Type=\"InputZ\" Value=\"90cm\"/>", 60, 60, 90, 0},
        {"in metres and millimetres",
         L"<Var Type=\"inputx\" Value=\"0.5m\"/><Var Type=\"InputE\" Value=\"100mm\"/>", 50, 60, 60,
         10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        const vector3df at(100, static_cast<float>(c.elevation), 40);
        ASSERT_TRUE(m_Plan.PlaceAccessory(AccessoryTable(L"vase", c.vars), at, {0, 90, 0}));
        ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
        const CUnit& unit = *m_Plan.GetUnits()[0];
        EXPECT_EQ(unit.GetClassName(), L"CAccessory");
        EXPECT_DOUBLE_EQ(unit.m_dX, c.width);
        EXPECT_DOUBLE_EQ(unit.m_dY, c.depth);
        EXPECT_DOUBLE_EQ(unit.m_dZ, c.height);
        EXPECT_DOUBLE_EQ(unit.m_dElevation, c.elevation);
        EXPECT_EQ(unit.GetGroupNode()->getPosition(), at);
        EXPECT_NEAR(unit.GetGroupNode()->getRotation().Y, 90, 0.01);
    }
}

TEST_F(PlanAccessoryTest, WhatCannotBeBuiltLeavesNothing)
{
    const struct
    {
        const char* name;
        CString table;
        bool message; // "Block not found." shown
    } cases[] = {
        {"block missing", AccessoryTable(L"urn", kVaseVars), true},
        {"block outside its folder", AccessoryTable(L"../../ornel/vase", kVaseVars), false},
        {"absolute block", AccessoryTable(L"/tmp/vase", kVaseVars), false},
        {"no accessory tab", CString(L"<Root><Tab Kind=\"kNOR\" DWG=\"vase\"/></Root>"), false},
        {"no Var list", AccessoryTable(L"vase", L""), false},
        {"no size", AccessoryTable(L"vase", L"<Var Type=\"InputX\" Value=\"0cm\"/>"), false},
        {"empty text", CString(), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageRecorder messages;
        EXPECT_FALSE(m_Plan.PlaceAccessory(c.table, {0, 0, 0}, {0, 0, 0}));
        EXPECT_TRUE(m_Plan.GetUnits().empty());
        ASSERT_EQ(messages.GetCount(), c.message ? 1 : 0);
        if (c.message)
            EXPECT_EQ(messages.GetRecords()[0].text, L"Block not found.");
    }
}

TEST_F(PlanAccessoryTest, AProjectsAccessoriesAreReadBack)
{
    ASSERT_TRUE(m_Plan.PlaceAccessory(AccessoryTable(L"vase", kVaseVars), {100, 90, 40}, {0, 270, 0}));
    ASSERT_TRUE(m_Plan.PlaceCabinet(plantest::Base60(), {0, 0, 0}, {0, 0, 0}, false));
    const CString written = Written(m_Plan);
    ASSERT_NE(written.Find(L"IsAccessory=\"1\""), -1);

    CPlanEditor reopened;
    reopened.SetViewManager(&m_View, m_View.m_p3DDevice, m_View.m_p3DSceneManager,
                            m_View.m_p3DDriver);
    CMessageRecorder messages;
    auto project = Project(written);
    reopened.LoadFromXML(project.get());
    EXPECT_EQ(messages.GetCount(), 0);
    ASSERT_EQ(reopened.GetUnits().size(), 2u);
    const CUnit& vase = *reopened.GetUnits()[0];
    EXPECT_EQ(vase.GetClassName(), L"CAccessory");
    EXPECT_EQ(vase.GetGroupNode()->getPosition(), vector3df(100, 90, 40));
    EXPECT_NEAR(vase.GetGroupNode()->getRotation().Y, 270, 0.01);
    EXPECT_DOUBLE_EQ(vase.m_dX, 20);
    EXPECT_EQ(Written(reopened), written);
    reopened.Clear();
}
