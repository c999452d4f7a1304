// The plan editor's click takes the unit whose symbol lies under it, also when units came or
// went, or a symbol was made again, after an earlier click.
#include "UnitPlanFixture.h"

#include "UnitTables.h"

#include "model/Unit.h"
#include "model/Unit2D.h"

#include <functional>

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
} // namespace
