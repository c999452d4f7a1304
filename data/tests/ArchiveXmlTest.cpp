/*
 * Checks how XML files are read from the archives in their encoded and plain forms, first as text
 * and then into documents. For each level there is a reader for the encoded form, one for the
 * plain form and one that takes either and tells which it found. The fixture mounts an archive
 * holding one file per form, and the tests compare results, leftovers and messages on success and
 * failure. Encoding depends on the sub-product setting, so a file must be encoded and read under
 * the same one.
 */
#include "ArchiveTestFixture.h"

#include "archive/ArchiveDocuments.h"
#include "archive/ArchiveXml.h"
#include "codec/EncodedFile.h"
#include "codec/TextCodec.h"
#include "services/MessageRecorder.h"
#include "xml/XMLFile.h"

namespace
{
// Readers must return this text whole, line ends included; the attribute lets a test see that a
// document kept its content.
const std::string kXml = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<Labels A=\"1\"/>\r\n";

// Mounts one archive with a file for each form a reader may meet: encoded, plain with and without
// mark or prolog, UTF-16 in both byte orders, and files that are no XML.
class ArchiveXmlTest : public CArchiveTestFixture
{
protected:
    void SetUp() override
    {
        CArchiveTestFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // archive would be written with no folder set up.
        if (HasFatalFailure())
            return;
        // Set before EncodeXmlFile runs below, since its output depends on it.
        m_settings.SubProduct(0);
        // Strings with zero bytes inside carry their length, or they would be cut at the first
        // zero. notxml.xml has the three bytes an encoded file starts with, but what follows them
        // is no XML.
        WriteArchive("data.dll",
                     {{"data/encoded.xml", EncodeXmlFile(kXml)},
                      {"data/plain.xml", "\xEF\xBB\xBF" + kXml},
                      {"data/bare.xml", "<Labels/>"},
                      {"data/bomonly.xml", "\xEF\xBB\xBF<Labels/>"},
                      {"data/spaced.xml", "\r\n  <?xml version=\"1.0\"?><Labels/>"},
                      {"data/notxml.xml", "\xFE\xFF\xEF" + EncodeBytes(std::string("text", 5))},
                      {"data/binary.bin", std::string("\x01\x02\x03garbage\x00\x7F", 12)},
                      {"data/empty.xml", ""},
                      {"data/utf16.xml", std::string("\xFF\xFE<\0L\0/\0>\0", 10)},
                      {"data/utf16be.xml", std::string("\xFE\xFF\0<\0L\0/\0>", 10)}});
        ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    }
};

constexpr const char* kNo = nullptr; // the reader fails

// Runs all three text readers over every file, because what one refuses another may take: an empty
// file is a success for the plain reader and a failure for the reader of either form.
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
    // The plain reader does not judge content: it passes encoded and binary files through. The
    // UTF-8 mark is dropped from the text, while blanks before the prolog stay. The reader of
    // either form also refuses what turns out to be no XML.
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
        // UTF-16 files are converted, as they are from disk.
        {L"data/utf16.xml", kNo, "<L/>", "<L/>", false},
        {L"data/utf16be.xml", kNo, "<L/>", "<L/>", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.name));
        // Refilled before each reader, so that a failing one is seen to empty the text.
        std::string text = "left over";
        EXPECT_EQ(ReadArchiveEncodedXmlText(c.name, text), c.encodedReader != kNo);
        EXPECT_EQ(text, c.encodedReader ? c.encodedReader : "");

        text = "left over";
        EXPECT_EQ(ReadArchivePlainXmlText(c.name, text, false), c.plainReader != kNo);
        // Only the start is compared, since for the encoded and binary files the table gives just
        // their first bytes.
        if (c.plainReader)
            EXPECT_EQ(text.substr(0, std::string_view(c.plainReader).size()), c.plainReader);
        else
            EXPECT_EQ(text, "");

        text = "left over";
        // Starts as the opposite of what is expected, so a reader that does not set the flag fails
        // the test, also where the read itself fails.
        bool encoded = !c.eitherEncoded;
        EXPECT_EQ(ReadArchiveXmlText(c.name, text, encoded, false), c.eitherReader != kNo);
        EXPECT_EQ(text, c.eitherReader ? c.eitherReader : "");
        EXPECT_EQ(encoded, c.eitherEncoded);
    }
}

