// The list of items' two exports: a spreadsheet file (.xlsx: a header row, then one row per item
// with its order number; every cell a text or a number, never a formula; the measures as
// numbers in the drawing unit, its symbol in their column titles: "Width (cm)") and the hand-over to an
// outside estimating program (the item list written as an XML file whose path is the program's
// only argument; the program is started directly, without a shell, and not waited for).
#pragma once

#include "CString.h"

#include <vector>

class CXMLItem;

// One row of the list as the grid shows it: order number (0 for a section row) and seven texts.
struct ItemListRow
{
    int order = 0;
    CString cells[7];
};

// Writes the rows under the header texts to an .xlsx file through a temporary file beside it;
// false (and an earlier file left intact) when it cannot be written. When the spreadsheet
// library cannot be loaded, nothing is written and `reason` says what is missing; when the
// file cannot be made in its folder or put in place, `reason` is the system's word for why
// (else it stays empty).
bool WriteItemListSpreadsheet(const CString& path, const CString (&headers)[7],
                              const std::vector<ItemListRow>& rows, CString* reason = nullptr);

// Writes the item list (its root item with "Unit", "App" and "Acc") as an XML file.
bool WriteItemListXml(const CXMLItem* root, const CString& path);

// Starts the program with the one argument; false when it cannot be started. A program that
// ended is reaped at the next call.
bool StartEstimateProgram(const CString& program, const CString& argument);

// The folder for files handed to other programs: $XDG_CACHE_HOME/Tarnwick/Vellicor (default
// ~/.cache/...), made when missing.
CString HandOverFolder();
