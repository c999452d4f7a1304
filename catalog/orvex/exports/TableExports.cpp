// The entry points without dialogs: cabinet tables, the first model's materials and single
// materials as XML text.
#include "exports/ExportMessages.h"
#include "OrvexExports.h"

#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "LibraryData.h"
#include "table/TabCabinetBuild.h"

namespace
{
// Compares without regard to case, so "Oak" equals "OAK".
bool Is(const CString& a, const wchar_t* b)
{
    return EqualNoCase(a.Str(), b);
}

// The context holds the addresses of the shared catalog cache and index, so both builders below
// call EnsureCatalogsIndex before using it.
CTableBuildContext LibraryContext()
{
    return CTableBuildContext{&g_CatalogList, &g_Catalogs};
}

// Null for a null item, a missing list or an empty one, which lets callers nest lookups and test
// the final result once.
const CXMLItem* FirstChild(const CXMLItem* item, const wchar_t* elementName)
{
    const CXMLDataList* list = item ? item->FindChildList(elementName) : nullptr;
    return list ? list->GetFirstItem() : nullptr;
}

// The "G" children of the first "Style" of the category of that K, copied into the list.
void CopyStyleGroups(const CXMLDataList* categories, const wchar_t* kind, CXMLDataList* groups)
{
    const CXMLItem* style = FirstChild(FindItemByAttribute(categories, L"K", kind), L"Style");
    const CXMLDataList* source = style ? style->FindChildList(L"G") : nullptr;
    for (POSITION pos = source ? source->GetHeadPosition() : nullptr; pos;)
    {
        // The source group belongs to a cached catalog, so a clone made for the target list's
        // owner is added and the cached one stays in place.
        if (const CXMLItem* group = source->GetNext(pos))
            AddItemToList(group->Clone(groups->GetOwnerItem()), groups);
    }
}

// Looks the name up through all kinds of the document and writes the match as a new XML document.
// A null document or unknown name returns before out is emptied, so the caller's text survives a
// failed lookup.
bool WriteMaterial(CCommonXMLMaterial* document, const CString& name, CString& out)
{
    const CXMaterial* material =
        document ? FindMaterialInKinds(name, CCommonXMLMaterial::GetKindList(document)) : nullptr;
    if (!material)
        return false;
    CXMLFileGeneric result;
    // A copy is attached to the result, which leaves the library's own material where it is.
    CXMLItem* copy = material->CloneShallow(nullptr);
    // Attaching writes the copy's members and render material into its attributes.
    AddItemToList(copy, result.GetRoot()->GetChildList(L"Material"));
    out.Empty();
    return result.GetXMLText(out);
}
} // namespace

bool GetXMLTabCabinet(const CString& path, const CString& file, const CString& reference,
                      CString& table)
{
    if (reference.IsEmpty())
        return false;
    // Created before the index is loaded, so messages raised during loading are collected too; its
    // destructor prints them on each return below.
    CExportMessageLog messages("GetXMLTabCabinet");
    EnsureCatalogsIndex();
    table.Empty();
    CXMLTabCabinet local;
    const bool built =
        BuildCabinetTable(local, LibraryContext(), path, file, reference, true, true);
    // Taken over before the result is checked, so a failed build still reports its warnings.
    messages.AddAll(local.GetWarnings());
    if (!built)
        return false;
    return local.GetXMLText(table);
}

bool GetXMLTabCabinetAppliance(const CString& path, const CString& file,
                               const CStringArray& references, CString& table)
{
    if (references.GetSize() == 0)
        return false;
    CExportMessageLog messages("GetXMLTabCabinetAppliance");
    EnsureCatalogsIndex();
    table.Empty();
    CXMLTabCabinet local;
    // The two false flags are where this build differs from GetXMLTabCabinet, which passes true
    // for both.
    const bool built =
        BuildCabinetTable(local, LibraryContext(), path, file, references.GetAt(0), false, false);
    // Starts at index 1 because reference 0 is the cabinet just built: with three references,
    // those at 1 and 2 are tried as appliances.
    if (built)
        AddApplianceReferences(local, local.GetCurrentCatalog(), path, file, references, 1,
                               &g_Catalogs);
    messages.AddAll(local.GetWarnings());
    if (!built)
        return false;
    return local.GetXMLText(table);
}

