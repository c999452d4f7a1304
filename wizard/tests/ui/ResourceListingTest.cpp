// The wizard's resources are listed without being made: a search that misses paints no picture
// and builds no template, and a read makes only what it reads.
#include "Resources.h"
#include "resources/PathlumeResources.h"
#include "resources/PlacementResourceIds.h"
#include "resources/WizardResourceIds.h"

#include <gtest/gtest.h>

TEST(PathlumeResources, AreListedWithoutBeingMade)
{
    CResourceModule listed("Pathlume listed", AddWizardTemplates);
    EXPECT_EQ(listed.CountMade(), 0);
    EXPECT_EQ(listed.FindData(L"BITMAP", 65535), nullptr);
    EXPECT_EQ(listed.FindDialog(65535), nullptr);
    EXPECT_EQ(listed.CountMade(), 0);

    const std::string* icons = listed.FindData(L"BITMAP", IDB_WIZARD_MENU_ICONS);
    const CDialogTemplate* frame = listed.FindDialog(IDD_WIZARD_FRAME);
    ASSERT_TRUE(icons && frame);
    EXPECT_EQ(icons->substr(0, 2), "BM");
    EXPECT_FALSE(frame->items.empty());
    EXPECT_EQ(listed.CountMade(), 2);
}
