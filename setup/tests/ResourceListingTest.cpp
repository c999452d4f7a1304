/*
 * Checks that listing VlcrSetup's resources makes none of them, with the banner and the set-up
 * dialog as samples.
 */
#include "ResourceListingCheck.h"
#include "VlcrSetupResourceIds.h"
#include "VlcrSetupResources.h"

TEST(VlcrSetupResources, AreListedWithoutBeingMade)
{
    ExpectListedWithoutBeingMade(ListVlcrSetupResources, {{L"BITMAP", IDB_BANNER, kBitmapFileStart},
                                                          {nullptr, IDD_VLCRSETUP_DIALOG}});
}
