// Reading XML into documents: texts in memory, files, archives and resources.
#include "CArchive.h"
#include "CMemFile.h"
#include "Resources.h"
#include "services/MessageRecorder.h"
#include "xml/XMLByteText.h"
#include "xml/XMLFile.h"
#include "xml/XMLReader.h"
#include "xml/XMLUtf16.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The tree as one line: Name(attr=value,...)[children...], children in group order.
std::string Dump(const CXMLItem* item)
{
    std::string text = ToUtf8(item->GetElementName().Str());
    if (item->GetAttributeCount() > 0)
    {
        text += "(";
        for (const auto& entry : item->GetEntries())
            text += ToUtf8(entry.Name().Str()) + "=" + ToUtf8(entry.GetValue().Str()) + ",";
        text.back() = ')';
    }
    if (!item->GetText().IsEmpty())
        text += "'" + ToUtf8(item->GetText().Str()) + "'";
    const CXMLNodeList* groups = item->GetChildren();
    if (groups && !groups->IsEmpty())
    {
        text += "[";
        for (POSITION pos = groups->GetHeadPosition(); pos;)
        {
            const CXMLDataList* list = groups->GetNext(pos)->GetList();
            for (POSITION at = list->GetHeadPosition(); at;)
                text += Dump(list->GetNext(at)) + " ";
        }
        text.back() = ']';
    }
    return text;
}

std::string Dump(CXMLFile& doc)
{
    const CXMLItem* root = doc.FindRoot();
    return root ? Dump(root) : "";
}

std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<n>";
    for (int i = 0; i < depth; ++i)
        text += "</n>";
    return text;
}

// A scratch folder for one test, removed afterwards.
class XmlFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                (std::string("vlcr-xml-") + info->name() + "-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString Write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_dir / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return CString(path.string());
    }
    CString PathOf(const std::string& name) const { return CString((m_dir / name).string()); }

    fs::path m_dir;
};
} // namespace

