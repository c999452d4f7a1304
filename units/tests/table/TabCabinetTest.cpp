/*
 * Runs small XML tables through CXML3DTabCabinet and checks what its lookups, its attribute views
 * and CopyTable give back. Tests load their text into documents of their own, so an edit in one
 * cannot reach another. Lookups that take a bool return null for a missing element when it is
 * false and create the element when it is true; comparing GetXML() before and after a read shows
 * that nothing was added. The last test copies a tree, destroys the source and goes on reading the
 * copy.
 */
#include "table/TabCabinet.h"

#include "param/ItemD.h"
#include "xml/XMLArena.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The uneven spelling matters: KIND="KCABINET" on BU60 has to be found by lookups that ignore
// case, and the two UIVar names differ in case alone. The tree has 18 elements, Root included, and
// the copy test expects exactly that number, so adding or removing an element here changes its
// count too.
const wchar_t* const kTable = LR"(<Root>
  <Tab Category="ApplianceCatalog" Cabinet="0" Kind="kOven" Reference="OV60"/>
  <Tab Category="CabinetCatalog" KIND="KCABINET" Cabinet="1" Reference="BU60" Path="Aldermoor" H="l">
    <TabVar Kind="kCabinet"><I IDC="C-B2" Shape="kNOR" Lateral="0"/><I IDC="other"/></TabVar>
    <TabVar Kind="kMolding"/>
  </Tab>
  <Tab Category="CabinetCatalog" Kind="kCabinet" Cabinet="2" Reference="WU60"/>
  <Tab Category="ApplianceCatalog" Cabinet="1" Reference="housing"/>
  <Tab Category="Accesory" Kind="kOrnel" Reference="VASE"/>
  <TabVar Kind="kDoor"><I ID="LINEA"/></TabVar>
  <Category K="DoorCombination"><I ID="DC-2DOOR"><d D="H"><D K="kDoor"/></d></I></Category>
  <UIVar Name="Status" Value="7"/>
  <UIVar Name="status" Value="8"/>
</Root>)";

struct TabCase
{
    const char* what;
    // Lambdas without captures convert to this plain function pointer, which keeps the cases a
    // simple array; a lambda with a capture would not compile here.
    CXMLItem* (*lookup)(CXML3DTabCabinet&);
    const wchar_t* reference; // null: none found
};

TEST(TabCabinetReader, TabLookupsFindByKindAndCabinetWithoutRegardToCase)
{
    // The "appliance second" row expects null although a tab with Cabinet="2" exists: WU60 has
    // that number but belongs to CabinetCatalog, and the ApplianceCatalog tabs have only 0 and 1.
    const TabCase cases[] = {
        {"first (Kind in capitals)", [](CXML3DTabCabinet& t) { return t.GetFirstTab(); }, L"BU60"},
        {"second", [](CXML3DTabCabinet& t) { return t.GetSecondTab(); }, L"WU60"},
        {"appliance", [](CXML3DTabCabinet& t) { return t.GetApplianceTab(); }, L"OV60"},
        {"appliance cabinet",
         [](CXML3DTabCabinet& t) { return t.GetApplianceCabinetTab(); }, L"housing"},
        {"appliance second", [](CXML3DTabCabinet& t) { return t.GetApplianceSecondTab(); },
         nullptr},
        {"accessory", [](CXML3DTabCabinet& t) { return t.GetAccessoryTab(); }, L"VASE"},
        {"by kind", [](CXML3DTabCabinet& t) { return t.FindTabByKind(CString(L"KOVEN")); },
         L"OV60"},
        {"by unknown kind",
         [](CXML3DTabCabinet& t) { return t.FindTabByKind(CString(L"kFridge")); }, nullptr},
    };
    CXML3DTabCabinet table;
    // A failed load has to end the test here, because the rows that expect null would also pass on
    // an empty document.
    ASSERT_TRUE(table.LoadFromString(kTable));
    for (const TabCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        CXMLItem* tab = c.lookup(table);
        if (!c.reference)
            EXPECT_EQ(tab, nullptr);
        else
        {
            // Leaves the test before a null tab is dereferenced below; the remaining cases are
            // then not run.
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->GetAttribute(L"Reference"), c.reference);
        }
    }
}

