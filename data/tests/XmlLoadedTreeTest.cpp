// Trees built by the reader keep their names, entries and values in the text's shared memory:
// edits, items that outlive their document and items moved between documents must behave as
// for items built in code.
#include "xml/XMLArena.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::string Entries(const CXMLItem& item)
{
    std::string text = ToUtf8(item.GetElementName().Str()) + ":";
    for (const CXMLAttributes::CEntry& entry : item.GetEntries())
        text += ToUtf8(entry.Name().Str()) + "=" + ToUtf8(entry.GetValue().Str()) + ";";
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
         [](CXMLItem& c)
         {
             std::wstring scratch;
             c.SetAttribute(L"Width", c.GetEntries()[2].Value(scratch).data());
         },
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
    // The group of those items shares it too.
    EXPECT_EQ(&cabinet->GetChildren()->FindGroup(L"Part")->GetElementName(),
              &first->GetElementName());
}

namespace
{
// An item class that hears of every attribute set, so the reader sets its attributes one by
// one as code does; it keeps what it heard.
class CHearingItem : public CXMLItem
{
public:
    void OnAttributeChanged(const CString& name, const CString& value) override
    {
        heard += ToUtf8(name.Str()) + "=" + ToUtf8(value.Str()) + ";";
    }
    std::string heard;
};

class CHearingDocument : public CXMLFileGenericNew
{
public:
    CXMLItem* CreateItem(const CString& elementName) override
    {
        CXMLItem* item = elementName == L"Part" ? new CHearingItem : new CXMLItem;
        item->SetDocument(this);
        item->SetElementName(elementName);
        return item;
    }
};
} // namespace

// Items whose attributes the reader sets one by one share the text's names as the others do,
// hear every attribute, and stay sound after their document is gone.
TEST(XmlLoadedTree, ItemsSetOneByOneShareTheTextsMemory)
{
    std::unique_ptr<CXMLItem> kept;
    {
        CHearingDocument doc;
        ASSERT_TRUE(doc.LoadFromUTF8(kText));
        CXMLItem* cabinet = FirstChild(doc.FindRoot(), L"Cabinet");
        CXMLDataList* parts = cabinet->FindChildList(L"Part");
        auto* first = dynamic_cast<CHearingItem*>(parts->GetHead());
        auto* second = dynamic_cast<CHearingItem*>(parts->GetTail());
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->heard, "ID=P1;Angle=90;");
        EXPECT_EQ(&first->GetEntries()[1].Name(), &second->GetEntries()[1].Name());
        EXPECT_EQ(&first->GetEntries()[0].Name(), &cabinet->GetEntries()[0].Name());
        kept.reset(parts->RemoveTail());
    }
    kept->SetAttribute(L"Angle", L"30");
    EXPECT_EQ(Entries(*kept), "Part:ID=P2;Angle=30;");
}