TEST(XmlRead, TextsInMemory)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool loaded;
        std::string tree;
    };
    const std::vector<Case> cases = {
        {"children A B A regrouped", "<R><A ID=\"1\"/><B ID=\"2\"/><A ID=\"3\"/></R>", true,
         "R[A(ID=1) A(ID=3) B(ID=2)]"},
        {"empty attribute value dropped", "<R a=\"\" b=\"1\"/>", true, "R(b=1)"},
        {"element text not read back", "<R><L>hello</L></R>", true, "R[L]"},
        {"entities decoded", "<R v=\"&lt;&amp;&quot;&apos;&gt;\"/>", true, "R(v=<&\"'>)"},
        {"UTF-8 bytes become one character", "<R v=\"\xC3\xA1\"/>", true, "R(v=\xC3\xA1)"},
        {"first of two equal names counts", "<R x=\"1\" x=\"2\"/>", true, "R(x=1)"},
        {"names differing in case share an entry", "<R x=\"1\" X=\"2\"/>", true, "R(x=2)"},
        // Found by fuzzing: the shared entry kept an empty value that a fresh read never makes.
        {"an empty value after the same name in another case", "<R a=\"1\" A=\"\" b=\"2\"/>",
         true, "R(b=2)"},
        {"prolog, comments and CDATA passed over",
         "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<!-- c --><R><![CDATA[<x/>]]></R>", true,
         "R"},
        {"byte order mark before the prolog", "\xEF\xBB\xBF<?xml version=\"1.0\"?><R a=\"1\"/>",
         true, "R(a=1)"},
        {"elements after the root join its children", "<R/><B ID=\"1\"/><B ID=\"2\"/>", true,
         "R[B(ID=1) B(ID=2)]"},
        {"text without elements is refused", "just text", false, ""},
        {"quoted < in the document type", "<!DOCTYPE doc [<!ENTITY e \"<\">]><doc a=\"1\"/>",
         true, "doc(a=1)"},
        {"blanks before the end tag's >", "<R><A></A ></R>", true, "R[A]"},
        {"nesting deeper than the limit", Nested(3000), false, ""},
        {"input ends inside an element", "<R><A>", false, ""},
        {"input ends inside the root", "<R a=\"1\"><A/>", false, ""},
        {"end tag does not match", "<R><A></B></R>", false, ""},
        {"end tag differs in case", "<R></r>", false, ""},
        {"end tag without a start tag", "<R/></R>", false, ""},
        {"attribute value never closed", "<R v=\"abc", false, ""},
        {"attribute value without quotes", "<R v=abc/>", false, ""},
        // Found by fuzzing: the engine's reader scanned past the end of a text cut inside a tag.
        {"text cut inside a tag after a quoted <", "<. v=\"<. v=\"abc", false, ""},
        {"text cut inside an element name", "<R><abc", false, ""},
        {"text cut inside a comment holding <", "<R/><!-- < <", false, ""},
        {"text cut inside an end tag", "<R></R", false, ""},
        {"declaration too short for the reader", "<R/><!x>", false, ""},
        {"declaration cut at the end", "<R/><!", false, ""},
        {"shortest comment", "<R/><!---->", true, "R"},
        {"declaration that is no comment, CDATA or document type", "<R/><!abcd>", false, ""},
        {"declaration one character short", "<R/><!abc>", false, ""},
        {"declaration cut at the end of a text with references", "<R v=\"&#36;\"/><!", false,
         ""},
        {"text with references cut inside an element name", "<R v=\"&#36;\"><abc", false, ""},
        {"element name holding markup", "<R><a\"b/></R>", false, ""},
        {"attribute name holding markup", "<R a&b=\"1\"/>", false, ""},
        {"CDATA ending before it starts", "<R><![CDATA]]></R>", false, ""},
        {"empty CDATA", "<R><![CDATA[]]></R>", true, "R"},
        // A text in memory is UTF-8: one that starts as a wide text is refused (the engine's
        // reader, used before, asked for 4 GB for these five bytes).
        {"UTF-16 byte order mark and a cut element", "\xFF\xFE\x3C\x02\x21", false, ""},
        {"UTF-16 big-endian byte order mark", "\xFE\xFF<R/>", false, ""},
        {"character references, decimal and hexadecimal", "<R v=\"&#36;&#x20AC;&#x1f373;&#233;\"/>",
         true, "R(v=$\xE2\x82\xAC\xF0\x9F\x8D\xB3\xC3\xA9)"},
        {"references to markup characters", "<R v=\"&#60;&#38;&#34;&#39;&#x3E;\"/>", true,
         "R(v=<&\"'>)"},
        {"escaped ampersands before # stay text", "<R v=\"&amp;#36;&#38;#36;\"/>", true,
         "R(v=&#36;&#36;)"},
        {"references in comments and CDATA left alone", "<R><!-- &#0; --><![CDATA[&#0;]]></R>",
         true, "R"},
        {"reference to zero", "<R v=\"&#0;\"/>", false, ""},
        {"reference to a control character", "<R v=\"&#x1;\"/>", false, ""},
        {"reference to a surrogate", "<R v=\"&#xD800;\"/>", false, ""},
        {"reference beyond U+10FFFF", "<R v=\"&#x110000;\"/>", false, ""},
        {"reference to a huge number", "<R v=\"&#99999999999999999999;\"/>", false, ""},
        {"reference without digits", "<R v=\"&#;&#x;\"/>", false, ""},
        {"reference without its semicolon", "<R v=\"&#36\"/>", false, ""},
        {"reference with a capital X", "<R v=\"&#X41;\"/>", false, ""},
        // Every placed unit of a project carries "2DColorID" and "2DColorOffset": names that
        // start with a digit are read as written.
        {"attribute names starting with a digit",
         "<R><U P=\"1\" 2DColorID=\"ID_BASE\"\r\n 2DColorOffset=\"-0.25\" >x 2 > 3</U></R>", true,
         "R[U(P=1,2DColorID=ID_BASE,2DColorOffset=-0.25)]"},
        {"element names starting with a digit", "<R><3D a=\"1\"><9x/></3D></R>", true,
         "R[3D(a=1)[9x]]"},
        {"a digit inside values, comments and CDATA stays",
         "<R v=\" 2a\"><!-- <2x --><![CDATA[<3y>]]></R>", true, "R(v= 2a)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew doc;
        doc.GetRoot()->SetAttribute(L"previous", L"content");
        EXPECT_EQ(doc.LoadFromUTF8(c.text.c_str()), c.loaded);
        EXPECT_EQ(doc.IsLoaded(), c.loaded);
        EXPECT_EQ(Dump(doc), c.tree);
    }
}