TEST(TabCabinetReader, ViewsReadTheirAttributesAndEmptyViewsGiveEmptyTexts)
{
    CXML3DTabCabinet table;
    table.LoadFromString(kTable);
    CXML3DTabCabinet::CTab tab;
    // Attaching null is answered with false, and the view can still be asked: its getters give
    // empty texts.
    EXPECT_FALSE(tab.Attach(nullptr));
    EXPECT_TRUE(tab.GetReference().IsEmpty());
    EXPECT_EQ(GetTabVar(tab, CString(L"kCabinet"), true), nullptr); // empty view makes nothing
    ASSERT_TRUE(tab.Attach(table.GetFirstTab()));
    EXPECT_EQ(tab.GetReference(), L"BU60");
    EXPECT_EQ(tab.GetPath(), L"Aldermoor");
    EXPECT_EQ(tab.GetH(), L"l");
    EXPECT_EQ(tab.GetKind(), L"KCABINET");

    CXML3DTabCabinet::CTabVar group(GetTabVar(tab, CString(L"KCabinet"), false));
    CXML3DTabCabinet::CI chosen(GetFirstTabVarItem(group, false));
    EXPECT_EQ(chosen.GetIDC(), L"C-B2"); // the first "I" is the chosen one
    EXPECT_EQ(chosen.GetShape(), L"kNOR");
    EXPECT_EQ(chosen.GetLateral(), L"0");
    // The chosen "I" has no such attribute; a missing attribute reads as empty text.
    EXPECT_TRUE(chosen.GetBack().IsEmpty());

    // A missing group is found as null, and made (with its "Kind") only when asked.
    EXPECT_EQ(GetTabVar(tab, CString(L"kUnitCom"), false), nullptr);
    CXMLItem* made = GetTabVar(tab, CString(L"kUnitCom"), true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetAttribute(L"Kind"), L"kUnitCom");
    // Getting the same pointer back shows that the new group hangs in the tab, where a later plain
    // read finds it.
    EXPECT_EQ(GetTabVar(tab, CString(L"kUnitCom"), false), made);
    // This group exists in the table but holds no "I", so the lookup of its first item has to tell
    // an empty group from a filled one.
    CXML3DTabCabinet::CTabVar molding(GetTabVar(tab, CString(L"kMolding"), false));
    EXPECT_EQ(GetFirstTabVarItem(molding, false), nullptr);
    CXMLItem* first = GetFirstTabVarItem(molding, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetElementName(), L"I");
    // The created item must know its document, like the items that came from the parsed text.
    EXPECT_EQ(first->GetDocument(), &table);
}

TEST(TabCabinetReader, UIVarsKeepTheFirstOfANameAndAReadCreatesNothing)
{
    CXML3DTabCabinet table;
    table.LoadFromString(kTable);
    // Both "Status" (7) and "status" (8) match this name without regard to case; the first in
    // document order wins.
    EXPECT_EQ(table.GetUIVar(CString(L"STATUS")), L"7");
    // Adding does not replace: the list grows from 2 to 3 with 55 at its tail, while a read by
    // name still stops at the first entry, 7.
    table.AddUIVar(CString(L"Status"), CString(L"55"));
    EXPECT_EQ(table.GetUIVar(CString(L"Status")), L"7");
    EXPECT_EQ(table.GetUIVarList(false)->GetCount(), 3);
    EXPECT_EQ(table.GetUIVarList(false)->GetTail()->GetAttribute(L"Value"), L"55");

    CXML3DTabCabinet bare;
    bare.LoadFromString(CString(L"<Root><Tab/></Root>"));
    // This document has no UIVar at all, so any list made by the reads below would show up as a
    // change of its text.
    const CString before = bare.GetXML();
    EXPECT_TRUE(bare.GetUIVar(CString(L"Status")).IsEmpty());
    EXPECT_EQ(bare.GetUIVarList(false), nullptr);
    EXPECT_EQ(bare.GetXML(), before);
}

TEST(TabCabinetReader, UnparsableTextLeavesAnEmptyDocumentWhoseLookupsGiveNull)
{
    CXML3DTabCabinet table;
    // Neither Tab nor Root is closed, so parsing fails after a complete start tag has been seen;
    // the null root at the end shows that no part of it is kept.
    table.LoadFromString(CString(L"<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\">"));
    EXPECT_EQ(table.GetFirstTab(), nullptr);
    EXPECT_EQ(table.GetMaterialGroups(false), nullptr);
    EXPECT_EQ(table.GetCategoryItems(CString(L"DoorCombination"), false), nullptr);
    EXPECT_TRUE(table.GetUIVar(CString(L"Status")).IsEmpty());
    EXPECT_EQ(table.FindRoot(), nullptr); // nothing was created by the reads
}

