// Items and their attributes: order, case, empty values, localised and inherited lookups.
#include "xml/XMLItem.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"
#include "xml/XMLWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Attrs = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

// Records every notification an item gets.
class CRecordingItem : public CXMLItem
{
public:
    // Stores name=value text in call order, so one vector comparison checks the number, order and
    // content of the notifications.
    void OnAttributeChanged(const CString& name, const CString& value) override
    {
        changes.push_back(ToUtf8((name + L"=" + value).Str()));
    }
    std::vector<std::string> changes;
};

// Goes through SetAttribute, so an empty value for a name not yet present adds nothing. A test
// that needs an emptied entry has to set some text first and then set it empty.
void SetAll(CXMLItem& item, const Attrs& attrs)
{
    for (const auto& [name, value] : attrs)
        item.SetAttribute(name, value);
}

// Joins the entries in stored order, emptied ones included: Width set to 60cm and then emptied
// shows as "Width=;".
std::string Names(const CXMLItem& item)
{
    std::string names;
    for (const auto& entry : item.GetEntries())
        names += ToUtf8(entry.Name().Str()) + "=" + ToUtf8(entry.GetValue().Str()) + ";";
    return names;
}

// Uses the same format for collected entries, so stored and collected attributes can be expected
// in the same way. The third member of an entry is left out.
std::string Names(const CXMLAttributeArray& entries)
{
    std::string names;
    for (const auto& entry : entries)
        names += ToUtf8(entry.name.Str()) + "=" + ToUtf8(entry.value.Str()) + ";";
    return names;
}
} // namespace

TEST(XmlItem, SettingAttributesKeepsOrderCaseAndEmptyEntries)
{
    struct Case
    {
        const char* name;
        Attrs before;
        const wchar_t* setName;
        const wchar_t* setValue;
        // What SetValue should return: true just when a new entry is added at the end. Replacing,
        // emptying and storing nothing all give false.
        bool appended;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"new name appended at the end", {{L"A", L"1"}}, L"B", L"2", true, "A=1;B=2;"},
        {"other case replaces, first spelling kept",
         {{L"Width", L"60cm"}},
         L"width",
         L"80cm",
         false,
         "Width=80cm;"},
        {"empty value on absent name stores nothing", {{L"A", L"1"}}, L"Width", L"", false, "A=1;"},
        {"null value on absent name stores nothing", {}, L"Width", nullptr, false, ""},
        {"empty value empties but keeps the entry",
         {{L"Width", L"60cm"}, {L"B", L"2"}},
         L"WIDTH",
         L"",
         false,
         "Width=;B=2;"},
        {"null name stores nothing", {{L"A", L"1"}}, nullptr, L"x", false, "A=1;"},
        {"replacing keeps the place in the order",
         {{L"A", L"1"}, {L"B", L"2"}},
         L"a",
         L"3",
         false,
         "A=3;B=2;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLItem item;
        SetAll(item, c.before);
        EXPECT_EQ(item.SetValue(c.setName, c.setValue), c.appended);
        EXPECT_EQ(Names(item), c.after);
    }
}

TEST(XmlItem, EmptiedAttributeIsNotWritten)
{
    CXMLItem item;
    item.SetElementName(L"Cab");
    item.SetAttribute(L"Width", L"60cm");
    item.SetAttribute(L"Width", L"");
    bool found = false;
    // The entry is still there with empty text, so the lookup reports it as found. Leaving it out
    // of the markup is the writer's doing.
    EXPECT_EQ(item.Lookup(L"width", found), CString());
    EXPECT_TRUE(found);
    CString xml;
    GetItemXML(&item, xml);
    // The space after the element name is written even when no attribute follows it.
    EXPECT_EQ(xml, CString(L"<Cab />\r\n"));
}

