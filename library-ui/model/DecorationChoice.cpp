/*
 * Turns a selected item and its optional variant into a reference, a photo path and the attributes
 * and child lists of a tab. Measures are matched by their Type and "VInput" variables by their
 * Name, since several of these can share the one Type. For editing, CompleteMeasureVars fills the
 * tab, CopyEditableMeasureVars hands out the variables, and ApplyEditedMeasures takes the values
 * back. WriteDecorationChoice then adds only the measures still missing, so edited values survive,
 * but rebuilds the "S" and "G" lists from the selection.
 */
#include "DecorationChoice.h"

#include "PictureFiles.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <iterator>

namespace
{
const wchar_t* const kMeasureTypes[] = {L"InputX", L"InputY", L"InputZ", L"InputE"};

// A missing item reads as empty text, so callers can write a variant's attributes without testing
// for one: no variant simply blanks them.
CString Attribute(const CXMLItem* item, const wchar_t* name)
{
    return item ? item->GetAttribute(name) : CString();
}

// Searches with FindChildList, so a mere lookup does not add an empty "Var" list to the owner. A
// null owner finds nothing.
CXMLItem* FindVar(CXMLItem* owner, const wchar_t* type)
{
    return owner ? FindItemByAttribute(owner->FindChildList(L"Var"), L"Type", type) : nullptr;
}

bool IsVInput(const CXMLItem* var)
{
    return var->GetAttribute(L"Type").CompareNoCase(L"VInput") == 0;
}

double DrawingValue(const CString& length)
{
    return COrnelUnit(length).GetDrawingValue();
}

// The tab gets its own clone, so later edits or a DeleteAll on the tab's list leave the source
// item as it was.
void AddCopy(const CXMLItem* source, CXMLItem* tab, CXMLDataList* list)
{
    AddItemToList(source->Clone(tab), list);
}

// Copies of the item's width, depth and height variables the tab lacks.
void CompleteSizes(CXMLItem* tab, CXMLItem* item)
{
    CXMLDataList* vars = tab->GetChildList(L"Var");
    for (const wchar_t* type : {L"InputX", L"InputY", L"InputZ"})
    {
        CXMLItem* source = FindVar(item, type);
        if (!FindVar(tab, type) && source)
            AddCopy(source, tab, vars);
    }
}

// The elevation the accessory is placed at, when the tab lacks one: a copy of the item's
// "InputE", else a variable made from the item's "Elevation" and "Units" ("0" and "cm" give
// "0cm"). The measures button and the insertion both give it, so the measures dialog shows
// and edits the elevation the insertion places.
void CompleteElevation(CXMLItem* tab, CXMLItem* item)
{
    // An elevation the tab already has is kept, whether it was typed or came from an earlier
    // completion.
    if (FindVar(tab, L"InputE"))
        return;
    CXMLDataList* vars = tab->GetChildList(L"Var");
    if (CXMLItem* source = FindVar(item, L"InputE"))
    {
        AddCopy(source, tab, vars);
        return;
    }
    CXMLItem* elevation = vars->CreateNamedItem(L"Var");
    elevation->SetAttribute(L"Name", L"Elevation");
    elevation->SetAttribute(L"Type", L"InputE");
    elevation->SetAttribute(
        L"Value", (item->GetAttribute(L"Elevation") + item->GetAttribute(L"Units")).Str().c_str());
    AddItemToList(elevation, vars);
}
} // namespace

CString ComposeDecorationReference(const SDecorationSelection& selection)
{
    CString reference = Attribute(selection.item, L"ID");
    // Item "T10" with variant "B2" gives "T10B2" when "UseLastLevel" is "1", otherwise just "B2".
    if (selection.variant)
    {
        const CString variantID = selection.variant->GetAttribute(L"ID");
        if (selection.variant->GetAttribute(L"UseLastLevel") == L"1")
            reference += variantID;
        else
            reference = variantID;
    }
    return reference;
}

CString GetDecorationPhotoFolder(const CString& catalogFolder)
{
    return catalogFolder + L"\\photos\\ornel\\";
}

CString FindDecorationPhoto(const CString& catalogFolder, const SDecorationSelection& selection)
{
    const CString folder = GetDecorationPhotoFolder(catalogFolder);
    bool found = false;
    // A variant photo that is named but not found does not end the search; the reference is tried
    // next.
    const CString photo = Attribute(selection.variant, L"Photo");
    if (!photo.IsEmpty())
    {
        const CString path = ResolveArchivePicture(folder + photo, found);
        if (found)
            return path;
    }
    const CString reference = ComposeDecorationReference(selection);
    if (!reference.IsEmpty())
    {
        const CString path = ResolveArchivePicture(folder + reference, found);
        if (found)
            return path;
    }
    return {};
}

