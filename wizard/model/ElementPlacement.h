// What the element placement step reads from and writes into the wizard buffer, apart from its
// window: the positions an element can take (furnished walls, inward corners between them),
// how many corner elements a room takes, the checks that an element fits where the user put
// it, the positions the page proposes (centred under a window or over the stove, beside the
// sink), where an element stands in the plan, and writing the step's elements back.
//
// Elements are items "A" of the chosen-element list (the child list "A" of the furniture page's
// first item): "Type", "Name", "ID", "Width", "Width2", "K", "Photo", "Left", "Wall" (corner
// elements "Wall1", "Wall2", "LongName", "WallUnit") and their appliances as children "I".
#pragma once

#include "CString.h"
#include "model/FurnishChoice.h"

#include <functional>
#include <vector>

class CAutoFurnish;
class CXMLDataList;
class CXMLItem;
class CXMLWizardBuffer;

// --- positions -------------------------------------------------------------------------------

// A copy "I" of every wall of the walls' page whose "AutoFurnish" is "1", in page order.
void BuildWallPositions(CXMLWizardBuffer& buffer, CXMLDataList& positions);
// An item "Corner" for every pair of consecutive furnished walls that turns inward, and for
// the last and the first wall when the outline is closed: "LongName" = between + first Id +
// and + second Id, "Wall1", "Wall2".
void BuildCornerPositions(CXMLWizardBuffer& buffer, bool closed, const CString& between,
                          const CString& andText, CXMLDataList& positions);
// The inward corners between consecutive walls of the walls' page (whether furnished or not), the
// closing corner included when the outline is closed.
int CountInwardCorners(CXMLWizardBuffer& buffer, bool closed);
// At most an upper and a lower corner element per inward corner.
inline int MaxCornerElements(int inwardCorners)
{
    return 2 * inwardCorners;
}

// The size variant (an item "I" in a unit's "I" list, at any depth) whose "ID" is the id.
CXMLItem* FindSizeVariant(const CXMLDataList* units, const CString& id);

// --- checks ------------------------------------------------------------------------------------

// What a check found: passed, or failed with the text to show (empty: the failure has no text).
struct SPlacementCheck
{
    bool passed = true;
    CString message;
};

// A corner element stands where its "Wall1" ends and its "Wall2" begins: not on a corner taken
// by another element of its level, leaving room along a wall it shares with another corner
// element, clear of doors (and, for an upper unit, windows) near the corner. hasPosition: the
// page's position box has a chosen entry.
SPlacementCheck CheckCornerElement(CXMLWizardBuffer& buffer, const CXMLItem* element,
                                   bool hasPosition);
// Any other element lies inside its wall, clear of doors (windows for a refrigerator or stove
// and oven), of the lower corner elements of its wall, of the elements placed before it on its
// wall, and of what stands in the corners at its two ends. pageType: the step's element type.
// decimals: the page's; a "Cabinet_Min_Distance" below half a step of them is kept as none, so
// an element may start where the one before it ends (positions written with 0 decimals could
// not keep 0.01 cm). A refusal for something in the way names it: its type's label and its
// "Left" on its wall ("...: Corner at 310cm").
SPlacementCheck CheckElementPosition(CXMLWizardBuffer& buffer, const CAutoFurnish& engine,
                                     const CXMLItem* element, const CString& pageType,
                                     bool hasPosition, int decimals);
// Where a new element goes when the proposal (its "Wall" and "Left") fails the position check:
// the smallest "Left" (at the decimals) from the proposal on on the same wall that passes,
// else the smallest from 0 on that wall, else the smallest on the next walls of the list (the
// position box's order, coming round to the ones before). False when no place passes; the
// element's "Wall" and "Left" are left as they came in every case.
bool FindFreePosition(CXMLWizardBuffer& buffer, const CAutoFurnish& engine, CXMLItem& element,
                      const CString& pageType, int decimals, const std::vector<CString>& walls,
                      CString& wall, double& left);

// --- proposed positions ------------------------------------------------------------------------

