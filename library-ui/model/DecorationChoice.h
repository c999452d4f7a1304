// The decoration insertion's data rules, apart from its dialog: the reference made from the
// browser's selection, the photo looked up for it, the width checked against the free space,
// and what the choice writes into the table's decoration "Tab" (reference, texts, photo path,
// measures, "S" and "G" lists).
#pragma once

#include "CString.h"

class CXMLItem;
class CXMLDataList;

// The item of the browser's fourth level and the variant of its fifth; a fifth level without
// a selection means no variant (the reference is then the item's "ID").
struct SDecorationSelection
{
    CXMLItem* item = nullptr;
    CXMLItem* variant = nullptr;
};

// The item's "ID"; with a variant, its "ID" appended when its "UseLastLevel" is "1", else in
// its place.
CString ComposeDecorationReference(const SDecorationSelection& selection);
// catalog folder + "\photos\ornel\".
CString GetDecorationPhotoFolder(const CString& catalogFolder);
// The picture shown for the selection: the variant's "Photo", else the reference, in the photo
// folder (with the usual extension retries); empty when neither exists.
CString FindDecorationPhoto(const CString& catalogFolder, const SDecorationSelection& selection);
// The width the fit check uses: the tab's "InputX" value, else the item's; empty without one.
CString GetDecorationWidth(CXMLItem* tab, const SDecorationSelection& selection);
// Whether the width (empty = 0) exceeds the free space; an empty limit always fits. Both are
// lengths, a text without unit in the drawing unit.
bool ExceedsFreeSpace(const CString& limit, const CString& width);
// Whether one of the tab's "InputX", "InputY", "InputZ", "InputE" differs from the item's at two
// decimals in the drawing unit (only where both have the variable).
bool MeasuresDifferFromCatalog(CXMLItem* tab, CXMLItem* item);
// Whether the item gives the measure of the Type ("InputX", "InputY", "InputZ", "InputE"): a
// variable of it, or for the elevation an "Elevation".
bool DefinesDecorationMeasure(CXMLItem* item, const CString& type);
// The copies the measures dialog edits: the tab's variables but those of a measure the item
// does not give, whose box the dialog then shows disabled, so nothing typed there comes back.
void CopyEditableMeasureVars(CXMLItem* tab, CXMLItem* item, CXMLDataList& copies);
// Empties the tab's "Var" list (made when missing): a new item starts its measures afresh.
void ClearDecorationVars(CXMLItem* tab);

// Before the measures dialog: the tab's "Var" list completed with copies of the item's
// "InputX/Y/Z" it lacks and the elevation as the insertion completes it, the remembered
// elevation put on its "InputE" when the item gives an elevation, and copies of the item's
// "VInput" variables whose name the tab lacks.
void CompleteMeasureVars(CXMLItem* tab, CXMLItem* item, const CString& rememberedElevation);
// After OK in the measures dialog: the edited values taken back into the tab (the elevation
// also into the tab's "Elevation" and the remembered elevation), and the variant's "bExport".
void ApplyEditedMeasures(CXMLItem* tab, const CXMLDataList& edited, CXMLItem* variant,
                         bool exportFlag, CString& rememberedElevation);

// The choice written into the tab: "Reference", "Description", "Price", "DWG", "XPRM", "Photo"
// (the composed path, whether or not the file exists), the measures (an "Elevation" variable
// made from the item's "Elevation" and "Units" when neither has an "InputE"), the "VInput"
// variables, the "S" and "G" lists and "bExport".
void WriteDecorationChoice(CXMLItem* tab, const SDecorationSelection& selection,
                           const CString& catalogFolder);
