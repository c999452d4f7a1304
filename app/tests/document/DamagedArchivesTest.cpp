// Opening the sample kitchen from a data folder whose archives are damaged inside: the data file
// and the entries that cannot be read are named in the messages of the open, not blamed on the
// project, and nothing is shown for them again.
#include "ProjectTestSupport.h"

#include "ProjectCommands.h"
#include "labels/ArchiveDamageReport.h"
#include "services/MessageRecorder.h"

#include <cstdint>

using namespace project_test;

namespace
{
std::uint32_t Little(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Flips up to 20 bytes of the data of every entry of the zip whose name starts with prefix;
// returns how many entries were damaged.
int DamageEntries(std::string& zip, const std::string& prefix)
{
    int damaged = 0;
    // The central directory's records: the name's length at 28, the local header's place at
    // 42, the name at 46. The local header: the name's and extra field's lengths at 26 and 28.
    for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos;
         at = zip.find("PK\x01\x02", at + 4))
    {
        const std::string name = zip.substr(at + 46, Little(zip, at + 28, 2));
        if (name.rfind(prefix, 0) != 0 || name.back() == '/')
            continue;
        const std::size_t local = Little(zip, at + 42, 4);
        const std::size_t data = local + 30 + Little(zip, local + 26, 2) + Little(zip, local + 28, 2);
        const std::size_t size = Little(zip, at + 20, 4);
        for (std::size_t i = 0; i < size && i < 20; ++i)
            zip[data + i] = static_cast<char>(~zip[data + i]);
        ++damaged;
    }
    return damaged;
}


class DamagedArchives : public CDemoArchivesProjectTest
{
protected:
    // The demo data folder copied, with the entries under prefix of one archive damaged, made
    // the data folder and mounted.
    void UseDamagedCopy(const char* archive, const std::string& prefix)
    {
        const fs::path folder = m_Folder / "data";
        fs::create_directories(folder);
        for (const char* name : {"data.dll", "Vlcr.dll", "common.dll", "lib.dll"})
            fs::copy_file(fs::path(buildfolders::DemoData()) / name, folder / name);
        std::string zip = ReadBytes(folder / archive);
        ASSERT_GT(DamageEntries(zip, prefix), 0);
        WriteBytes(folder / archive, zip);
        m_settings.DataFolder(CString(folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
        ASSERT_TRUE(MountDataArchives(g_strDataFolder, kVellicorArchives).empty());
        InstallArchiveDamageReport();
    }
    void TearDown() override
    {
        SetArchiveDamageHandler({});
        CDemoArchivesProjectTest::TearDown();
    }
};

TEST_F(DamagedArchives, TheDamagedDataFileIsNamedInTheMessagesOfTheOpen)
{
    struct Case
    {
        const char* archive;
        const char* prefix;
        const wchar_t* named; // in the messages of the open
    };
    const Case cases[] = {
        // The floor's picture: the room is built, the loading message names it. First:
        // the driver keeps the pictures it read, for the next case too.
        {"common.dll", "textures/", L"The data file common.dll is damaged: textures/wpine1.pgj"},
        // The accessories' blocks: the two accessories cannot be placed, and say why.
        {"lib.dll", "catalog/accessories/blocks/",
         L"Block not found. The data file lib.dll is damaged: catalog/accessories/blocks/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.archive);
        UseDamagedCopy(c.archive, c.prefix);
        if (HasFatalFailure())
            return;
        CMessageRecorder messages;
        bool loading = false;
        const CString path = EncodedProject(
            "kitchen.vlp", ReadBytes(SourceDir() / "demo-data/folder/Docs/Sample kitchen.vlp"));
        ASSERT_TRUE(OpenProjectFile(m_Scene, path, loading));
        const CString text = AllTexts(messages);
        EXPECT_NE(text.Find(c.named), -1) << ToUtf8(text.Str());
        // Each damaged entry met is named once in all.
        ASSERT_FALSE(GetDamagedArchiveEntries().empty());
        for (const SDamagedArchiveEntry& entry : GetDamagedArchiveEntries())
        {
            const std::size_t first = text.Str().find(entry.entry.Str());
            EXPECT_NE(first, std::wstring::npos) << ToUtf8(entry.entry.Str());
            EXPECT_EQ(text.Str().find(entry.entry.Str(), first + 1), std::wstring::npos)
                << ToUtf8(text.Str());
        }

        // The same archive met again outside any action says nothing more in this run.
        messages.Clear();
        std::string bytes;
        for (const SDamagedArchiveEntry& entry : GetDamagedArchiveEntries())
            EXPECT_FALSE(ReadArchiveFile(entry.entry, bytes));
        EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(AllTexts(messages).Str());
        fs::remove_all(m_Folder / "data");
    }
}
} // namespace
