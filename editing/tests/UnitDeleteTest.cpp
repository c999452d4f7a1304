// Deleting a placed unit from the plan with the view's Delete command: the click picks the unit
// by its plan symbol, the question decides.
#include "UnitPlanFixture.h"

#include "UnitTables.h"

#include "ViewCommands.h"

#include "model/Unit.h"
#include "services/MessageRecorder.h"

using namespace edittest;
using irr::core::vector3df;

namespace
{
using UnitDeleteTest = UnitPlanShownTest;

TEST_F(UnitDeleteTest, TheClickedUnitGoesAfterYesAndStaysAfterNo)
{
    const struct
    {
        const char* name;
        vector3df at; // the click
        std::vector<int> answers;
        int questions;
        size_t units; // after the command
    } cases[] = {
        {"Yes deletes the unit", {-170, 0, 150}, {IDYES}, 1, 0},
        {"No keeps it", {-170, 0, 150}, {IDNO}, 1, 1},
        {"the floor beside it asks nothing", {-100, 0, 60}, {}, 0, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Plan.Clear();
        // A 60 wide, 56 deep base, its back at x = -200, its width from z = 120 to 180.
        ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-200, 0, 120}, {0, 0, 0}, false));
        m_ViewManager.Render();
        CMessageRecorder messages;
        for (int answer : c.answers)
            messages.Answer(answer);
        const int modified = m_host.modified;
        const CPoint client = ClientAt(c.at);
        AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
        EXPECT_TRUE(m_view.ExecuteCommand(ID_EDIT_DELETE));
        EXPECT_EQ(messages.GetCount(), c.questions);
        EXPECT_EQ(m_Plan.GetUnits().size(), c.units);
        EXPECT_EQ(m_host.modified > modified, c.units == 0);
    }
}
} // namespace
