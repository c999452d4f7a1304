// The 2D colour table: the fill colours of the plan symbols by class ("ID_BASE", "ID_WALL",
// "ID_HOOD", "ID_SINK", "ID_RANGE", "ID_FRIDGE"). One table for the whole program, loaded from
// "data/2DColors.xml" at start-up, replaced by the "C" items of an opened project that has
// them, edited by the 2D colours dialog and written into every saved project.
//
// Its root holds "C" items: "ID" (the class, compared without regard to case), "Name" and
// "Name_" + language code (shown by the dialog), "Color" ("a,r,g,b") and, while the colours
// are switched off, "OldColor".
//
// It lives below the units and the plan editor so that they read it without knowing the
// application.
#pragma once

#include "CString.h"

#include <SColor.h>

class CXMLDataList;
class CXMLFileGenericNew;
class CXMLItem;

// The program's table document (empty until loaded).
CXMLFileGenericNew& Get2DColorTable();
// Loads "data/2DColors.xml" (encoded) through the data archives; false, leaving the table
// empty, when it is missing or unreadable.
bool Load2DColorTable();

// The colour of the class id: opaque black (255,0,0,0) for an empty id, a table without a "C"
// list, an id that no item has, or an item without "Color"; else its "Color". The result is
// also stored in color.
irr::video::SColor Get2DColor(const CString& id, irr::video::SColor& color);

// An opened project's "C" items take the place of the table's: only when the project has some
// and the table has a "C" list (a table without any root gets a root and list first; a root
// without a "C" list keeps the table as it is). True when the table changed.
bool Replace2DColors(const CXMLDataList* projectColors);
// Appends copies of the table's "C" items to a project's root.
void Write2DColors(CXMLItem* projectRoot);