// The same choice of forms one level up: a loaded document must also carry the file's name and the
// encoded flag.
TEST_F(ArchiveXmlTest, DocumentsTakeTheTextNameAndForm)
{
    WriteArchive("data.dll", {{"data/encoded.xml", EncodeXmlFile(kXml)}, {"data/plain.xml", kXml}});
    ASSERT_TRUE(AddDataArchive(CString(m_folder.string()) + L"/data.dll"));
    struct SCase
    {
        const char* name;
        // The loaders take different parameters; lambdas without captures convert to this one
        // pointer type, so a single loop can call them all.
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
        // Gives the document earlier content, so the refused case shows that a wrong form clears
        // it.
        doc.LoadFromUTF8("<Stale/>");
        EXPECT_EQ(c.load(c.file, &doc), c.loaded);
        EXPECT_EQ(doc.IsLoaded(), c.loaded);
        EXPECT_EQ(doc.IsEncoded(), c.encoded);
        // The path is the name as it was asked for: "DATA/Encoded.XML" finds data/encoded.xml yet
        // keeps its own spelling.
        EXPECT_EQ(doc.GetPath(), c.loaded ? CString(c.file) : CString());
        EXPECT_EQ(doc.FindRoot() != nullptr && doc.FindRoot()->GetElementName() == L"Labels",
                  c.loaded);
    }
    // The file exists, so the failure comes from the null document alone.
    EXPECT_FALSE(LoadArchiveXML(L"data/plain.xml", nullptr, false));
}