// A name reads back whatever byte of 0x80 to 0xFF it starts with (a text that is not UTF-8
// holds such bytes: "\xFCber" is "über" in windows-1252), among them the bytes the reader puts
// in place of a name's first digit while it parses. A byte that is not part of UTF-8 reads as
// its own single-byte character, so no two of these names are one. The names that start with a
// digit in the same text keep their digits.
TEST(XmlRead, NamesReadBackAsWrittenWhateverTheirFirstByte)
{
    std::set<std::wstring> names;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
    {
        SCOPED_TRACE("first byte " + std::to_string(byte));
        const std::string first(1, static_cast<char>(byte));
        const std::string text = "<root " + first + "ber=\"1\" 2D=\"3\"><" + first +
                                 "x 4y=\"5\"/><6z/></root>";
        CXMLFileGenericNew doc;
        ASSERT_TRUE(doc.LoadFromUTF8(text.c_str()));
        const CXMLItem* root = doc.FindRoot();
        ASSERT_EQ(root->GetAttributeCount(), 2);
        const CString name = root->GetEntries()[0].Name();
        ASSERT_EQ(name.GetLength(), 4);
        EXPECT_EQ(name.Mid(1), CString(L"ber"));
        EXPECT_NE(name[0], L'\xFFFD');
        names.insert(name.Str());
        const std::string read = ToUtf8(name.Left(1).Str());
        EXPECT_EQ(Dump(doc), "root(" + read + "ber=1,2D=3)[" + read + "x(4y=5) 6z]");
        EXPECT_EQ(root->GetAttribute(name), CString(L"1"));
        EXPECT_TRUE(doc.ReadForeignBytes());
    }
    EXPECT_EQ(names.size(), 128u);
}

// Bytes that are not UTF-8 read as windows-1252 characters, each byte its own, in names and
// values alike; valid UTF-8 around them reads as UTF-8. The document tells that it read such
// bytes (the caller names the file); a text whose odd bytes stand only where nothing is read
// (a comment) or that is UTF-8 throughout does not. Written again, the characters come out as
// UTF-8.
TEST(XmlRead, BytesOutsideUtf8ReadAsSingleByteCharacters)
{
    struct Case
    {
        const char* text;
        const wchar_t* name;  // the root's first attribute
        const wchar_t* value; // its value
        int attributes;
        bool foreign;
        const char* written; // the attribute as the writer gives it, UTF-8
    };
    const Case cases[] = {
        // Two names that differ in one single-byte letter stay two attributes.
        {"<r \xFC" "ber=\"1\" \xE4" "ber=\"2\"/>", L"\u00FC" "ber", L"1", 2, true,
         "\xC3\xBC" "ber=\"1\""},
        {"<r v=\"caf\xE9\"/>", L"v", L"caf\u00E9", 1, true, "v=\"caf\xC3\xA9\""},
        // The bytes windows-1252 gives other characters than Latin-1 does, and one it leaves
        // undefined.
        {"<r v=\"\x80\x9F\x81\"/>", L"v", L"\u20AC\u0178\u0081", 1, true,
         "v=\"\xE2\x82\xAC\xC5\xB8\xC2\x81\""},
        // UTF-8 beside a lone byte; a lead byte cut short by a letter.
        {"<r v=\"\xC3\xA9\xE9\xC3x\"/>", L"v", L"\u00E9\u00E9\u00C3x", 1, true,
         "v=\"\xC3\xA9\xC3\xA9\xC3\x83x\""},
        // An overlong form and a surrogate are no UTF-8: each byte reads on its own.
        {"<r v=\"\xC0\xAF\xED\xA0\x80\"/>", L"v", L"\u00C0\u00AF\u00ED\u00A0\u20AC", 1,
         true, "v=\"\xC3\x80\xC2\xAF\xC3\xAD\xC2\xA0\xE2\x82\xAC\""},
        {"<r \xE9t\xE9=\"1\"/>", L"\u00E9t\u00E9", L"1", 1, true, "\xC3\xA9t\xC3\xA9=\"1\""},
        // Valid UTF-8 only.
        {"<r v=\"\xC3\xA9\xE2\x82\xAC\"/>", L"v", L"\u00E9\u20AC", 1, false,
         "v=\"\xC3\xA9\xE2\x82\xAC\""},
        // The odd byte in a comment: nothing read holds it.
        {"<r v=\"a\"><!-- \xFC --></r>", L"v", L"a", 1, false, "v=\"a\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CXMLFileGenericNew doc;
        ASSERT_TRUE(doc.LoadFromUTF8(c.text));
        const CXMLItem* root = doc.FindRoot();
        ASSERT_EQ(root->GetAttributeCount(), c.attributes);
        EXPECT_EQ(root->GetEntries()[0].Name(), CString(c.name));
        EXPECT_EQ(root->GetAttribute(c.name), CString(c.value));
        EXPECT_TRUE(root->GetEntries()[0].ValueEqualsNoCase(c.value));
        EXPECT_EQ(doc.ReadForeignBytes(), c.foreign);
        std::string written;
        doc.AppendXMLTextUtf8(written);
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
        // The written text reads back with the same characters and nothing odd left.
        CXMLFileGenericNew again;
        ASSERT_TRUE(again.LoadFromUTF8(written.c_str()));
        EXPECT_EQ(again.FindRoot()->GetAttribute(c.name), CString(c.value));
        EXPECT_FALSE(again.ReadForeignBytes());
    }
    // A text read with odd bytes, then a clean one: the document speaks of the last read.
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8("<r v=\"\xFC\"/>"));
    EXPECT_TRUE(doc.ReadForeignBytes());
    ASSERT_TRUE(doc.LoadFromUTF8("<r v=\"u\"/>"));
    EXPECT_FALSE(doc.ReadForeignBytes());
}

