/*
 * Checks the encoded XML file format in both directions: a three-byte marker followed by codec
 * text, built in memory or saved to disk, then decoded to a second string, in place, or from a
 * file. The codec's alphabet depends on the SubProduct setting, so the fixture starts each test at
 * 0, and a text decodes only under the value it was written with. Two stored samples pin the
 * output byte for byte. Tests that touch the disk work in a temporary folder that the fixture
 * creates and removes.
 */
#include "codec/EncodedFile.h"
#include "codec/TextCodec.h"

#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// 57 bytes. With the zero byte encoded after it that makes 58: one full 76-character line, its CR
// LF and a short group of four, 85 bytes with the marker.
const std::string kXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Root A=\"\xC3\xB1\"/>\r\n";

// Files written by earlier builds must stay readable: these are kXml encoded with the
// "SubProduct" values 0 and 7.
const std::string kStoredWith0 =
    "\xFE\xFF\xEFRez30omhG1N/fVMH0AOPYS3mjPkM01uH2+MD2sOPGZI1iqhPjeJQe9LJn1zHGckkRSieWSjHRhOC"
    "\r\npp==";
// The literal is split after \xEF because the next character, a, is a hex digit and would be read
// as part of the escape.
const std::string kStoredWith7 =
    "\xFE\xFF\xEF"
    "afznOe6H13EPwYsFObh2v4n6J2dsO3RFogsioqh21mT3IpH2JfrNfV0rS3zF1Wdda4Ifl4JFaHh7\r\n99==";

class CodecEncodedFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.SubProduct(0);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vlcr-codec-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer it is given, so m_folder can take the name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    CString PathOf(const char* name) const { return CString((m_folder / name).string()); }

    CSettingsScope m_settings;
    std::filesystem::path m_folder;
};

TEST_F(CodecEncodedFileTest, DecodesOnlyEncodedXml)
{
    const std::string encoded = EncodeXmlFile(kXml);
    // Many lines of code, whatever length each text line has.
    std::string longXml = "<Root>";
    // The 0 to 6 extra x's move the two-byte character to different places within the groups of
    // three. The whole is about 114,000 bytes, close to 2,000 encoded lines.
    for (int i = 0; i < 5000; ++i)
        longXml += "<I N=\"" + std::to_string(i) + "\" V=\"\xC3\xB1" + std::string(i % 7, 'x') + "\"/>";
    longXml += "</Root>";
    struct SCase
    {
        const char* name;
        std::int32_t subProduct; // the reader's setting
        std::string bytes;
        bool ok;
        std::string text;
    };
    // In the row without line breaks, characters 3 to 78 are the full line, 79 and 80 its CR LF,
    // and 81 starts the last group.
    const SCase cases[] = {
        {"a file written with SubProduct 0", 0, kStoredWith0, true, kXml},
        {"a file written with SubProduct 7", 7, kStoredWith7, true, kXml},
        {"the writer's own output", 0, encoded, true, kXml},
        {"read with another SubProduct", 5, encoded, false, ""},
        {"a plain file with its byte order mark", 0, "\xEF\xBB\xBF" + kXml, false, ""},
        {"a plain file without one", 0, kXml, false, ""},
        {"codec text without the marker", 0, encoded.substr(3), false, ""},
        {"encoded text that is not XML", 0, "\xFE\xFF\xEF" + EncodeBytes("hello"), false, ""},
        {"the marker alone", 0, "\xFE\xFF\xEF", false, ""},
        {"an empty file", 0, "", false, ""},
        {"line breaks removed", 0, "\xFE\xFF\xEF" + encoded.substr(3, 76) + encoded.substr(81),
         true, kXml},
        {"a long text", 0, EncodeXmlFile(longXml), true, longXml},
        {"bytes after the payload's zero", 0,
         "\xFE\xFF\xEF" + EncodeBytes(kXml + std::string(1, '\0') + "<Other/>"), true, kXml},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.SubProduct(c.subProduct);
        // Starts non-empty, so the rows that expect "" show that a failed decode clears the
        // output.
        std::string text = "left over";
        EXPECT_EQ(DecodeXmlFile(c.bytes, text), c.ok);
        EXPECT_EQ(text, c.text);
        // Decoded in the file's own bytes, the same text.
        std::string inPlace = c.bytes;
        EXPECT_EQ(DecodeXmlFileInPlace(inPlace), c.ok);
        EXPECT_EQ(inPlace, c.text);
    }
}

TEST_F(CodecEncodedFileTest, EncoderPreparesItsOwnAlphabet)
{
    // Whatever a decode prepared last, the writer uses the deliverable's own setting.
    PrepareCodec(12345);
    EXPECT_EQ(EncodeXmlFile(kXml), kStoredWith0);
    m_settings.SubProduct(7);
    // Leaves the wrong alphabet prepared once more, so the next result can only come from the
    // setting, now 7.
    PrepareCodec(0);
    EXPECT_EQ(EncodeXmlFile(kXml), kStoredWith7);
}

TEST_F(CodecEncodedFileTest, SavedFileLoadsBack)
{
    const std::string xml = "<Root Text=\"Cocina \xE2\x82\xAC \xF0\x9D\x84\x9E\"><Item/></Root>";
    const CString path = PathOf("project.vlp");
    ASSERT_TRUE(SaveEncodedXmlFile(path, xml));

    std::ifstream in((m_folder / "project.vlp").string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 3), "\xFE\xFF\xEF");
    EXPECT_EQ(bytes, EncodeXmlFile(xml));

    std::string text;
    bool opened = false;
    EXPECT_TRUE(LoadEncodedXmlFile(path, text, opened));
    EXPECT_TRUE(opened);
    EXPECT_EQ(text, xml);
    // Saving again replaces the file and leaves no temporary file beside it.
    ASSERT_TRUE(SaveEncodedXmlFile(path, "<Other/>"));
    // text still holds the first document here, so the load has to replace it, not append to it.
    EXPECT_TRUE(LoadEncodedXmlFile(path, text, opened));
    EXPECT_EQ(text, "<Other/>");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CodecEncodedFileTest, LoadTellsAnUnreadableFileFromOneThatIsNotEncoded)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream((m_folder / "plain.xml").string(), std::ios::binary) << "\xEF\xBB\xBF" << kXml;
    std::filesystem::create_directory(m_folder / "folder.xml");
    struct SCase
    {
        const char* name;
        CString path;
        bool opened;
    };
    const SCase cases[] = {
        {"a missing file", PathOf("missing.vlp"), false},
        {"a folder", PathOf("folder.xml"), false},
        {"an empty path", CString(), false},
        {"a plain file", PathOf("plain.xml"), true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = "left over";
        // Starts as the opposite of the expected value, so a load that never sets it fails the
        // check.
        bool opened = !c.opened;
        EXPECT_FALSE(LoadEncodedXmlFile(c.path, text, opened));
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(text.empty());
    }
}

TEST_F(CodecEncodedFileTest, SaveIntoAMissingFolderFailsAndWritesNothing)
{
    EXPECT_FALSE(SaveEncodedXmlFile(PathOf("missing/project.vlp"), kXml));
    // Neither the missing folder nor a temporary file may have been created.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder));
}
} // namespace
