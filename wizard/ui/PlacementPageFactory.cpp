#include "ui/PlacementPage.h"

// The placement page is built separately; this is where the frame gets it from.
std::unique_ptr<CPlacementPageBase> MakePlacementPage()
{
    return nullptr;
}