// The UTF-8 check passes plain ASCII over a word at a time: a sequence, sound or not, is judged
// the same wherever it stands among the words, at either end of a text or across two words.
TEST(XmlRead, Utf8IsJudgedWhereverItStandsAmongPlainText)
{
    const struct
    {
        const char* name;
        std::string sequence;
        bool valid;
    } cases[] = {
        {"two bytes", "\xC3\xA9", true},
        {"four bytes", "\xF0\x9F\x8C\xB3", true},
        {"a lone windows-1252 byte", "\xE9", false},
        {"a lead byte cut short", "\xE2\x82", false},
        {"an overlong form", "\xC0\xAF", false},
        {"a continuation byte alone", "\x80", false},
    };
    for (const auto& c : cases)
        for (std::size_t before = 0; before <= 17; ++before)
            for (const std::size_t after : {std::size_t(0), std::size_t(1), std::size_t(9)})
            {
                SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(before) +
                             " bytes, before " + std::to_string(after));
                const std::string text =
                    std::string(before, 'a') + c.sequence + std::string(after, 'b');
                EXPECT_EQ(IsValidUtf8(text), c.valid);
            }
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8(std::string(40, 'x')));
}

// A name may start with a digit wherever it stands: after any number of bytes, after each kind
// of blank, and near the text's end. Values, texts and comments that hold a digit after a blank
// keep it.
TEST(XmlRead, NamesStartingWithADigitAnywhereInTheText)
{
    for (std::size_t pad = 0; pad < 40; ++pad)
    {
        SCOPED_TRACE("pad " + std::to_string(pad));
        const std::string blanks[] = {" ", "\t", "\r\n", "\n"};
        const std::string& blank = blanks[pad % 4];
        const std::string text = "<R" + std::string(pad, ' ') + blank + "2a=\"x 1\">" +
                                 std::string(pad, 'x') + " 3 <!-- 4 --><9b" + blank +
                                 "7c=\"&lt; 5\"/></R>";
        CXMLFileGenericNew doc;
        ASSERT_TRUE(doc.LoadFromUTF8(text.c_str())) << text;
        EXPECT_EQ(Dump(doc), "R(2a=x 1)[9b(7c=< 5)]") << text;
        // Without any name that starts with a digit, digits after blanks stay as they are.
        const std::string plain = "<R" + std::string(pad, ' ') + " a=\"x 1\">" +
                                  std::string(pad, 'x') + " 3<b" + blank + "c=\" 5\"/></R>";
        ASSERT_TRUE(doc.LoadFromUTF8(plain.c_str())) << plain;
        EXPECT_EQ(Dump(doc), "R(a=x 1)[b(c= 5)]") << plain;
    }
}

