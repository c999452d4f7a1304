// Feeds arbitrary bytes to the catalog readers: a kitchen catalog with its post-load passes
// and reference IDs for every entry, and a decoration catalog with the old-layout conversion.
// Catalogs are third-party data. Runs bounded under ctest (fuzz.catalog).
#include "catalogs/CatalogQueries.h"
#include "catalogs/DecorationCatalog.h"
#include "catalogs/KitchenCatalog.h"
#include "services/MessageRecorder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
// Walks one category's references, attaches each to the catalog entry it names, and runs the ID
// lookups and the collecting passes on that entry. A null list gives a null position, so the loop
// does not run.
void ResolveAll(CBw7CatalogA& catalog, const CXMLDataList* references)
{
    for (POSITION pos = references ? references->GetHeadPosition() : nullptr; pos;)
    {
        CBw7CatalogA::CReference reference;
        reference.Attach(references->GetNext(pos));
        CBw7CatalogA::CI entry;
        entry.Attach(reference.GetCatalogItem());
        // The width comes from the reference, not from the entry, and goes into both lookups
        // below.
        const CString width = reference.GetAttribute("Width");
        entry.ResolveReferenceID(&catalog, true, width);
        entry.GetVariantID(width, true, false);
        // Declared inside the loop, so the four passes share one list per entry and nothing
        // carries over to the next reference.
        CXMLDataList list;
        CollectOpeningDoors(entry.GetItem(), &catalog, &list, true);
        CollectDoorCombinationDoors(&catalog, entry.GetItem(), &list);
        AddUnitComShelves(&catalog, entry.GetItem(), &list);
        CollectInheritedMods(entry.GetItem(), &list);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMessageRecorder messages;
    // The copy adds the terminating null that c_str() needs, since the fuzzer's buffer has none.
    // The loaders get no length, so input holding a null byte is read only up to it.
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    XLabels labels;
    labels.LoadFromUTF8("<X><Group ID='Vars'><Label ID='Width' ENU='Width'/></Group></X>");
    CBw7CatalogA catalog;
    if (catalog.LoadFromUTF8(bytes.c_str()))
    {
        SetVarLabels(&labels, catalog);
        catalog.GetUnits();
        catalog.CheckVarLabels();
        catalog.BuildCategoryReferences();
        // Runs after BuildCategoryReferences, whose lists are fetched here by category.
        for (const wchar_t* kind : {L"CabinetCatalog", L"ApplianceCatalog", L"MoldingCatalog"})
            ResolveAll(catalog, catalog.GetCategoryReferences(kind));
        // The trap aborts the process, so the fuzzer reports a broken ownership tree as a crash
        // and keeps the input.
        if (!IsOwnershipConsistent(catalog.FindRoot()))
            __builtin_trap();
    }

    CBw7CatalogDQuote decoration;
    if (decoration.LoadFromUTF8(bytes.c_str()))
    {
        decoration.ConvertOldLayout();
        decoration.BuildReferenceList(&decoration.GetReferenceList());
        ResolveDecorationMaterials(decoration.GetMaterialGroupList(false),
                                   decoration.GetKindList());
        if (!IsOwnershipConsistent(decoration.FindRoot()))
            __builtin_trap();
    }
    return 0;
}
