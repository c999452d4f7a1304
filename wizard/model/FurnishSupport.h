// What the furnishing engine's steps share: lengths read from items in drawing units, lengths
// written in the engine's unit, tolerant comparisons, a stable sort of item lists by a length,
// and the plain walk of an item list in document order.
#pragma once

#include "CString.h"

#include <cstdint>
#include <vector>

class CXMLDataList;
class CXMLItem;

namespace furnish
{
// The list's items in document order (null entries left out); empty for a null list.
std::vector<CXMLItem*> Items(const CXMLDataList* list);

// The attribute read as a length, in drawing units ("" and names read as 0).
double Length(const CXMLItem* item, const wchar_t* name);
// The localized attribute ("Length_ENU" before "Length") read as a length.
double LocalizedLength(const CXMLItem* item, const wchar_t* name);
// The attribute set to the drawing length converted to the unit, with the unit's symbol.
void SetLength(CXMLItem* item, const wchar_t* name, double drawingValue, std::int32_t unit);
// A "kWizard" length preference in drawing units.
double Preference(const wchar_t* key, const wchar_t* fallback);

// The tolerant comparison of two drawing lengths: 0 equal, 1 a longer, -1 a shorter.
int Compare(double a, double b);
inline bool Less(double a, double b) { return Compare(a, b) < 0; }
inline bool Greater(double a, double b) { return Compare(a, b) > 0; }
inline bool Equal(double a, double b) { return Compare(a, b) == 0; }

// Values compared without regard to case.
bool Is(const CXMLItem* item, const wchar_t* name, const wchar_t* value);

// A new item "I" attached at the list's tail, with the source's attributes when one is given.
CXMLItem* AppendItem(CXMLDataList* list, const CXMLItem* source = nullptr);
// Deletes the list's items (when it owns them) and empties it.
void Clear(CXMLDataList* list);
} // namespace furnish

// Reorders the list by the length in the attribute, keeping equal values in their order
// (smallest first, or widest first when descending). Items are moved, not copied, so their
// children stay. Descending, an item whose value is not above 0 stays ahead of the sorted ones.
void SortItemsByLength(CXMLDataList* list, const wchar_t* attribute, bool descending);
