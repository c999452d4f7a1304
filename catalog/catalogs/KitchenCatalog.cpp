/*
 * Gives the elements of a catalog file their item classes and answers lookups in the finished
 * tree. During loading CreateItem picks a class by element name and counts the "I" elements; the
 * count later sizes the progress bars. Lookups start at the root and find a category by its "K":
 * those built on FindOrCreateCategory may add to the tree, those built on FindCategory leave it
 * alone. Reference entries report edits that may touch their ID, because indexes over them would
 * otherwise go out of date unnoticed.
 */
#include "catalogs/KitchenCatalog.h"

#include "CArchive.h"
#include "param/ItemD.h"
#include "catalogs/VarItems.h"
#include "materials/Materials.h"
#include "units/OrnelUnit.h"

namespace
{
bool Is(const CString& name, const wchar_t* wanted)
{
    return EqualNoCase(name.Str(), wanted);
}
} // namespace

CBw7CatalogA::CCatalogItem::CCatalogItem()
{
    m_strClassTag = L"CBw7CatalogA";
}

CString CBw7CatalogA::CItem::GetName() const
{
    return m_pItem ? m_pItem->GetLocalizedAttribute(L"Name") : CString();
}

CXMLItem* CBw7CatalogA::CReference::GetCatalogItem() const
{
    // The cast also covers an empty view and an item that is no "R" entry: both give null.
    const auto* reference = dynamic_cast<const CItemReference*>(m_pItem);
    return reference ? reference->GetCatalogItem() : nullptr;
}

namespace
{
void NoteIfID(const wchar_t* name)
{
    // The name is compared without regard to case, so an edit of "id" counts as well.
    if (name && EqualNoCase(name, L"ID"))
        NoteReferenceIDEdit();
}
} // namespace

bool CBw7CatalogA::CItemReference::SetValue(const wchar_t* name, const wchar_t* value)
{
    // Noted before the base call and whatever it returns, so writing the same ID again counts as
    // an edit too.
    NoteIfID(name);
    return CCatalogItem::SetValue(name, value);
}

bool CBw7CatalogA::CItemReference::Remove(const wchar_t* name)
{
    NoteIfID(name);
    return CCatalogItem::Remove(name);
}

void CBw7CatalogA::CItemReference::SetAttributeAt(int index, const wchar_t* value)
{
    // An index does not tell which attribute it stands for, so a change by index is always counted
    // as one of the ID.
    NoteReferenceIDEdit();
    CCatalogItem::SetAttributeAt(index, value);
}

void CBw7CatalogA::CItemReference::Clear()
{
    NoteReferenceIDEdit();
    CCatalogItem::Clear();
}

bool CBw7CatalogA::CVar::Attach(CXMLItem* item)
{
    // An item of another class leaves the view empty, not merely refused: the item attached before
    // is gone.
    m_pItem = dynamic_cast<CXItemVar*>(item);
    return m_pItem != nullptr;
}

// The drawing unit stands in until GetUnits finds a root to read from.
CBw7CatalogA::CBw7CatalogA() : m_nUnits(GetDrawingUnit())
{
    SetRootName(L"Catalog");
}

CBw7CatalogA::~CBw7CatalogA()
{
    // The tree goes first: its categories own reference entries that point into it.
    CXMLFile::Clear();
}

void CBw7CatalogA::Clear()
{
    CXMLFileGenericNew::Clear();
    m_nItemCount = 0;
}

// Never returns null: an element name without a class of its own becomes a plain CCatalogItem.
// Names match without regard to case. Only "I" is counted, and the count also rises for an "I"
// made by code after loading.
CXMLItem* CBw7CatalogA::CreateItem(const CString& elementName)
{
    CXMLItem* item = nullptr;
    if (Is(elementName, L"I"))
    {
        ++m_nItemCount;
        item = new CCatalogItem;
    }
    else if (Is(elementName, L"R"))
        item = new CItemReference;
    else if (Is(elementName, L"D"))
        item = new CItemD;
    else if (Is(elementName, L"G"))
        item = new CXGroupsCommon;
    else if (Is(elementName, L"Var"))
        item = new CXItemVar;
    else if (Is(elementName, L"Material"))
        item = new CXMaterial;
    else if (Is(elementName, L"Category"))
        item = new CItemCategory;
    else
        item = new CCatalogItem;
    item->SetElementName(elementName);
    item->SetDocument(this);
    return item;
}

void CBw7CatalogA::SerializeXML(CArchive& archive)
{
    // Only loading starts the count again; saving makes no items and must leave it as it is.
    if (archive.IsLoading())
        m_nItemCount = 0;
    CXMLFileGenericNew::SerializeXML(archive);
}

int ReadCatalogUnits(CXMLItem* root, int units)
{
    if (!root)
        return units;
    // With a root the passed unit no longer matters: it is replaced by the symbol's unit, or by
    // the drawing unit when the symbol gives 0.
    units = ParseUnitSymbol(root->GetAttribute(L"Units"));
    if (units == 0)
    {
        // A catalog without its unit is in the drawing unit, which is written into it.
        units = GetDrawingUnit();
        // Later calls read this symbol back, so the catalog stays in this unit even if the
        // drawing's unit changes afterwards.
        root->SetAttribute(L"Units", GetUnitSymbol(units));
    }
    return units;
}

int CBw7CatalogA::GetUnits()
{
    // Read from the root at each call; the member only serves as the answer while there is no
    // root.
    m_nUnits = ReadCatalogUnits(FindRoot(), m_nUnits);
    return m_nUnits;
}

