// The set-up program's resources are listed without being made: a search that misses paints no
// picture and builds no template, and a read makes only what it reads.
#include "VlcrSetupResourceIds.h"
#include "VlcrSetupResources.h"

#include <gtest/gtest.h>

TEST(VlcrSetupResources, AreListedWithoutBeingMade)
{
    CResourceModule listed("VlcrSetup listed", ListVlcrSetupResources);
    EXPECT_EQ(listed.CountMade(), 0);
    EXPECT_EQ(listed.FindData(L"BITMAP", 65535), nullptr);
    EXPECT_EQ(listed.FindDialog(65535), nullptr);
    EXPECT_EQ(listed.CountMade(), 0);

    const std::string* banner = listed.FindData(L"BITMAP", IDB_BANNER);
    const CDialogTemplate* dialog = listed.FindDialog(IDD_VLCRSETUP_DIALOG);
    ASSERT_TRUE(banner && dialog);
    EXPECT_EQ(banner->substr(0, 2), "BM");
    EXPECT_FALSE(dialog->items.empty());
    EXPECT_EQ(listed.CountMade(), 2);
}
