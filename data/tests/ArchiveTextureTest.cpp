/*
 * Checks how pictures packed in .pgj containers are found, unpacked and turned into textures. A
 * container is a count byte, that many bytes to skip, then the image. The tests follow a request
 * from the picture's name to the container's name, through the archive to the driver's texture,
 * and then a repeated request that the driver answers by itself. The tests that load mount an
 * archive in the fixture's temporary data folder first.
 */
#include "ArchiveTestFixture.h"

#include "archive/EngineHeaders.h"

namespace
{
using ArchiveTextureTest = CArchiveTestFixture;

// The count is written as given and not checked against the skipped bytes, so a test can build a
// container whose count is wrong.
std::string Container(unsigned char count, const std::string& skipped, const std::string& image)
{
    return std::string(1, static_cast<char>(count)) + skipped + image;
}

TEST(ArchivePictureNameTest, ContainerIsThePictureNameWithPgj)
{
    struct SCase
    {
        const wchar_t* name;
        const wchar_t* container;
    };
    // Only a dot in the last part of the path starts an extension: "tex.d/noext" gains one and
    // keeps its folder. A name already ending in .pgj, in either case, stays as it is.
    const SCase cases[] = {
        {L"textures/wpine1.jpg", L"textures/wpine1.pgj"},
        {L"textures/WPINE1.JPG", L"textures/WPINE1.pgj"},
        {L"textures/wpine1.PGJ", L"textures/wpine1.PGJ"},
        {L"textures\\photo.jpeg", L"textures\\photo.pgj"},
        {L"tex.d/noext", L"tex.d/noext.pgj"},
        {L"a.b", L"a.pgj"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.name));
        EXPECT_EQ(GetPictureContainerName(c.name), CString(c.container));
    }
}

TEST_F(ArchiveTextureTest, ContainersGiveTheirPictureOrNothing)
{
    const std::string bmp = test_zip::MakeBmp();
    // In toolong.pgj the count asks for 200 bytes where only 5 + 10 follow; in noimage.pgj the
    // skip uses up the whole container, and empty.pgj lacks even the count byte.
    WriteArchive("data.dll",
                 {{"textures/plain.pgj", Container(0, "", bmp)},
                  {"textures/skip3.pgj", Container(3, "xyz", bmp)},
                  {"textures/skip255.pgj", Container(255, std::string(255, '\x7F'), bmp)},
                  {"textures/toolong.pgj", Container(200, "short", bmp.substr(0, 10))},
                  {"textures/noimage.pgj", Container(4, "abcd", "")},
                  {"textures/empty.pgj", ""},
                  {"textures/notapicture.pgj", Container(0, "", "not a picture at all")},
                  // shorter than the trailer the engine's readers look at: once read before
                  // the start of the buffer
                  {"textures/tiny.pgj", Container(0, "", "BM")}});
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    struct SCase
    {
        const wchar_t* name;
        bool loads;
    };
    // The archive holds only .pgj names, so each load that succeeds has also gone through the
    // change of name.
    const SCase cases[] = {
        {L"textures/plain.jpg", true},
        {L"textures/skip3.jpg", true},
        {L"textures/skip255.bmp", true},
        {L"textures/toolong.jpg", false},
        {L"textures/noimage.jpg", false},
        {L"textures/empty.jpg", false},
        {L"textures/notapicture.jpg", false},
        {L"textures/tiny.bmp", false},
        {L"textures/missing.jpg", false},
        {L"", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.name));
        EXPECT_EQ(LoadArchiveTexture(c.name, nullptr, nullptr) != nullptr, c.loads);
    }
}

TEST_F(ArchiveTextureTest, EachPictureIsUnpackedOncePerDriver)
{
    WriteArchive("data.dll", {{"textures/wpine1.pgj", Container(0, "", test_zip::MakeBmp())}});
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    irr::video::ITexture* first = LoadArchiveTexture(L"textures/wpine1.jpg", nullptr, nullptr);
    ASSERT_NE(first, nullptr);
    irr::video::IVideoDriver* driver = GetArchiveDevice()->getVideoDriver();
    // The driver knows the texture by its container's name, not by the .jpg name asked for. The
    // load was given no driver and used the archive device's own.
    EXPECT_EQ(driver->findTexture("textures/wpine1.pgj"), first);

    // Gone from the archives, yet found again in the driver, in any case of the name.
    ASSERT_TRUE(GetArchiveFileSystem()->removeFileArchive(0u));
    // With the archive gone nothing can be unpacked again, so the same pointer can only come from
    // the driver.
    EXPECT_EQ(LoadArchiveTexture(L"TEXTURES/WPINE1.JPG", driver, nullptr), first);
    EXPECT_EQ(LoadArchiveTexture(L"textures/wpine1.pgj", nullptr, nullptr), first);
}

TEST_F(ArchiveTextureTest, AGivenSkipCountOverridesTheContainersOwn)
{
    const std::string bmp = test_zip::MakeBmp();
    WriteArchive("data.dll", {{"textures/a.pgj", Container(9, "ab", bmp)}});
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    std::string container;
    ASSERT_TRUE(ReadArchiveFile(L"textures/a.pgj", container));
    struct SCase
    {
        const char* name;
        int skipCount;
        bool ok;
        std::string picture;
    };
    // The container is the byte 9, "ab" and the picture. Its own count, used for -1, skips "ab"
    // and 7 bytes of the picture, hence substr(7). A given count starts after the count byte,
    // which is never part of the picture. A skip that leaves nothing fails, and so does -2.
    const SCase cases[] = {
        {"the count byte says 9", -1, true, bmp.substr(7)},
        {"two bytes given", 2, true, bmp},
        {"none given", 0, true, "ab" + bmp},
        {"more than the container holds", 2 + static_cast<int>(bmp.size()), false, ""},
        {"a negative count", -2, false, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled beforehand to show that a failed call empties the output.
        std::string picture = "left over";
        EXPECT_EQ(GetContainedPicture(container, c.skipCount, picture), c.ok);
        EXPECT_EQ(picture, c.picture);
    }
    // The container's own count would cut into the picture's header; the given 2 makes it load.
    EXPECT_NE(LoadArchiveTexture(L"textures/a.jpg", nullptr, nullptr, 2), nullptr);
}
} // namespace
