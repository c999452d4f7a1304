/*
 * Works out which widths a catalog entry can be offered in, finds the sibling that has a chosen
 * width, and gathers the parts of a cabinet. Widths come from the "X_" attributes and are compared
 * through SameWidth, so differently written equal lengths match. BuildVariantWidths lists the
 * widths of the parent and enables those the entry itself has; FindVariantSibling uses the same
 * HasWidth test to move to another entry.
 */
#include "VariantWidths.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLAttributes.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <cwctype>

namespace
{
std::vector<CString> CollectWidths(const CXMLItem* item)
{
    std::vector<CString> widths;
    if (!item)
        return widths;
    CXMLAttributeArray entries;
    item->CollectAttributes(L"X_", entries);
    for (int i = 0; i < entries.GetSize(); ++i)
        widths.push_back(entries[i].value);
    return widths;
}

// A width text as a length in drawing units; false for a text that holds no number.
bool ReadWidth(const CString& text, double& drawingUnits)
{
    CString trimmed = text;
    trimmed.Trim();
    // Turns away texts that do not start like a number, "abc" for instance, before COrnelUnit has
    // to read them.
    if (trimmed.IsEmpty() || !(std::iswdigit(trimmed[0]) || trimmed[0] == L'.' || trimmed[0] == L'-'))
        return false;
    if (!COrnelUnit::IsFiniteLength(trimmed))
        return false;
    drawingUnits = COrnelUnit(trimmed).GetDrawingValue();
    return true;
}
} // namespace

bool SameWidth(const CString& a, const CString& b)
{
    if (a.CompareNoCase(b) == 0)
        return true;
    double x = 0, y = 0;
    // The tolerance grows with the first length: at 600 drawing units it is about 0.0006, so
    // 600.0005 is the same width and 600.001 is not.
    return ReadWidth(a, x) && ReadWidth(b, y) && std::fabs(x - y) < 1e-6 * (1 + std::fabs(x));
}

bool HasWidth(const CXMLItem* entry, const CString& width)
{
    for (const CString& own : CollectWidths(entry))
        if (SameWidth(own, width))
            return true;
    return false;
}

std::vector<SVariantWidth> BuildVariantWidths(const CXMLItem* entry, VariantPanel panel,
                                              const CString& previous, int& selected)
{
    selected = -1;
    std::vector<SVariantWidth> list;
    if (!entry)
        return list;
    std::vector<CString> widths = CollectWidths(entry->GetParentItem());
    if (widths.empty())
        widths = CollectWidths(entry);
    if (widths.empty())
    {
        const CString own = GetInputVarValue(entry->FindChildList(L"Var"), L"X");
        const COrnelUnit length(own);
        // The cabinet panel shows the number in the unit it was stored with; other panels get it
        // converted to the drawing unit.
        const double value = panel == VariantPanel::kCabinet
                                 ? length.m_dValue
                                 : ConvertLength(length.m_nUnit, length.m_dValue, GetDrawingUnit());
        widths.push_back(NumberToString(value));
        // The single entry is the entry's own width: it is on offer.
        list.push_back({widths.front(), true});
    }
    else
        for (const CString& width : widths)
            list.push_back({width, HasWidth(entry, width)});
    // The previous choice is matched by its text, not by length, and only when enabled. Otherwise
    // the next loop takes the first enabled width; if there is none, selected stays -1.
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].enabled && list[i].text.CompareNoCase(previous) == 0)
            selected = i;
    for (int i = 0; selected < 0 && i < static_cast<int>(list.size()); ++i)
        if (list[i].enabled)
            selected = i;
    return list;
}

// The selection is among its own siblings, so it is returned itself when it has the width and no
// earlier entry does.
CXMLItem* FindVariantSibling(const CXMLItem* selection, const CString& width)
{
    const CXMLDataList* siblings = selection ? selection->GetParentList() : nullptr;
    if (!siblings)
        return nullptr;
    for (POSITION pos = siblings->GetHeadPosition(); pos;)
        if (CXMLItem* sibling = siblings->GetNext(pos); HasWidth(sibling, width))
            return sibling;
    return nullptr;
}

// The parts list must exist. Without a cabinet nothing is added, but parts already in the list
// still get their names from the index; a part whose "K" the index does not know keeps its own.
void CollectCabinetParts(CBw7CatalogA* catalog, CXMLItem* cabinet, CCatalogs* index,
                         CXMLDataList* parts)
{
    if (!cabinet && !catalog)
        return;
    if (cabinet)
    {
        CollectDoorCombinationDoors(catalog, cabinet, parts);
        CopyItemList(GetCabinetAppliances(catalog, cabinet), parts);
    }
    const CXMLItem* category = index ? index->FindCategory(L"ApplianceCatalog") : nullptr;
    const CXMLDataList* kinds = category ? category->FindChildList(L"Kind") : nullptr;
    for (POSITION pos = kinds ? parts->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* part = parts->GetNext(pos);
        const CString k = part->GetAttribute(L"K");
        if (const CXMLItem* kind = FindItemByAttribute(kinds, L"Kind", k.Str().c_str()))
        {
            part->SetAttribute(L"Name", kind->GetAttribute(L"Name"));
            part->CopyLocalizedAttributes(kind, L"Name", L"Name");
        }
    }
}
