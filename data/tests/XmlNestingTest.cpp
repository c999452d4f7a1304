// Deeply nested documents: the reader's nesting limit and every walk of a tree at that limit.
#include "services/MessageRecorder.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"
#include "xml/XMLReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace
{
// depth elements "n", each inside the one before; the innermost carries leaf="1" and the
// outermost top="t".
std::string NestedText(std::size_t depth)
{
    std::string text = "<n top=\"t\">";
    for (std::size_t i = 1; i < depth; ++i)
        text += i + 1 == depth ? "<n leaf=\"1\">" : "<n>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</n>";
    return text;
}

// Levels from the root down to the innermost item, following the first child each time.
std::size_t Depth(const CXMLItem* item, const CXMLItem** innermost = nullptr)
{
    std::size_t depth = 0;
    while (item)
    {
        ++depth;
        if (innermost)
            *innermost = item;
        const CXMLDataList* list = item->FindChildList(L"n");
        item = list ? list->GetFirstItem() : nullptr;
    }
    return depth;
}

fs::path ScratchFile(const char* name)
{
    return fs::temp_directory_path() /
           (std::string("vlcr-nesting-") + std::to_string(getpid()) + "-" + name);
}
} // namespace

TEST(XmlNesting, TextsUpToTheLimitLoadAndDeeperOnesAreRefused)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool loaded;
    };
    const Case cases[] = {
        {"at the limit", NestedText(kMaxXmlNesting), true},
        {"one past the limit", NestedText(kMaxXmlNesting + 1), false},
        // 25,000 levels (175 KB) used to load and then overflow the stack when deleted.
        {"25,000 levels", NestedText(25000), false},
        // An element after the end of the root hangs one level below the root.
        {"after the root, at the limit", "<r/>" + NestedText(kMaxXmlNesting - 1), true},
        {"after the root, one past", "<r/>" + NestedText(kMaxXmlNesting), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew doc;
        EXPECT_EQ(doc.LoadFromUTF8(c.text.c_str()), c.loaded);
        EXPECT_EQ(doc.IsLoaded(), c.loaded);
        EXPECT_EQ(doc.FindRoot() != nullptr, c.loaded);
    }
}

TEST(XmlNesting, AFileTooDeepIsRefusedWithTheUsualMessage)
{
    const fs::path path = ScratchFile("deep.xml");
    std::ofstream(path, std::ios::binary) << NestedText(kMaxXmlNesting + 1);
    CMessageRecorder messages;
    CXMLFileGenericNew doc;
    EXPECT_FALSE(doc.Open(CString(path.string()), true));
    EXPECT_FALSE(doc.IsLoaded());
    EXPECT_EQ(doc.FindRoot(), nullptr);
    EXPECT_EQ(messages.GetLastText(), CString(L"Could not read file: ") + CString(path.string()));
    fs::remove(path);
}

TEST(XmlNesting, EveryWalkOfATreeAtTheLimit)
{
    const std::string text = NestedText(kMaxXmlNesting);
    auto doc = std::make_unique<CXMLFileGenericNew>();
    ASSERT_TRUE(doc->LoadFromUTF8(text.c_str()));
    const CXMLItem* innermost = nullptr;
    ASSERT_EQ(Depth(doc->FindRoot(), &innermost), kMaxXmlNesting);

    // Lookups up the chain reach the root from the innermost item.
    EXPECT_EQ(innermost->GetInheritedAttribute(L"top", false), CString(L"t"));
    EXPECT_EQ(innermost->GetInheritedAttribute(L"top", true), CString(L"t"));
    CXMLAttributeArray inherited;
    innermost->CollectInheritedAttributes(CString(), inherited, 0);
    ASSERT_EQ(inherited.GetSize(), 2);
    EXPECT_EQ(inherited[0].name, CString(L"leaf"));
    EXPECT_EQ(inherited[1].name, CString(L"top"));
    EXPECT_EQ(doc->FindRoot()->FindChildListOfClass(L"NoSuchClass"), nullptr);

    // Writing: the outermost start tag, limit - 2 bare start tags, the innermost as an empty
    // element and limit - 1 end tags, one per line.
    std::wstring expected = L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<n top=\"t\" >\r\n";
    for (std::size_t i = 0; i + 2 < kMaxXmlNesting; ++i)
        expected += L"<n >\r\n";
    expected += L"<n leaf=\"1\" />\r\n";
    for (std::size_t i = 0; i + 1 < kMaxXmlNesting; ++i)
        expected += L"</n>\r\n";
    const CString written = doc->GetXML();
    EXPECT_EQ(written, CString(expected));
    CXMLFileGenericNew reread;
    ASSERT_TRUE(reread.LoadFromString(written));
    EXPECT_EQ(Depth(reread.FindRoot()), kMaxXmlNesting);

    const fs::path plain = ScratchFile("plain.xml");
    const fs::path encoded = ScratchFile("encoded.vlp");
    ASSERT_TRUE(doc->SavePlain(CString(plain.string())));
    ASSERT_TRUE(doc->SaveEncoded(CString(encoded.string())));
    for (const fs::path& path : {plain, encoded})
    {
        SCOPED_TRACE(path.string());
        CXMLFileGenericNew opened;
        ASSERT_TRUE(opened.Open(CString(path.string()), false));
        EXPECT_EQ(Depth(opened.FindRoot()), kMaxXmlNesting);
        fs::remove(path);
    }

    // Cloning, assigning and list copies are deep copies of the whole chain.
    std::unique_ptr<CXMLItem> clone(doc->FindRoot()->Clone(nullptr));
    EXPECT_EQ(Depth(clone.get()), kMaxXmlNesting);
    CXMLItem assigned;
    assigned.Assign(doc->FindRoot());
    EXPECT_EQ(Depth(assigned.FindChildList(L"n")->GetFirstItem()), kMaxXmlNesting - 1);
    CXMLDataList copies;
    CopyItemList(doc->GetRootHolder()->FindChildList(L"n"), &copies);
    EXPECT_EQ(Depth(copies.GetFirstItem()), kMaxXmlNesting);

    // Deleting: a list emptied, an item cleared, a clone and the document destroyed.
    copies.RemoveAll();
    assigned.Clear();
    clone.reset();
    doc->Clear();
    EXPECT_EQ(doc->FindRoot(), nullptr);
    ASSERT_TRUE(doc->LoadFromUTF8(text.c_str()));
    doc.reset();
}
