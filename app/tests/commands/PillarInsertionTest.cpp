// The pillar command's user side: the dialog opens with the room's sizes and gives back what was
// typed; the placing step gives up without a pillar to place.
#include "../VellicorDialogTestSupport.h"
#include "PillarInsertion.h"
#include "VellicorResourceIds.h"
#include "ui/ModalDriver.h"

TEST_F(VellicorDialogTest, PillarInsertionRunsTheMeasuresDialog)
{
    const struct
    {
        const char* name;
        ModalDriver driver;
        bool accepted;
        tagPillarSizes after;
    } cases[] = {
        {"typed sizes come back",
         [](CDialogDriver& d)
         {
             EXPECT_EQ(d.GetText(IDC_PILLAR_WIDTH), L"40cm");
             d.SetText(IDC_PILLAR_WIDTH, L"45cm");
             d.SetText(IDC_PILLAR_HEIGHT, L"2.5m");
             d.Click(IDOK);
         },
         true,
         {45, 250, 12, 10}},
        {"cancel keeps the sizes",
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PILLAR_WIDTH, L"99cm");
             d.Click(IDCANCEL);
         },
         false,
         {40, 0, 12, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        drivers.Add(c.driver);
        tagPillarSizes sizes{40, 0, 12, 10};
        CPillarInsertion insertion;
        EXPECT_EQ(insertion.RunPillarDialog(sizes), c.accepted);
        EXPECT_EQ(sizes.width, c.after.width);
        EXPECT_EQ(sizes.height, c.after.height);
        EXPECT_EQ(sizes.depth, c.after.depth);
        EXPECT_EQ(sizes.elevation, c.after.elevation) << "the dialog never changes the elevation";
        EXPECT_EQ(drivers.GetPending(), 0);
    }
    CPillarInsertion insertion;
    // The placing tool needs a pillar and the application's view and room; without them it
    // has nothing to act on (a placed pillar is checked with the tool, editing/tests).
    EXPECT_EQ(insertion.PlacePillar(nullptr, nullptr), EToolResult::kNothing);
}