TEST(TabCabinetReader, MaterialGroupsAreMadeOnlyWhenAsked)
{
    CXML3DTabCabinet table;
    table.LoadFromString(kTable);
    const CString before = table.GetXML();
    EXPECT_EQ(table.GetMaterialGroups(false), nullptr);
    EXPECT_EQ(table.GetXML(), before);
    CXMLDataList* groups = table.GetMaterialGroups(true);
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(groups->IsEmpty());
    // The empty list made by the call above is now found without the create flag, and it is the
    // same list rather than a second one.
    EXPECT_EQ(table.GetMaterialGroups(false), groups);
    CXMLDataList* doors = table.GetCategoryItems(CString(L"doorcombination"), false);
    ASSERT_NE(doors, nullptr);
    EXPECT_EQ(doors->GetFirstItem()->GetAttribute(L"ID"), L"DC-2DOOR");
    EXPECT_EQ(table.GetCategoryItems(CString(L"HandleCatalog"), false), nullptr);
    // Creating a category must also write its K attribute, because lookups go by that name; the
    // two text searches below check it for both categories made in this test.
    ASSERT_NE(table.GetCategoryItems(CString(L"HandleCatalog"), true), nullptr);
    EXPECT_NE(table.GetXML().Find(L"K=\"HandleCatalog\""), -1);
    EXPECT_NE(table.GetXML().Find(L"K=\"MaterialCatalog\""), -1);
}

TEST(TabCabinetReader, LowerCaseDIsADoorItemAndIsWrittenBackAsD)
{
    CXML3DTabCabinet table;
    table.LoadFromString(kTable);
    // Chained without null checks: kTable is known to hold this category with one "I" in it.
    CXMLItem* combination = table.GetCategoryItems(CString(L"DoorCombination"), false)->GetFirstItem();
    CXMLItem* outer = combination->FindChildList(L"d")->GetFirstItem();
    EXPECT_NE(dynamic_cast<CItemD*>(outer), nullptr);
    EXPECT_NE(dynamic_cast<CItemD*>(outer->FindChildList(L"D")->GetFirstItem()), nullptr);
    // The class follows the element name: the surrounding "I" is no CItemD, while "d" and "D" both
    // are.
    EXPECT_EQ(dynamic_cast<CItemD*>(combination), nullptr);
    // Being treated as a door item does not change the spelling; the element is written with the
    // small letter it was read with.
    EXPECT_NE(table.GetXML().Find(L"<d D=\"H\""), -1);
}

TEST(TabCabinetReader, FindItemByTwoAttributesAndFlags)
{
    CXML3DTabCabinet table;
    table.LoadFromString(kTable);
    const CXMLDataList* tabs = table.FindRoot()->FindChildList(L"Tab");
    // Both values differ in case from the table's "Accesory" and "kOrnel" and still match.
    EXPECT_EQ(FindItemByTwoAttributes(tabs, L"Category", L"accesory", L"Kind", L"KORNEL")
                  ->GetAttribute(L"Reference"),
              L"VASE");
    // Each value occurs in the table, but no single Tab has both: the Accesory tab is a kOrnel.
    // One matching attribute is not enough.
    EXPECT_EQ(FindItemByTwoAttributes(tabs, L"Category", L"Accesory", L"Kind", L"kCabinet"),
              nullptr);
    EXPECT_EQ(FindItemByTwoAttributes(nullptr, L"a", L"b", L"c", L"d"), nullptr);
    // The flag is compared as text, not as a number: "0" is off, while "00", "yes" and even the
    // empty text count as on.
    const struct
    {
        const wchar_t* text;
        bool on;
    } flags[] = {{L"0", false}, {L"1", true}, {L"", true}, {L"yes", true}, {L"00", true}};
    for (const auto& f : flags)
        EXPECT_EQ(IsTableFlagOn(CString(f.text)), f.on) << ToUtf8(f.text);
}
// Calls check on item and every item below it.
template <class Check> void ForEachItem(const CXMLItem& item, const Check& check)
{
    check(item);
    CXMLNodeList* groups = item.GetChildren();
    // GetNext moves the position forward, so the loop has no step of its own; an item without
    // child lists gives a null position and ends the recursion.
    for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g;)
    {
        const CXMLDataList* list = groups->GetNext(g)->GetList();
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
            ForEachItem(*list->GetNext(pos), check);
    }
}