// A text handed over with its size ends at its first zero byte wherever that stands; what
// follows (a broken tag, a bad reference) is not read, and the caller's bytes stay as they were.
TEST(XmlRead, ATextEndsAtItsFirstZeroByteWhereverItStands)
{
    for (std::size_t pad = 0; pad < 40; ++pad)
    {
        SCOPED_TRACE("pad " + std::to_string(pad));
        const std::string value = std::string(pad, 'x') + "&#36;";
        const std::string kept = "<R a=\"" + value + "\"/>" + std::string(1, '\0') +
                                 "<broken &#0; 2x=\"" + std::string(pad, 'y');
        const std::string text = kept;
        CXMLFileGenericNew doc;
        ASSERT_TRUE(doc.LoadFromArchiveText(text, CString(L"a.xml"), false));
        EXPECT_EQ(Dump(doc), "R(a=" + std::string(pad, 'x') + "$)");
        EXPECT_EQ(text, kept);
        // Nothing before the zero: nothing to read.
        EXPECT_FALSE(
            doc.LoadFromArchiveText(std::string(1, '\0') + text, CString(L"b.xml"), false));
    }
}

TEST(XmlRead, DecodedReferencesAreWrittenAsCharacters)
{
    // "&#36;" is "$" and "&#60;" is "<", which the writer escapes again: a save keeps the
    // characters, never "&amp;#36;".
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8("<R v=\"&#36;&#60;\"/>"));
    EXPECT_EQ(doc.GetXML(), CString(L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                                    L"<R v=\"$&lt;\" />\r\n"));
}

TEST(XmlRead, EmptyTextsLeaveTheDocumentAsItWas)
{
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromString(CString(L"<R a=\"1\"/>")));
    EXPECT_FALSE(doc.LoadFromString(CString()));
    EXPECT_FALSE(doc.LoadFromUTF8(""));
    EXPECT_FALSE(doc.LoadFromUTF8(nullptr));
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_EQ(Dump(doc), "R(a=1)");
}

TEST(XmlRead, WideTextsAreReadExactly)
{
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromString(CString(L"<R v=\"a\u00F1\u4E2D\U0001F373\"/>")));
    EXPECT_EQ(doc.FindRoot()->GetAttribute(L"v"), CString(L"a\u00F1\u4E2D\U0001F373"));
}

TEST(XmlRead, RootNameOutlivesClear)
{
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8("<Materials><M ID=\"1\"/></Materials>"));
    EXPECT_EQ(doc.GetRootName(), CString(L"Materials"));
    doc.Clear();
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_EQ(doc.FindRoot(), nullptr);
    doc.GetRootChild(L"Group", true)->SetAttribute(L"ID", L"g");
    EXPECT_EQ(doc.GetXML(), CString(L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                                    L"<Materials >\r\n<Group ID=\"g\" />\r\n</Materials>\r\n"));
}

TEST(XmlRead, RootChildrenWithoutCreating)
{
    CXMLFileGenericNew doc;
    EXPECT_EQ(doc.GetRootChild(L"Missing", false), nullptr);
    ASSERT_NE(doc.FindRoot(), nullptr); // the root itself is made
    EXPECT_FALSE(doc.FindRoot()->HasChildren());
    EXPECT_EQ(doc.GetRootChildList(L"Missing", false), nullptr);
    EXPECT_NE(doc.GetRootChildList(L"Made", true), nullptr);

    CXMLFileGenericNew emptyGroup;
    emptyGroup.GetRootHolder()->GetChildList(L"Root");
    EXPECT_EQ(emptyGroup.FindRoot(), nullptr);
}