// While an arena is open (as when a catalog builds its references), what code sets goes to it
// only for stores that hold no other arena; everything made or edited stays sound once the
// scope has closed and after the arena's other users are gone.
TEST(XmlLoadedTree, WhatCodeSetsWhileAnArenaIsOpenStaysSound)
{
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8(kText));
    CXMLItem* cabinet = FirstChild(doc.FindRoot(), L"Cabinet");
    auto madeBefore = std::make_unique<CXMLItem>();
    madeBefore->SetAttribute(L"ID", L"before");
    std::unique_ptr<CXMLItem> built;
    {
        const CXMLNewArenaScope scope;
        built.reset(new CXMLItem);
        built->SetElementName(L"R");
        built->SetAttribute(L"ID", L"r1");
        built->SetAttribute(L"Name", L"n");
        auto* child = new CXMLItem;
        child->SetElementName(CString(L"R"));
        child->SetAttribute(L"ID", L"r2");
        AddItemToList(child, built->GetChildList(L"R"));
        // Names made in the scope are one object each, for items, groups and entries.
        EXPECT_EQ(&built->GetElementName(), &child->GetElementName());
        EXPECT_EQ(&built->GetChildren()->FindGroup(L"R")->GetElementName(),
                  &child->GetElementName());
        EXPECT_EQ(&built->GetEntries()[0].Name(), &child->GetEntries()[0].Name());
        // A loaded item holds its own text's memory: its edits may not go to this arena.
        cabinet->SetAttribute(L"Width", L"90cm");
        cabinet->SetAttribute(L"Depth", L"58cm");
        cabinet->SetElementName(L"Unit");
        // An item made before the scope with a store of its own.
        madeBefore->SetAttribute(L"ID", L"during");
        madeBefore->SetAttribute(L"Extra", L"x");
        // Made and deleted within the scope.
        delete new CXMLItem;
        child->SetAttribute(L"ID", L"r2b");
    }
    EXPECT_EQ(Entries(*built), "R:ID=r1;Name=n;");
    EXPECT_EQ(Entries(*FirstChild(built.get(), L"R")), "R:ID=r2b;");
    EXPECT_EQ(Entries(*madeBefore), "XMLItem:ID=during;Extra=x;");
    // The scope's arena goes with its last users; the loaded item must not have used it.
    built.reset();
    madeBefore.reset();
    EXPECT_EQ(Entries(*cabinet), "Unit:ID=C1;Name=Base \xC3\xB3;Width=90cm;Depth=58cm;");
    cabinet->SetAttribute(L"Width", L"100cm");
    EXPECT_EQ(cabinet->GetAttribute(L"Width"), L"100cm");
}

// A value read from a text is kept as its UTF-8 bytes and answers as the wide text it stands
// for, through every accessor; a value set by code answers the same way.
TEST(XmlLoadedTree, ValuesAnswerAsWideTextWhateverTheirForm)
{
    struct Case
    {
        const char* what;
        const char* value;      // as written in the text
        const wchar_t* wide;    // what every accessor gives
        const wchar_t* sameNoCase;
        const wchar_t* different;
    };
    const Case cases[] = {
        {"ASCII", "Oak 60cm", L"Oak 60cm", L"oAK 60CM", L"Oak 60c"},
        {"two-byte characters", "Caj\xC3\xB3n", L"Caj\u00F3n", L"CAJ\u00D3N", L"Cajon"},
        {"a character beyond the basic plane", "Roble \xF0\x9F\x8C\xB3", L"Roble \U0001F333",
         L"ROBLE \U0001F333", L"Roble "},
        {"an escaped character", "H&amp;M", L"H&M", L"h&m", L"H&"},
        {"a byte that is no UTF-8, read as its windows-1252 letter", "a\xE9" "b", L"a\u00E9b",
         L"A\u00C9B", L"ab"},
        {"a text that only starts like the value", "ab", L"ab", L"AB", L"abc"},
        {"a non-ASCII character against an ASCII value", "a", L"a", L"A", L"\u00E1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CXMLFileGenericNew doc;
        ASSERT_TRUE(doc.LoadFromUTF8((std::string("<R v=\"") + c.value + "\"/>").c_str()));
        const CXMLItem* loaded = doc.FindRoot();
        CXMLItem setByCode;
        setByCode.SetAttribute(L"v", c.wide);
        const CXMLItem* set = &setByCode;
        for (const CXMLItem* item : {loaded, set})
        {
            const CXMLAttributes::CEntry& entry = item->GetEntries()[0];
            std::wstring scratch;
            EXPECT_EQ(entry.Value(scratch), std::wstring_view(c.wide));
            EXPECT_EQ(entry.GetValue(), c.wide);
            EXPECT_EQ(item->GetAttribute(L"v"), c.wide);
            EXPECT_TRUE(entry.ValueEqualsNoCase(c.sameNoCase));
            EXPECT_FALSE(entry.ValueEqualsNoCase(c.different));
            EXPECT_TRUE(item->MatchAttribute(L"V", c.sameNoCase));
            EXPECT_FALSE(item->MatchAttribute(L"V", c.different));
        }
    }
}

// Values copied into the text's memory come back whole wherever they fall in its blocks,
// also across the end of one block and the start of the next.
TEST(XmlLoadedTree, ValuesOfEveryLengthComeBackWhole)
{
    std::string text = "<R>";
    std::vector<std::string> values;
    for (int i = 0; i < 3000; ++i)
    {
        values.push_back(std::string(static_cast<std::size_t>(1 + (i * 37) % 700),
                                     static_cast<char>('a' + i % 26)) +
                         std::to_string(i));
        text += "<E n=\"" + std::to_string(i) + "\" v=\"" + values.back() + "\"/>";
    }
    text += "</R>";
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8(text.c_str()));
    const CXMLDataList* list = doc.FindRoot()->FindChildList(L"E");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3000);
    int i = 0;
    for (POSITION pos = list->GetHeadPosition(); pos; ++i)
    {
        const CXMLItem* item = list->GetNext(pos);
        ASSERT_EQ(ToUtf8(item->GetAttribute(L"v").Str()), values[static_cast<std::size_t>(i)])
            << "element " << i;
        ASSERT_EQ(item->GetAttribute(L"n"), CString(std::to_wstring(i)));
    }
}

