// The variant list beside the browser of the cabinet and appliance panels, apart from any
// window: the widths in which the chosen entry's family exists ("X_" attributes of its parent
// group, else its own, else its own width), which of them the entry itself offers, and the
// sibling entry of another width.
//
// "X_" values carry their unit ("40cm"): an entry of the list is enabled when its text equals
// one of the entry's own values (without regard to case) or reads as the same length.
#pragma once

#include "CString.h"

#include <vector>

class CXMLItem;

struct SVariantWidth
{
    CString text;
    bool enabled = false;
};

enum class VariantPanel
{
    kCabinet,   // a width without "X_" shows as its number, the unit dropped
    kAppliance, // ... converted into the drawing unit
};

// The list for the entry (null: none). previous is the text selected before; selected receives
// the position to select (-1 when nothing is enabled).
std::vector<SVariantWidth> BuildVariantWidths(const CXMLItem* entry, VariantPanel panel,
                                              const CString& previous, int& selected);
// Whether two width texts name the same width (equal texts, or the same length).
bool SameWidth(const CString& a, const CString& b);
// Whether the entry has an "X_" attribute of that width.
bool HasWidth(const CXMLItem* entry, const CString& width);
// The first entry of the selection's own list (the selection and its siblings) that has the
// width; null when none or when the selection has no list.
CXMLItem* FindVariantSibling(const CXMLItem* selection, const CString& width);

class CBw7CatalogA;
class CCatalogs;
class CXMLDataList;

// What can be built into the cabinet entry, for its tab strip: the appliance places of its
// door combinations, then its cabinet's appliances (copies), each named after its kind in the
// catalogs index's "ApplianceCatalog" category (all languages) when the index is given.
void CollectCabinetParts(CBw7CatalogA* catalog, CXMLItem* cabinet, CCatalogs* index,
                         CXMLDataList* parts);
