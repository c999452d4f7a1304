// The layout of an archive is checked before the engine mounts it: an archive whose headers the
// engine's zip reader would trust into a crash, a hang or a huge allocation, or whose directory
// lists entries the reader would not find, is refused whole; damage inside a sound layout
// names the entry.
#include "ArchiveTestFixture.h"

#include "archive/EngineHeaders.h"
#include "archive/ZipLayout.h"

#include "BuildFolders.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
using ArchiveLayoutTest = CArchiveTestFixture;

// Where the index-th local header or directory record of a test archive starts (the contents
// hold no signature).
std::size_t Find(const std::string& zip, const char* signature, int index)
{
    std::size_t at = zip.find(signature);
    for (int i = 0; i < index; ++i)
        at = zip.find(signature, at + 4);
    EXPECT_NE(at, std::string::npos);
    return at;
}
std::size_t Local(const std::string& zip, int index)
{
    return Find(zip, "PK\x03\x04", index);
}
std::size_t Record(const std::string& zip, int index)
{
    return Find(zip, "PK\x01\x02", index);
}

void Set16(std::string& zip, std::size_t at, std::uint32_t value)
{
    zip[at] = static_cast<char>(value & 0xFF);
    zip[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
void Set32(std::string& zip, std::size_t at, std::uint32_t value)
{
    Set16(zip, at, value & 0xFFFF);
    Set16(zip, at + 2, value >> 16);
}

// A field of an entry's local header and directory record: where it starts in each, and its
// width (the flags and the method 2 bytes, the compressed size and the size 4).
struct SField
{
    std::size_t local, record;
    int bytes;
};
constexpr SField kFlags{6, 8, 2}, kMethod{8, 10, 2}, kCompressedSize{18, 20, 4}, kSize{22, 24, 4};

// The field of the index-th entry set in its local header and its directory record alike, so
// that the two still agree.
void SetBoth(std::string& zip, int index, const SField& field, std::uint32_t value)
{
    const auto set = field.bytes == 2 ? &Set16 : &Set32;
    set(zip, Local(zip, index) + field.local, value);
    set(zip, Record(zip, index) + field.record, value);
}

// Local header fields: the name's length at 26, the extra field's at 28, the name after the 30
// fixed bytes; a directory record's local header offset at 42, the name after its 46 bytes.
constexpr std::size_t kNameLength = 26;
constexpr std::size_t kExtraLength = 28;
constexpr std::size_t kLocalHeader = 30;
constexpr std::size_t kRecordOffset = 42;
constexpr std::size_t kRecord = 46;

// What a damaged archive comes to: refused whole (the fault), or mounted with one entry named
// damaged when read.
struct SOutcome
{
    EZipFault fault;
    const char* readsA; // a.txt's content, null when it is named damaged
    const char* readsB; // b.txt's content, null when it is named damaged
};
SOutcome Refused(EZipFault fault)
{
    return {fault, nullptr, nullptr};
}
SOutcome Mounts(const char* readsA, const char* readsB)
{
    return {EZipFault::None, readsA, readsB};
}

TEST_F(ArchiveLayoutTest, AnArchiveTheEngineWouldMisreadIsRefusedWholeAndDamagedBytesNameTheEntry)
{
    // a.txt's content is long where a length must fit inside the file.
    const std::string alpha = "alpha";
    const std::string longAlpha(40000, 'a');
    const std::string bravo = "bravo";
    struct SCase
    {
        const char* name;
        const std::string& first; // a.txt's content; b.txt holds "bravo"
        void (*damage)(std::string& zip);
        SOutcome outcome;
    };
    const SCase cases[] = {
        {"a name length past the end", alpha,
         [](std::string& zip) { Set16(zip, Local(zip, 1) + kNameLength, 0x7FFF); },
         Refused(EZipFault::HeaderPastEnd)},
        {"an extra field length past the end", alpha,
         [](std::string& zip) { Set16(zip, Local(zip, 1) + kExtraLength, 0x7000); },
         Refused(EZipFault::HeaderPastEnd)},
        // The engine allocates a negative length for the name.
        {"a name length with the top bit set that fits", longAlpha,
         [](std::string& zip) { Set16(zip, Local(zip, 0) + kNameLength, 0x8004); },
         Refused(EZipFault::LengthTopBit)},
        // -40: past b.txt's header (30), name (5) and data (5) the engine steps back to that
        // header and walks it again, for ever, listing it each time.
        {"an extra field length with the top bit set", alpha,
         [](std::string& zip) { Set16(zip, Local(zip, 1) + kExtraLength, 0x10000 - 40); },
         Refused(EZipFault::LengthTopBit)},
        {"a compressed size past the end", alpha,
         [](std::string& zip)
         {
             SetBoth(zip, 1, kCompressedSize, 1u << 20);
             SetBoth(zip, 1, kSize, 1u << 20);
         },
         Refused(EZipFault::DataPastEnd)},
        {"the data-descriptor flag", alpha,
         [](std::string& zip) { SetBoth(zip, 1, kFlags, 8); },
         Refused(EZipFault::DataDescriptor)},
        {"a directory record pointing back", alpha,
         [](std::string& zip) { Set32(zip, Record(zip, 1) + kRecordOffset, 0); },
         Refused(EZipFault::DirectoryDisagrees)},
        // a.txt's data takes the first two bytes of b.txt's header: the walk stops there.
        {"an entry the directory lists that the walk does not reach", alpha,
         [](std::string& zip)
         {
             SetBoth(zip, 0, kCompressedSize, 7);
             SetBoth(zip, 0, kSize, 7);
         },
         Refused(EZipFault::DirectoryDisagrees)},
        // Five deflated bytes unpack to 5 x 1032 bytes at the most.
        {"a declared size beyond deflate's ratio", alpha,
         [](std::string& zip)
         {
             SetBoth(zip, 0, kMethod, 8);
             SetBoth(zip, 0, kSize, 5 * 1032 + 1);
         },
         Refused(EZipFault::BeyondRatio)},
        {"a stored entry declaring more than its bytes", alpha,
         [](std::string& zip) { SetBoth(zip, 0, kSize, 6); },
         Refused(EZipFault::StoredTooLarge)},
        {"a size of 4 GB", alpha,
         [](std::string& zip) { SetBoth(zip, 0, kSize, 0xFFFFFFF0u); },
         Refused(EZipFault::SizeBeyondCap)},
        // The engine would list the name cut at the zero, the directory whole.
        {"a name holding a zero byte", alpha,
         [](std::string& zip)
         {
             zip[Local(zip, 0) + kLocalHeader + 1] = '\0';
             zip[Record(zip, 0) + kRecord + 1] = '\0';
         },
         Refused(EZipFault::ZeroInName)},
        {"bzip2", alpha, [](std::string& zip) { SetBoth(zip, 0, kMethod, 12); },
         Refused(EZipFault::Method)},
        // Cut short, the archive has no directory: its last entry runs past its end, named
        // when read; what comes before reads.
        {"an archive cut inside its last entry", alpha,
         [](std::string& zip) { zip.resize(zip.find("bravo") + 2); }, Mounts("alpha", nullptr)},
        // A sound layout with a changed byte: the directory's CRC-32 names the entry.
        {"a changed byte", alpha, [](std::string& zip) { zip[zip.find("bravo")] = 'B'; },
         Mounts("alpha", nullptr)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string zip = test_zip::MakeZip({{"a.txt", c.first}, {"b.txt", bravo}});
        c.damage(zip);
        WriteDiskFile("lib.dll", zip);
        ASSERT_TRUE(OpenArchiveFileSystem());
        const CString path = g_strDataFolder + L"/lib.dll";
        const SOutcome& expected = c.outcome;
        EXPECT_EQ(CheckZipLayout(path).fault, expected.fault);
        EXPECT_EQ(AddDataArchive(path), expected.fault == EZipFault::None);
        if (expected.fault != EZipFault::None)
        {
            EXPECT_EQ(GetArchiveFileSystem()->getFileArchiveCount(), 0u);
            EXPECT_FALSE(IsWholeZipFile(path));
            continue;
        }
        EXPECT_EQ(Read(L"a.txt"), expected.readsA ? expected.readsA : "<not found>");
        EXPECT_EQ(Read(L"b.txt"), expected.readsB ? expected.readsB : "<not found>");
        const std::vector<SDamagedArchiveEntry> damaged = GetDamagedArchiveEntries();
        ASSERT_EQ(damaged.size(), 1u);
        EXPECT_EQ(damaged[0].entry, CString(expected.readsA ? L"b.txt" : L"a.txt"));
    }
}

// The demo data archive mounts whole, and its entries read even when one unpacks to more than
// the whole archive holds: the font is 92,214 bytes, the archive 64,890.
TEST_F(ArchiveLayoutTest, TheDemoDataArchiveMountsAndReads)
{
    const std::filesystem::path demo = buildfolders::DemoData();
    const std::filesystem::path sources =
        std::filesystem::path(buildfolders::DemoSources()) / "data.dll";
    const CString archive(std::filesystem::path(demo / "data.dll").string());
    const SZipLayout layout = CheckZipLayout(archive);
    EXPECT_EQ(layout.fault, EZipFault::None);
    EXPECT_TRUE(layout.whole);
    ASSERT_TRUE(AddDataArchive(archive));
    // Every file of the archive's sources is in it, and nothing else.
    std::size_t files = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(sources))
    {
        if (!file.is_regular_file())
            continue;
        ++files;
        const std::string name = file.path().lexically_relative(sources).generic_string();
        std::string bytes;
        EXPECT_TRUE(ReadArchiveFile(FromUtf8(name), bytes)) << name;
    }
    EXPECT_EQ(layout.entries.size(), files);
    EXPECT_EQ(GetArchiveFileSystem()->getFileArchive(0)->getFileList()->getFileCount(), files);

    std::ifstream font(sources / "font/verdana_8.bmp", std::ios::binary);
    const std::string fontBytes{std::istreambuf_iterator<char>(font), {}};
    EXPECT_GT(fontBytes.size(), std::filesystem::file_size(demo / "data.dll"));
    EXPECT_EQ(Read(L"font/verdana_8.bmp"), fontBytes);
    EXPECT_TRUE(GetDamagedArchiveEntries().empty());
}
} // namespace