namespace
{
// An item class with a text of its own, made in the arena like every tree object.
class CItemWithText : public CXMLItem
{
public:
    CString own = CString(L"Width");
};
} // namespace

// The arena knows its own name objects by their address, whatever else its memory holds, and
// gives one object for a name whether it is asked for in UTF-8 or as wide text.
TEST(XmlLoadedTree, TheArenaKnowsItsNames)
{
    const CXMLNewArenaScope scope;
    CXMLArena& arena = scope.GetArena();
    std::vector<const CString*> names;
    for (int i = 0; i < 2000; ++i)
        names.push_back(&arena.Name(std::string_view("N" + std::to_string(i))));
    const CString& width = arena.Name(std::string_view("Width"));
    std::unique_ptr<CItemWithText> item(new CItemWithText);
    const CString outside(L"Width");
    for (const CString* name : names)
        EXPECT_TRUE(arena.IsName(*name)) << ToUtf8(name->Str());
    EXPECT_TRUE(arena.IsName(width));
    EXPECT_FALSE(arena.IsName(item->own));
    EXPECT_FALSE(arena.IsName(outside));
    EXPECT_EQ(GetOpenArenaOf(item->own), nullptr);
    EXPECT_EQ(GetOpenArenaOf(width), &arena);
    // Asked for again, in either form: the same objects.
    EXPECT_EQ(&arena.Name(std::wstring_view(L"Width")), &width);
    EXPECT_EQ(&arena.Name(std::wstring_view(L"N1999")), names.back());
    EXPECT_EQ(&arena.Name(std::string_view("N0")), names.front());
    for (int i = 0; i < 2000; i += 7)
    {
        const std::string bytes = "N" + std::to_string(i);
        std::string_view key;
        EXPECT_EQ(&arena.Name(std::string_view(bytes), key), names[i]) << bytes;
        EXPECT_EQ(key, bytes);
    }
    // A name made as wide text first is found as wide text again.
    const CString& depth = arena.Name(std::wstring_view(L"Depth"));
    EXPECT_TRUE(arena.IsName(depth));
    EXPECT_EQ(&arena.Name(std::wstring_view(L"Depth")), &depth);
}

namespace
{
// The ID values of a list's items, from the head and, reversed back, from the tail.
std::string Ids(const CXMLDataList& list)
{
    std::string forward;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        forward += ToUtf8(list.GetNext(pos)->GetAttribute(L"ID").Str()) + " ";
    std::string backward;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backward = ToUtf8(list.GetPrev(pos)->GetAttribute(L"ID").Str()) + " " + backward;
    EXPECT_EQ(forward, backward);
    return forward;
}
} // namespace

