// Trees built by the reader keep their names, entries and values in the text's shared memory:
// edits, items that outlive their document and items moved between documents must behave as
// for items built in code.
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
std::string Entries(const CXMLItem& item)
{
    std::string text = ToUtf8(item.GetElementName().Str()) + ":";
    for (const CXMLAttributes::CEntry& entry : item.GetEntries())
        text += ToUtf8(entry.Name().Str()) + "=" + ToUtf8(entry.Value()) + ";";
    return text;
}

const char* const kText = "<Catalog><Cabinet ID=\"C1\" Name=\"Base \xC3\xB3\" Width=\"60cm\">"
                          "<Part ID=\"P1\" Angle=\"90\"/><Part ID=\"P2\" Angle=\"45\"/>"
                          "</Cabinet><Cabinet ID=\"C2\" Width=\"80cm\"/></Catalog>";

CXMLItem* FirstChild(CXMLItem* item, const wchar_t* name)
{
    CXMLDataList* list = item ? item->FindChildList(name) : nullptr;
    return list ? list->GetFirstItem() : nullptr;
}
} // namespace

TEST(XmlLoadedTree, EditsChangeOnlyTheirItem)
{
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8(kText));
    CXMLItem* cabinet = FirstChild(doc.FindRoot(), L"Cabinet");
    ASSERT_NE(cabinet, nullptr);
    CXMLItem* part = FirstChild(cabinet, L"Part");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Entries(*cabinet), "Cabinet:ID=C1;Name=Base \xC3\xB3;Width=60cm;");

    struct Case
    {
        const char* what;
        void (*edit)(CXMLItem&);
        const char* cabinet;
    };
    const Case cases[] = {
        {"a loaded value replaced", [](CXMLItem& c) { c.SetAttribute(L"width", L"90cm"); },
         "Cabinet:ID=C1;Name=Base \xC3\xB3;Width=90cm;"},
        {"a value set to a view of itself",
         [](CXMLItem& c) { c.SetAttribute(L"Width", c.GetEntries()[2].ValueText()); },
         "Cabinet:ID=C1;Name=Base \xC3\xB3;Width=90cm;"},
        {"entries appended after the loaded ones",
         [](CXMLItem& c)
         {
             for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"})
                 c.SetAttribute(name, name);
         },
         "Cabinet:ID=C1;Name=Base \xC3\xB3;Width=90cm;A=A;B=B;C=C;D=D;E=E;"},
        {"loaded and added entries removed",
         [](CXMLItem& c)
         {
             c.Remove(L"name");
             c.Remove(L"C");
         },
         "Cabinet:ID=C1;Width=90cm;A=A;B=B;D=D;E=E;"},
        {"a loaded value emptied stays an entry", [](CXMLItem& c) { c.SetAttributeAt(0, L""); },
         "Cabinet:ID=;Width=90cm;A=A;B=B;D=D;E=E;"},
        {"empty entries removed", [](CXMLItem& c) { c.RemoveEmptyAttributes(nullptr); },
         "Cabinet:Width=90cm;A=A;B=B;D=D;E=E;"},
        {"renamed", [](CXMLItem& c) { c.SetElementName(L"Unit"); },
         "Unit:Width=90cm;A=A;B=B;D=D;E=E;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.edit(*cabinet);
        EXPECT_EQ(Entries(*cabinet), c.cabinet);
        // The names and values the other items share stay as they were read.
        EXPECT_EQ(Entries(*part), "Part:ID=P1;Angle=90;");
    }
    EXPECT_EQ(doc.FindRoot()->FindChildList(L"Cabinet")->GetCount(), 2);
    // A cleared item reads again as new.
    cabinet->Clear();
    cabinet->SetAttribute(L"ID", L"C9");
    EXPECT_EQ(Entries(*cabinet), "Unit:ID=C9;");
}

TEST(XmlLoadedTree, ItemsOutliveTheirDocument)
{
    std::unique_ptr<CXMLItem> kept;
    std::unique_ptr<CXMLItem> copy;
    CXMLFileGenericNew other;
    ASSERT_TRUE(other.LoadFromUTF8("<Other/>"));
    {
        auto doc = std::make_unique<CXMLFileGenericNew>();
        ASSERT_TRUE(doc->LoadFromUTF8(kText));
        CXMLDataList* cabinets = doc->FindRoot()->FindChildList(L"Cabinet");
        // Taken out without being deleted: the caller owns it now.
        kept.reset(cabinets->RemoveHead());
        ASSERT_EQ(kept->GetOwningList(), nullptr);
        // A copy into another document.
        copy.reset(cabinets->GetFirstItem()->Clone(other.FindRoot()));
        // Reloading and then deleting the document frees its tree.
        ASSERT_TRUE(doc->LoadFromUTF8("<Catalog ID=\"X\"/>"));
    }
    EXPECT_EQ(Entries(*kept), "Cabinet:ID=C1;Name=Base \xC3\xB3;Width=60cm;");
    EXPECT_EQ(Entries(*FirstChild(kept.get(), L"Part")), "Part:ID=P1;Angle=90;");
    EXPECT_EQ(Entries(*copy), "Cabinet:ID=C2;Width=80cm;");
    // The item moved into the other document reads and writes there.
    CXMLItem* moved = AddItemToList(kept.release(), other.FindRoot()->GetChildList(L"Cabinet"));
    moved->SetAttribute(L"ID", L"C1b");
    const std::string xml = ToUtf8(other.GetXML().Str());
    EXPECT_NE(xml.find("<Cabinet ID=\"C1b\" Name=\"Base \xC3\xB3\" Width=\"60cm\" >\r\n"
                       "<Part ID=\"P1\" Angle=\"90\" />"),
              std::string::npos)
        << xml;
}

TEST(XmlLoadedTree, NamesAreSharedWithinADocument)
{
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8(kText));
    CXMLItem* cabinet = FirstChild(doc.FindRoot(), L"Cabinet");
    CXMLItem* first = FirstChild(cabinet, L"Part");
    CXMLItem* second = cabinet->FindChildList(L"Part")->GetTail();
    ASSERT_NE(first, second);
    // One name object per distinct name, for attribute and element names alike.
    EXPECT_EQ(&first->GetEntries()[0].Name(), &second->GetEntries()[0].Name());
    EXPECT_EQ(&first->GetEntries()[0].Name(), &cabinet->GetEntries()[0].Name());
    EXPECT_EQ(&first->GetElementName(), &second->GetElementName());
}
