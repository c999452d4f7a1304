/*
 * Checks how CollectInheritedItemVars gathers the "Var" items that apply to a catalog entry. It
 * climbs from the start item through its ancestors, stops at a Tab and puts copies into a target
 * list, where a name already present keeps its value. The tests compare the target as "Name=Value"
 * texts, then look at who owns the copies and make sure the table itself stays as it was.
 */
#include "TableTestDocument.h"

#include "table/TableVars.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A door combination entry ("Door") under a frame entry under a category under a tab.
const char* const kTable = R"(<Table>
  <Tab Kind="kCabinet">
    <Var Name="Tab_only" Value="1"/>
    <Category K="Doors">
      <Var Name="Gap" Value="0.3cm"/>
      <Var Name="Overlay" Value="1cm"/>
      <Var Name="Depth" Value="2cm"/>
      <I ID="Frame">
        <Var Name="Gap" Value="0.2cm"/>
        <Var Name="Handle" Value="Knob"><Note/></Var>
        <I ID="Door">
          <Var Name="Gap" Value="0.1cm"/>
          <Var Value="unnamed"/>
          <Var Name="GAP" Value="second of a name"/>
          <Var Name="Overlay" Value="2cm"/>
        </I>
      </I>
      <I ID="Plain"/>
    </Category>
  </Tab>
</Table>)";

// Searches depth first and returns the first item whose ID or element name equals id. The K
// attribute is not looked at, so "Door" cannot hit the category "Doors", which is reached by its
// element name "Category". A null item gives null.
CXMLItem* FindById(CXMLItem* item, const wchar_t* id)
{
    if (!item)
        return nullptr;
    if (item->GetAttribute(L"ID") == id || item->GetElementName() == id)
        return item;
    const CXMLNodeList* groups = item->GetChildren();
    for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g;)
    {
        const CXMLDataList* list = groups->GetNext(g)->GetList();
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            if (CXMLItem* found = FindById(list->GetNext(pos), id))
                return found;
        }
    }
    return nullptr;
}

// "Name=Value" of every item of the list, in order.
std::vector<std::string> Entries(const CXMLDataList& list)
{
    std::vector<std::string> entries;
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        const CXMLItem* var = list.GetNext(pos);
        entries.push_back(ToUtf8(var->GetAttribute(L"Name").Str()) + "=" +
                          ToUtf8(var->GetAttribute(L"Value").Str()));
    }
    return entries;
}
} // namespace

TEST(TableVars, InheritedVarsNearestFirstInReverseOrder)
{
    // Finds are put at the front, so the nearest item's entries end up last. From "Door":
    // Gap=0.1cm, the unnamed one and Overlay=2cm come first, and GAP is dropped as a repeat. Then
    // Frame adds Handle and the category adds Depth, which becomes the head. Unlike
    // table_vars::CollectInheritedVars, this function keeps an unnamed Var and takes nothing from
    // a Tab.
    const struct
    {
        const char* name;
        const wchar_t* start; // the ID or element name of the item; null: no item
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {"the innermost definition wins; a Tab adds nothing",
         L"Door",
         {},
         {"Depth=2cm", "Handle=Knob", "Overlay=2cm", "=unnamed", "Gap=0.1cm"}},
        {"an item without Vars still climbs",
         L"Plain",
         {},
         {"Depth=2cm", "Overlay=1cm", "Gap=0.3cm"}},
        {"the category alone", L"Category", {}, {"Depth=2cm", "Overlay=1cm", "Gap=0.3cm"}},
        {"a Tab is no catalog item", L"Tab", {}, {}},
        {"names already in the target win, in any case",
         L"Frame",
         {"gap=kept"},
         {"Depth=2cm", "Overlay=1cm", "Handle=Knob", "gap=kept"}},
        {"no item", nullptr, {"Gap=kept"}, {"Gap=kept"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestTableDocument table;
        ASSERT_TRUE(table.LoadFromUTF8(kTable));
        const CString before = table.GetXML();
        CXMLDataList target;
        // Fills the target before the call, so that entries already there can be seen to win over
        // the table's.
        for (const std::string& entry : c.before)
        {
            auto* var = new CXMLItem;
            var->SetElementName(L"Var");
            var->SetAttribute(L"Name", FromUtf8(entry.substr(0, entry.find('='))));
            var->SetAttribute(L"Value", FromUtf8(entry.substr(entry.find('=') + 1)));
            AddItemToList(var, &target);
        }
        const CXMLItem* start = c.start ? FindById(table.FindRoot(), c.start) : nullptr;
        // Tells a mistyped ID from the row that passes null on purpose; otherwise both would run
        // as "no item".
        ASSERT_TRUE(start || !c.start);

        CollectInheritedItemVars(start, &target, &table);
        EXPECT_EQ(Entries(target), c.after);
        EXPECT_EQ(table.GetXML(), before) << "the table is not changed";
    }
}

TEST(TableVars, CopiesAreShallowAndOwnedByTheTarget)
{
    CTestTableDocument table;
    ASSERT_TRUE(table.LoadFromUTF8(kTable));
    const CXMLItem* frame = FindById(table.FindRoot(), L"Frame");
    // The casts give both entries one type, which the braced list needs for its element type to be
    // deduced.
    for (CXMLFile* owner : {static_cast<CXMLFile*>(&table), static_cast<CXMLFile*>(nullptr)})
    {
        SCOPED_TRACE(owner ? "made by the owner's factory" : "plain items without owner");
        CXMLDataList target;
        CollectInheritedItemVars(frame, &target, owner);
        // Gap and Handle come from Frame, Overlay and Depth from the category; the category's own
        // Gap is hidden. The order is Depth, Overlay, Handle, Gap, which puts Handle at index 2.
        ASSERT_EQ(target.GetCount(), 4);
        const CXMLItem* handle = target.GetAt(target.FindIndex(2));
        ASSERT_EQ(handle->GetAttribute(L"Name"), L"Handle");
        EXPECT_EQ(handle->GetElementName(), L"Var");
        // Handle is the one Var in the table with a child, Note, so it is the entry that can show
        // a shallow copy.
        EXPECT_FALSE(handle->HasChildren()) << "children are not copied";
        EXPECT_EQ(handle->GetDocument(), owner);
        EXPECT_EQ(handle->GetParentList(), &target);
        EXPECT_EQ(handle->GetOwningList(), &target);
        // Handle is the last Var of Frame, so the tail is the item this copy was made from.
        EXPECT_NE(handle, frame->FindChildList(L"Var")->GetTail()) << "a copy, not the Var";
    }
}