CXMLItem* FindOrCreateCategory(CXMLFile* document, const CString& kind, const CString& name)
{
    CXMLItem* root = document ? document->GetRoot() : nullptr;
    if (!root)
        return nullptr;
    CXMLDataList* categories = root->GetChildList(L"Category");
    // A category found is returned untouched: the name passed in matters only for a new one.
    if (CXMLItem* found = FindItemByAttribute(categories, L"K", kind))
        return found;
    CXMLItem* category = root->CreateChild(L"Category");
    category = AddItemToList(category, categories);
    // The search above goes by "K", so the next call for this kind finds this category instead of
    // making a second.
    category->SetAttribute(L"K", kind);
    category->SetAttribute(L"Name", name);
    return category;
}

CXMLItem* CBw7CatalogA::GetDoorCombinationCategory()
{
    return FindOrCreateCategory(this, L"DoorCombination", L"Door combinations");
}
CXMLItem* CBw7CatalogA::GetDoorCatalogCategory()
{
    return FindOrCreateCategory(this, L"DoorCatalog", L"Doors Catalog");
}
CXMLItem* CBw7CatalogA::GetFrameCombinationCategory()
{
    return FindOrCreateCategory(this, L"FrameCombination", L"Frame Combinations");
}
CXMLItem* CBw7CatalogA::GetHandleCatalogCategory()
{
    return FindOrCreateCategory(this, L"HandleCatalog", L"Handles Catalog");
}
CXMLItem* CBw7CatalogA::GetApplianceCatalogCategory()
{
    return FindOrCreateCategory(this, L"ApplianceCatalog", L"Appliances Catalog");
}
CXMLItem* CBw7CatalogA::GetMaterialCatalogCategory()
{
    return FindOrCreateCategory(this, L"MaterialCatalog", L"Material Catalog");
}
CXMLItem* CBw7CatalogA::GetModificationsCategory()
{
    return FindOrCreateCategory(this, L"ModificationsCatalog", L"Modifications Catalog");
}
CXMLItem* CBw7CatalogA::GetOptionsCategory()
{
    return FindOrCreateCategory(this, L"Options", L"Options Catalog");
}

CXMLDataList* CBw7CatalogA::GetDoorCatalogItems()
{
    // Goes through the creating getter, so asking for the list can add the category; null is left
    // for a document without a root.
    CXMLItem* category = GetDoorCatalogCategory();
    return category ? category->GetChildList(L"I") : nullptr;
}

CXMLDataList* CBw7CatalogA::GetHandleCatalogItems()
{
    CXMLItem* category = GetHandleCatalogCategory();
    return category ? category->GetChildList(L"I") : nullptr;
}

CXMLDataList* CBw7CatalogA::GetModificationItems()
{
    CXMLItem* category = GetModificationsCategory();
    return category ? category->GetChildList(L"Mod") : nullptr;
}

CXMLDataList* CBw7CatalogA::GetOptionItems()
{
    CXMLItem* category = GetOptionsCategory();
    return category ? category->GetChildList(L"I") : nullptr;
}

CXMLDataList* CBw7CatalogA::GetModelItems()
{
    // Unlike the lists above, this one is only looked up: a catalog without models gives null and
    // stays unchanged.
    CXMLItem* category = FindCategory(L"Models");
    return category ? category->FindChildList(L"I") : nullptr;
}

CXMLDataList* CBw7CatalogA::GetMaterialGroupList()
{
    CXMLItem* category = GetMaterialCatalogCategory();
    // The category may be made here, but its groups are not: a new category gives null. Only the
    // first "Groups" element is read.
    const CXMLDataList* groups = category ? category->FindChildList(L"Groups") : nullptr;
    const CXMLItem* first = groups ? groups->GetFirstItem() : nullptr;
    return first ? first->FindChildList(L"G") : nullptr;
}

CXMLDataList* CBw7CatalogA::GetKindList()
{
    CXMLItem* root = FindRoot();
    const CXMLDataList* kinds = root ? root->FindChildList(L"Kinds") : nullptr;
    const CXMLItem* first = kinds ? kinds->GetFirstItem() : nullptr;
    return first ? first->FindChildList(L"Kind") : nullptr;
}

CXMLDataList* CBw7CatalogA::GetCategoryGroupItems(const CString& categoryKind,
                                                  const CString& groupKind)
{
    // Searches exactly two levels: the category by its "K", then its direct "I" children by
    // theirs. A group nested deeper is not found.
    CXMLItem* category = FindCategory(categoryKind);
    CXMLItem* group =
        category ? FindItemByAttribute(category->FindChildList(L"I"), L"K", groupKind) : nullptr;
    return group ? group->FindChildList(L"I") : nullptr;
}

CXMLDataList* CBw7CatalogA::GetCategoryReferences(const CString& kind)
{
    CItemCategory* category = FindCategory(kind);
    // The list belongs to the category. It is empty, not null, until the references have been
    // built.
    return category ? &category->GetReferences() : nullptr;
}

CBw7CatalogA::CItemCategory* CBw7CatalogA::FindCategory(const CString& kind)
{
    CXMLItem* root = FindRoot();
    CXMLItem* found =
        root ? FindItemByAttribute(root->FindChildList(L"Category"), L"K", kind) : nullptr;
    return dynamic_cast<CItemCategory*>(found);
}
