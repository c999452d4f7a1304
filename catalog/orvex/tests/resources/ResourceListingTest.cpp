// The library's resources are listed without being made: a search that misses paints no picture
// and builds no template, and a read makes only what it reads.
#include "LibraryResourceIds.h"
#include "resources/OrvexResources.h"

#include <gtest/gtest.h>

TEST(OrvexResources, AreListedWithoutBeingMade)
{
    CResourceModule listed("Orvex listed", ListOrvexResources);
    EXPECT_EQ(listed.CountMade(), 0);
    EXPECT_EQ(listed.FindData(L"ICON", 65535), nullptr);
    EXPECT_EQ(listed.FindDialog(65535), nullptr);
    EXPECT_EQ(listed.CountMade(), 0);

    const std::string* turned = listed.FindData(L"ICON", kUnitRotationIcons[2][1]);
    const std::string* plan = listed.FindData(L"BITMAP", IDB_MOVE_PLAN);
    const CDialogTemplate* dialog = listed.FindDialog(IDD_DLG_MOVE);
    ASSERT_TRUE(turned && plan && dialog);
    EXPECT_EQ(turned->substr(0, 4), std::string("\0\0\1\0", 4)) << "an icon file";
    EXPECT_EQ(plan->substr(0, 2), "BM");
    EXPECT_FALSE(dialog->items.empty());
    EXPECT_EQ(listed.CountMade(), 3);
}