// The start that centres a unit of that width over something from left, width wide, in the
// drawing unit rounded to the decimals ("130cm" for a window at 120, 100 wide and a unit of 80).
CString CentredStart(const CXMLItem& over, const CString& unitWidth, int decimals);
// A dishwasher beside the sink, the minimum cabinet distance away: left of it (the unit's width
// before it) or right of it (after its end), rounded to the decimals (180cm right of a sink at
// 120, 60 wide, with 0 decimals: the position check takes it, as the distance is below half a
// step).
CString BesideSinkStart(const CXMLItem& sink, const CString& unitWidth, bool leftOfSink,
                        int decimals);

// --- the plan ----------------------------------------------------------------------------------

// Where the element stands in the plan (drawing units) and its wall's direction, walking the
// profile points of the room shape's page from (0, 0): a corner element at the end of its "Wall1"
// less its width, any other element at its "Left" along its "Wall". False when its wall is no
// point.
bool ElementPlanPosition(CXMLWizardBuffer& buffer, const CXMLItem& element, bool corner,
                         double& x, double& y, double& vx, double& vy);

// The data folder's "Catalog\<path>\photos\<kind>\" for a manufacturer's "Path"; empty for a
// path that would leave the catalog folder (absolute, a drive, or a ".." part).
CString CatalogPhotoFolder(const CString& path, const wchar_t* kind);

// --- step texts ---------------------------------------------------------------------------------

// The finish text shows on the step when the user chose none of the element types that come
// after it (the furniture page's first item, "1" chosen; a missing choice counts as not chosen).
bool IsLastElementStep(const CXMLItem* choices, const CString& type);
// The notice of an element that fits on none of the furnished walls, naming its type ("There is
// no room for the Refrigerator on the furnished walls"). One text per type, so that a language
// can make its words agree with the element ("para la Columna", "para el Frigorífico"). Empty
// for the corner units, which the user adds by hand.
CString NoRoomText(const CString& type);

// --- writing back -------------------------------------------------------------------------------

// Removes (and deletes) every item of the list whose "Type" is the type, without regard to case.
void RemoveElementsOfType(CXMLDataList* list, const CString& type);
// Appends to the list a copy "A" of the element's attributes and of its appliances (children
// "I").
CXMLItem* AppendElementCopy(CXMLWizardBuffer& buffer, CXMLDataList& list, const CXMLItem& element);
// The element's appliances: the catalogue's references ("R" with "ID") of the two IDs, each as
// a child "I" carrying all the reference's attributes; an ID without reference is left out,
// and without a first one there are none.
void SetElementAppliances(CXMLItem& element, const CXMLDataList* references, const CString& first,
                          const CString& second);
// Removes what only the wizard's own preview uses ("Unit2D", the footprint handle) from every
// chosen element, before the buffer leaves the wizard.
void RemovePreviewHandles(CXMLWizardBuffer& buffer);
// The "ID" of the element's first or second appliance (number 1 or 2); empty when none.
CString ElementApplianceId(const CXMLItem& element, int number);
// The reference ID a step proposes for an appliance kind: the catalogs index's default of
// category "ApplianceCatalog" when the catalogue has it, else the catalogue's first reference of
// the kind; empty without a default for the kind or without references.
CString DefaultApplianceId(const CXMLDataList* defaults, const CXMLDataList* references,
                           const CString& kind);
// The width of an appliance reference (its catalogue item's "X_1"), as text with unit.
using ReferenceWidthSource = std::function<CString(const CXMLItem& reference)>;
// For an appliance that fills its unit (the dishwasher, the refrigerator): the catalogs
// index's default of the kind when its width is the unit's, else the first reference of the
// kind of that width, else DefaultApplianceId.
CString DefaultApplianceIdOfWidth(const CXMLDataList* defaults, const CXMLDataList* references,
                                  const CString& kind, const CString& unitWidth,
                                  const ReferenceWidthSource& widthOf);
// The element types whose appliance is chosen by the unit's width.
bool IsApplianceOfUnitWidth(const CString& type);
