// Writing XML: the exact bytes of documents, the three item writers, the clipboard form and
// saving over an existing file.
#include "CArchive.h"
#include "CFile.h"
#include "CMemFile.h"
#include "services/ClipboardService.h"
#include "xml/XMLClipboard.h"
#include "xml/XMLFile.h"
#include "xml/XMLWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Binary mode leaves the CR LF pairs as they are on disk. A file that cannot be opened gives an
// empty string, so a comparison with expected bytes fails instead of throwing.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The golden folder is found from VLCR_SOURCE_DIR, or from the current directory when that is
// unset. EXPECT_TRUE records a missing file but does not stop, so the caller then compares with an
// empty string.
std::string Golden(const char* name)
{
    const char* source = std::getenv("VLCR_SOURCE_DIR");
    const fs::path path = fs::path(source ? source : ".") / "data/tests/golden" / name;
    EXPECT_TRUE(fs::exists(path)) << path;
    return ReadBytes(path);
}

// The child is filed in the parent's list for its own element name. Attributes are set in the
// order given, so a name that appears twice is set twice and the later value is the last one
// applied.
CXMLItem* Add(CXMLItem* parent, const wchar_t* name,
              std::vector<std::pair<const wchar_t*, const wchar_t*>> attrs)
{
    CXMLItem* item = AddItemToList(parent->CreateChild(name), parent->GetChildList(name));
    for (const auto& [attribute, value] : attrs)
        item->SetAttribute(attribute, value);
    return item;
}

// The document of the golden file: escapes, an emptied attribute, texts, children after a
// text, an emptied group, a stylesheet and characters from three planes.
void BuildKitchen(CXMLFileGenericNew& doc)
{
    doc.SetRootName(L"Kitchen");
    doc.SetStylesheet(L"style.xsl");
    CXMLItem* root = doc.GetRoot();
    root->SetAttribute(L"Version", L"2");
    Add(root, L"Wall", {{L"ID", L"1"}, {L"Name", L"A & B"}});
    // Width is set to 60 and then to an empty text on the same item, which is how the emptied
    // attribute comes about.
    Add(root, L"Wall",
        {{L"ID", L"2"}, {L"Width", L"60"}, {L"Note", L"say \"hi\" <now>"}, {L"Width", L""}});
    Add(root, L"Label", {})->SetText(L"x<y & 'z'");
    CXMLItem* cab = Add(root, L"Cab", {{L"ID", L"c"}});
    cab->SetText(L"top");
    Add(cab, L"Part", {{L"ID", L"p1"}, {L"Name", L"caj\u00F3n"}});
    Add(cab, L"Door", {{L"ID", L"d"}, {L"Name", L"\U0001F373"}});
    // This Part follows a Door although another Part came before it, so the golden bytes also fix
    // where items of two interleaved names are written.
    Add(cab, L"Part", {{L"ID", L"p2"}, {L"Name", L"\u53A8\u623F"}});
    RemoveItem(Add(Add(root, L"Empty", {}), L"Gone", {}));
}

// Gives each test an empty folder of its own; the process id in its name keeps test programs that
// run at the same time apart.
class XmlSave : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() /
                (std::string("vlcr-xmlw-") + info->name() + "-" + std::to_string(getpid()));
        // Clears what an earlier process with the same id may have left, since
        // AFailedSaveKeepsThePreviousFile counts the entries of the folder.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};
} // namespace

