// The item list: which rows exist, in which group and order; each row filled by its unit.
#include "PlanFixture.h"

#include "model/Appliance.h"

namespace
{
using namespace plantest;
using irr::core::vector3df;

std::vector<std::wstring> RowIDs(const CXMLItem* list, const wchar_t* name)
{
    std::vector<std::wstring> ids;
    const CXMLDataList* rows = list->FindChildList(name);
    for (POSITION pos = rows ? rows->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* row = rows->GetNext(pos);
        EXPECT_EQ(row->GetElementName(), CString(name));
        ids.push_back(row->GetAttribute(L"ID").Str());
    }
    return ids;
}

using Ids = std::vector<std::wstring>;

TEST_F(PlanTest, ItemListRowsFollowThePlanOrderWithHousedAppliancesAfterTheirCabinet)
{
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {300, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {0, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {80, 0, 0}, {0, 0, 0}, false));
    ASSERT_EQ(m_Plan.GetUnits()[1]->GetAppliances().size(), 2u);

    CXMLDataList target;
    ASSERT_TRUE(m_Plan.BuildItemList(&target));
    ASSERT_EQ(target.GetCount(), 1);
    const CXMLItem* list = target.GetFirstItem();
    EXPECT_EQ(RowIDs(list, L"Unit"), (Ids{L"BUSK80", L"BU2D60"}));
    // The fridge came first in the plan; the sink base's sink and hood follow it.
    EXPECT_EQ(RowIDs(list, L"App"), (Ids{L"FR-60", L"SK-1B", L"HD-60"}));
    EXPECT_EQ(RowIDs(list, L"Acc"), Ids{});
    const CXMLItem* sink = FindItemByAttribute(list->FindChildList(L"App"), L"ID", L"SK-1B");
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->GetAttribute(L"LongText"), L"Sink");
    const CXMLItem* base = FindItemByAttribute(list->FindChildList(L"Unit"), L"ID", L"BU2D60");
    EXPECT_EQ(base->GetAttribute(L"LongText"), L"Base 60");

    // A second list is appended beside the first.
    ASSERT_TRUE(m_Plan.BuildItemList(&target));
    EXPECT_EQ(target.GetCount(), 2);
}

// A row is read from the table text its unit holds when the list is made: a text given to the
// unit after one list shows in the next, for an appliance of its own (its appliance tab) as for
// a housed one (the tab of its kind in its cabinet's table, which it shares until then).
TEST_F(PlanTest, ARowReadsTheTableItsUnitHoldsWhenTheListIsMade)
{
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {300, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(SinkBase80(), {0, 0, 0}, {0, 0, 0}, false));
    CXMLDataList before;
    ASSERT_TRUE(m_Plan.BuildItemList(&before));
    EXPECT_EQ(RowIDs(before.GetFirstItem(), L"App"), (Ids{L"FR-60", L"SK-1B", L"HD-60"}));

    const struct
    {
        CUnit* unit;
        const wchar_t* id;
        const wchar_t* renamed;
    } cases[] = {{m_Plan.GetUnits()[0].get(), L"FR-60", L"FR-70"},
                 {m_Plan.GetUnits()[1]->GetAppliances()[0].get(), L"SK-1B", L"SK-2B"}};
    for (const auto& c : cases)
        c.unit->m_strTable = CString(
            unit_tables::ReplaceFirst(c.unit->GetTableText().Str(), c.id, c.renamed).c_str());
    CXMLDataList after;
    ASSERT_TRUE(m_Plan.BuildItemList(&after));
    EXPECT_EQ(RowIDs(after.GetFirstItem(), L"App"), (Ids{L"FR-70", L"SK-2B", L"HD-60"}));
    EXPECT_EQ(RowIDs(after.GetFirstItem(), L"Unit"), Ids{L"BUSK80"});
}

TEST_F(PlanTest, AnEmptyPlanOrNoListGivesNoItemList)
{
    CXMLDataList target;
    EXPECT_FALSE(m_Plan.BuildItemList(&target));
    EXPECT_TRUE(target.IsEmpty());
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {0, 0, 0}, {0, 0, 0}, false));
    EXPECT_FALSE(m_Plan.BuildItemList(nullptr));
}
} // namespace
