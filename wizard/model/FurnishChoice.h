// What the walls-to-furnish page, the furniture choice page and the rules dialog read from and
// write into the wizard buffer, apart from their windows: which walls may be furnished, the
// manufacturer and the six appliance flags of the furniture page, and the rule answers of the
// rules' page.
#pragma once

#include "CString.h"
#include "model/ElementKind.h"

#include <map>
#include <vector>

class CXMLDataList;
class CXMLItem;
class CXMLWizardBuffer;
class CXMLWizardFurniture;

// --- walls to furnish -------------------------------------------------------------------------

struct SFurnishWallRow
{
    CString id;
    bool ticked = false;
    // False for a wall shorter than "Wall_Min_Autofurnish": its tick is cleared at once.
    bool canTick = true;
};

// One row per wall of the walls' page at least "Wall_Min_Width" (2 m) long, in page order; ticked
// when it may be furnished and its "AutoFurnish" is "1".
std::vector<SFurnishWallRow> FurnishWallRows(const CXMLDataList* walls);
// Whether a wall of that length may be ticked (at least "Wall_Min_Autofurnish", 100 cm).
bool CanFurnishWallOf(const CString& length);
// The preview's first flags, per wall Id: 1 for a wall at least "Wall_Min_Width" long, the
// page's own default here being 1 m.
std::map<CString, int> InitialFurnishFlags(const CXMLDataList* points);
// Whether some row is ticked.
bool HasWallToFurnish(const std::vector<SFurnishWallRow>& rows);
// Writes "AutoFurnish" of every wall of the walls' page: a ticked row "1", every other wall "0"
// (also those too short to be listed, which the furnishing must not use). An unticked wall loses
// the corner elements and the units placed on it. Without the furnishing wish the chosen elements
// go instead and nothing else changes. False, writing nothing, when a row names no wall.
bool StoreWallsToFurnish(CXMLWizardBuffer& buffer, const std::vector<SFurnishWallRow>& rows,
                         bool furnish);
// Deletes every chosen element (list "A" of the furniture page).
void DropChosenElements(CXMLWizardBuffer& buffer);
// Deletes the whole furniture choice: every item of the furniture page.
void DropFurnitureChoice(CXMLWizardBuffer& buffer);
// The chosen elements of type "Corner" (compared without regard to case).
int CountChosenCorners(CXMLWizardBuffer& buffer);

// --- manufacturer and appliances --------------------------------------------------------------

// Whether the rules document offers any manufacturer.
bool HasManufacturers(CXMLWizardFurniture& rules);
// The one manufacturer the whole run uses: the one the furniture page names (by "File" and "Path"),
// else the one of the default cabinet catalog (the catalogs index's "Default" entry, may be null),
// else the first of the rules document; null when there is none.
CXMLItem* ChosenManufacturer(CXMLWizardFurniture& rules, CXMLWizardBuffer* buffer,
                             const CXMLItem* defaultCatalog);

// The archive name of the manufacturer's kitchen catalog ("Catalog/" + Path + "/" + File, by
// the catalog path rule); empty without a Path or File, or when they would leave the data folder.
CString KitchenCatalogName(const CXMLItem* manufacturer);

struct SFurnitureChoice
{
    CXMLItem* manufacturer = nullptr;
    ElementFlags flags = AllElementFlags();
};
// The flags stored in the furniture page's item; false (flags untouched) when the furniture page
// has no item.
bool ReadFurnitureChoice(CXMLWizardBuffer& buffer, SFurnitureChoice& choice);
// Writes the furniture page's item (made on the first store): the manufacturer's "Name", "File" and
// "Path" and the six flags. A manufacturer other than the stored one drops every chosen element; an
// unticked type drops every element of that type. A furniture page without its item is left alone.
void StoreFurnitureChoice(CXMLWizardBuffer& buffer, const SFurnitureChoice& choice);

// --- rule answers -----------------------------------------------------------------------------

struct SRuleRow
{
    CXMLItem* rule = nullptr;
    CString name;
    std::vector<CString> choices;
    CString answer;
    // An option rule (two options or more); otherwise a Yes/No rule.
    bool options = false;
};
CString RuleYesText();
CString RuleNoText();
// One row per rule of the manufacturer, with the answer the rules' page holds (the first option, or
// Yes, when it holds none).
std::vector<SRuleRow> BuildRuleRows(CXMLWizardBuffer& buffer, const CXMLItem* manufacturer);
// Rebuilds the rules' page from the rows. Rows for no rule at all leave the rules' page as it is:
// answers the furnishing needs are never wiped by an empty grid.
void StoreRuleAnswers(CXMLWizardBuffer& buffer, const std::vector<SRuleRow>& rows);
// The rules' page from the manufacturer's rules, each with its first option (or Yes).
void BuildDefaultRulesOf(CXMLWizardBuffer& buffer, const CXMLItem* manufacturer);
