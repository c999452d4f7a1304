/*
 * Runs AddWizardTemplates through the shared listing check, expecting the menu icon bitmap with
 * its opening bytes and the frame's entry.
 */
#include "ResourceListingCheck.h"
#include "resources/PathlumeResources.h"
#include "resources/PlacementResourceIds.h"
#include "resources/WizardResourceIds.h"

TEST(PathlumeResources, AreListedWithoutBeingMade)
{
    ExpectListedWithoutBeingMade(AddWizardTemplates,
                                 {{L"BITMAP", IDB_WIZARD_MENU_ICONS, kBitmapFileStart},
                                  {nullptr, IDD_WIZARD_FRAME}});
}
