// The cabinet table: the parametric description of one placed item (a cabinet with an optional
// second cabinet, the appliances it houses, a free-standing appliance or a decoration item) as
// one XML document, root "Root":
//
//   Root
//     Tab (Category, Kind, Name, Cabinet, Path, File, Reference, Width, Units, H, ...)
//       TabVar (Kind, Name, Path, File, Units, IsModified)
//         I      one chosen catalog entry (a deep copy with bUse, K, Reference, ID, ...)
//         Var / Mod / Option   gathered from the items
//     TabVar     table-wide door ("kDoor") and handle ("kHandle") choices
//     Category   table-wide catalog data by K (MaterialCatalog, HandleCatalog, Models, ...)
//     UIVar      protocol items between the host and the library's dialogs (Name, Value)
//
// The table crosses between the deliverables as its whole text. Tabs may be bound to a catalog
// and a reference entry in memory; those bindings are not written and are empty after a load.
//
// Ownership: the table owns its tree. The catalog, the catalog cache and the catalogs index it
// is bound to are not owned; nor are a tab's catalog and reference entry.
//
// Warnings met while the table is filled (a catalog entry without its width variable) are
// collected, never shown here: the caller shows one message, or logs them.
#pragma once

#include "catalogs/KitchenCatalog.h"
#include "catalogs/VarLabels.h"
#include "xml/XMLFile.h"

#include <vector>

class CBw7CatalogListA;
class CCatalogs;

class CXMLTabCabinet : public CXMLFileGenericNew, public CVarLabelBinding
{
public:
    class CItemItem : public CXMLItem
    {
    };

    // A "Tab": a part of the placed item, with its catalog and reference entry in memory.
    class CItemTab : public CItemItem
    {
    public:
        CBw7CatalogA* GetCatalog() const { return m_pCatalog; }
        CXMLItem* GetReference() const { return m_pReference; }

    private:
        friend class CXMLTabCabinet;
        CBw7CatalogA* m_pCatalog = nullptr; // not owned
        CXMLItem* m_pReference = nullptr;   // not owned: a catalog reference entry
    };

    CXMLTabCabinet();
    ~CXMLTabCabinet() override;

    // "Tab", "Var", "D", "G", "Front" get their classes; every other element a CItemItem.
    CXMLItem* CreateItem(const CString& elementName) override;

    // --- catalog binding ------------------------------------------------------------------
    // Stores the four; with a cache, opens the catalog (folder and file name, by the one
    // catalog path rule under the base folder, else the data folder) as the current one.
    void SetCatalog(const CString& path, const CString& file, const CString& baseFolder,
                    CBw7CatalogListA* cache);
    CBw7CatalogA* GetCurrentCatalog() const { return m_pCatalog; }
    void SetCurrentCatalog(CBw7CatalogA* catalog) { m_pCatalog = catalog; }
    const CString& GetCatalogPath() const { return m_strPath; }
    const CString& GetCatalogFile() const { return m_strFile; }
    void SetCatalogsIndex(CCatalogs* index) { m_pCatalogs = index; }
    CCatalogs* GetCatalogsIndex() const { return m_pCatalogs; }

    // The table's Path and File become the tab's; with a cache the tab's catalog is opened,
    // bound to the tab and made current.
    void OpenTabCatalog(CItemTab* tab);
    // Opens and binds the tab's own catalog; the table's current catalog stays.
    void LoadTabCatalog(CItemTab* tab);
    // Binds the catalog (or none); the tab's Units becomes the catalog's unit symbol.
    void SetTabCatalog(CBw7CatalogA* catalog, CItemTab* tab);
    // Binds a reference entry: Reference and Width from its ID and Width. True when the ID
    // differs from the tab's previous Reference.
    bool SetTabReference(CXMLItem* reference, CItemTab* tab);
    // The folder of the tab's catalog photos: base (else the data folder), "Catalog", the tab's
    // Path, then "Photos\Cabinet" or "Photos\Appliance" by the tab's Category, "\" between;
    // empty for a Path that would leave the base.
    CString GetTabPhotoFolder(const CItemTab* tab) const;
    // The index's default model of the tab's Category: Reference, Path and File, Units emptied.
    void ApplyDefaultModel(CItemTab* tab);
    // The units code of the root's "Units", else of the drawing unit (1000, 100, 1, 39.37..).
    int GetUnitsCode();

    // --- tabs -----------------------------------------------------------------------------
    CXMLDataList* GetTabList(bool create);
    CItemTab* FindOrCreateTab(const CString& category, const CString& kind, const CString& name,
                              const CString& cabinet);
    CItemTab* GetFirstTab();
    CItemTab* GetSecondTab();
    CItemTab* InitFirstTab();
    CItemTab* InitSecondTab();
    // The free-standing appliance's tab (Category "ApplianceCatalog", Cabinet "0").
    CItemTab* GetApplianceTab();
    CItemTab* CreateTabItem();
    bool AddTab(CItemTab* tab);

    // --- categories -----------------------------------------------------------------------
    CXMLDataList* GetCategoryList(bool create);
    CXMLItem* GetCategory(const CString& kind, const CString& name);
    CXMLItem* FindCategory(const CString& kind);
    CXMLItem* GetDoorCombinationCategory();
    CXMLItem* GetFrameCombinationCategory();
    CXMLItem* GetFrameCatalogCategory();
    CXMLItem* GetMaterialCatalogCategory();
    CXMLItem* GetHandleCatalogCategory();
    CXMLItem* GetModelsCategory();
    CXMLItem* FindModelsCategory();
    CXMLDataList* GetHandleCatalogItems();
    CXMLDataList* GetDoorCombinationItems();
    CXMLDataList* GetFrameCombinationItems();
    CXMLDataList* GetFrameCatalogItems();
    CXMLDataList* GetDoorCombinationVars();
    CXMLDataList* GetFrameCombinationVars();
    // The "G" list of the first "Groups" of "MaterialCatalog"; null when either is missing.
    CXMLDataList* GetGroupList();
    // Deletes the categories the cabinet dialogs refill (door and frame combinations, door
    // catalog, handles).
    void RemoveDialogCategories();

