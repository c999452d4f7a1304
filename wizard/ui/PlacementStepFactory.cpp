#include "ui/PlacementStep.h"

// The placement page is built separately; this is where the frame gets it from.
std::unique_ptr<IPlacementStep> MakePlacementStep()
{
    return nullptr;
}
