#include "ArchiveTestFixture.h"

#include "archive/ArchiveDocuments.h"
#include "archive/ArchiveXml.h"
#include "codec/EncodedFile.h"
#include "codec/TextCodec.h"
#include "services/MessageRecorder.h"
#include "xml/XMLFile.h"

namespace
{
const std::string kXml = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Labels A=\"1\"/>\r\n";

class ArchiveXmlTest : public CArchiveTestFixture
{
protected:
    void SetUp() override
    {
        CArchiveTestFixture::SetUp();
        m_savedSubProduct = g_nSubProduct;
        g_nSubProduct = 0;
        WriteArchive("data.dll",
                     {{"data/encoded.xml", EncodeXmlFile(kXml)},
                      {"data/plain.xml", "\xEF\xBB\xBF" + kXml},
                      {"data/bare.xml", "<Labels/>"},
                      {"data/bomonly.xml", "\xEF\xBB\xBF<Labels/>"},
                      {"data/spaced.xml", "\r\n  <?xml version=\"1.0\"?><Labels/>"},
                      {"data/notxml.xml", "\xFE\xFF\xEF" + EncodeBytes(std::string("text", 5))},
                      {"data/binary.bin", std::string("\x01\x02\x03garbage\x00\x7F", 12)},
                      {"data/empty.xml", ""}});
        ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    }
    void TearDown() override
    {
        g_nSubProduct = m_savedSubProduct;
        CArchiveTestFixture::TearDown();
    }

    std::int32_t m_savedSubProduct = 0;
};

constexpr const char* kNo = nullptr; // the reader fails

TEST_F(ArchiveXmlTest, EachReaderTakesItsOwnForm)
{
    struct SCase
    {
        const wchar_t* name;
        const char* encodedReader; // text or kNo
        const char* plainReader;
        const char* eitherReader;
        bool eitherEncoded;
    };
    const std::string bare = "<Labels/>";
    const std::string spaced = "\r\n  <?xml version=\"1.0\"?><Labels/>";
    const SCase cases[] = {
        {L"data/encoded.xml", kXml.c_str(), "\xFE\xFF\xEF", kXml.c_str(), true},
        {L"data/plain.xml", kNo, kXml.c_str(), kXml.c_str(), false},
        {L"data/bare.xml", kNo, bare.c_str(), bare.c_str(), false},
        {L"data/bomonly.xml", kNo, bare.c_str(), bare.c_str(), false},
        {L"data/spaced.xml", kNo, spaced.c_str(), spaced.c_str(), false},
        {L"data/notxml.xml", kNo, "\xFE\xFF\xEF", kNo, false},
        {L"data/binary.bin", kNo, "\x01\x02\x03garbage", kNo, false},
        {L"data/empty.xml", kNo, "", kNo, false},
        {L"data/missing.xml", kNo, kNo, kNo, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.name));
        std::string text = "left over";
        EXPECT_EQ(ReadArchiveEncodedXmlText(c.name, text), c.encodedReader != kNo);
        EXPECT_EQ(text, c.encodedReader ? c.encodedReader : "");

        text = "left over";
        EXPECT_EQ(ReadArchivePlainXmlText(c.name, text, false), c.plainReader != kNo);
        if (c.plainReader)
            EXPECT_EQ(text.substr(0, std::string_view(c.plainReader).size()), c.plainReader);
        else
            EXPECT_EQ(text, "");

        text = "left over";
        bool encoded = !c.eitherEncoded;
        EXPECT_EQ(ReadArchiveXmlText(c.name, text, encoded, false), c.eitherReader != kNo);
        EXPECT_EQ(text, c.eitherReader ? c.eitherReader : "");
        EXPECT_EQ(encoded, c.eitherEncoded);
    }
}