    // --- TabVars --------------------------------------------------------------------------
    CXMLItem* GetTabVar(CXMLItem* tab, const CString& kind, const CString& name);
    CXMLItem* GetCabinetTabVar(CXMLItem* tab);
    CXMLItem* GetApplianceTabVar(CXMLItem* tab);
    CXMLItem* GetDoorsTabVar(CXMLItem* tab);
    CXMLItem* GetUnitComTabVar(CXMLItem* tab);
    CXMLItem* GetMoldingsTabVar(CXMLItem* tab);
    CXMLDataList* GetDoorItems(CXMLItem* tab);
    CXMLDataList* GetUnitComItems(CXMLItem* tab);
    CXMLDataList* GetMoldingItems(CXMLItem* tab);
    CXMLItem* GetRootTabVar(const CString& kind, const CString& name);
    CXMLItem* GetDoorTabVar();
    CXMLItem* GetHandleTabVar();
    // The "G" list of the TabVar's first "I"; null when it has none.
    CXMLDataList* GetFirstItemGroups(CXMLItem* tabVar);

    // --- protocol items -------------------------------------------------------------------
    CXMLDataList* GetUIVarList(bool create);
    // The Value of the first UIVar of that Name (without regard to case); empty when none.
    CString GetUIVar(const CString& name);
    // One item per Name: a second setting replaces the Value. False for an empty name.
    bool SetUIVar(const CString& name, const CString& value);
    void ClearUIVars();

    // --- filling items from a catalog (TabCabinetFill.cpp) --------------------------------
    CXMLItem* InsertReferenceItem(CXMLItem* tabVar, const CString& kind, const CString& referenceId,
                                  const CXMLDataList* references, const CXMLDataList* idcReferences,
                                  CItemTab* tab);
    CXMLItem* SetKindItem(CXMLItem* tabVar, const CString& category, const CString& kind,
                          bool force, CCatalogs* index, const CXMLDataList* references,
                          const CXMLDataList* idcReferences);
    static CString GetKindItemUse(CXMLItem* tabVar, const CString& kind);
    CXMLItem* SetKindItemUse(CXMLItem* tabVar, const CString& kind, bool use);
    void ApplyAccessoryUse(const CXMLItem* cabinetItem, CBw7CatalogA* catalog, CXMLItem* tabVar,
                           bool force);
    void CopyListedAttributes(const CXMLDataList* references, CXMLItem* item);
    static void SetBlockForWidth(CXMLItem* item, const CString& width);
    // The width suffix of the first "X_" attribute whose value is the width; empty when none.
    static CString FindWidthVariant(const CXMLItem* catalogItem, const CString& width);
    bool GatherItemVars(CXMLItem* tabVar, bool reset);
    void GatherItemMods(CXMLItem* tabVar, bool reset);
    void GatherItemOptions(CXMLItem* tabVar, bool reset);
    void BuildFronts(CXMLItem* tabVar, const CXMLDataList* doorCombinations,
                     const CXMLDataList* frameCombinations, const CXMLDataList* idcReferences);
    void CopyHandles(CXMLItem* tabVar, const CXMLDataList* handleReferences);
    // Top rail, bottom rail, stile, horizontal and vertical divisor of the tab's frame.
    void ResolveFrameParts(CXMLItem* tabVar, const CItemTab* tab, CXMLItem* parts[5]);
    void SetPhotoGroup(CXMLItem* tabVar);
    void MergeCatalogGroups();
    static void ResolveGroupMaterials(const CXMLDataList* groups, const CXMLDataList* kinds);

    const CStringArray& GetCopiedAttributes1() const { return m_copied1; }
    const CStringArray& GetCopiedAttributes2() const { return m_copied2; }

    // Warnings collected while filling (each text once, in the order met).
    const std::vector<CString>& GetWarnings() const { return m_warnings; }
    void ClearWarnings() { m_warnings.clear(); }
    void AddWarning(const CString& text);

private:
    CBw7CatalogA* OpenCatalogIn(const CString& path, const CString& file);

    CStringArray m_copied1;
    CStringArray m_copied2;
    CString m_strPath;
    CString m_strFile;
    CString m_strBaseFolder;
    CBw7CatalogA* m_pCatalog = nullptr;   // not owned
    CBw7CatalogListA* m_pCache = nullptr; // not owned
    CCatalogs* m_pCatalogs = nullptr;     // not owned
    std::vector<CString> m_warnings;
};

// Binds the label names of the "kCabinet" and "kAppliance" TabVars once per process (the
// table's "Labels" 50420 and 50508 over the built-in texts), then the Var labels of the table.
void PrepareTableLabels(CXMLTabCabinet* table);
// Every "Var" under item (depth first) gets its label from the document's "Vars" group.
void BindVarLabels(CXMLItem* item);
// The name texts of the "kCabinet" and "kAppliance" TabVars; empty before PrepareTableLabels.
CString GetCabinetsLabelName();
CString GetAppliancesLabelName();
// Every item takes the localised names and "Name" of the entry of the same K.
void CopyNamesByKind(CXMLDataList* items, const CXMLDataList* entries);

// The first "I" of the list whose K equals kind (without regard to case).
CXMLItem* FindItemOfKind(const CXMLDataList* list, const CString& kind);
