// The plan editor's click takes the unit whose symbol lies under it, also when units came or
// went, or a symbol was made again, after an earlier click.
#include "UnitPlanFixture.h"

#include "UnitTables.h"

#include "model/Unit.h"
#include "model/Unit2D.h"
#include "tools/NodeOwners.h"

#include <functional>
#include <vector>

using namespace edittest;
using irr::core::vector3df;

namespace
{
using UnitPickTest = UnitPlanShownTest;

TEST_F(UnitPickTest, AClickTakesUnitsThatCameWentOrWereRedrawnSinceTheLastClick)
{
    // 60 wide, 56 deep bases with their backs at x = -200: one with its width from z = 120 to
    // 180 (clicked at z = 150), the other from z = 20 to 80 (clicked at z = 50).
    const vector3df firstAt(-200, 0, 120), secondAt(-200, 0, 20);
    const vector3df firstClick(-170, 0, 150), secondClick(-170, 0, 50);
    const auto place = [this](const vector3df& at)
    {
        EXPECT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), at, {0, 0, 0}, false));
        return m_Plan.GetLastUnit();
    };
    const struct
    {
        const char* name;
        bool secondFirst; // the second unit is placed before the first click
        // What happens between the clicks; returns the unit the second click must take (none:
        // null).
        std::function<CUnit*(CUnit* first, CUnit* second)> change;
        vector3df click;
    } cases[] = {
        {"a unit placed", false,
         [&](CUnit*, CUnit*) { return place(secondAt); }, secondClick},
        {"a unit removed and another placed where it stood", true,
         [&](CUnit*, CUnit* second)
         {
             EXPECT_TRUE(m_Plan.RemoveUnit(second));
             return place(secondAt);
         },
         secondClick},
        {"a unit removed: the other one still taken", true,
         [&](CUnit* first, CUnit* second)
         {
             EXPECT_TRUE(m_Plan.RemoveUnit(second));
             return first;
         },
         firstClick},
        {"a unit removed: its place takes none", true,
         [&](CUnit*, CUnit* second)
         {
             EXPECT_TRUE(m_Plan.RemoveUnit(second));
             return nullptr;
         },
         secondClick},
        {"a symbol made again", false,
         [&](CUnit* first, CUnit*)
         {
             first->Set2D(std::make_unique<CUnit2D>(first, m_ViewManager.m_p2DSceneManager));
             return first;
         },
         firstClick},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        CUnit* first = place(firstAt);
        CUnit* second = c.secondFirst ? place(secondAt) : nullptr;
        ASSERT_NE(first, nullptr);
        m_ViewManager.Render();
        EXPECT_EQ(m_Plan.PickNode(ClientAt(firstClick)), first);
        CUnit* expected = c.change(first, second);
        m_ViewManager.Render();
        EXPECT_EQ(m_Plan.PickNode(ClientAt(c.click)), expected);
        for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
            EXPECT_EQ(unit->IsSelected(), unit.get() == expected);
    }
}

// The owners kept across removals lose the units they are told of, wherever those stand in
// the list, and nothing else: the list keeps the others in their order, and each unit's node
// and each of its symbol's lines is found as the unit's while the unit is kept, as nobody's
// once it is forgotten.
TEST_F(UnitPickTest, OwnersForgetTheUnitsTheyAreToldOfWhereverTheyStand)
{
    const struct
    {
        const char* name;
        bool indexed;                // a node was looked for before the units were forgotten
        std::vector<int> forgotten; // of the four units, in this order (4: a unit not listed)
    } cases[] = {
        {"the first", true, {0}},
        {"one in the middle", true, {2}},
        {"the last", true, {3}},
        {"two side by side", true, {1, 2}},
        {"both ends", true, {3, 0}},
        {"all, from the head", true, {0, 1, 2, 3}},
        {"one not listed", true, {4}},
        {"one before any look", false, {1}},
    };
    m_Plan.Clear();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), vector3df(-200, 0, 100.f * i),
                                        {0, 0, 0}, false));
    std::vector<CUnit*> units;
    for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
        units.push_back(unit.get());
    ASSERT_EQ(units.size(), 5u);
    m_ViewManager.Render();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObList list;
        for (int i = 0; i < 4; ++i)
            list.AddTail(units[i]);
        CNodeOwners owners(&list);
        if (c.indexed)
            EXPECT_EQ(owners.Find(units[0]->GetGroupNode()), units[0]);
        std::vector<bool> gone(5, false);
        for (const int i : c.forgotten)
        {
            owners.Forget(units[i]);
            gone[i] = true;
        }
        std::vector<CUnit*> kept, listed;
        for (int i = 0; i < 4; ++i)
            if (!gone[i])
                kept.push_back(units[i]);
        for (POSITION pos = list.GetHeadPosition(); pos;)
            listed.push_back(static_cast<CUnit*>(list.GetNext(pos)));
        EXPECT_EQ(listed, kept);
        for (int i = 0; i < 4; ++i)
        {
            CUnit* owner = gone[i] ? nullptr : units[i];
            EXPECT_EQ(owners.Find(units[i]->GetGroupNode()), owner) << "unit " << i;
            const auto& lines = units[i]->Get2D()->GetGroupNode()->getChildren();
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(owners.Find(*lines.begin()), owner) << "unit " << i;
        }
    }
}
} // namespace

