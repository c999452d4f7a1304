// The plan after each editing command is the plan of the same units written and read back, as
// a project saved and opened again: the picture drawn live and the one drawn after the read
// are equal pixel for pixel, with the units' dimension lines shown and with them hidden by the
// layers. Two base units stand on the wall x = -300; the commands drag one away from the wall,
// move it, turn it, place a third one by a click (as an insertion places it) and delete one.
// Drawn on Burning's Video; the pictures go into the build folder as
// plan-roundtrip-<command>-<layer>-<live|read>.out.png.
#include "UnitPlanFixture.h"

#include "BuildFolders.h"
#include "UnitTables.h"

#include "PlanDialogs.h"
#include "ScriptedDialog.h"
#include "ViewCommands.h"
#include "colors/ColorTable2D.h"
#include "model/Unit.h"
#include "services/MessageRecorder.h"
#include "tools/UnitTools.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <filesystem>
#include <functional>
#include <string>

using namespace edittest;
using irr::core::vector3df;

namespace
{
class PlanRoundTripPictureTest : public UnitPlanPictureTest
{
protected:
    void SetUp() override
    {
        UnitPlanPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        // The program's colour classes: a unit read back takes its fill from them.
        ASSERT_TRUE(Get2DColorTable().LoadPlain(
            CString((std::filesystem::path(buildfolders::Source()) /
                     "demo-data/data.dll/data/2DColors.xml")
                        .string())));
    }
    void TearDown() override
    {
        Get2DColorTable().Clear();
        UnitPlanPictureTest::TearDown();
    }
    std::string Picture(const std::string& name)
    {
        m_ViewManager.Render();
        const std::string path = (std::filesystem::path(buildfolders::Build()) /
                                  ("plan-roundtrip-" + name + ".out.png"))
                                     .string();
        EXPECT_TRUE(m_ViewManager.SaveImage(FromUtf8(path))) << path;
        return path;
    }
    // Pixels that differ between the two pictures, and the dark ones of the first.
    std::pair<int, int> Compare(const std::string& first, const std::string& second)
    {
        irr::video::IVideoDriver* driver = m_ViewManager.m_p2DDriver;
        irr::video::IImage* a = driver->createImageFromFile(first.c_str());
        irr::video::IImage* b = driver->createImageFromFile(second.c_str());
        std::pair<int, int> result(-1, 0);
        if (a && b && a->getDimension() == b->getDimension())
        {
            result.first = 0;
            for (irr::u32 y = 0; y < a->getDimension().Height; ++y)
                for (irr::u32 x = 0; x < a->getDimension().Width; ++x)
                {
                    result.first += a->getPixel(x, y) != b->getPixel(x, y);
                    result.second += a->getPixel(x, y).getLuminance() < 80;
                }
        }
        for (irr::video::IImage* image : {a, b})
            if (image)
                image->drop();
        return result;
    }
    CScriptedPlanDialogs m_Dialogs;
};

TEST_F(PlanRoundTripPictureTest, ThePlanAfterEachCommandIsThePlanReadBack)
{
    // The units stand with their backs on x = -300, z 100..160 and 200..260; the first one's
    // middle is where the commands click it.
    const vector3df first(-272, 0, 130);
    const struct
    {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"drag", [&] {
             AfxSimulateMouse(m_view, WM_LBUTTONDOWN, ClientAt(first), MK_LBUTTON);
             DragPickedTo(ClientAt(first), ClientAt({-150, 0, 40}));
         }},
        {"move", [&] {
             m_Plan.m_pPickedUnit = m_Plan.GetUnits()[0].get();
             m_Plan.MoveUnit();
         }},
        {"rotate", [&] {
             m_Plan.m_pPickedUnit = m_Plan.GetUnits()[0].get();
             m_Plan.RotateUnit();
         }},
        {"place", [&] {
             // As the insertion places a new unit: built at the origin, then carried by the
             // cursor and dropped with a click.
             ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {0, 0, 0}, {0, 0, 0}, false));
             const CPoint to = ClientAt({-150, 0, 200});
             AfxPostCallback(
                 [&, to]
                 {
                     AfxSimulateMouse(m_view, WM_MOUSEMOVE, to, 0);
                     AfxSimulateMouse(m_view, WM_LBUTTONDOWN, to, MK_LBUTTON);
                 });
             EXPECT_EQ(RunUnitTool(m_Plan, &m_ViewManager, &m_Room, m_Plan.GetLastUnit(), true),
                       EToolResult::kAccepted);
         }},
        {"delete", [&] {
             CMessageRecorder messages;
             messages.Answer(IDYES);
             const CPoint client = ClientAt(first);
             AfxPostCallback([&] { AfxSimulateMouse(m_view, WM_LBUTTONDOWN, client, MK_LBUTTON); });
             EXPECT_TRUE(m_view.ExecuteCommand(ID_EDIT_DELETE));
         }},
    };
    for (const CLayerFlags hidden : {CLayerFlags(), CLayerFlags(ELayer::kUnitDimensions)})
        for (const auto& c : commands)
        {
            const std::string name = std::string(c.name) +
                                     (hidden.IsEmpty() ? "-dimensions-shown" : "-dimensions-hidden");
            SCOPED_TRACE(name);
            m_Plan.Clear();
            m_Plan.SetDialogs(&m_Dialogs);
            // Rotate turns by 90 once, Move moves 50 towards the front once.
            m_Dialogs = CScriptedPlanDialogs();
            m_Dialogs.angles = {90};
            m_Dialogs.moves = {{1, 50}};
            ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-300, 0, 100}, {0, 0, 0}, false));
            ASSERT_TRUE(m_Plan.PlaceCabinet(unit_tables::BU2D60(), {-300, 0, 200}, {0, 0, 0}, false));
            m_Plan.ApplyVisibility(hidden);
            m_ViewManager.Render();
            const vector3df before = m_Plan.GetUnits()[0]->GetGroupNode()->getPosition();
            const size_t units = m_Plan.GetUnits().size();
            c.run();
            // The command did what it does.
            ASSERT_FALSE(m_Plan.GetUnits().empty());
            EXPECT_TRUE(m_Plan.GetUnits().size() != units ||
                        m_Plan.GetUnits()[0]->GetGroupNode()->getPosition() != before ||
                        m_Plan.GetUnits()[0]->GetGroupNode()->getRotation().Y != 0);
            const std::string live = Picture(name + "-live");

            // Written and read back as a project is, the layers applied after the read.
            CXMLFileGenericNew project;
            project.SetRootName(L"Root");
            m_Plan.WriteXML(project.GetRoot());
            const size_t written = m_Plan.GetUnits().size();
            m_Plan.Clear();
            CXMLFileGenericNew reopened;
            ASSERT_TRUE(reopened.LoadFromString(project.GetXML()));
            m_Plan.LoadFromXML(&reopened);
            m_Plan.ApplyVisibility(hidden);
            m_Plan.Refresh2DColors();
            ASSERT_EQ(m_Plan.GetUnits().size(), written);
            const std::string read = Picture(name + "-read");

            const std::pair<int, int> difference = Compare(live, read);
            EXPECT_EQ(difference.first, 0) << live << " against " << read;
            EXPECT_GT(difference.second, 200) << live; // the walls and the units' outlines
        }
}
} // namespace