CString GetDecorationWidth(CXMLItem* tab, const SDecorationSelection& selection)
{
    if (!tab)
        return {};
    // The tab's variable wins as soon as it exists, even when its value is empty; the item is
    // asked only when the tab has none.
    if (CXMLItem* var = FindVar(tab, L"InputX"))
        return var->GetAttribute(L"Value");
    return Attribute(FindVar(selection.item, L"InputX"), L"Value");
}

bool ExceedsFreeSpace(const CString& limit, const CString& width)
{
    if (limit.IsEmpty())
        return false;
    // Strictly greater, so a width equal to the free space still fits.
    return DrawingValue(width) > DrawingValue(limit);
}

bool MeasuresDifferFromCatalog(CXMLItem* tab, CXMLItem* item)
{
    if (!tab || !item)
        return false;
    for (const wchar_t* type : kMeasureTypes)
    {
        const CXMLItem* own = FindVar(tab, type);
        const CXMLItem* catalog = FindVar(item, type);
        if (!own || !catalog)
            continue;
        // Rounding keeps tiny conversion differences from counting as a change: 60.001 and 60.004
        // compare equal, 60.00 and 60.01 do not.
        if (RoundToDecimals(DrawingValue(own->GetAttribute(L"Value")), 2) !=
            RoundToDecimals(DrawingValue(catalog->GetAttribute(L"Value")), 2))
            return true;
    }
    return false;
}

bool DefinesDecorationMeasure(CXMLItem* item, const CString& type)
{
    if (FindVar(item, type.Str().c_str()))
        return true;
    // The elevation is the one measure an item can give as a plain attribute instead of a
    // variable.
    return type == L"InputE" && !Attribute(item, L"Elevation").IsEmpty();
}

void CopyEditableMeasureVars(CXMLItem* tab, CXMLItem* item, CXMLDataList& copies)
{
    const CXMLDataList* vars = tab ? tab->FindChildList(L"Var") : nullptr;
    for (POSITION pos = vars ? vars->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* var = vars->GetNext(pos);
        const CString type = var->GetAttribute(L"Type");
        const bool measure = std::find(std::begin(kMeasureTypes), std::end(kMeasureTypes),
                                       type) != std::end(kMeasureTypes);
        // Variables that are not one of the four measures, "VInput" ones among them, always pass.
        // A list that owns its items receives clones; one that does not receives the tab's own
        // variables, so edits made through it reach the tab directly.
        if (!measure || DefinesDecorationMeasure(item, type))
            AddItemToList(copies.OwnsItems() ? var->Clone(copies.GetOwnerItem()) : var, &copies);
    }
}

void ClearDecorationVars(CXMLItem* tab)
{
    if (tab)
        tab->GetChildList(L"Var")->DeleteAll();
}

void CompleteMeasureVars(CXMLItem* tab, CXMLItem* item, const CString& rememberedElevation)
{
    if (!tab || !item)
        return;
    // Sizes and elevation are completed first, because the remembered elevation below is written
    // onto the tab's "InputE", which must exist by then.
    CompleteSizes(tab, item);
    CompleteElevation(tab, item);
    CXMLDataList* vars = tab->GetChildList(L"Var");
    // Only where the designer may type an elevation: an item without one stays on the floor.
    if (!rememberedElevation.IsEmpty() && DefinesDecorationMeasure(item, L"InputE"))
    {
        if (CXMLItem* elevation = FindVar(tab, L"InputE"))
            elevation->SetAttribute(L"Value", rememberedElevation.Str().c_str());
    }
    // Compared name by name, so a tab holding some of the item's "VInput" variables gets just the
    // others and keeps its own values.
    const CXMLDataList* itemVars = item->FindChildList(L"Var");
    for (POSITION pos = itemVars ? itemVars->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* var = itemVars->GetNext(pos);
        if (IsVInput(var) &&
            !FindItemByAttribute(vars, L"Name", var->GetAttribute(L"Name").Str().c_str()))
            AddCopy(var, tab, vars);
    }
}

