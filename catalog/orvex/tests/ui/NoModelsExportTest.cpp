// The model entry points on a data folder whose catalogs offer no models (the demo data with
// every "HS" of its catalogs index set to "0"): a message, false, and no dialog.
#include "ArchiveTestZip.h"
#include "BuildFolders.h"
#include "ModelDialogTestSupport.h"
#include "archive/ArchiveFileSystem.h"
#include "services/MessageRecorder.h"

using namespace model_test;
namespace fs = std::filesystem;

namespace
{
class NoModelsExport : public CModelExportFixture
{
protected:
    void SetUp() override
    {
        CModelExportFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The demo data archive's text table and index, read through this program's own copy
        // of the archive reader; the index offers no models.
        const fs::path demo(buildfolders::DemoData());
        ASSERT_TRUE(OpenArchiveFileSystem());
        ASSERT_TRUE(AddDataArchive(CString((demo / "data.dll").string())));
        std::string labels, index;
        ASSERT_TRUE(ReadArchiveFile(L"data/XLabels.xml", labels));
        ASSERT_TRUE(ReadArchiveFile(L"data/Catalogs.xml", index));
        for (std::size_t at = index.find("HS=\"1\""); at != std::string::npos;
             at = index.find("HS=\"1\"", at))
            index.replace(at, 6, "HS=\"0\"");

        std::string pattern = (fs::temp_directory_path() / "vlcr-nomodels-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        test_zip::WriteFile(
            m_folder / "data.dll",
            test_zip::MakeZip({{"data/XLabels.xml", labels}, {"data/Catalogs.xml", index}}));
        for (const char* name : {"common.dll", "lib.dll", "Vlcr.dll", "Catalog"})
            fs::create_symlink(demo / name, m_folder / name);
        UseDataFolder(m_folder);
    }
    static void UseDataFolder(const fs::path& folder)
    {
        const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
        RegWriteString(HKEY_LOCAL_MACHINE, key, L"", CString(folder.string()));
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
    }
    // Both model dialogs refuse with the message, and the table stays as it was.
    void ExpectNeitherDialogOpens()
    {
        const CString text =
            LR"(<Root><TabVar Kind="kDoor" Name="Door" Path="Aldermoor" File="Aldermoor.xml"/></Root>)";
        for (const auto& run : {DlgModels2, DlgModels})
        {
            CModalDrivers drivers;
            drivers.Add([](CDialogDriver& d) { d.Key(VK_ESCAPE); }); // only if a dialog opened
            CString table = text;
            EXPECT_FALSE(run(table));
            EXPECT_EQ(drivers.GetPending(), 1) << "no dialog";
            EXPECT_EQ(table, text);
            EXPECT_EQ(m_messages.GetLastText(), L"No catalog offers models.");
        }
        EXPECT_EQ(m_messages.GetCount(), 2);
    }
    void TearDown() override
    {
        fs::remove_all(m_folder);
        CModelExportFixture::TearDown();
    }

    fs::path m_folder;
    CMessageRecorder m_messages;
};
} // namespace

TEST_F(NoModelsExport, NeitherModelDialogOpens)
{
    ExpectNeitherDialogOpens();
}

// What the library read from the demo data folder, where models are offered, is not kept once
// the data folder changes: the folder without models refuses them in the same process.
TEST_F(NoModelsExport, NeitherOpensAfterAFolderWithModelsWasUsed)
{
    UseDataFolder(buildfolders::DemoData());
    CModalDrivers drivers;
    drivers.Add([](CDialogDriver& d) { d.Key(VK_ESCAPE); });
    CString table =
        LR"(<Root><TabVar Kind="kDoor" Name="Door" Path="Aldermoor" File="Aldermoor.xml"/></Root>)";
    DlgModels2(table);
    ASSERT_EQ(drivers.GetPending(), 0) << "the demo data offers models";
    ASSERT_EQ(m_messages.GetCount(), 0);

    UseDataFolder(m_folder);
    ExpectNeitherDialogOpens();
}
