// The program's resources are listed without being made: a search that misses paints no picture
// and builds no template, and a read makes only what it reads.
#include "VellicorResourceIds.h"
#include "VellicorResources.h"

#include <gtest/gtest.h>

TEST(VellicorResources, AreListedWithoutBeingMade)
{
    CResourceModule listed("Vellicor listed", ListVellicorResources);
    EXPECT_EQ(listed.CountMade(), 0);
    EXPECT_EQ(listed.FindData(L"ICON", 65535), nullptr);
    EXPECT_EQ(listed.FindData(L"MENU", 65535), nullptr);
    EXPECT_EQ(listed.FindDialog(65535), nullptr);
    EXPECT_EQ(listed.CountMade(), 0);

    const std::string* icon = listed.FindData(L"ICON", IDI_BULB_DIM);
    const std::string* drawn = listed.FindData(L"BITMAP", 131); // a picture of resources/art
    const CDialogTemplate* dialog = listed.FindDialog(IDD_DLG_LIGHTS);
    ASSERT_TRUE(icon && drawn && dialog);
    EXPECT_EQ(icon->substr(0, 4), std::string("\0\0\1\0", 4)) << "an icon file";
    EXPECT_EQ(drawn->substr(0, 4), "\x89PNG");
    EXPECT_EQ(dialog->caption, L"Lights");
    EXPECT_EQ(listed.CountMade(), 3);
}
