// What the frame asks of the element placement step (the corner elements, then one step per
// element type), whatever page serves it:
// the page itself (a panel of the frame like the others), set up with the run's documents,
// refreshed when its step shows, checked on Next and stored without checks on Prev, switched to
// one element type per step.
#pragma once

#include "model/ElementKind.h"
#include "ui/WizardStepPage.h"

#include <memory>
#include <optional>

class CBw7CatalogA;
class CCatalogs;
class CXMLWizardFurniture;

class IPlacementStep : public IWizardStepPage
{
public:
    // After the page got the buffer and the preferences, before it is created: the kitchen
    // catalog, the catalogs index and the rules.
    virtual void SetUp(CBw7CatalogA* catalog, CCatalogs* catalogs, CXMLWizardFurniture* rules) = 0;
    // The element type's selector on and every other off; none: all off, the corner
    // elements' step.
    virtual void SelectElement(std::optional<EElementKind> kind) = 0;
    // The current step has no element to place.
    virtual bool IsStepEmpty() const = 0;
    // Deletes the unit footprints of the preview.
    virtual void ClearFootprints() = 0;
};

// The placement step of this build; null while the library has none, and the frame then
// furnishes on Next of the furniture step with the elements it proposes itself (the corners).
std::unique_ptr<IPlacementStep> MakePlacementStep();