void ApplyEditedMeasures(CXMLItem* tab, const CXMLDataList& edited, CXMLItem* variant,
                         bool exportFlag, CString& rememberedElevation)
{
    if (!tab)
        return;
    if (variant)
        variant->SetAttribute(L"bExport", exportFlag ? L"1" : L"");
    for (const wchar_t* type : kMeasureTypes)
    {
        CXMLItem* own = FindVar(tab, type);
        const CXMLItem* copy = FindItemByAttribute(&edited, L"Type", type);
        // A measure left out of the edited copies is skipped here, and the tab keeps the value it
        // had.
        if (!own || !copy)
            continue;
        const CString value = copy->GetAttribute(L"Value");
        own->SetAttribute(L"Value", value.Str().c_str());
        // The elevation lives in three places, the variable, the tab's attribute and the
        // remembered text, and they are updated together so they agree.
        if (CString(type) == L"InputE")
        {
            tab->SetAttribute(L"Elevation", value.Str().c_str());
            rememberedElevation = value;
        }
    }
    CXMLDataList* vars = tab->GetChildList(L"Var");
    for (POSITION pos = edited.GetHeadPosition(); pos;)
    {
        const CXMLItem* copy = edited.GetNext(pos);
        if (!IsVInput(copy))
            continue;
        if (CXMLItem* own =
                FindItemByAttribute(vars, L"Name", copy->GetAttribute(L"Name").Str().c_str()))
            own->SetAttribute(L"Value", copy->GetAttribute(L"Value").Str().c_str());
    }
}

void WriteDecorationChoice(CXMLItem* tab, const SDecorationSelection& selection,
                           const CString& catalogFolder)
{
    CXMLItem* item = selection.item;
    CXMLItem* variant = selection.variant;
    // Without an item nothing is written, so the tab keeps its previous choice whole.
    if (!tab || !item)
        return;
    const CString reference = ComposeDecorationReference(selection);
    tab->SetAttribute(L"Reference", reference.Str().c_str());
    tab->SetAttribute(L"Description",
                      variant ? variant->GetLocalizedAttribute(L"LongText").Str().c_str() : L"");
    tab->SetAttribute(L"Price", Attribute(variant, L"Price").Str().c_str());
    tab->SetAttribute(L"DWG", item->GetAttribute(L"DWG").Str().c_str());
    tab->SetAttribute(L"XPRM", item->GetAttribute(L"XPRM").Str().c_str());
    const CString photo = Attribute(variant, L"Photo");
    // Variant photo "a.jpg" under catalog folder "C:\cat" gives "C:\cat\photos\ornel\a.jpg";
    // without a photo name the reference takes its place.
    tab->SetAttribute(
        L"Photo", (GetDecorationPhotoFolder(catalogFolder) + (photo.IsEmpty() ? reference : photo))
                      .Str()
                      .c_str());

    CompleteSizes(tab, item);
    CompleteElevation(tab, item);
    CXMLDataList* vars = tab->GetChildList(L"Var");
    // All or nothing, unlike CompleteMeasureVars: a single "VInput" already in the tab means none
    // is copied from the item.
    bool hasVInput = false;
    for (POSITION pos = vars->GetHeadPosition(); pos && !hasVInput;)
        hasVInput = IsVInput(vars->GetNext(pos));
    const CXMLDataList* itemVars = item->FindChildList(L"Var");
    for (POSITION pos = itemVars && !hasVInput ? itemVars->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* var = itemVars->GetNext(pos);
        if (IsVInput(var))
            AddCopy(var, tab, vars);
    }

    CXMLDataList* parts = tab->GetChildList(L"S");
    // Emptied before copying, so parts of an earlier choice do not pile up; an item without an "S"
    // list leaves it empty.
    parts->DeleteAll();
    if (const CXMLDataList* source = item->FindChildList(L"S"))
    {
        for (POSITION pos = source->GetHeadPosition(); pos;)
            AddCopy(source->GetNext(pos), tab, parts);
    }
    CXMLDataList* groups = tab->GetChildList(L"G");
    // The groups come from the variant, not the item, so a choice without a variant ends with
    // none.
    groups->DeleteAll();
    if (const CXMLDataList* source = variant ? variant->FindChildList(L"G") : nullptr)
    {
        for (POSITION pos = source->GetHeadPosition(); pos;)
            AddCopy(source->GetNext(pos), tab, groups);
    }
    // Carries over the flag that ApplyEditedMeasures put on the variant; with no variant it is
    // blanked.
    tab->SetAttribute(L"bExport", Attribute(variant, L"bExport").Str().c_str());
}