// A table copied out of a tree shares no memory with it: no item, element name or attribute
// name of the copy lies in the tree's text, so the text goes with its tree (a project's whole
// text is not kept alive by the last unit copied out of it), and the copy still writes what
// the tree's element wrote and reads the same values.
TEST(TabCabinetReader, ACopiedTableSharesNothingWithItsSourceAndWritesTheSameText)
{
    // Each edit runs on the source and on a second, separately loaded table, so the two texts must
    // agree; leftOut names a child group of the root that the copy omits, and null omits nothing.
    const struct
    {
        const char* what;
        void (*edit)(CXMLItem& root);
        const wchar_t* leftOut;
    } cases[] = {
        {"as read", [](CXMLItem&) {}, nullptr},
        {"values set in code, one not ASCII, one emptied",
         [](CXMLItem& root)
         {
             // The first Tab is the appliance OV60, not BU60, so the checks on GetFirstTab()
             // further down hold for the edited case as well.
             CXMLItem* tab = root.FindChildList(L"Tab")->GetFirstItem();
             tab->SetAttribute(L"Reference", L"OV60 \u00fc\u4e2d");
             tab->SetAttribute(L"Kind", L"");
             tab->SetAttribute(L"Added", L"yes");
         },
         nullptr},
        {"one group left out", [](CXMLItem&) {}, L"UIVar"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto source = std::make_unique<CXML3DTabCabinet>();
        ASSERT_TRUE(source->LoadFromString(kTable));
        c.edit(*source->FindRoot());
        // Stands in for the source after it is destroyed: it gets the same edit, and the omitted
        // group is removed by hand.
        CXML3DTabCabinet expected;
        ASSERT_TRUE(expected.LoadFromString(kTable));
        c.edit(*expected.FindRoot());
        if (c.leftOut)
            expected.FindRoot()->FindChildList(c.leftOut)->RemoveAll();
        // Taken from a parsed item while the source lives; the pointer is of use only until the
        // source is reset, so the comparisons with it come before that.
        const CXMLArena* text = GetArenaOfObject(source->FindRoot()->FindChildList(L"Tab")->GetFirstItem());
        ASSERT_NE(text, nullptr);

        const std::unique_ptr<CXML3DTabCabinet> copy = CopyTable(source->FindRoot(), c.leftOut);
        int items = 0;
        ForEachItem(*copy->FindRoot(),
                    [&](const CXMLItem& item)
                    {
                        ++items;
                        EXPECT_NE(GetArenaOfObject(&item), text);
                        EXPECT_FALSE(text->IsName(item.GetElementName()));
                        for (const CXMLAttributes::CEntry& entry : item.GetEntries())
                            EXPECT_FALSE(text->IsName(entry.Name())) << ToUtf8(entry.Name().Str());
                    });
        // Leaving out UIVar drops its two elements, 18 - 2 = 16. The count also proves that the
        // walk reached the whole copy and did not pass by visiting nothing.
        EXPECT_EQ(items, c.leftOut ? 16 : 18);
        // Everything after this line reads the copy alone, so it must not depend on memory of the
        // source.
        source.reset(); // the tree and its text go

        EXPECT_EQ(copy->GetXML(), expected.GetXML());
        EXPECT_EQ(copy->GetFirstTab()->GetAttribute(L"Reference"), L"BU60");
        EXPECT_EQ(copy->GetFirstTab()->GetAttribute(L"path"), L"Aldermoor");
        CXMLItem* combination =
            copy->GetCategoryItems(CString(L"DoorCombination"), false)->GetFirstItem();
        // The copy has to recreate the item class too, not just names and values, or code that
        // casts to CItemD would find nothing.
        EXPECT_NE(dynamic_cast<CItemD*>(combination->FindChildList(L"d")->GetFirstItem()), nullptr);
        // The copy takes edits of its own.
        copy->GetFirstTab()->SetAttribute(L"Reference", L"BU90");
        EXPECT_EQ(copy->GetFirstTab()->GetAttribute(L"Reference"), L"BU90");
    }
}
} // namespace