TEST(XmlRead, AnArchiveHoldsThePlainForm)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool loaded;
        std::string tree;
    };
    const std::vector<Case> cases = {
        {"with byte order mark", "\xEF\xBB\xBF<R a=\"1\"/>", true, "R(a=1)"},
        {"without", "<R a=\"2\"/>", true, "R(a=2)"},
        {"malformed", "\xEF\xBB\xBF<R>", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemFile file;
        file.Write(c.bytes.data(), static_cast<unsigned>(c.bytes.size()));
        file.SeekToBegin();
        CArchive archive(&file, CArchive::load);
        CXMLFileGenericNew doc;
        doc.SerializeXML(archive);
        EXPECT_EQ(doc.IsLoaded(), c.loaded);
        EXPECT_EQ(Dump(doc), c.tree);
    }
}

TEST(XmlRead, ResourcesHoldUtf16Texts)
{
    CResourceModule module("xml-test");
    module.AddData(L"HTML", 7, ToUtf16LeBlock(L"<R v=\"\u00FC\"/>"));
    module.AddData(L"HTML", 8, std::string("<\0R\0", 4)); // no terminator, not well formed
    CXMLFileGenericNew doc;
    EXPECT_TRUE(doc.LoadFromResource(7, &module));
    EXPECT_EQ(Dump(doc), "R(v=\xC3\xBC)");
    EXPECT_FALSE(doc.LoadFromResource(8, &module));
    EXPECT_FALSE(doc.LoadFromResource(9, &module));
    {
        CResourceModuleSwitch current(&module);
        EXPECT_TRUE(doc.LoadFromResource(7, nullptr));
    }
    CResourceModuleSwitch none(nullptr);
    EXPECT_FALSE(doc.LoadFromResource(7, nullptr));
}

