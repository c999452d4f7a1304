// Picture lookup with extension retries and ".pgj" containers, in an archive and on disk.
#include "PictureFiles.h"
#include "ArchiveTestFixture.h"

#include <gtest/gtest.h>

namespace
{
// Puts pictures both in an archive and on disk, so that a lookup has to search the two. A ".pgj"
// file begins with a count byte, followed by that many bytes to skip and then the picture.
class PictureFilesTest : public CArchiveTestFixture
{
protected:
    void SetUp() override
    {
        CArchiveTestFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before more files are written.
        if (HasFatalFailure())
            return;
        // The explicit lengths matter: built from a plain literal, the string for Zero.pgj would
        // end at its zero byte and be empty. In Short.pgj the count stands in a literal of its own
        // because "a" and "b" are hexadecimal digits and would be read as part of the escape.
        WriteArchive("lib.dll",
                     {{"lib/arch/doors/photos/D1.pgj", std::string("\x04Vlcr", 5) + "JPEG"},
                      {"photos/Top.tga", "TGA"},
                      {"photos/Zero.pgj", std::string("\x00", 1) + "BMP"},
                      {"photos/Plain.pgj", "BMP-not-a-container"},
                      {"photos/Short.pgj", std::string("\x09", 1) + "ab"}});
        ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/lib.dll"));
        WriteDiskFile("Catalog/Oak/photos/Chair.bmp", "BM-chair");
        WriteDiskFile("secret.bmp", "outside");
    }
    CString InData(const wchar_t* relative) const { return g_strDataFolder + L"\\" + relative; }
};

TEST_F(PictureFilesTest, ResolutionTriesTheNameThenEachExtension)
{
    struct SCase
    {
        const char* name;
        CString path;
        bool found;
        CString expected;
    };
    // A picture that is found comes back relative to the data folder with forward slashes and the
    // extension that fitted; one that is not found comes back exactly as asked. The letter case
    // stays as typed, even where the file on disk is written differently.
    const SCase cases[] = {
        {"a .jpg that exists only as its .pgj", InData(L"lib\\arch\\doors\\photos\\D1.jpg"), true,
         L"lib/arch/doors/photos/D1.pgj"},
        {"no extension: the name, then .bmp .jpg .tga", L"photos\\Top", true, L"photos/Top.tga"},
        {"a name of the data files' form", L"\\Catalog\\Oak\\photos\\Chair.jpg", true,
         L"Catalog/Oak/photos/Chair.bmp"},
        {"letter case of the data folder's files", L"catalog\\oak\\PHOTOS\\chair.bmp", true,
         L"catalog/oak/PHOTOS/chair.bmp"},
        {"missing everywhere comes back unchanged", L"photos\\None.jpg", false,
         L"photos\\None.jpg"},
        {"outside the data folder is never found", L"/etc/hostname", false, L"/etc/hostname"},
        {"climbing out is never found", L"..\\secret.bmp", false, L"..\\secret.bmp"},
        {"empty", L"", false, L""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so the case fails if the function leaves
        // the flag untouched.
        bool found = !c.found;
        EXPECT_EQ(ResolveArchivePicture(c.path, found), c.expected);
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(PictureFilesTest, PlainResolutionAppendsWithoutCuttingAndKnowsNoContainers)
{
    // With no extension to keep, appending is enough here, and the result has the same form as in
    // the full lookup.
    EXPECT_EQ(ResolveArchivePicturePlain(L"photos\\Top"), CString(L"photos/Top.tga"));
    // "D1.jpg" + ".bmp" … does not exist and ".pgj" is not tried.
    EXPECT_EQ(ResolveArchivePicturePlain(L"lib\\arch\\doors\\photos\\D1.jpg"),
              CString(L"lib\\arch\\doors\\photos\\D1.jpg"));
    EXPECT_EQ(ResolveArchivePicturePlain(L""), CString(L""));
}

TEST_F(PictureFilesTest, FirstPictureTakesThePrimaryThenTheAlternative)
{
    bool found = false;
    EXPECT_EQ(ResolveFirstPicture(found, L"photos\\Top", L"Catalog\\Oak\\photos\\Chair"),
              CString(L"photos/Top.tga"));
    EXPECT_TRUE(found);
    EXPECT_EQ(ResolveFirstPicture(found, L"photos\\None", L"Catalog\\Oak\\photos\\Chair"),
              CString(L"Catalog/Oak/photos/Chair.bmp"));
    EXPECT_TRUE(found);
    // When neither is found the result is empty, unlike ResolveArchivePicture, which gives the
    // name back. The flag is still true from the call before, so it has to be written as false.
    EXPECT_EQ(ResolveFirstPicture(found, L"photos\\None", L"photos\\Nothing"), CString());
    EXPECT_FALSE(found);
}

TEST_F(PictureFilesTest, PictureBytesComeWithoutTheContainerHeader)
{
    struct SCase
    {
        const char* name;
        CString path;
        bool read;
        std::string bytes;
    };
    // D1.pgj has 9 bytes: the count byte and the 4 it counts are skipped, and 9 - 5 = 4 remain,
    // "JPEG". Short.pgj announces 9 bytes but only 2 follow, so reading fails.
    const SCase cases[] = {
        // Count byte 4, "Vlcr", then the picture: exactly the bytes after the header.
        {"a missing .jpg reads its .pgj", L"lib\\arch\\doors\\photos\\D1.jpg", true, "JPEG"},
        {"a .pgj name", L"lib/arch/doors/photos/D1.PGJ", true, "JPEG"},
        {"a count byte of 0 skips one byte only", L"photos/Zero.pgj", true, "BMP"},
        // "B" = 66 counted bytes: more than the file holds.
        {"a .pgj is always a container", L"photos/Plain.pgj", false, ""},
        {"a container shorter than its count", L"photos/Short.pgj", false, ""},
        {"an existing plain picture", L"photos/Top.tga", true, "TGA"},
        {"on disk under the data folder", InData(L"Catalog\\Oak\\photos\\Chair.bmp"), true,
         "BM-chair"},
        {"nothing under either name", L"photos/None.jpg", false, ""},
        {"outside the data folder", L"/etc/hostname", false, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Old contents that must be gone afterwards, also when nothing could be read: a failed
        // read has to leave the bytes empty.
        std::string bytes = "stale";
        EXPECT_EQ(ReadArchivePictureBytes(c.path, bytes), c.read);
        EXPECT_EQ(bytes, c.bytes);
    }
}
} // namespace

namespace
{
TEST_F(PictureFilesTest, PhotoFoldersOfACatalogGetTheCommonAlternative)
{
    struct SCase
    {
        const char* name;
        CString folder;
        CString primary;
        CString alternative;
    };
    const CString data = g_strDataFolder;
    // The folder gets one closing backslash whether or not it came with one, as the first two
    // cases show. An empty folder stays empty and does not turn into a lone backslash.
    const SCase cases[] = {
        {"a catalog's photos", data + L"\\catalog\\Oak\\photos", data + L"\\catalog\\Oak\\photos\\",
         data + L"\\common\\photos\\"},
        {"letter case of the prefix", data + L"\\CATALOG\\Oak\\photos\\",
         data + L"\\CATALOG\\Oak\\photos\\", data + L"\\common\\photos\\"},
        {"another folder keeps the alternative", L"\\lib\\arch\\doors\\photos",
         L"\\lib\\arch\\doors\\photos\\", L"kept"},
        {"empty", L"", L"", L"kept"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The two start values show different rules: the primary is overwritten in every case,
        // even with an empty text, while the alternative changes only for a folder under
        // "catalog".
        CString primary = L"old", alternative = L"kept";
        DerivePhotoFolders(c.folder, primary, alternative);
        EXPECT_EQ(primary, c.primary);
        EXPECT_EQ(alternative, c.alternative);
    }
}
} // namespace