// The same bytes must give the same result, flag and root element whether opened from disk or
// loaded from an archive.
TEST_F(ArchiveXmlTest, OneRuleForTheFormOnDiskAndInTheArchives)
{
    // Each file is put on disk and into an archive and read into a document that last held an
    // encoded file, so a plain read must clear the encoded flag.
    struct SCase
    {
        const char* name;
        std::string bytes;
        bool loaded;
        bool encoded;
    };
    const SCase cases[] = {
        {"byte order mark and prolog", "\xEF\xBB\xBF" + kXml, true, false},
        {"byte order mark without prolog", "\xEF\xBB\xBF<Labels A=\"1\"/>", true, false},
        {"plain without prolog or mark", "<Labels A=\"1\"/>", true, false},
        {"UTF-16 little-endian", std::string("\xFF\xFE<\0L\0a\0b\0e\0l\0s\0/\0>\0", 20), true,
         false},
        {"UTF-16 big-endian", std::string("\xFE\xFF\0<\0L\0a\0b\0e\0l\0s\0/\0>", 20), true, false},
        {"encoded", EncodeXmlFile(kXml), true, true},
        {"three blanks before the element: taken as encoded, refused", "   <Labels/>", false,
         false},
        // The engine's reader took these five bytes for a UTF-16 text and asked for 4 GB.
        {"UTF-16 mark and a cut element", "\xFF\xFE\x3C\x02\x21", false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteArchive("data.dll", {{"data/form.xml", c.bytes}});
        // Every case uses the name data/form.xml, so the file system is reopened to drop the
        // archive of the case before; otherwise that one would still be mounted beside the new
        // one.
        CloseArchiveFileSystem();
        ASSERT_TRUE(OpenArchiveFileSystem());
        ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
        WriteDiskFile("form.xml", c.bytes);
        // Encoded under the current sub-product, so that opening it leaves a document with the
        // encoded flag set.
        WriteDiskFile("earlier.vlp", EncodeXmlFile("<Earlier/>"));
        struct SWay
        {
            const char* name;
            bool (*load)(CXMLFileGenericNew&, const CString& folder);
        } ways[] = {
            {"from disk", [](CXMLFileGenericNew& d, const CString& folder)
             { return d.Open(folder + L"/form.xml", false); }},
            {"from the archive", [](CXMLFileGenericNew& d, const CString&)
             { return LoadArchiveXML(L"data/form.xml", &d, false); }},
        };
        for (const SWay& way : ways)
        {
            SCOPED_TRACE(way.name);
            CXMLFileGenericNew doc;
            ASSERT_TRUE(doc.Open(g_strDataFolder + L"/earlier.vlp", false));
            ASSERT_TRUE(doc.IsEncoded());
            EXPECT_EQ(way.load(doc, g_strDataFolder), c.loaded);
            EXPECT_EQ(doc.IsLoaded(), c.loaded);
            EXPECT_EQ(doc.IsEncoded(), c.encoded);
            const CXMLItem* root = doc.FindRoot();
            // A refused file must leave no root name, so the <Earlier/> element may not survive
            // it.
            EXPECT_EQ(root ? root->GetElementName() : CString(), c.loaded ? L"Labels" : L"");
        }
    }
}

// Two kinds of failure are kept apart: a missing file leaves the document untouched, while a file
// in the wrong form empties it. A caller therefore cannot take false to mean that the document is
// empty.
TEST_F(ArchiveXmlTest, AMissingFileLeavesTheDocumentAsItWas)
{
    struct SCase
    {
        const char* name;
        bool (*load)(CXMLFileGenericNew*);
    } cases[] = {
        {"encoded reader",
         [](CXMLFileGenericNew* d) { return LoadArchiveEncodedXML(L"data/no.xml", d); }},
        {"plain reader",
         [](CXMLFileGenericNew* d) { return LoadArchivePlainXML(L"data/no.xml", d, false); }},
        {"either form",
         [](CXMLFileGenericNew* d) { return LoadArchiveXML(L"data/no.xml", d, false); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew doc;
        ASSERT_TRUE(LoadArchiveXML(L"data/encoded.xml", &doc, false));
        // Everything the first load set must outlast this failure: the flag, the path and the
        // content.
        EXPECT_FALSE(c.load(&doc));
        EXPECT_TRUE(doc.IsLoaded());
        EXPECT_TRUE(doc.IsEncoded());
        EXPECT_EQ(doc.GetPath(), CString(L"data/encoded.xml"));
        ASSERT_NE(doc.FindRoot(), nullptr);
        EXPECT_EQ(doc.FindRoot()->GetAttribute(L"A"), CString(L"1"));
        // A file that is there but not in the form asked for leaves the document empty.
        EXPECT_FALSE(LoadArchiveEncodedXML(L"data/bare.xml", &doc));
        EXPECT_FALSE(doc.IsLoaded());
        EXPECT_FALSE(doc.IsEncoded());
        EXPECT_EQ(doc.FindRoot(), nullptr);
    }
}

// A message is about a file that cannot be read, not about its content, and shows only when the
// caller passes true.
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
    // The encoded reader has no parameter to ask with, so it stays silent. The message repeats the
    // name as given, backslash included. notxml.xml is there but refused, which gives no message
    // even when asked.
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
        // Cleared for each case, so the count below belongs to this read alone.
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

// Encodes a file under one sub-product and reads it under two: the setting at the time of reading
// decides whether it decodes.
TEST_F(ArchiveXmlTest, EncodedFilesFollowTheDeliverablesSubProduct)
{
    m_settings.SubProduct(7);
    const std::string withSeven = EncodeXmlFile(kXml);
    // Written as a loose file below the data folder and put into no archive; the archive readers
    // find it there all the same.
    WriteDiskFile("data/seven.xml", withSeven);
    std::string text;
    bool encoded = false;
    EXPECT_TRUE(ReadArchiveEncodedXmlText(L"data/seven.xml", text));
    EXPECT_EQ(text, kXml);
    m_settings.SubProduct(0);
    // The bytes are unchanged, but under 0 they no longer decode, and the reader of either form
    // does not take them for plain text.
    EXPECT_FALSE(ReadArchiveXmlText(L"data/seven.xml", text, encoded, false));
    // Encoded under 0 in SetUp, this file reads again, so the refusal above came from the
    // sub-product and not from the reader.
    EXPECT_TRUE(ReadArchiveEncodedXmlText(L"data/encoded.xml", text));
}
} // namespace
