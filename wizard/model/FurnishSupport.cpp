/*
 * Turns length attributes into plain numbers in drawing units and back into text with a unit, so
 * that callers can calculate without handling units. Two kinds of comparison are used on purpose:
 * Compare is tolerant and serves decisions, while SortItemsByLength orders by exact values. The
 * sort works on a copy of the item pointers and then writes them back into the list's own slots.
 */
#include "model/FurnishSupport.h"

#include "model/WizardValues.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cmath>

namespace furnish
{
std::vector<CXMLItem*> Items(const CXMLDataList* list)
{
    std::vector<CXMLItem*> items;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        if (CXMLItem* item = list->GetNext(pos))
            items.push_back(item);
    }
    return items;
}

namespace
{
// Infinity and NaN become 0. A NaN would also break the ordering that std::stable_sort relies on.
double Drawing(const CString& text)
{
    const double value = COrnelUnit(text).GetDrawingValue();
    return std::isfinite(value) ? value : 0.0;
}
} // namespace

double Length(const CXMLItem* item, const wchar_t* name)
{
    return item ? Drawing(item->GetAttribute(name)) : 0.0;
}

double LocalizedLength(const CXMLItem* item, const wchar_t* name)
{
    return item ? Drawing(item->GetLocalizedAttribute(name)) : 0.0;
}

void SetLength(CXMLItem* item, const wchar_t* name, double drawingValue, std::int32_t unit)
{
    double value = ConvertLength(kUnitDrawing, drawingValue, unit);
    // Sums of short decimals carry binary noise ("180.03000000000003"); a millionth of a unit
    // is far below anything a kitchen can tell apart.
    value = std::round(value * 1e6) / 1e6;
    // Negative zero compares equal to 0.0, so a tiny negative such as -0.0000001, rounded to -0.0,
    // is replaced by a positive zero.
    if (value == 0.0)
        value = 0.0; // no "-0cm"
    item->SetAttribute(name, COrnelUnit(value, unit).Format());
}

double Preference(const wchar_t* key, const wchar_t* fallback)
{
    return Drawing(WizardPreference(L"kWizard", key, fallback));
}

int Compare(double a, double b)
{
    return CompareLengths(COrnelUnit(a, kUnitDrawing), COrnelUnit(b, kUnitDrawing));
}

bool Is(const CXMLItem* item, const wchar_t* name, const wchar_t* value)
{
    return item && item->GetAttribute(name).CompareNoCase(value) == 0;
}

CXMLItem* AppendItem(CXMLDataList* list, const CXMLItem* source)
{
    // The list must not be null. The new item gets its attributes before it is attached.
    CXMLItem* item = list->CreateNamedItem(L"I");
    if (source)
        item->SetAttributes(source);
    return AddItemToList(item, list);
}

void Clear(CXMLDataList* list)
{
    if (list)
        list->RemoveAll();
}
} // namespace furnish

void SortItemsByLength(CXMLDataList* list, const wchar_t* attribute, bool descending)
{
    if (!list)
        return;
    struct Entry
    {
        CXMLItem* item;
        double value;
    };
    // Each length is parsed once here rather than on every comparison.
    std::vector<Entry> entries;
    for (CXMLItem* item : furnish::Items(list))
        entries.push_back({item, furnish::Length(item, attribute)});
    // Descending, the values 0, 60, 90, 60 become 0, 90, 60, 60, and the two 60s keep their order.
    if (descending)
    {
        // Items not above zero keep their places ahead of the sorted ones.
        std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) {
            return !furnish::Greater(e.value, 0.0);
        });
        // After the partition, the first value above zero marks where the sorted part begins; if
        // there is none, the sort gets an empty range.
        auto first = std::find_if(entries.begin(), entries.end(), [](const Entry& e) {
            return furnish::Greater(e.value, 0.0);
        });
        std::stable_sort(first, entries.end(),
                         [](const Entry& a, const Entry& b) { return a.value > b.value; });
    }
    else
    {
        // Exact order (a tolerant one is no strict weak order); ties keep their order.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.value < b.value; });
    }
    std::size_t index = 0;
    for (POSITION pos = list->GetHeadPosition(); pos && index < entries.size();)
    {
        // GetNext moves pos on, so the slot to overwrite is remembered first. Null slots are
        // passed over just as Items left them out, which keeps slots and entries in step.
        const POSITION here = pos;
        if (list->GetNext(pos))
            list->SetAt(here, entries[index++].item);
    }
}
