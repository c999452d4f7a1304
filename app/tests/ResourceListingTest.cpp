/*
 * Hands the resource listing to a shared check, with an icon, a picture starting as a PNG file
 * does and a dialog.
 */
#include "ResourceListingCheck.h"
#include "VellicorResourceIds.h"
#include "VellicorResources.h"

TEST(VellicorResources, AreListedWithoutBeingMade)
{
    ExpectListedWithoutBeingMade(ListVellicorResources,
                                 {{L"ICON", IDI_BULB_DIM, kIconFileStart},
                                  {L"BITMAP", 131, "\x89PNG"}, // a picture of resources/art
                                  {nullptr, IDD_DLG_LIGHTS}});
}
