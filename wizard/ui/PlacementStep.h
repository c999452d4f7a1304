// What the frame asks of the element placement step (steps 8 to 14), whatever page serves it:
// the page itself (a panel of the frame like the others), set up with the run's documents,
// refreshed when its step shows, checked on Next and stored without checks on Prev, switched to
// one element type per step.
#pragma once

#include <memory>

class CBw7CatalogA;
class CCatalogs;
class CWizardPage;
class CXMLWizardFurniture;

class IPlacementStep
{
public:
    virtual ~IPlacementStep() = default;
    // The page the frame creates over its page area, shows and hides.
    virtual CWizardPage& Page() = 0;
    // After the page got the buffer and the preferences, before it is created: the kitchen
    // catalog, the catalogs index and the rules.
    virtual void SetUp(CBw7CatalogA* catalog, CCatalogs* catalogs, CXMLWizardFurniture* rules) = 0;
    virtual void Refresh() = 0;
    // Checks the step (unless going back) and writes its elements; false keeps the step.
    virtual bool CheckStep(bool goingBack) = 0;
    // The element type of a step (9 sink, 10 dishwasher, 11 stove and oven, 12 hood, 13 tall
    // unit, 14 refrigerator) on and every other off; 0: all off, the corner elements' step.
    virtual void SelectElementStep(int step) = 0;
    // The current step has no element to place.
    virtual bool IsStepEmpty() const = 0;
    // Deletes the unit footprints of the preview.
    virtual void ClearFootprints() = 0;
};

// The placement step of this build; null while the library has none, and the frame then
// furnishes on Next of the furniture step with the elements it proposes itself (the corners).
std::unique_ptr<IPlacementStep> MakePlacementStep();