// The lists of a loaded tree hold entries read with the text and entries added afterwards side
// by side: every edit keeps them linked both ways, and the document frees each once (the
// address sanitizer sees a double or a foreign free).
TEST(XmlLoadedTree, ListsTakeEditsBesideWhatWasRead)
{
    auto doc = std::make_unique<CXMLFileGenericNew>();
    ASSERT_TRUE(doc->LoadFromUTF8("<Catalog><Cabinet ID=\"A\"/><Cabinet ID=\"B\"/>"
                                  "<Cabinet ID=\"C\"/></Catalog>"));
    CXMLItem* root = doc->FindRoot();
    CXMLDataList* cabinets = root->FindChildList(L"Cabinet");
    ASSERT_NE(cabinets, nullptr);
    for (const wchar_t* id : {L"D", L"E"})
    {
        CXMLItem* added = cabinets->CreateItem();
        added->SetAttribute(L"ID", id);
        AddItemToList(added, cabinets);
    }
    EXPECT_EQ(Ids(*cabinets), "A B C D E ");
    EXPECT_TRUE(RemoveItem(cabinets->FindByAttribute(L"ID", L"B")));
    EXPECT_TRUE(RemoveItem(cabinets->FindByAttribute(L"ID", L"D")));
    cabinets->MoveUp(cabinets->FindByAttribute(L"ID", L"E"));
    EXPECT_EQ(Ids(*cabinets), "A E C ");
    std::unique_ptr<CXMLItem> taken(cabinets->RemoveHead());
    EXPECT_EQ(Ids(*cabinets), "E C ");
    // A group added after the load, and the root's groups edited.
    AddItemToList(root->CreateChild(L"Door"), root->GetChildList(L"Door"));
    EXPECT_EQ(root->GetChildren()->GetCount(), 2);
    EXPECT_NE(root->FindChildList(L"door"), nullptr);
    doc.reset();
    EXPECT_EQ(ToUtf8(taken->GetAttribute(L"ID").Str()), "A");
}

// Where a tree list takes its nodes is said where it is made: a list given the open arena takes
// its nodes from the arena while the arena is open and from the heap afterwards; a list given
// none takes heap nodes, also when it is made in the arena while the arena is open.
TEST(XmlLoadedTree, AListTakesItsNodesFromTheArenaItIsGiven)
{
    std::vector<std::unique_ptr<CXMLItem>> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(std::make_unique<CXMLItem>());
    CXMLDataList* given = nullptr;
    CXMLDataList* notGiven = nullptr;
    const CXMLArena* arena = nullptr;
    std::size_t read = 0;
    {
        const CXMLNewArenaScope scope;
        arena = &scope.GetArena();
        given = new CXMLDataList(GetOpenArena());
        notGiven = new CXMLDataList;
        given->SetOwnsItems(false);
        notGiven->SetOwnsItems(false);
        const std::size_t before = arena->GetBytesInUse();
        notGiven->AddTail(items[0].get());
        EXPECT_EQ(arena->GetBytesInUse(), before);
        given->AddTail(items[1].get());
        EXPECT_GT(arena->GetBytesInUse(), before);
        read = arena->GetBytesInUse();
    }
    // The scope has closed (the lists made in the arena keep it alive): heap nodes.
    given->AddTail(items[2].get());
    given->AddHead(items[3].get());
    EXPECT_EQ(arena->GetBytesInUse(), read);
    EXPECT_EQ(given->GetCount(), 3);
    EXPECT_EQ(given->GetHead(), items[3].get());
    EXPECT_EQ(given->GetTail(), items[2].get());
    // Heap and arena nodes removed in any order (the address sanitizer sees a wrong free).
    EXPECT_EQ(given->RemoveHead(), items[3].get());
    given->RemoveAt(given->GetHeadPosition());
    EXPECT_EQ(given->GetHead(), items[2].get());
    given->AddTail(items[0].get());
    EXPECT_EQ(given->GetCount(), 2);
    delete given;
    delete notGiven;
}

