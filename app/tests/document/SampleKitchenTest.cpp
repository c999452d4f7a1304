// The demo's sample kitchen: its units, accessories and texts built from the file, and the
// project saved, opened and saved again byte for byte.
#include "ProjectTestSupport.h"

#include "PlanEditor.h"
#include "ProjectFile.h"
#include "ProjectScene.h"

#include "archive/ArchiveFileSystem.h"
#include "model/Unit.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"

using namespace project_test;

namespace
{
class SampleKitchen : public CProjectSceneTest
{
protected:
    void SetUp() override
    {
        CProjectSceneTest::SetUp();
        // The units' blocks and pictures from the built demo archives.
        m_Saved = g_strDataFolder;
        g_strDataFolder = CString(VLCR_DEMO_DATA_FOLDER);
        g_dMeterToUnit = 100;
        ASSERT_TRUE(OpenArchiveFileSystem());
        MountDataArchives(g_strDataFolder, kVellicorArchives);
        m_Plan.SetViewManager(&m_View, m_View.m_p3DDevice, m_View.m_p3DSceneManager,
                              m_View.m_p3DDriver);
    }
    void TearDown() override
    {
        m_Plan.Clear();
        m_Room.Clear();
        CloseArchiveFileSystem();
        g_strDataFolder = m_Saved;
        CProjectSceneTest::TearDown();
    }
    CString m_Saved;
};

TEST_F(SampleKitchen, OpensWithEveryUnitBuiltAndSavesAgainByteForByte)
{
    const std::string sample = ReadBytes(SourceDir() / "demo-data/folder/Docs/Sample kitchen.vlp");
    ASSERT_FALSE(sample.empty());
    CXMLFileGenericNew opened;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(EncodedProject("kitchen.vlp", sample), opened, reason)) << ToUtf8(reason.Str());
    ResetScene(m_Scene);
    const long parsesBefore = CXML3DTabCabinet::GetParseCount();
    RebuildScene(m_Scene, opened);
    // The tables are read from the project's tree: a cabinet's is never parsed, and each
    // accessory's once.
    EXPECT_EQ(CXML3DTabCabinet::GetParseCount() - parsesBefore, 2);
    EXPECT_TRUE(m_Room.GetLoadNotes().IsEmpty());
    // Ten cabinets (a sink base with its sink and tap, a hob base with its hob) and two
    // accessories, all built: none waits in file form.
    ASSERT_EQ(m_Plan.GetUnits().size(), 12u);
    int accessories = 0;
    for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
        accessories += IsAccessoryUnit(*unit) ? 1 : 0;
    EXPECT_EQ(accessories, 2);
    const CUnit& sink = *m_Plan.GetUnits()[2];
    EXPECT_EQ(sink.GetReference(), CString(L"BUSK60"));
    EXPECT_EQ(sink.GetAppliances().size(), 2u);
    // Backs on the wall x = 520, turned by 180, on its plinth.
    EXPECT_EQ(sink.GetGroupNode()->getPosition(), irr::core::vector3df(520, 10, 180));
    EXPECT_EQ(m_Plan.GetTexts().size(), 2u);
    ASSERT_EQ(m_OnOff.GetCount(), 1);

    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    EXPECT_EQ(TreeBelowRoot(saved), TreeBelowRoot(opened));
    ASSERT_TRUE(WriteProjectFile(Path("first.vlp"), saved, reason));
    CXMLFileGenericNew reopened;
    ASSERT_TRUE(ReadProjectFile(Path("first.vlp"), reopened, reason));
    ResetScene(m_Scene); // as opening a project does
    RebuildScene(m_Scene, reopened);
    EXPECT_EQ(m_Plan.GetUnits().size(), 12u);
    CXMLFileGenericNew savedAgain;
    WriteProject(m_Scene, savedAgain);
    ASSERT_TRUE(WriteProjectFile(Path("second.vlp"), savedAgain, reason));
    EXPECT_EQ(ReadBytes(m_Folder / "second.vlp"), ReadBytes(m_Folder / "first.vlp"));
}
} // namespace
