/*
 * Hands the listing function to a shared check with three samples: a rotation icon, a bitmap and a
 * dialog template.
 */
#include "LibraryResourceIds.h"
#include "ResourceListingCheck.h"
#include "resources/OrvexResources.h"

TEST(OrvexResources, AreListedWithoutBeingMade)
{
    ExpectListedWithoutBeingMade(ListOrvexResources,
                                 {{L"ICON", kUnitRotationIcons[2][1], kIconFileStart},
                                  {L"BITMAP", IDB_MOVE_PLAN, kBitmapFileStart},
                                  {nullptr, IDD_DLG_MOVE}});
}