// A group is told the arena it is made in: it shares that arena's name only while the arena is
// the one open on this thread and the group lies in it (so it keeps the arena alive); a group
// given no arena, another one or a closed one has a name of its own.
TEST(XmlLoadedTree, AGroupSharesTheNameOfTheArenaItIsGiven)
{
    std::vector<std::unique_ptr<CXMLNodeItem>> groups;
    const auto make = [&groups](CXMLArena* arena)
    {
        groups.emplace_back(new CXMLNodeItem(L"Part", arena));
        return &groups.back()->GetElementName();
    };
    CXMLArena* outer = nullptr;
    {
        const CXMLNewArenaScope scope;
        outer = &scope.GetArena();
        const CString* shared = make(GetOpenArena());
        EXPECT_EQ(shared, &outer->Name(std::wstring_view(L"Part")));
        EXPECT_FALSE(outer->IsName(*make(nullptr)));
        {
            // An arena open inside the first: a group made now lies in the inner arena, not
            // in the one it is told of.
            const CXMLNewArenaScope inner;
            const CString* toldOuter = make(outer);
            EXPECT_FALSE(outer->IsName(*toldOuter));
            EXPECT_FALSE(inner.GetArena().IsName(*toldOuter));
            EXPECT_TRUE(inner.GetArena().IsName(*make(GetOpenArena())));
        }
        EXPECT_EQ(make(GetOpenArena()), shared);
    }
    // The scope has closed (the groups keep the arena alive): its names are not added to.
    const CString* after = make(outer);
    EXPECT_FALSE(outer->IsName(*after));
    EXPECT_EQ(*after, L"Part");
    groups.clear();
}

// Attributes copied from another item, whatever form each is kept in (read from the text, set by
// code, emptied): the same names, values and order, an emptied one left out, and the copy hears
// each entry once as it is set.
TEST(XmlLoadedTree, AttributesCopiedFromReadAndSetEntriesAreTheSame)
{
    std::unique_ptr<CHearingItem> copy = std::make_unique<CHearingItem>();
    {
        CXMLFileGenericNew doc;
        ASSERT_TRUE(doc.LoadFromUTF8(kText));
        CXMLItem* cabinet = FirstChild(doc.FindRoot(), L"Cabinet");
        cabinet->SetAttribute(L"Width", L"");
        cabinet->SetAttribute(L"Extra", L"wide \u00fc");
        cabinet->SetAttribute(L"ID", L"C1b");
        copy->SetAttributesFrom(cabinet);
    }
    EXPECT_EQ(Entries(*copy), "XMLItem:ID=C1b;Name=Base \xC3\xB3;Extra=wide \xC3\xBC;");
    EXPECT_EQ(copy->heard, "ID=C1b;Name=Base \xC3\xB3;Width=;Extra=wide \xC3\xBC;");
}

// The edits made on a loaded store before it is copied whole, with what the copy then holds.
struct SStoreCopyCase
{
    const char* what;
    void (*edit)(CXMLItem&);
    const char* entries;
};
const SStoreCopyCase kStoreCopyCases[] = {
    {"as read", [](CXMLItem&) {}, "Cabinet:ID=C1;Name=Base \xC3\xB3;Width=60cm;"},
    {"a value emptied and entries set in code",
     [](CXMLItem& c)
     {
         c.SetAttribute(L"Width", L"");
         c.SetAttribute(L"Extra", L"wide \u00fc");
         c.SetAttribute(L"ID", L"C1b");
     },
     "Cabinet:ID=C1b;Name=Base \xC3\xB3;Extra=wide \xC3\xBC;"},
    {"an entry removed and one added",
     [](CXMLItem& c)
     {
         c.Remove(L"ID");
         c.SetAttribute(L"Depth", L"56cm");
     },
     "Cabinet:Name=Base \xC3\xB3;Width=60cm;Depth=56cm;"},
};

// Each case's loaded cabinet, edited, copied whole into an empty item by append beside a
// reference filled by SetAttributesFrom; check looks at the copy and its source while the
// document lives, and an edit of the source after the copy stays in the source. Once the
// document is gone the copy holds what the reference holds and takes edits of its own.
template <class Append, class Check> void CopyEachStoreCase(const Append& append, const Check& check)
{
    for (const auto& c : kStoreCopyCases)
    {
        SCOPED_TRACE(c.what);
        auto copy = std::make_unique<CXMLItem>();
        copy->SetElementName(L"Cabinet");
        auto reference = std::make_unique<CXMLItem>();
        reference->SetElementName(L"Cabinet");
        {
            auto doc = std::make_unique<CXMLFileGenericNew>();
            ASSERT_TRUE(doc->LoadFromUTF8(kText));
            CXMLItem* cabinet = FirstChild(doc->FindRoot(), L"Cabinet");
            c.edit(*cabinet);
            ASSERT_TRUE(append(*copy, *cabinet));
            reference->SetAttributesFrom(cabinet);
            check(*copy, *cabinet);
            cabinet->SetAttribute(L"Name", L"changed");
            cabinet->Remove(L"Width");
            EXPECT_FALSE(append(*copy, *cabinet)) << "the copy has entries";
        }
        EXPECT_EQ(Entries(*copy), c.entries);
        EXPECT_EQ(Entries(*copy), Entries(*reference));
        copy->SetAttribute(L"Name", L"Tall");
        EXPECT_EQ(copy->GetAttribute(L"name"), L"Tall");
    }
}

