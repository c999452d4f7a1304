// The layout of a front's "D" tree: every item gets its width, height, left and bottom inside
// the front. Fixed sizes ("30cm", "W-2*Gap") are evaluated over the table's variables; the room
// they leave in the direction of a list is shared equally among the items without a size; an
// item divided by child "D" items has them laid out inside its own rectangle.
//
// An item is free in a direction when its attribute for that direction ("X" side by side, "Z"
// stacked) is empty, or when its size there is exactly 0 and not undefined. A size that is
// "VOID" or does not evaluate is undefined: 0, no room and no share. Nothing keeps the share
// from being negative when the fixed sizes exceed the region.
//
// Messages: each call shows at most one expression message, the first error met, never one box
// per item; only when the evaluator has messages on (DistributeItemSizes' own evaluator does).
// Entries of a list that are null or not CFrontItem are passed over.
#pragma once

#include "units/OrnelUnit.h"

class CFrontItem;
class CParseExpression;
class CXMLDataList;

enum class ELayoutDirection
{
    SideBySide, // widths shared, items from left to right
    Stacked,    // heights shared, items from the bottom up
};

// Both undefined flags cleared, then the width from "X" and the height from "Z": "VOID" (any
// case) gives 0 and the undefined flag; an empty text leaves the size alone; with an evaluator
// the text's value in the drawing unit, or 0 and the undefined flag when it does not parse;
// without one the length as written, its unit kept.
void EvaluateItemSize(CParseExpression* evaluator, CFrontItem* item);

// Lays the top-level items of a front out side by side in the region, over the "Var" items
// ("Name", "Value") of variables (may be null). Nothing happens when items is null.
void DistributeItemSizes(CXMLDataList* items, const COrnelUnit& left, const COrnelUnit& bottom,
                         const COrnelUnit& width, const COrnelUnit& height,
                         const CXMLDataList* variables);

// Lays items out in the region in the given direction, then each item's child "D" list inside
// its own rectangle: side by side when its "D" is "H" (any case), stacked otherwise.
void LayOutItems(CXMLDataList* items, ELayoutDirection direction, const COrnelUnit& left,
                 const COrnelUnit& bottom, const COrnelUnit& width, const COrnelUnit& height,
                 CParseExpression* evaluator);