TEST_F(ArchiveXmlTest, DocumentsTakeTheTextNameAndForm)
{
    WriteArchive("data.dll", {{"data/encoded.xml", EncodeXmlFile(kXml)}, {"data/plain.xml", kXml}});
    ASSERT_TRUE(AddDataArchive(CString(m_folder.string()) + L"/data.dll"));
    struct SCase
    {
        const char* name;
        bool (*load)(const CString&, CXMLFileGenericNew*);
        const wchar_t* file;
        bool loaded;
        bool encoded;
    } cases[] = {
        {"encoded reader",
         [](const CString& n, CXMLFileGenericNew* d) { return LoadArchiveEncodedXML(n, d); },
         L"data/encoded.xml", true, true},
        {"encoded reader refuses plain",
         [](const CString& n, CXMLFileGenericNew* d) { return LoadArchiveEncodedXML(n, d); },
         L"data/plain.xml", false, false},
        {"plain reader",
         [](const CString& n, CXMLFileGenericNew* d) { return LoadArchivePlainXML(n, d, false); },
         L"data/plain.xml", true, false},
        {"either, encoded",
         [](const CString& n, CXMLFileGenericNew* d) { return LoadArchiveXML(n, d, false); },
         L"DATA/Encoded.XML", true, true},
        {"either, plain",
         [](const CString& n, CXMLFileGenericNew* d) { return LoadArchiveXML(n, d, false); },
         L"data/plain.xml", true, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew doc;
        doc.LoadFromUTF8("<Stale/>");
        EXPECT_EQ(c.load(c.file, &doc), c.loaded);
        EXPECT_EQ(doc.IsLoaded(), c.loaded);
        EXPECT_EQ(doc.IsEncoded(), c.encoded);
        EXPECT_EQ(doc.GetPath(), c.loaded ? CString(c.file) : CString());
        EXPECT_EQ(doc.FindRoot() != nullptr && doc.FindRoot()->GetElementName() == L"Labels",
                  c.loaded);
    }
    EXPECT_FALSE(LoadArchiveXML(L"data/plain.xml", nullptr, false));
}

TEST_F(ArchiveXmlTest, AMissingFileIsReportedOnlyWhenAsked)
{
    CMessageRecorder messages;
    std::string text;
    bool encoded = false;
    struct SCase
    {
        const char* name;
        bool (*read)(std::string&, bool&);
        const wchar_t* message;
    };
    const SCase cases[] = {
        {"encoded reader, never",
         [](std::string& t, bool&) { return ReadArchiveEncodedXmlText(L"data/missing.xml", t); },
         nullptr},
        {"plain reader, not asked",
         [](std::string& t, bool&)
         { return ReadArchivePlainXmlText(L"data/missing.xml", t, false); },
         nullptr},
        {"plain reader, asked",
         [](std::string& t, bool&)
         { return ReadArchivePlainXmlText(L"data/missing.xml", t, true); },
         L"Could not read file: data/missing.xml"},
        {"either form, asked",
         [](std::string& t, bool& e) { return ReadArchiveXmlText(L"data\\gone.xml", t, e, true); },
         L"Could not read file: data\\gone.xml"},
        {"either form, a file that is no XML: no message",
         [](std::string& t, bool& e) { return ReadArchiveXmlText(L"data/notxml.xml", t, e, true); },
         nullptr},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        messages.Clear();
        EXPECT_FALSE(c.read(text, encoded));
        if (c.message)
        {
            ASSERT_EQ(messages.GetCount(), 1);
            EXPECT_EQ(messages.GetLastText(), CString(c.message));
            EXPECT_EQ(messages.GetRecords().back().buttons, static_cast<unsigned>(MB_OK));
            EXPECT_EQ(messages.GetLastIcon(), 0u);
        }
        else
        {
            EXPECT_EQ(messages.GetCount(), 0);
        }
    }
}

TEST_F(ArchiveXmlTest, EncodedFilesFollowTheDeliverablesSubProduct)
{
    g_nSubProduct = 7;
    const std::string withSeven = EncodeXmlFile(kXml);
    WriteDiskFile("data/seven.xml", withSeven);
    std::string text;
    bool encoded = false;
    EXPECT_TRUE(ReadArchiveEncodedXmlText(L"data/seven.xml", text));
    EXPECT_EQ(text, kXml);
    g_nSubProduct = 0;
    EXPECT_FALSE(ReadArchiveXmlText(L"data/seven.xml", text, encoded, false));
    EXPECT_TRUE(ReadArchiveEncodedXmlText(L"data/encoded.xml", text));
}
} // namespace
