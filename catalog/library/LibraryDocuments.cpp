/*
 * Gives each small data document its item class and its lookups. CreateItem picks the class for an
 * element, and Named then sets the element name and the owning document. The lookups walk down
 * from the root by child list and key attribute and give null at the first missing step; only
 * GetMeasuresItems adds what it does not find. The document classes release their items in their
 * own destructors.
 */
#include "library/LibraryDocuments.h"

#include "materials/Materials.h"

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return EqualNoCase(a.Str(), b);
}

CXMLItem* Named(CXMLItem* item, const CString& elementName, CXMLFile* document)
{
    item->SetElementName(elementName);
    item->SetDocument(document);
    return item;
}
} // namespace

CXMLArqDoorsWindows::~CXMLArqDoorsWindows()
{
    // Cleared here because virtual calls made from a base destructor no longer reach this class's
    // overrides.
    Clear();
}

CXMLItem* CXMLArqDoorsWindows::CreateItem(const CString& elementName)
{
    if (Is(elementName, L"G"))
        return Named(new CXGroupsCommon, elementName, this);
    return Named(new CXMLItem, elementName, this);
}

CXMLItem* CXMLArqDoorsWindows::FindCategory(const CString& kind)
{
    CXMLItem* root = FindRoot();
    return root ? FindItemByAttribute(root->FindChildList(L"Category"), L"K", kind) : nullptr;
}

CXMLDataList* CXMLArqDoorsWindows::GetDoorItems()
{
    CXMLItem* category = FindCategory(L"ArchDoors");
    return category ? category->FindChildList(L"I") : nullptr;
}

CXMLDataList* CXMLArqDoorsWindows::GetWindowItems()
{
    CXMLItem* category = FindCategory(L"ArchWindows");
    return category ? category->FindChildList(L"I") : nullptr;
}

CString CXMLTiles::CItemItem::GetDisplayName() const
{
    const CString name = GetLocalizedAttribute(L"Name");
    if (!name.IsEmpty())
        return name;
    // The attribute texts are joined as they stand: X "20" and Y "30" give "20 x 30".
    return GetAttribute(L"X") + L" x " + GetAttribute(L"Y");
}

CXMLTiles::~CXMLTiles()
{
    Clear();
}

CXMLItem* CXMLTiles::CreateItem(const CString& elementName)
{
    return Named(new CItemItem, elementName, this);
}

CXMLDataList* CXMLTiles::GetMeasuresItems(CXMLTiles* document)
{
    CXMLItem* root = document ? document->GetRoot() : nullptr;
    if (!root)
        return nullptr;
    CXMLDataList* categories = root->GetChildList(L"Category");
    CXMLItem* category = FindItemByAttribute(categories, L"K", L"MeasuresCatalog");
    if (!category)
    {
        // The key is set on the new category so that the next call finds it instead of adding a
        // second one.
        category = AddItemToList(document->CreateItem(L"Category"), categories);
        category->SetAttribute(L"K", L"MeasuresCatalog");
        category->SetAttribute(L"Name", L"Measures List");
    }
    return category->GetChildList(L"I");
}

CXMLFileGrid::CXMLFileGrid() : m_holder(this) {}

CXMLFileGrid::~CXMLFileGrid()
{
    // The holder is a member and is destroyed before the base destructor runs, so its items are
    // released here.
    m_holder.Clear();
}

CXMLItem* CXMLFileGrid::CreateItem(const CString& elementName)
{
    return Named(new CRootDR(this), elementName, this);
}

CXMLItem* CXMLFileGrid::FindTable(CXMLFileGrid* document, const CString& name)
{
    CXMLItem* root = document ? document->FindRoot() : nullptr;
    if (!root || root->GetElementName() != L"root")
        return nullptr;
    // Only the first "Tables" element is searched; a table under a later one is not found.
    const CXMLDataList* tables = root->FindChildList(L"Tables");
    const CXMLItem* first = tables ? tables->GetFirstItem() : nullptr;
    return first ? FindItemByAttribute(first->FindChildList(L"Table"), L"Name", name) : nullptr;
}

CXMLMediaLevel::CXMLMediaLevel()
{
    // Ties the root holder to this document, as CRootDR does for the grid document in its
    // constructor.
    GetRootHolder()->SetDocument(this);
}

CXMLMediaLevel::~CXMLMediaLevel()
{
    Clear();
}

CXMLItem* CXMLMediaLevel::CreateItem(const CString& elementName)
{
    return Named(new CXMLLevel, elementName, this);
}

CXMLItem* CXMLMediaLevel::FindLevel(const CString& identifier)
{
    CXMLItem* root = FindRoot();
    return root ? FindItemByAttribute(root->FindChildList(L"MediaLevel"), L"IDML", identifier)
                : nullptr;
}
