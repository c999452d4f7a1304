/*
 * Checks CItemD, the item class behind "D" elements, from an empty item through its parsed
 * attributes to a complete layout. The layout test loads a door combination, hands its top-level
 * items to DistributeItemSizes with the size of the front and the table's variables, and then
 * reads the computed widths, heights and positions from the items themselves.
 */
#include "TableTestDocument.h"

#include "param/FrontLayout.h"
#include "param/ItemD.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

TEST(TableItemD, ANewItemHoldsNoGeometry)
{
    CItemD item;
    EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CFrontItem)));
    for (const COrnelUnit& length :
         {item.GetWidth(), item.GetHeight(), item.GetLeft(), item.GetBottom()})
    {
        EXPECT_EQ(length.m_dValue, 0.0);
        EXPECT_EQ(length.m_nUnit, GetDrawingUnit());
    }
    // Zero and undefined are different states: a new item has size 0 but does not count as
    // undefined.
    EXPECT_FALSE(item.IsWidthUndefined());
    EXPECT_FALSE(item.IsHeightUndefined());
    EXPECT_EQ(item.GetKind(), L"");
}

TEST(TableItemD, AttributesAsTheFrontSetUpReadsThem)
{
    // A split direction is given back in capitals, so "v" reads as "V"; a value other than H or V,
    // such as "X", reads as empty.
    const struct
    {
        const char* name;
        const char* xml;
        const wchar_t* x;
        const wchar_t* z;
        const wchar_t* direction;
        const wchar_t* kind;
    } cases[] = {
        {"a door", R"(<D X="W/2" Z="VOID" K="kDoor"/>)", L"W/2", L"VOID", L"", L"kDoor"},
        {"a divided region", R"(<D D="v"/>)", L"", L"", L"V", L""},
        {"an element in small letters", R"(<d D="H" K="kDrawer"/>)", L"", L"", L"H", L"kDrawer"},
        {"an unknown direction", R"(<D D="X"/>)", L"", L"", L"", L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestTableDocument table;
        ASSERT_TRUE(table.LoadFromUTF8(c.xml));
        const auto* item = DYNAMIC_DOWNCAST(CItemD, table.FindRoot());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetX(), CString(c.x));
        EXPECT_EQ(item->GetZ(), CString(c.z));
        EXPECT_EQ(item->GetSplitDirection(), CString(c.direction));
        EXPECT_EQ(item->GetKind(), CString(c.kind));
    }
}

// The front set-up's call: the top-level "D" items of a door combination over a front.
TEST(TableItemD, DoorCombinationIsLaidOutFromTheTablesVariables)
{
    CSettingsScope settings;
    // With 100 units to the metre one drawing unit is a centimetre.
    settings.MeterToUnit(100.0);
    CTestTableDocument table;
    ASSERT_TRUE(table.LoadFromUTF8(R"(<Tab>
      <Var Name="Drawer" Value="15cm"/>
      <Open>
        <D K="kDoor" X="VOID"/>
        <D D="V"><d K="kDrawer" Z="Drawer"/><D K="kDoor"/></D>
      </Open>
    </Tab>)"));
    CXMLItem* tab = table.FindRoot();
    CXMLDataList* doors = tab->FindChildList(L"Open")->GetFirstItem()->FindChildList(L"D");
    // Has to exist before the layout runs, so that messages raised during it are counted.
    CMessageRecorder recorder;
    DistributeItemSizes(doors, COrnelUnit(L"0cm"), COrnelUnit(L"0cm"), COrnelUnit(L"0.6m"),
                        COrnelUnit(L"72cm"), tab->FindChildList(L"Var"));
    EXPECT_EQ(recorder.GetCount(), 0);

    const auto* hidden = DYNAMIC_DOWNCAST(CItemD, doors->GetHead());
    const auto* column = DYNAMIC_DOWNCAST(CItemD, doors->GetTail());
    ASSERT_TRUE(hidden && column);
    // The drawer is written as "d" and the door as "D", yet both are in this one list, in document
    // order.
    const CXMLDataList* parts = column->FindChildList(L"D");
    const auto* drawer = DYNAMIC_DOWNCAST(CItemD, parts->GetHead());
    const auto* door = DYNAMIC_DOWNCAST(CItemD, parts->GetTail());
    ASSERT_TRUE(drawer && door);
    // X="VOID" takes the first item out of the row, which leaves the whole 0.6 m to the column:
    // 60cm.
    EXPECT_TRUE(hidden->IsWidthUndefined());
    EXPECT_EQ(column->GetWidth().Format(), L"60cm");
    // The column is split vertically from the bottom up: the drawer takes 15cm from the variable
    // "Drawer", and the door starts at 15 and gets the rest, 72 - 15 = 57cm.
    EXPECT_EQ(drawer->GetHeight().Format(), L"15cm");
    EXPECT_EQ(door->GetBottom().Format(), L"15cm");
    EXPECT_EQ(door->GetHeight().Format(), L"57cm");
    EXPECT_EQ(door->GetWidth().Format(), L"60cm");
}