TEST_F(XmlFiles, OpenTellsPlainFromEncodedFiles)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool opened;
        std::string tree;
    };
    const std::vector<Case> cases = {
        {"byte order mark and prolog", "\xEF\xBB\xBF<?xml version=\"1.0\" ?>\r\n<R a=\"1\"/>", true,
         "R(a=1)"},
        {"element first", "<R a=\"2\"/>", true, "R(a=2)"},
        {"two blanks then an element", "  <R/>", true, "R"},
        {"third character after blanks is taken as encoded", "   <R/>", false, ""},
        {"encoded bytes that decode to no XML",
         "\xFE\xFF\xEF"
         "ABCDEFGH",
         false, ""},
        {"plain but not well formed", "<R><A></R>", false, ""},
        {"empty file", "", false, ""},
        {"quoted < in the document type",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE doc [<!ENTITY e \"<\">]>\n<doc a=\"1\"/>\n", true,
         "doc(a=1)"},
        {"UTF-16 with its byte order mark",
         std::string("\xFF\xFE<\0R\0 \0a\0=\0\"\0\xF1\0\"\0/\0>\0", 22), true, "R(a=\xC3\xB1)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString path = Write("f.xml", c.bytes);
        CMessageRecorder messages;
        CXMLFileGenericNew doc;
        doc.GetRoot();
        EXPECT_EQ(doc.Open(path, false), c.opened);
        EXPECT_EQ(doc.IsLoaded(), c.opened);
        EXPECT_FALSE(doc.IsEncoded());
        EXPECT_EQ(Dump(doc), c.tree);
        EXPECT_EQ(doc.GetPath(), c.opened ? path : CString());
    }
}

TEST_F(XmlFiles, EncodedDocumentsRoundTrip)
{
    CXMLFileGenericNew written;
    written.GetRootChild(L"Item", true)->SetAttribute(L"Name", L"Caj\u00F3n \U0001F373");
    const CString path = PathOf("project.vlp");
    ASSERT_TRUE(written.SaveEncoded(path));

    struct Case
    {
        const char* name;
        bool (*open)(CXMLFileGenericNew&, const CString&);
    } cases[] = {
        {"open, told by its first bytes",
         [](CXMLFileGenericNew& d, const CString& p) { return d.Open(p, false); }},
        {"open as encoded",
         [](CXMLFileGenericNew& d, const CString& p) { return d.OpenEncoded(p); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew read;
        ASSERT_TRUE(c.open(read, path));
        EXPECT_TRUE(read.IsEncoded());
        EXPECT_TRUE(read.IsLoaded());
        EXPECT_EQ(read.GetXML(), written.GetXML());
    }
    // A plain file read as encoded is refused and leaves the document empty.
    ASSERT_TRUE(written.SavePlain(path));
    CMessageRecorder messages;
    CXMLFileGenericNew plain;
    EXPECT_FALSE(plain.OpenEncoded(path));
    EXPECT_FALSE(plain.IsLoaded());
    EXPECT_EQ(Dump(plain), "");
}

TEST_F(XmlFiles, MissingFilesAndTheirMessage)
{
    const CString missing = PathOf("none.xml");
    CMessageRecorder messages;
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8("<Kept/>"));
    EXPECT_FALSE(doc.Open(missing, false));
    EXPECT_EQ(Dump(doc), "Kept"); // the document is unchanged when the file cannot be opened
    EXPECT_FALSE(doc.LoadPlain(missing));
    EXPECT_EQ(messages.GetCount(), 0);
    EXPECT_FALSE(doc.Load(missing, true));
    EXPECT_EQ(messages.GetLastText(), CString(L"Could not read file: ") + missing);
    EXPECT_FALSE(doc.Open(missing, true));
    EXPECT_EQ(messages.GetCount(), 2);
    EXPECT_FALSE(doc.Load(CString(m_dir.string()), false)); // a folder is not a file
}

TEST_F(XmlFiles, PathsAreFoundWithoutRegardToCase)
{
    Write("Data/XLabels.xml", "<Labels><Group ID=\"G\"/></Labels>");
    CXMLFileGenericNew doc;
    const CString asked = CString(m_dir.string()) + L"\\data\\xlabels.XML";
    EXPECT_TRUE(doc.Load(asked, false));
    EXPECT_EQ(doc.GetPath(), asked);
    EXPECT_EQ(Dump(doc), "Labels[Group(ID=G)]");
}

TEST_F(XmlFiles, ValuesWithEscapedCharactersComeBackWhole)
{
    // One character after an escaped one used to be lost on the way back in.
    const std::vector<std::wstring> values = {
        L"H&M", L"AT&T", L"Smith's", L"a<b", L"1\"2", L"x>y", L"B&Q kitchens", L"&", L"'\"<>&",
        L"&amp;", L"a&#36;b"};
    struct Path
    {
        const char* name;
        bool (*roundTrip)(CXMLFileGenericNew& written, CXMLFileGenericNew& read,
                          const CString& path);
    };
    const Path paths[] = {
        {"plain file",
         [](CXMLFileGenericNew& w, CXMLFileGenericNew& r, const CString& p)
         { return w.SavePlain(p) && r.Open(p, false); }},
        {"encoded file",
         [](CXMLFileGenericNew& w, CXMLFileGenericNew& r, const CString& p)
         { return w.SaveEncoded(p) && r.Open(p, false); }},
        {"text in memory",
         [](CXMLFileGenericNew& w, CXMLFileGenericNew& r, const CString&)
         { return r.LoadFromString(w.GetXML()); }},
    };
    for (const Path& path : paths)
    {
        SCOPED_TRACE(path.name);
        CXMLFileGenericNew written;
        written.SetRootName(L"R");
        CXMLDataList* list = written.GetRootChildList(L"V", true);
        for (const std::wstring& value : values)
        {
            auto* item = new CXMLItem;
            item->SetElementName(L"V");
            AddItemToList(item, list)->SetAttribute(L"v", value.c_str());
        }
        CXMLFileGenericNew read;
        ASSERT_TRUE(path.roundTrip(written, read, PathOf("values.xml")));
        const CXMLDataList* back = read.GetRootChildList(L"V", false);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(static_cast<std::size_t>(back->GetCount()), values.size());
        POSITION pos = back->GetHeadPosition();
        for (const std::wstring& value : values)
            EXPECT_EQ(back->GetNext(pos)->GetAttribute(L"v"), CString(value)) << ToUtf8(value);
    }
}