TEST_F(XmlSave, PlainFilesMatchTheGoldenBytes)
{
    struct Case
    {
        const char* name;
        void (*build)(CXMLFileGenericNew&);
        const char* golden;
    };
    // The first case builds nothing, so its golden file fixes what an untouched document saves.
    const std::vector<Case> cases = {
        {"new document", [](CXMLFileGenericNew&) {}, "xml_new_document.xml"},
        {"kitchen", BuildKitchen, "xml_kitchen.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew doc;
        c.build(doc);
        const fs::path path = m_dir / c.golden;
        ASSERT_TRUE(doc.SavePlain(CString(path.string())));
        EXPECT_EQ(ReadBytes(path), Golden(c.golden));
    }
}

// The string writer's result is the reference. The file writer has to give exactly its UTF-8
// bytes; the archive writer is checked by its length in UTF-16 and by one surrogate pair.
TEST_F(XmlSave, FileAndArchiveWritersCarryTheSameCharacters)
{
    CXMLFileGenericNew doc;
    BuildKitchen(doc);
    CString expected;
    doc.FindRoot()->WriteXMLString(expected);

    const fs::path path = m_dir / "root.xml";
    {
        // The block destroys the file object before ReadBytes opens the same path.
        CFile file;
        ASSERT_TRUE(file.Open(CString(path.string()), CFile::modeCreate | CFile::modeWrite));
        doc.FindRoot()->WriteXMLFile(file);
    }
    const std::string utf8 = ReadBytes(path);
    EXPECT_EQ(utf8, ToUtf8(expected.Str()));
    EXPECT_NE(utf8.find("\xF0\x9F\x8D\xB3"), std::string::npos); // one 4-byte sequence

    CMemFile memory;
    {
        // The archive has to go out of scope before the memory is measured, because a storing
        // archive may still hold buffered bytes until it is closed.
        CArchive archive(&memory, CArchive::store);
        doc.FindRoot()->WriteXMLArchive(archive);
    }
    const auto length = static_cast<unsigned>(memory.GetLength());
    std::string utf16(length, '\0');
    memory.SeekToBegin();
    memory.Read(utf16.data(), length);
    const std::u16string units = ToUtf16(expected.Str());
    ASSERT_EQ(utf16.size(), units.size() * 2);
    // U+1F373 less 10000 hex is F373; its upper bits 3C give D83C and its lower ten bits 373 give
    // DF73, each stored low byte first.
    EXPECT_NE(utf16.find(std::string("\x3C\xD8\x73\xDF", 4)), std::string::npos); // D83C DF73
    EXPECT_EQ(FromUtf16(units), expected);

    CMemFile untouched;
    // An archive opened for loading must not be written to, so the memory behind it stays at
    // length 0.
    CArchive loading(&untouched, CArchive::load);
    doc.FindRoot()->WriteXMLArchive(loading);
    EXPECT_EQ(untouched.GetLength(), 0u);
}

TEST(XmlWrite, ItemEndings)
{
    struct Case
    {
        const char* name;
        void (*build)(CXMLItem&);
        const wchar_t* expected;
    };
    // Only an item with neither text nor children ends in "/>"; otherwise a closing tag follows.
    // The space after the name stays even without attributes, and a line break separates a text
    // from the first child.
    const std::vector<Case> cases = {
        {"no attributes", [](CXMLItem&) {}, L"<X />\r\n"},
        {"text only", [](CXMLItem& i) { i.SetText(L"a\"b"); }, L"<X >a&quot;b</X>\r\n"},
        {"text and children",
         [](CXMLItem& i)
         {
             i.SetText(L"t");
             AddItemToList(i.CreateChild(L"C"), i.GetChildList(L"C"));
         },
         L"<X >t\r\n<C />\r\n</X>\r\n"},
        {"escaped attribute name", [](CXMLItem& i) { i.SetAttribute(L"a&b", L"1"); },
         L"<X a&amp;b=\"1\" />\r\n"},
        {"attribute without a name is left out", [](CXMLItem& i) { i.SetAttribute(L"", L"1"); },
         L"<X />\r\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLItem item;
        item.SetElementName(L"X");
        c.build(item);
        CString text;
        EXPECT_TRUE(GetItemXML(&item, text));
        EXPECT_EQ(text, CString(c.expected));
    }
}

TEST(XmlWrite, ListWrapperText)
{
    CXMLDataList list;
    AddItemToList(new CXMLItem, &list)->SetElementName(L"A");
    AddItemToList(new CXMLItem, &list)->SetElementName(L"B");
    // The old content shows that GetWrappedXML replaces the text it is given instead of adding to
    // it.
    CString text = L"old";
    EXPECT_TRUE(list.GetWrappedXML(text));
    EXPECT_EQ(text, CString(L"<xml>\r\n<A />\r\n<B />\r\n</xml>\r\n"));
}

// Each value goes through writing, loading and writing again. The attribute must come back
// unchanged and the second text must equal the first, so escaping is undone exactly once.
TEST(XmlWrite, RoundTripKeepsValuesInEveryScript)
{
    struct Case
    {
        const char* name;
        const wchar_t* value;
    };
    const std::vector<Case> cases = {
        {"Spanish", L"Cocina peque\u00F1a: caj\u00F3n, \u00BFaltura? \u00C1NGULO"},
        {"Chinese", L"\u53A8\u623F\u6A71\u67DC \u5BBD\u5EA6 60"},
        {"emoji", L"\U0001F373 \U0001F469\u200D\U0001F373 \U0001FA91"},
        {"escapes", L"<\"a\" & 'b'>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew first;
        first.GetRootChild(L"Item", true)->SetAttribute(L"Name", c.value);
        const CString written = first.GetXML();
        CXMLFileGenericNew second;
        ASSERT_TRUE(second.LoadFromString(written));
        EXPECT_EQ(second.GetRootChild(L"Item", false)->GetAttribute(L"Name"), CString(c.value));
        EXPECT_EQ(second.GetXML(), written);
    }
}

TEST_F(XmlSave, AFailedSaveKeepsThePreviousFile)
{
    const fs::path path = m_dir / "project.xml";
    CXMLFileGenericNew doc;
    // 65,536 characters are sixteen times the 4096-byte limit set below, so the plain form cannot
    // fit under it.
    doc.GetRoot()->SetAttribute(L"Big", CString(L'x', 64 * 1024).GetString());

    struct Case
    {
        const char* name;
        bool (CXMLFileGenericNew::*save)(const CString&);
    } cases[] = {
        {"plain", &CXMLFileGenericNew::SavePlain},
        {"encoded", &CXMLFileGenericNew::SaveEncoded},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The temporary stream is closed at the end of this statement, before the limit applies,
        // so the previous content is complete on disk.
        std::ofstream(path, std::ios::binary) << "previous";
        // Files larger than the limit cannot be written; the signal would end the process.
        rlimit before = {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        // With the signal ignored, a write past the limit returns an error, which the save has to
        // turn into false.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        // Only the soft limit is lowered. The hard one stays, so an ordinary process may raise the
        // soft limit again afterwards.
        small.rlim_cur = 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved = (doc.*c.save)(CString(path.string()));
        // The limit and the signal handler belong to the whole process, so both are put back
        // before the expectations, which may themselves produce output.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadBytes(path), "previous");
        // The folder does not exist, so this save must fail as well, this time without any size
        // limit.
        EXPECT_FALSE((doc.*c.save)(CString((m_dir / "no-folder" / "x.xml").string())));
        // Exactly one entry, project.xml, may remain: a failed save must not leave a partial or
        // temporary file beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
    }
}

TEST(XmlClipboard, BlockHoldsUtf16UnitsAndATerminator)
{
    CXMLItem item;
    item.SetElementName(L"Cab");
    // One character takes a single UTF-16 unit and the other takes two, so a size counted in
    // characters would be wrong.
    item.SetAttribute(L"N", L"\u00F1\U0001F373");
    CString text;
    GetItemXML(&item, text);
    const std::u16string units = ToUtf16(text.Str());

    const std::vector<unsigned char> block = MakeItemClipboardBlock(item);
    // Two bytes for each unit and two more for the zero unit that ends the text.
    ASSERT_EQ(block.size(), units.size() * 2 + 2);
    EXPECT_EQ(block[0], 0x3C);
    EXPECT_EQ(block[1], 0x00);
    EXPECT_EQ(block[block.size() - 2], 0);
    EXPECT_EQ(block[block.size() - 1], 0);
    // The shift binds before the "|", so each unit is low byte plus high byte times 256; F1 and 00
    // give 00F1.
    for (std::size_t i = 0; i < units.size(); ++i)
        ASSERT_EQ(block[2 * i] | block[2 * i + 1] << 8, units[i]) << i;
}

TEST(XmlClipboard, CopyAndPasteThroughTheService)
{
    CMemoryClipboardService clipboard;
    // The service in use is kept and put back on the last line, because this clipboard is a local
    // object that ends with the test.
    IClipboardService* previous = SetClipboardService(&clipboard);
    CXMLFileGenericNew source;
    CXMLItem* cab = source.GetRootChild(L"Cab", true);
    cab->SetAttribute(L"Name", L"caj\u00F3n \U0001F373");
    EXPECT_TRUE(CopyItemToClipboard(cab));
    // A null item is refused, and the comparison below shows that the refusal leaves the earlier
    // copy on the clipboard.
    EXPECT_FALSE(CopyItemToClipboard(nullptr));

    CString onClipboard;
    ASSERT_TRUE(clipboard.GetText(onClipboard));
    CString expected;
    GetItemXML(cab, expected);
    EXPECT_EQ(onClipboard, expected);

    CXMLFileGenericNew pasted;
    // The copied item becomes the root of the pasted document, so its attribute is read from the
    // root itself.
    EXPECT_TRUE(LoadFromClipboard(pasted));
    EXPECT_EQ(pasted.FindRoot()->GetAttribute(L"Name"), CString(L"caj\u00F3n \U0001F373"));
    // A tag that is never closed is not XML, so loading has to report failure.
    clipboard.SetText(L"<Cab");
    EXPECT_FALSE(LoadFromClipboard(pasted));
    SetClipboardService(previous);
}

namespace
{
// Items whose string writer is overridden: "Hidden" leaves itself out, "Note" writes a comment
// of its own before and after what the base writer writes.
class CNoteItem : public CXMLItem
{
public:
    // Adds to the text it receives, as the base writer does. Hidden returns before the base writer
    // runs, so its children are left out along with it.
    void WriteXMLString(CString& text) override
    {
        if (GetElementName() == L"Hidden")
            return;
        // No line break follows, so the element starts on the comment's line; the base writer ends
        // its own output with one. The accented letter and the emoji make byte counts differ from
        // character counts.
        text += L"<!-- before \u00e9 -->";
        CXMLItem::WriteXMLString(text);
        text += L"<!-- after \U0001F373 -->\r\n";
    }
};

class CNotesDocument : public CXMLFileGenericNew
{
public:
    // Children are to be created through here, which is how items made by Add get the overriding
    // writer by their element name alone.
    CXMLItem* CreateItem(const CString& elementName) override
    {
        CXMLItem* item =
            elementName == L"Note" || elementName == L"Hidden" ? new CNoteItem : new CXMLItem;
        item->SetDocument(this);
        item->SetElementName(elementName);
        return item;
    }
};
} // namespace

TEST_F(XmlSave, SavedBytesAreTheDocumentTextWithTheWritersOverrides)
{
    CNotesDocument doc;
    doc.SetRootName(L"Notes");
    CXMLItem* root = doc.GetRoot();
    Add(root, L"Note", {{L"ID", L"1"}, {L"Name", L"a & b"}});
    CXMLItem* wall = Add(root, L"Wall", {{L"ID", L"w"}});
    Add(wall, L"Hidden", {{L"ID", L"secret"}});
    CXMLItem* inner = Add(wall, L"Note", {{L"ID", L"2"}});
    // A lone surrogate has no valid UTF-8 form; the test asks only that the save and ToUtf8 give
    // the same bytes for it.
    Add(inner, L"Note", {{L"ID", L"3"}})->SetText(L"\u53A8 \xD800"); // a lone surrogate
    Add(wall, L"Part", {{L"ID", L"p"}});

    CString text;
    doc.GetXMLText(text);
    // These two checks prove that the overrides ran; without them the byte comparison could pass
    // with plain items.
    ASSERT_NE(text.Find(L"before"), -1);
    ASSERT_EQ(text.Find(L"secret"), -1);
    const fs::path plain = m_dir / "notes.xml";
    ASSERT_TRUE(doc.SavePlain(CString(plain.string())));
    // A plain file starts with the UTF-8 byte order mark EF BB BF, which GetXMLText does not
    // include.
    EXPECT_EQ(ReadBytes(plain), "\xEF\xBB\xBF" + ToUtf8(text.Str()));
    // A second save, into the buffer the first one sized, writes the same bytes.
    ASSERT_TRUE(doc.SavePlain(CString(plain.string())));
    EXPECT_EQ(ReadBytes(plain), "\xEF\xBB\xBF" + ToUtf8(text.Str()));

    const fs::path encoded = m_dir / "notes.bwx";
    ASSERT_TRUE(doc.SaveEncoded(CString(encoded.string())));
    CXMLFileGenericNew reopened;
    ASSERT_TRUE(reopened.Open(CString(encoded.string()), false));
    // Both documents are of the plain class and filled by loading, so no comments are added again
    // and whatever the reader drops is missing from both.
    CXMLFileGenericNew fromText;
    ASSERT_TRUE(fromText.LoadFromUTF8(ToUtf8(text.Str()).c_str()));
    EXPECT_EQ(reopened.GetXML(), fromText.GetXML());
}

TEST_F(XmlSave, LargeDocumentsAreSavedPieceByPieceInTheirOrder)
{
    // Some megabytes, so the save hands on many pieces; the overriding writers add text of their
    // own around items, which must land between the right items whatever the piece boundaries.
    CNotesDocument doc;
    doc.SetRootName(L"Notes");
    CXMLItem* root = doc.GetRoot();
    // 600 bytes an item, so 6000 items give about 3.6 million bytes, above the 3,145,728 asked for
    // below.
    const CString filler(L'\u00e9', 300); // two bytes a character in UTF-8
    for (int i = 0; i < 6000; ++i)
    {
        const CString id = CString(L"n") + CString(std::to_wstring(i));
        // Every third item, from 0 on, is a Part without comments, so written comments and plain
        // items alternate; every seventh also gets a nested Note.
        CXMLItem* note = Add(root, i % 3 ? L"Note" : L"Part", {{L"ID", id}, {L"Text", filler}});
        if (i % 7 == 0)
            Add(note, L"Note", {{L"ID", id + L"-inner"}})->SetText(L"a < b");
    }
    CString text;
    doc.GetXMLText(text);
    const std::string expected = "\xEF\xBB\xBF" + ToUtf8(text.Str());
    ASSERT_GT(expected.size(), 3u << 20);
    const fs::path plain = m_dir / "large.xml";
    ASSERT_TRUE(doc.SavePlain(CString(plain.string())));
    const std::string saved = ReadBytes(plain);
    ASSERT_EQ(saved.size(), expected.size());
    // Compared as a bool, so that a failure does not print megabytes of text.
    EXPECT_TRUE(saved == expected) << "the saved bytes differ from the document text";
}