TEST(XmlItem, EveryAttributeSetIsNotifiedEvenWhenNothingIsStored)
{
    CRecordingItem item;
    item.SetAttribute(L"Width", L"");
    item.SetAttribute(L"Width", L"5");
    // Index 0 is Width because the first call stored nothing and the second appended it. Setting
    // by index notifies with the entry's name as well.
    item.SetAttributeAt(0, L"6");
    EXPECT_EQ(item.changes, (std::vector<std::string>{"Width=", "Width=5", "Width=6"}));
}

// A reader of many rows keeps where the last row held a name; a row holding another name
// there, the name in another case or fewer entries is searched, and the place follows.
TEST(XmlItem, LookupFromAPlaceFindsTheNameWhereverTheRowHoldsIt)
{
    struct Case
    {
        const char* name;
        Attrs row;
        std::uint32_t placeBefore;
        const wchar_t* value; // null: not found
        std::uint32_t placeAfter;
    };
    const Case cases[] = {
        {"held at the place", {{L"ID", L"B60"}, {L"Width", L"60"}}, 1, L"60", 1},
        {"another name at the place", {{L"Width", L"60"}, {L"ID", L"B60"}}, 1, L"60", 0},
        {"the place past the last entry", {{L"ID", L"B60"}, {L"Width", L"60"}}, 5, L"60", 1},
        {"held in another case", {{L"ID", L"B60"}, {L"WIDTH", L"60"}}, 1, L"60", 1},
        {"absent: the place kept", {{L"ID", L"B60"}}, 0, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLItem item;
        SetAll(item, c.row);
        std::uint32_t place = c.placeBefore;
        // The place goes in as a hint and comes back as the index where the name was found.
        // Starting from 5 in a row of two entries, the lookup still finds Width at 1 and writes 1
        // back.
        const CXMLAttributes::CEntry* entry = item.FindEntryOf(L"Width", place);
        // The text (none) stands for a null result, so a missing entry cannot pass for one with an
        // empty value.
        EXPECT_EQ(entry ? entry->GetValue() : CString(L"(none)"),
                  CString(c.value ? c.value : L"(none)"));
        EXPECT_EQ(place, c.placeAfter);
    }
}

TEST(XmlItem, IndexOutsideTheStoreThrows)
{
    CXMLItem item;
    item.SetAttribute(L"A", L"1");
    std::int32_t flag = 0;
    EXPECT_EQ(item.GetAttributeAt(0, flag), CString(L"1"));
    // The flag is an output: it went in as 0 and comes back as -1 for this entry.
    EXPECT_EQ(flag, -1);
    EXPECT_THROW(item.GetAttributeAt(1, flag), CInvalidArgException);
    EXPECT_THROW(item.SetAttributeAt(-2, L"x"), CInvalidArgException);
    CXMLAttributes::tagAttributeStruct entry{L"keep", L"me", 7};
    // GetAt takes -1 as "no entry": it returns empty text and leaves the caller's struct as it
    // was. Index 1, one past the single entry, throws instead.
    int none = -1;
    EXPECT_EQ(item.CXMLAttributes::GetAt(none, entry), CString());
    EXPECT_EQ(entry.name, CString(L"keep"));
    int past = 1;
    EXPECT_THROW(item.CXMLAttributes::GetAt(past, entry), CInvalidArgException);
}

TEST(XmlItem, LocalisedLookupFallsBackToThePlainName)
{
    struct Case
    {
        const char* name;
        const wchar_t* language;
        Attrs attrs;
        const wchar_t* asked;
        const wchar_t* expected;
        const wchar_t* emptied = nullptr; // set, then emptied again
    };
    const std::vector<Case> cases = {
        {"localised value wins",
         L"FRA",
         {{L"Name", L"plain"}, {L"Name_FRA", L"fr"}},
         L"Name",
         L"fr"},
        {"missing localised falls back",
         L"FRA",
         {{L"Name", L"plain"}, {L"Name_ESP", L"es"}},
         L"Name",
         L"plain"},
        {"empty localised falls back",
         L"FRA",
         {{L"Name_FRA", L"x"}, {L"Name", L"plain"}},
         L"Name",
         L"plain",
         L"Name_FRA"},
        {"lookup is case-insensitive", L"ESP", {{L"name_esp", L"es"}}, L"NAME", L"es"},
        {"empty name gives the code's attribute",
         L"ESP",
         {{L"ENU", L"en"}, {L"ESP", L"es"}},
         L"",
         L"es"},
        {"empty language gives the plain name",
         L"",
         {{L"Name", L"plain"}, {L"Name_", L"u"}},
         L"Name",
         L"plain"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // GetLocalizedAttribute is given just a name, so the language has to be set before the
        // lookup. Each case makes its own scope for it.
        CSettingsScope settings;
        settings.Language(c.language);
        CXMLItem item;
        SetAll(item, c.attrs);
        // Emptying leaves an entry without text, which is a different state from an absent one.
        // The fallback has to work for both.
        if (c.emptied)
            item.SetAttribute(c.emptied, L"");
        // With FRA, Name is looked for as Name_FRA and then as Name. An empty name drops the
        // underscore too, so with ESP the attribute ESP itself answers. With an empty language,
        // Name_ is passed over and Name gives "plain".
        EXPECT_EQ(item.GetLocalizedAttribute(c.asked), CString(c.expected));
    }
}

TEST(XmlItem, DisplayNameFallsBackToTextThenElementName)
{
    CSettingsScope settings;
    settings.Language(L"ENU");
    CXMLItem item;
    item.SetElementName(L"Wall");
    // The sources are added from weakest to strongest: element name, text, Name, Name_ENU. Earlier
    // ones stay in place, so each new answer shows that the later source wins.
    EXPECT_EQ(item.GetDisplayName(), CString(L"Wall"));
    item.SetText(L"text");
    EXPECT_EQ(item.GetDisplayName(), CString(L"text"));
    item.SetAttribute(L"Name", L"plain");
    EXPECT_EQ(item.GetDisplayName(), CString(L"plain"));
    item.SetAttribute(L"Name_ENU", L"english");
    EXPECT_EQ(item.GetDescription(), CString(L"english"));
}

TEST(XmlItem, MatchingNeedsANonEmptyValueAskedFor)
{
    CXMLItem item;
    item.SetAttribute(L"ID", L"A1");
    item.SetAttribute(L"Kind", L"x");
    item.SetAttribute(L"Kind", L"");
    EXPECT_TRUE(item.MatchAttribute(L"id", L"a1"));
    EXPECT_FALSE(item.MatchAttribute(L"ID", L""));
    // Kind exists and its stored text equals the empty value asked for, yet this is no match.
    // Otherwise an emptied attribute would match an unset search value.
    EXPECT_FALSE(item.MatchAttribute(L"Kind", L""));
    EXPECT_FALSE(item.MatchAttribute(L"Missing", L"A1"));
    EXPECT_TRUE(item.MatchAttributes2(L"ID", L"A1", L"ID", L"a1"));
    // The first two pairs match; the third fails because Kind was emptied. One failing pair is
    // enough to give false.
    EXPECT_FALSE(item.MatchAttributes3(L"ID", L"A1", L"ID", L"a1", L"Kind", L"x"));
}

TEST(XmlItem, CollectingByPrefix)
{
    CXMLItem item;
    SetAll(item,
           {{L"A", L"short"}, {L"A_1", L"one"}, {L"a_2", L"two"}, {L"B_1", L"b"}, {L"A_3", L"x"}});
    item.SetAttribute(L"A_3", L"");
    CXMLAttributeArray entries;
    // Both collecting calls drop what the array held before, so this entry must not show up in
    // either result.
    entries.Add({L"stale", L"x", 0});
    item.CollectAttributes(L"A_", entries);
    // The prefix compares without regard to case, which lets a_2 in. A is shorter than the prefix,
    // and A_3 is left out because its value is empty.
    EXPECT_EQ(Names(entries), "A_1=one;a_2=two;");
    item.GetAttributes(entries);
    EXPECT_EQ(Names(entries), "A=short;A_1=one;a_2=two;B_1=b;");
}

// A three-level tree: Room > A > Wall, as a document builds it.
class XmlInheritance : public ::testing::Test
{
protected:
    // Each level sets its own Material and the upper two add one attribute more, so a result shows
    // which level answered: M1 from Wall, M2 from A, M3 from the root. Every child is put into its
    // parent's list, as the inherited lookups climb through those links.
    void SetUp() override
    {
        m_room = m_doc.GetRoot();
        m_room->SetAttribute(L"Material", L"M3");
        m_room->SetAttribute(L"Height", L"250");
        m_a = AddItemToList(m_doc.CreateItem(L"A"), m_room->GetChildList(L"A"));
        m_a->SetAttribute(L"Material", L"M2");
        m_a->SetAttribute(L"Angle", L"90");
        m_wall = AddItemToList(m_doc.CreateItem(L"Wall"), m_a->GetChildList(L"Wall"));
        m_wall->SetAttribute(L"Material", L"M1");
        // Set and then emptied, so that Wall holds an entry without text. Setting it empty at once
        // would store nothing.
        m_wall->SetAttribute(L"Empty", L"x");
        m_wall->SetAttribute(L"Empty", L"");
    }

    CXMLFileGenericNew m_doc;
    // These point into the tree held by m_doc and are valid as long as it is; the fixture does not
    // delete them.
    CXMLItem* m_room = nullptr;
    CXMLItem* m_a = nullptr;
    CXMLItem* m_wall = nullptr;
};

TEST_F(XmlInheritance, NearerItemsWinWhenCollecting)
{
    CXMLAttributeArray entries;
    m_wall->CollectInheritedAttributes(L"", entries, 0);
    // The walk starts at Wall and goes up, and a name already collected is not added again.
    // Material therefore stays M1, Angle comes from A and Height from the root, while the emptied
    // entry is left out.
    EXPECT_EQ(Names(entries), "Material=M1;Angle=90;Height=250;");
}

TEST_F(XmlInheritance, EntriesAlreadyCollectedWin)
{
    CXMLAttributeArray entries;
    // Unlike CollectAttributes, this call keeps what the array already holds. The lower-case angle
    // blocks Angle=90 from the parent, since names compare without regard to case, and the other
    // entries go in behind it.
    entries.Add({L"angle", L"45", 3});
    m_wall->CollectInheritedAttributes(L"", entries, 0);
    EXPECT_EQ(Names(entries), "angle=45;Material=M1;Height=250;");
}

TEST_F(XmlInheritance, InheritedLookup)
{
    struct Case
    {
        const char* name;
        const wchar_t* attribute;
        // When true, the walk goes on to a parent only if its element name is the same as the
        // item's.
        bool sameNameOnly;
        const wchar_t* expected;
    };
    const std::vector<Case> cases = {
        {"own value", L"Material", false, L"M1"},
        {"own empty value that exists stops the walk", L"Empty", false, L""},
        {"parent's value", L"Angle", false, L"90"},
        {"grandparent's value", L"Height", false, L"250"},
        {"nowhere", L"Depth", false, L""},
        {"same name only stops at a parent of another name", L"Height", true, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // For Height, false climbs from Wall through A to the root and gives 250. True stops at A,
        // whose name is not Wall, and gives empty text.
        EXPECT_EQ(m_wall->GetInheritedAttribute(c.attribute, c.sameNameOnly), CString(c.expected));
    }
}

TEST_F(XmlInheritance, SameNameOnlyClimbsThroughItemsOfTheSameName)
{
    CXMLItem* inner = AddItemToList(m_doc.CreateItem(L"Wall"), m_wall->GetChildList(L"Wall"));
    // The inner Wall has no Material of its own. Its parent is a Wall too, so the walk may take
    // the one step up and finds M1.
    EXPECT_EQ(inner->GetInheritedAttribute(L"Material", true), CString(L"M1"));
    EXPECT_EQ(inner->GetParentItem(), m_wall);
    // The root is not the top of the chain: a holder item stands above it, and only the holder's
    // parent is null. Code that climbs until null meets the holder as well.
    EXPECT_EQ(m_room->GetParentItem(), m_doc.GetRootHolder());
    EXPECT_EQ(m_doc.GetRootHolder()->GetParentItem(), nullptr);
}

TEST(XmlItem, ComparingAttributes)
{
    CXMLItem a, b;
    SetAll(a, {{L"ID", L"x"}, {L"W", L"60"}});
    SetAll(b, {{L"id", L"X"}, {L"W", L"60"}, {L"Extra", L"1"}});
    // The comparison runs one way: what a holds must be in b, while b may hold more. Extra is
    // missing from a, so the reverse call fails. Here ID=x equals id=X, as case counts in neither
    // names nor values.
    EXPECT_TRUE(a.HasSameAttributes(&b));
    EXPECT_FALSE(b.HasSameAttributes(&a));
    EXPECT_FALSE(a.HasSameAttributes(nullptr));
    CXMLItem empty;
    // An item without attributes gives false; it does not count as equal just because nothing
    // differs.
    EXPECT_FALSE(empty.HasSameAttributes(&a));
    CStringArray names;
    // An empty list of names gives false too, in the same way.
    EXPECT_FALSE(a.HasSameAttributesIn(&b, &names));
    names.Add(L"W");
    names.Add(L"Absent");
    // W is equal in both items. Absent is missing from both, which does not spoil the match,
    // whereas Extra, added next, is held by b alone and does.
    EXPECT_TRUE(a.HasSameAttributesIn(&b, &names));
    names.Add(L"Extra");
    EXPECT_FALSE(a.HasSameAttributesIn(&b, &names));
}

TEST(XmlItem, LocalisedCopiesWalkEveryLanguage)
{
    CXMLItem source, target;
    SetAll(source, {{L"Name_ESP", L"es"}, {L"Name_CHS", L"zh"}, {L"ENU", L"en"}});
    target.SetAttribute(L"Title_ESP", L"old");
    target.SetAttribute(L"Title_FRA", L"old");
    target.CopyLocalizedAttributes(&source, L"Name", L"Title");
    // Title_ESP is replaced in its place, Title_FRA is emptied because the source has no Name_FRA,
    // and Title_CHS is appended. Languages that both items lack leave no entry.
    EXPECT_EQ(Names(target), "Title_ESP=es;Title_FRA=;Title_CHS=zh;");
    target.CopyLocalizedAttributes(&source, L"", L"Code");
    // With an empty source name the attribute named by the bare code is read, so ENU becomes
    // Code_ENU.
    EXPECT_EQ(target.GetAttribute(L"Code_ENU"), CString(L"en"));
    target.CopyLocalizedAttribute(nullptr, L"Title");
    // A null source counts as empty for each language: the Title entries lose their text but keep
    // their places. Code_ENU has another base name and stays.
    EXPECT_EQ(Names(target), "Title_ESP=;Title_FRA=;Title_CHS=;Code_ENU=en;");
}

TEST(XmlItem, ListAttributesAndRemovingEmptyOnes)
{
    CXMLDataList list;
    list.GetNames()->Add(L"Width");
    list.GetNames()->Add(L"Depth");
    // The item finds the names to add through the list it belongs to, so it has to be attached
    // before AddListAttributes is called.
    CXMLItem* item = AddItemToList(new CXMLItem, &list);
    item->SetAttribute(L"Width", L"60");
    item->AddListAttributes();
    // An empty entry is appended for each name of the list, even for Width, which the item already
    // holds with a value.
    EXPECT_EQ(Names(*item), "Width=60;Width=;Depth=;");
    CStringArray keep;
    item->RemoveEmptyAttributes(&keep);
    // With an array passed, here one without names, the empty entries stay. With null both are
    // removed, and only the Width that has a value is left.
    EXPECT_EQ(item->GetAttributeCount(), 3);
    item->RemoveEmptyAttributes(nullptr);
    EXPECT_EQ(Names(*item), "Width=60;");
}