// A whole store copied into an empty one shares the values read from the text and copies the
// rest: what it holds is what SetAttributesFrom stores, it outlives the document (the values
// shared from its text live on with the copy), and edits on either side leave the other.
TEST(XmlLoadedTree, EntriesAppendedFromAStoreAreWhatSetAttributesFromStores)
{
    CopyEachStoreCase([](CXMLItem& copy, const CXMLItem& source)
                      { return copy.AppendEntriesOf(source); },
                      [](const CXMLItem&, const CXMLItem&) {});
}

// A whole store copied into an arena of the caller's shares nothing with its source: each name
// is one of that arena's, the copy holds that arena and not the text's (which goes with its
// document; the sanitizer build reports any value still read from it), and it holds what
// SetAttributesFrom stores. A store holding another arena takes nothing.
TEST(XmlLoadedTree, EntriesCopiedIntoAnArenaShareNothingWithTheirSource)
{
    // Blocks smaller than a copy: it spans several.
    CXMLArena* arena = CXMLArena::Create(64);
    CopyEachStoreCase([&](CXMLItem& copy, const CXMLItem& source)
                      { return copy.AppendCopiesOf(source, *arena); },
                      [&](const CXMLItem& copy, const CXMLItem& source)
                      {
                          const CXMLArena* text = GetArenaOfObject(&source);
                          ASSERT_NE(text, nullptr);
                          for (const CXMLAttributes::CEntry& entry : copy.GetEntries())
                          {
                              EXPECT_TRUE(arena->IsName(entry.Name())) << ToUtf8(entry.Name().Str());
                              EXPECT_FALSE(text->IsName(entry.Name())) << ToUtf8(entry.Name().Str());
                          }
                          EXPECT_FALSE(copy.CanHoldArena(*text));
                      });
    arena->Release(); // each copy held its own reference
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8(kText));
    CXMLItem* cabinet = FirstChild(doc.FindRoot(), L"Cabinet");
    CXMLItem* part = FirstChild(cabinet, L"Part");
    part->Remove(L"ID");
    part->Remove(L"Angle");
    CXMLArena* other = CXMLArena::Create();
    EXPECT_FALSE(part->AppendCopiesOf(*cabinet, *other)) << "it holds the text's arena";
    EXPECT_EQ(part->GetCount(), 0);
    other->Release();
}

TEST(XmlLoadedTree, EntriesAreNotAppendedIntoAStoreHoldingAnotherText)
{
    CXMLFileGenericNew first, second;
    ASSERT_TRUE(first.LoadFromUTF8(kText));
    ASSERT_TRUE(second.LoadFromUTF8(kText));
    CXMLItem* a = FirstChild(first.FindRoot(), L"Cabinet");
    CXMLItem* b = FirstChild(second.FindRoot(), L"Cabinet");
    // An item of the second text, emptied, still holds that text's memory.
    CXMLItem* part = FirstChild(b, L"Part");
    part->Remove(L"ID");
    part->Remove(L"Angle");
    ASSERT_EQ(part->GetCount(), 0);
    EXPECT_FALSE(part->AppendEntriesOf(*a));
    EXPECT_EQ(part->GetCount(), 0);
    // One of the same text takes them.
    CXMLItem* sibling = FirstChild(a, L"Part");
    sibling->Remove(L"ID");
    sibling->Remove(L"Angle");
    EXPECT_TRUE(sibling->AppendEntriesOf(*a));
    EXPECT_EQ(Entries(*sibling), "Part:ID=C1;Name=Base \xC3\xB3;Width=60cm;");
}