// Builds the answer in a local table from three sources: the first model's door and cabinet style
// groups, six fixed layers of the catalog, and the attributes of the materials those groups name.
// The shared table serves to open the catalog and keeps it as its current one afterwards. Returns
// made before the local table is set up leave the caller's text untouched.
bool GetFirstModelMaterials(const CString& path, const CString& file, CString& table)
{
    CExportMessageLog messages("GetFirstModelMaterials");
    EnsureCatalogsIndex();
    CString catalogPath = path;
    CString catalogFile = file;
    // One empty argument replaces both, so a given path with an empty file is dropped in favour of
    // the default entry. Without a default entry the arguments stay as passed.
    if (path.IsEmpty() || file.IsEmpty())
    {
        if (const CXMLItem* entry = g_Catalogs.FindDefaultByCategory(L"CabinetCatalog"))
        {
            catalogPath = entry->GetAttribute(L"Path");
            catalogFile = entry->GetAttribute(L"File");
        }
    }
    // The default catalog is opened too: the shared table must not answer from whatever
    // catalog an earlier call left current.
    g_CabinetTable.SetCatalog(catalogPath, catalogFile, CString(), &g_CatalogList);
    CBw7CatalogA* catalog = g_CabinetTable.GetCurrentCatalog();
    if (!catalog)
        return false;
    g_CabinetTable.MergeCatalogGroups();

    // The first model's first finish holds the model's categories.
    const CXMLDataList* models = catalog->GetModelItems();
    // The first item of the model list is descended to its first "I" child; a gap at either level
    // gives null and ends in false below.
    const CXMLItem* model = models ? FirstChild(models->GetFirstItem(), L"I") : nullptr;
    const CXMLDataList* categories = model ? model->FindChildList(L"Category") : nullptr;
    if (!categories)
        return false;

    CXMLTabCabinet local;
    CXMLItem* materialCategory = local.GetMaterialCatalogCategory();
    CXMLItem* groupsItem =
        AddItemToList(local.CreateItem(L"Groups"), materialCategory->GetChildList(L"Groups"));
    CXMLDataList* groups = groupsItem->GetChildList(L"G");
    groups->RemoveAll();
    table.Empty();
    CopyStyleGroups(categories, L"DoorCatalog", groups);
    CopyStyleGroups(categories, L"CabinetCatalog", groups);

    const CXMLDataList* catalogGroups = catalog->GetMaterialGroupList();
    // Added after the style groups, in this order. A layer the catalog lacks is skipped, and a
    // found group passes on its attributes, not its child items.
    for (const wchar_t* layer : {L"_H_H1", L"_5_M1", L"_5_M2", L"_5_M3", L"_5_M5", L"_5_M6"})
    {
        if (const CXMLItem* group = FindItemByAttribute(catalogGroups, L"Layer", layer))
        {
            CXMLItem* copy = local.CreateItem(L"G");
            copy->SetAttributes(group);
            AddItemToList(copy, groups);
        }
    }

    // Every match applies, the last one winning. The cached catalog's materials are only read,
    // so every call gives the same answer.
    const CXMLDataList* kinds = catalog->GetKindList();
    // Without kinds the loop does not run, and the groups go out with the attributes they already
    // have.
    for (POSITION pos = kinds ? groups->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* group = groups->GetNext(pos);
        if (!group || group->GetAttribute(L"HM") != L"1")
            continue;
        // Copied before the search, because SetAttributes below may change the group while later
        // materials are still compared with this name.
        const CString name = group->GetAttribute(L"Material");
        for (POSITION k = kinds->GetHeadPosition(); k;)
        {
            const CXMLItem* kind = kinds->GetNext(k);
            const CXMLDataList* materials = kind ? kind->FindChildList(L"Material") : nullptr;
            for (POSITION m = materials ? materials->GetHeadPosition() : nullptr; m;)
            {
                const CXMLItem* material = materials->GetNext(m);
                if (material && Is(material->GetAttribute(L"Name"), name))
                    group->SetAttributes(material);
            }
        }
    }
    local.GetXMLText(table);
    // Success is judged by the text itself: an empty result counts as failure.
    return !table.IsEmpty();
}

bool GetMaterialBuffer(const int& library, const CString& name, CString& material)
{
    CExportMessageLog messages("GetMaterialBuffer");
    EnsureArchMaterials();
    // Any other number selects null, which WriteMaterial answers with false and an untouched
    // output.
    CCommonXMLMaterial* document = library == 0   ? g_ArchMaterials
                                   : library == 1 ? g_CommonMaterials
                                   : library == 2 ? g_UserMaterials
                                                  : nullptr;
    return WriteMaterial(document, name, material);
}

bool GetMaterialFromCommon(const CString& name, CString& material)
{
    CExportMessageLog messages("GetMaterialFromCommon");
    // Must precede the use of g_CommonMaterials below, which is read as a plain pointer.
    EnsureCommonMaterials();
    if (name.IsEmpty())
        return false;
    return WriteMaterial(g_CommonMaterials, name, material);
}
