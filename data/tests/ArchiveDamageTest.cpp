// Damaged entries of the data archives: an entry that an archive lists but that cannot be read
// whole and sound is refused and named with its archive, once; a missing entry stays missing.
#include "ArchiveTestFixture.h"

#include "labels/ArchiveDamageReport.h"
#include "services/MessageRecorder.h"

#include <string>

namespace
{
using ArchiveDamageTest = CArchiveTestFixture;

// The place of the first byte of content in the zip the test writes for the entries.
std::size_t ContentAt(const std::string& zip, const std::string& content)
{
    const std::size_t at = zip.find(content);
    EXPECT_NE(at, std::string::npos);
    return at;
}

// Sets the compression method of every entry, in its local header and its directory record.
void SetMethod(std::string& zip, unsigned char method)
{
    for (const std::string& signature : {std::string("PK\x03\x04"), std::string("PK\x01\x02")})
    {
        const std::size_t offset = signature[2] == 3 ? 8 : 10;
        for (std::size_t at = zip.find(signature); at != std::string::npos;
             at = zip.find(signature, at + 4))
            zip[at + offset] = static_cast<char>(method);
    }
}

TEST_F(ArchiveDamageTest, EntriesThatCannotBeReadAreRefusedAndNamedWithTheirArchive)
{
    const std::string content = "<Block Name=\"a\" Value=\"0123456789 0123456789\"/>";
    const test_zip::Entries entries = {{"blocks/a.xml", content}, {"blocks/b.xml", "sound"}};
    struct Case
    {
        const char* name;
        void (*damage)(std::string& zip, std::size_t contentAt);
        const char* missing; // an entry asked for that the archive does not list, or null
    };
    const Case cases[] = {
        {"flipped bytes",
         [](std::string& zip, std::size_t at)
         {
             for (std::size_t i = 0; i < 20; ++i)
                 zip[at + i] = static_cast<char>(~zip[at + i]);
         },
         nullptr},
        {"one byte changed", [](std::string& zip, std::size_t at) { zip[at + 10] ^= 1; }, nullptr},
        // Compressed data that does not unpack: the stored bytes read as deflated ones.
        {"bad compression", [](std::string& zip, std::size_t) { SetMethod(zip, 8); }, nullptr},
        // The archive ends inside the entry: its directory is gone, its header claims more.
        {"cut inside the entry", [](std::string& zip, std::size_t at) { zip.resize(at + 5); },
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The damaged entry stands last when the archive is cut.
        test_zip::Entries ordered = entries;
        if (std::string(c.name).find("cut") != std::string::npos)
            std::swap(ordered[0], ordered[1]);
        std::string zip = test_zip::MakeZip(ordered);
        c.damage(zip, ContentAt(zip, content));
        WriteDiskFile("lib.dll", zip);
        ASSERT_TRUE(OpenArchiveFileSystem());
        MountDataArchives(g_strDataFolder, kVellicorArchives);

        std::vector<SDamagedArchiveEntry> told;
        SetArchiveDamageHandler([&](const SDamagedArchiveEntry& e) { told.push_back(e); });
        std::string bytes;
        EXPECT_FALSE(ReadArchiveFile(L"blocks/a.xml", bytes));
        EXPECT_TRUE(bytes.empty());
        // Read again: refused again, told once.
        EXPECT_FALSE(ReadArchiveFile(L"Blocks\\A.xml", bytes));
        if (std::string(c.name) != "bad compression")
            EXPECT_EQ(Read(L"blocks/b.xml"), "sound");
        // A name no archive lists is missing, not damaged.
        EXPECT_EQ(Read(L"blocks/none.xml"), "<not found>");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].archive, CString((m_folder / "lib.dll").string()));
        EXPECT_EQ(told[0].entry, CString(L"blocks/a.xml"));
        ASSERT_EQ(GetDamagedArchiveEntries().size(), 1u);
        SetArchiveDamageHandler({});
    }
}

// A sound archive: nothing is refused or told, entries of any size and of none.
TEST_F(ArchiveDamageTest, SoundEntriesAreReadAndNothingIsTold)
{
    WriteArchive("common.dll", {{"a.txt", std::string(70000, 'x')}, {"empty.txt", ""}});
    MountDataArchives(g_strDataFolder, kVellicorArchives);
    EXPECT_EQ(Read(L"a.txt"), std::string(70000, 'x'));
    EXPECT_EQ(Read(L"empty.txt"), "");
    EXPECT_TRUE(GetDamagedArchiveEntries().empty());
}

// Outside any action, one message per archive and run; inside an action, the entries go into
// its own message, one line per archive, and that archive is not told of again.
TEST_F(ArchiveDamageTest, TheUserIsToldOncePerArchiveOrInTheActionsMessage)
{
    auto damaged = [](test_zip::Entries entries)
    {
        std::string zip = test_zip::MakeZip(entries);
        for (const auto& [name, content] : entries)
            zip[zip.find(content)] ^= 0x55;
        return zip;
    };
    WriteDiskFile("lib.dll", damaged({{"blocks/a.xml", "aaaa"}, {"blocks/b.xml", "bbbb"}}));
    WriteDiskFile("common.dll", damaged({{"textures/c.pgj", "cccc"}, {"textures/e.pgj", "eeee"}}));
    WriteDiskFile("Vlcr.dll", damaged({{"images/d.pgj", "dddd"}}));
    MountDataArchives(g_strDataFolder, kVellicorArchives);
    InstallArchiveDamageReport();
    CMessageRecorder messages;
    std::string bytes;

    ReadArchiveFile(L"textures/c.pgj", bytes);
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetLastText(),
              L"The data file common.dll is damaged: textures/c.pgj cannot be read.");
    EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned>(MB_ICONERROR));

    CStringArray lines;
    {
        CArchiveDamageCollector action;
        ReadArchiveFile(L"blocks/a.xml", bytes);
        ReadArchiveFile(L"blocks/b.xml", bytes);
        ReadArchiveFile(L"images/d.pgj", bytes);
        action.TakeLines(lines);
    }
    EXPECT_EQ(messages.GetCount(), 1);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], L"The data file lib.dll is damaged: blocks/a.xml, blocks/b.xml cannot be read.");
    EXPECT_EQ(lines[1], L"The data file Vlcr.dll is damaged: images/d.pgj cannot be read.");

    // Each archive was told of: later reads of its other entries say nothing more.
    ReadArchiveFile(L"textures/e.pgj", bytes);
    EXPECT_EQ(messages.GetCount(), 1);
    SetArchiveDamageHandler({});
}
} // namespace
