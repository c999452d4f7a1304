/*
 * Keeps the tabs, categories, TabVars and protocol items of one XML table and creates the missing
 * ones on request. Items are found by identifying attributes, and a finder that finds nothing
 * makes the item with CreateItem or CreateChild, so many getters also change the tree. SetCatalog
 * stores the path, file, base folder and cache that the tab methods read later, so it has to come
 * before OpenTabCatalog, LoadTabCatalog and the Init methods. The names of the cabinet and
 * appliance TabVars come from labels shared by the whole process, which PrepareTableLabels fills
 * once.
 */
#include "table/TabCabinet.h"

#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogPaths.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/VarItems.h"
#include "materials/Materials.h"
#include "param/ItemD.h"
#include "settings/Settings.h"
#include "units/OrnelUnit.h"

#include <cmath>

namespace
{
// Compares without regard to case; a null b counts as the empty text, so it matches an empty a.
bool Is(const CString& a, const wchar_t* b)
{
    return EqualNoCase(a.Str(), b ? b : L"");
}

// Loaded into m_copied1 by the constructor. FA, GR, DDim and DId stand in kCopied2 as well, so a
// change to one of them concerns both lists.
const wchar_t* const kCopied1[] = {
    L"FA",   L"GR",  L"ApplianceCatalogKind", L"XPRM2D",  L"EdgeDWG", L"EdgeX", L"bDraw",
    L"DDim", L"DId", L"bDrawStart",           L"bDrawEnd"};
const wchar_t* const kCopied2[] = {L"Shape",
                                   L"FrameType",
                                   L"Top",
                                   L"Bottom",
                                   L"Lateral",
                                   L"Back",
                                   L"Cross",
                                   L"FA",
                                   L"GR",
                                   L"TopMap",
                                   L"ShapeFrontBlock",
                                   L"UseCrown",
                                   L"UseLightrail",
                                   L"UseBaseboard",
                                   L"UseBacksplash",
                                   L"UseCounter",
                                   L"UseCounterfront",
                                   L"DDim",
                                   L"DId",
                                   L"DisableManual",
                                   L"ExportOnlyCabinet",
                                   L"ExportCodeInDoor"};

// The process-wide name labels of the "kCabinet" and "kAppliance" TabVars.
struct CTabVarLabels
{
    // Each label holds one attribute per language code, for example ENU with the text Cabinets.
    XLabels::CItemLabel cabinets;
    XLabels::CItemLabel appliances;
    // Set by the first PrepareTableLabels call and not reset there, so the texts are filled only
    // once.
    bool prepared = false;
};

// The labels are built at the first call, so they do not depend on the order in which other static
// objects are set up.
CTabVarLabels& TabVarLabels()
{
    static CTabVarLabels labels;
    return labels;
}

// Language code, cabinets, appliances.
const wchar_t* const kTabVarNames[][3] = {
    {L"ESP", L"Muebles", L"Electrodomesticos"}, {L"ENU", L"Cabinets", L"Appliances"},
    {L"ENG", L"Units", L"Appliances"},          {L"DEU", L"Schränke", L"Elektrogeräte"},
    {L"PTG", L"Movéis", L"Electrodomesticos"},  {L"FRA", L"Meubles", L"Electrom."},
    {L"ITA", L"Mobili", L"Elettrodomestici"}};

// Kind alone identifies a TabVar. The name is used only when the item is made: one that is already
// there keeps the name it has, whatever the caller passes.
CXMLItem* FindOrCreateTabVar(CXMLItem* owner, const CString& kind, const CString& name)
{
    if (!owner)
        return nullptr;
    CXMLDataList* list = owner->GetChildList(L"TabVar");
    if (CXMLItem* found = FindItemByAttribute(list, L"Kind", kind))
        return found;
    CXMLItem* tabVar = AddItemToList(owner->CreateChild(L"TabVar"), list);
    tabVar->SetAttribute(L"Kind", kind);
    tabVar->SetAttribute(L"Name", name);
    return tabVar;
}

CString DlgLabel(const wchar_t* key)
{
    return GetLabelText(key, theDlgLabelsGroup);
}
} // namespace

CXMLItem* FindItemOfKind(const CXMLDataList* list, const CString& kind)
{
    return FindItemByAttribute(list, L"K", kind);
}

CXMLTabCabinet::CXMLTabCabinet()
{
    SetRootName(L"Root");
    for (const wchar_t* name : kCopied1)
        m_copied1.Add(name);
    for (const wchar_t* name : kCopied2)
        m_copied2.Add(name);
}

CXMLTabCabinet::~CXMLTabCabinet()
{
    // The tree goes while the factory's classes are still whole.
    CXMLFile::Clear();
}

// Chooses the class by element name, ignoring case; a name not listed here becomes a plain
// CItemItem. The new item knows its document but is in no list yet, so the caller still has to add
// it. Code that casts items, such as FindOrCreateTab and CreateTabItem, relies on this mapping.
CXMLItem* CXMLTabCabinet::CreateItem(const CString& elementName)
{
    CXMLItem* item = nullptr;
    if (Is(elementName, L"Tab"))
        item = new CItemTab;
    else if (Is(elementName, L"Var"))
        item = new CXItemVar;
    else if (Is(elementName, L"D"))
        item = new CItemD;
    else if (Is(elementName, L"G"))
        item = new CXGroupsCommon;
    else if (Is(elementName, L"Front"))
        item = new CXItemFront;
    else
        item = new CItemItem;
    item->SetElementName(elementName);
    // BindVarLabels finds the table again through this link.
    item->SetDocument(this);
    return item;
}

// Keeps the warnings in the order they first came and drops an exact repeat, so a fault met many
// times is reported once.
void CXMLTabCabinet::AddWarning(const CString& text)
{
    for (const CString& known : m_warnings)
    {
        if (known == text)
            return;
    }
    m_warnings.push_back(text);
}

// --- catalog binding ----------------------------------------------------------------------

CBw7CatalogA* CXMLTabCabinet::OpenCatalogIn(const CString& path, const CString& file)
{
    // Without a cache there is no catalog, and callers have to accept null. The path is taken
    // together with m_strBaseFolder, which must therefore be set first.
    if (!m_pCache)
        return nullptr;
    return m_pCache->GetCatalog(path, file, m_strBaseFolder);
}

void CXMLTabCabinet::SetCatalog(const CString& path, const CString& file, const CString& baseFolder,
                                CBw7CatalogListA* cache)
{
    // The fields are stored before the catalog is opened because OpenCatalogIn reads
    // m_strBaseFolder and m_pCache, not the parameters.
    m_strPath = path;
    m_strFile = file;
    m_strBaseFolder = baseFolder;
    m_pCache = cache;
    if (cache)
        m_pCatalog = OpenCatalogIn(path, file);
}

// Puts the table's own path and file on the tab and opens that catalog for both the table and the
// tab. Without a cache only the two attributes are written; the tab's catalog and its Units stay
// as they were.
void CXMLTabCabinet::OpenTabCatalog(CItemTab* tab)
{
    if (!tab)
        return;
    tab->SetAttribute(L"Path", m_strPath);
    tab->SetAttribute(L"File", m_strFile);
    if (!m_pCache)
        return;
    m_pCatalog = OpenCatalogIn(m_strPath, m_strFile);
    SetTabCatalog(m_pCatalog, tab);
}

// The opposite direction to OpenTabCatalog: the tab's own Path and File decide which catalog is
// opened, and the table's m_pCatalog is not touched. Tabs of one table can thus be bound to
// different catalogs.
void CXMLTabCabinet::LoadTabCatalog(CItemTab* tab)
{
    if (tab && m_pCache)
        SetTabCatalog(OpenCatalogIn(tab->GetAttribute(L"Path"), tab->GetAttribute(L"File")), tab);
}

// Sets the catalog pointer and the Units attribute together so that they agree; a null catalog
// empties Units.
void CXMLTabCabinet::SetTabCatalog(CBw7CatalogA* catalog, CItemTab* tab)
{
    if (!tab)
        return;
    tab->m_pCatalog = catalog;
    tab->SetAttribute(L"Units", catalog ? GetUnitSymbol(catalog->GetUnits()) : CString());
}

// Returns true only when a reference is given and its ID differs from the former one, ignoring
// case. Going from B60 to b60 rewrites the attribute but returns false; a null reference empties
// Reference and Width and also returns false.
bool CXMLTabCabinet::SetTabReference(CXMLItem* reference, CItemTab* tab)
{
    if (!tab)
        return false;
    // Read before the attribute is overwritten below, or the comparison at the end would always
    // find the same ID.
    const CString previous = tab->GetAttribute(L"Reference");
    tab->m_pReference = reference;
    const CString id = reference ? reference->GetAttribute(L"ID") : CString();
    tab->SetAttribute(L"Reference", id);
    tab->SetAttribute(L"Width", reference ? reference->GetAttribute(L"Width") : CString());
    return reference && !Is(id, previous);
}

CString CXMLTabCabinet::GetTabPhotoFolder(const CItemTab* tab) const
{
    if (!tab)
        return CString();
    // The one catalog path rule: base, "Catalog", the tab's folder; a folder that would leave
    // the base gives no photo folder.
    const CString category = tab->GetAttribute(L"Category");
    // Stays empty for the other categories, so no photo subfolder is asked for then.
    CString photos;
    if (Is(category, L"CabinetCatalog"))
        photos = L"Photos/Cabinet";
    else if (Is(category, L"ApplianceCatalog"))
        photos = L"Photos/Appliance";
    CString name = GetCatalogDataName(tab->GetAttribute(L"Path"), photos);
    if (name.IsEmpty())
        return CString();
    // Photo folders hold "\" after the base (the photo controls look for "\catalog\").
    name.Replace(L'/', L'\\');
    // A table without a base folder uses the program's data folder. Only the part after the base
    // had its slashes turned: Catalog/X/Photos/Cabinet is appended as \Catalog\X\Photos\Cabinet,
    // while the base is used as it stands.
    return (m_strBaseFolder.IsEmpty() ? g_strDataFolder : m_strBaseFolder) + L"\\" + name;
}

// Changes attributes only. The tab's m_pCatalog and m_pReference keep their values until
// LoadTabCatalog and SetTabReference bind the new ones.
void CXMLTabCabinet::ApplyDefaultModel(CItemTab* tab)
{
    if (!tab || !m_pCatalogs)
        return;
    // Appliances have a default per kind: the category's first default would make an oven of a
    // sink.
    const CString category = tab->GetAttribute(L"Category");
    const CXMLItem* entry = Is(category, L"ApplianceCatalog")
                                ? m_pCatalogs->FindDefault(category, tab->GetAttribute(L"Kind"))
                                : m_pCatalogs->FindDefaultByCategory(category);
    // With no default in the index the tab keeps its present model.
    if (!entry)
        return;
    tab->SetAttribute(L"Reference", entry->GetAttribute(L"ID"));
    tab->SetAttribute(L"Path", entry->GetAttribute(L"Path"));
    tab->SetAttribute(L"File", entry->GetAttribute(L"File"));
    // The old unit belonged to the former catalog; SetTabCatalog writes the new one when a catalog
    // is bound.
    tab->SetAttribute(L"Units", L"");
}

// Gives 1 for millimetres, 2 for centimetres, 3 for metres, 4 for inches and 0 when the unit is
// not recognised. The symbol on the root goes first; the conversion factor is asked only when that
// symbol is missing or unknown.
int CXMLTabCabinet::GetUnitsCode()
{
    const CXMLItem* root = FindRoot();
    const CString units = root ? root->GetAttribute(L"Units") : CString();
    static const struct
    {
        const wchar_t* symbol;
        int code;
    } kCodes[] = {{L"mm", 1}, {L"cm", 2}, {L"m", 3}, {L"i", 4}};
    for (const auto& entry : kCodes)
    {
        if (Is(units, entry.symbol))
            return entry.code;
    }
    const double perMetre = GetMeterToUnit();
    if (perMetre == 1000.0)
        return 1;
    if (perMetre == 100.0)
        return 2;
    if (perMetre == 1.0)
        return 3;
    // A metre is 1 / 0.0254 = 39.37007... inches, which has no exact binary value, so a narrow
    // range is tested instead of equality.
    if (perMetre > 39.37 && perMetre < 39.38)
        return 4;
    return 0;
}

// --- tabs ---------------------------------------------------------------------------------

CXMLDataList* CXMLTabCabinet::GetTabList(bool create)
{
    return GetRootChildList(L"Tab", create);
}

// Category, Kind and Cabinet together identify a tab. The name is not compared, so a label in
// another language still finds the same tab; it is written only on a new tab or on one that has no
// name.
CXMLTabCabinet::CItemTab* CXMLTabCabinet::FindOrCreateTab(const CString& category,
                                                          const CString& kind, const CString& name,
                                                          const CString& cabinet)
{
    CXMLDataList* tabs = GetTabList(true);
    for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
    {
        auto* tab = dynamic_cast<CItemTab*>(tabs->GetNext(pos));
        if (!tab ||
            !tab->MatchAttributes3(L"Category", category, L"Kind", kind, L"Cabinet", cabinet))
            continue;
        // A tab the host made to carry choices (the kitchen's doors) has no name of its own.
        if (tab->GetAttribute(L"Name").IsEmpty())
            tab->SetAttribute(L"Name", name);
        return tab;
    }
    CItemTab* tab = CreateTabItem();
    tab->SetAttribute(L"Category", category);
    tab->SetAttribute(L"Kind", kind);
    tab->SetAttribute(L"Name", name);
    tab->SetAttribute(L"Cabinet", cabinet);
    AddTab(tab);
    return tab;
}

// The first and second cabinet tabs differ in the Cabinet attribute, "1" here and "2" for the
// other; the appliance tab has "0". The label serves only as the name.
CXMLTabCabinet::CItemTab* CXMLTabCabinet::GetFirstTab()
{
    return FindOrCreateTab(L"CabinetCatalog", L"kCabinet", DlgLabel(L"IDD_DCL_STANDARD_PAGE1"),
                           L"1");
}

CXMLTabCabinet::CItemTab* CXMLTabCabinet::GetSecondTab()
{
    return FindOrCreateTab(L"CabinetCatalog", L"kCabinet", DlgLabel(L"IDD_DCL_STANDARD_PAGE2"),
                           L"2");
}

// Binds the tab to the catalog the table already holds and does not go to the cache, so SetCatalog
// has to run first. InitSecondTab works the same way, and both tabs then share one catalog
// pointer.
CXMLTabCabinet::CItemTab* CXMLTabCabinet::InitFirstTab()
{
    CItemTab* tab = GetFirstTab();
    tab->SetAttribute(L"Path", m_strPath);
    tab->SetAttribute(L"File", m_strFile);
    SetTabCatalog(m_pCatalog, tab);
    return tab;
}

CXMLTabCabinet::CItemTab* CXMLTabCabinet::InitSecondTab()
{
    CItemTab* tab = GetSecondTab();
    tab->SetAttribute(L"Path", m_strPath);
    tab->SetAttribute(L"File", m_strFile);
    SetTabCatalog(m_pCatalog, tab);
    return tab;
}

CXMLTabCabinet::CItemTab* CXMLTabCabinet::GetApplianceTab()
{
    return FindOrCreateTab(L"ApplianceCatalog", L"kAppliance", L"Appliance", L"0");
}

CXMLTabCabinet::CItemTab* CXMLTabCabinet::CreateTabItem()
{
    // The unchecked cast holds only as long as CreateItem makes a CItemTab for the name Tab.
    return static_cast<CItemTab*>(CreateItem(L"Tab"));
}

bool CXMLTabCabinet::AddTab(CItemTab* tab)
{
    return tab && AddItemToList(tab, GetTabList(true)) != nullptr;
}

// --- categories ---------------------------------------------------------------------------

CXMLDataList* CXMLTabCabinet::GetCategoryList(bool create)
{
    return GetRootChildList(L"Category", create);
}

// Looks without creating; null means the table has no such category.
CXMLItem* CXMLTabCabinet::FindCategory(const CString& kind)
{
    return FindItemByAttribute(GetCategoryList(false), L"K", kind);
}

// The name is used only for a new category. Callers such as GetHandleCatalogItems use the result
// without a null test, so this must go on returning an item.
CXMLItem* CXMLTabCabinet::GetCategory(const CString& kind, const CString& name)
{
    if (CXMLItem* found = FindCategory(kind))
        return found;
    CXMLItem* category = AddItemToList(CreateItem(L"Category"), GetCategoryList(true));
    category->SetAttribute(L"K", kind);
    category->SetAttribute(L"Name", name);
    return category;
}

CXMLItem* CXMLTabCabinet::GetDoorCombinationCategory()
{
    return GetCategory(L"DoorCombination", L"Doors Combinations");
}
CXMLItem* CXMLTabCabinet::GetFrameCombinationCategory()
{
    return GetCategory(L"FrameCombination", L"Frame Combinations");
}
CXMLItem* CXMLTabCabinet::GetFrameCatalogCategory()
{
    return GetCategory(L"FrameCatalog", L"Frame Catalog");
}
CXMLItem* CXMLTabCabinet::GetMaterialCatalogCategory()
{
    return GetCategory(L"MaterialCatalog", L"Material Catalog");
}
CXMLItem* CXMLTabCabinet::GetHandleCatalogCategory()
{
    return GetCategory(L"HandleCatalog", L"Handles Catalog");
}
CXMLItem* CXMLTabCabinet::GetModelsCategory()
{
    return GetCategory(L"Models", L"Models");
}
CXMLItem* CXMLTabCabinet::FindModelsCategory()
{
    return FindCategory(L"Models");
}

// Asking for the items creates the category when it is missing, as do the other item and Var
// getters below. Code that only wants to look should go through FindCategory, as GetGroupList
// does.
CXMLDataList* CXMLTabCabinet::GetHandleCatalogItems()
{
    return GetHandleCatalogCategory()->GetChildList(L"I");
}
CXMLDataList* CXMLTabCabinet::GetDoorCombinationItems()
{
    return GetDoorCombinationCategory()->GetChildList(L"I");
}
CXMLDataList* CXMLTabCabinet::GetFrameCombinationItems()
{
    return GetFrameCombinationCategory()->GetChildList(L"I");
}
CXMLDataList* CXMLTabCabinet::GetFrameCatalogItems()
{
    return GetFrameCatalogCategory()->GetChildList(L"I");
}
CXMLDataList* CXMLTabCabinet::GetDoorCombinationVars()
{
    return GetDoorCombinationCategory()->GetChildList(L"Var");
}
CXMLDataList* CXMLTabCabinet::GetFrameCombinationVars()
{
    return GetFrameCombinationCategory()->GetChildList(L"Var");
}

// Walks from the MaterialCatalog category to its first Groups element and returns that element's G
// list. Further Groups elements are not read. If a step is missing the result is null and no
// category is made.
CXMLDataList* CXMLTabCabinet::GetGroupList()
{
    const CXMLItem* category = FindCategory(L"MaterialCatalog");
    const CXMLDataList* groups = category ? category->FindChildList(L"Groups") : nullptr;
    const CXMLItem* first = groups ? groups->GetFirstItem() : nullptr;
    return first ? first->FindChildList(L"G") : nullptr;
}

// Removes one category of each listed kind, if present. MaterialCatalog, FrameCatalog and Models
// are not in the list, so they stay in the table.
void CXMLTabCabinet::RemoveDialogCategories()
{
    for (const wchar_t* kind :
         {L"DoorCombination", L"FrameCombination", L"DoorCatalog", L"HandleCatalog"})
    {
        if (CXMLItem* category = FindCategory(kind))
            RemoveItem(category);
    }
}

// --- TabVars ------------------------------------------------------------------------------

CXMLItem* CXMLTabCabinet::GetTabVar(CXMLItem* tab, const CString& kind, const CString& name)
{
    return FindOrCreateTabVar(tab, kind, name);
}
// The name is taken in the language current at the moment the TabVar is made; a later change of
// language does not rename it.
CXMLItem* CXMLTabCabinet::GetCabinetTabVar(CXMLItem* tab)
{
    return GetTabVar(tab, L"kCabinet", GetCabinetsLabelName());
}
CXMLItem* CXMLTabCabinet::GetApplianceTabVar(CXMLItem* tab)
{
    return GetTabVar(tab, L"kAppliance", GetAppliancesLabelName());
}
CXMLItem* CXMLTabCabinet::GetDoorsTabVar(CXMLItem* tab)
{
    return GetTabVar(tab, L"kDoor", L"Doors");
}
CXMLItem* CXMLTabCabinet::GetUnitComTabVar(CXMLItem* tab)
{
    return GetTabVar(tab, L"kUnitCom", L"UnitCom");
}
CXMLItem* CXMLTabCabinet::GetMoldingsTabVar(CXMLItem* tab)
{
    return GetTabVar(tab, L"kMolding", L"Moldings");
}

// Reaches the same kDoor TabVar as GetDoorsTabVar. Since Kind decides, the item is named Door or
// Doors by whichever of the two runs first on the tab. GetMoldingItems and GetMoldingsTabVar share
// kMolding in the same way.
CXMLDataList* CXMLTabCabinet::GetDoorItems(CXMLItem* tab)
{
    CXMLItem* tabVar = GetTabVar(tab, L"kDoor", L"Door");
    return tabVar ? tabVar->GetChildList(L"I") : nullptr;
}
CXMLDataList* CXMLTabCabinet::GetUnitComItems(CXMLItem* tab)
{
    CXMLItem* tabVar = GetTabVar(tab, L"kUnitCom", L"UnitCom");
    return tabVar ? tabVar->GetChildList(L"I") : nullptr;
}
CXMLDataList* CXMLTabCabinet::GetMoldingItems(CXMLItem* tab)
{
    CXMLItem* tabVar = GetTabVar(tab, L"kMolding", L"Molding");
    return tabVar ? tabVar->GetChildList(L"I") : nullptr;
}

// These TabVars hang from the root, not from a tab: the kDoor of the root and the kDoor of a tab
// are separate items.
CXMLItem* CXMLTabCabinet::GetRootTabVar(const CString& kind, const CString& name)
{
    return FindOrCreateTabVar(GetRoot(), kind, name);
}
CXMLItem* CXMLTabCabinet::GetDoorTabVar()
{
    return GetRootTabVar(L"kDoor", L"Door");
}
CXMLItem* CXMLTabCabinet::GetHandleTabVar()
{
    return GetRootTabVar(L"kHandle", L"Handle");
}

CXMLDataList* CXMLTabCabinet::GetFirstItemGroups(CXMLItem* tabVar)
{
    const CXMLDataList* items = tabVar ? tabVar->FindChildList(L"I") : nullptr;
    CXMLItem* first = items ? items->GetFirstItem() : nullptr;
    return first ? first->GetChildList(L"G") : nullptr;
}

// --- protocol items -----------------------------------------------------------------------

CXMLDataList* CXMLTabCabinet::GetUIVarList(bool create)
{
    return GetRootChildList(L"UIVar", create);
}

// A missing item and one with an empty value give the same empty text, so a caller cannot tell
// them apart here.
CString CXMLTabCabinet::GetUIVar(const CString& name)
{
    const CXMLItem* item = FindItemByAttribute(GetUIVarList(false), L"Name", name);
    return item ? item->GetAttribute(L"Value") : CString();
}

// Overwrites the value of an item with the same name, so repeated calls do not pile up duplicates.
// An empty name is refused; an empty value is stored and does not remove the item.
bool CXMLTabCabinet::SetUIVar(const CString& name, const CString& value)
{
    if (name.IsEmpty())
        return false;
    CXMLDataList* list = GetUIVarList(true);
    CXMLItem* item = FindItemByAttribute(list, L"Name", name);
    if (!item)
    {
        item = AddItemToList(CreateItem(L"UIVar"), list);
        item->SetAttribute(L"Name", name);
    }
    item->SetAttribute(L"Value", value);
    return true;
}

// Looks without creating, so there is nothing to do on a table that has no protocol items.
void CXMLTabCabinet::ClearUIVars()
{
    if (CXMLDataList* list = GetUIVarList(false))
        list->RemoveAll();
}

// --- labels -------------------------------------------------------------------------------

void PrepareTableLabels(CXMLTabCabinet* table)
{
    // Fills the shared labels on the first call in the process: first the built-in names, then the
    // texts of that caller's label table over them. Later calls skip this part and only bind the
    // labels of their own table.
    CTabVarLabels& labels = TabVarLabels();
    if (!labels.prepared)
    {
        // Set whether or not a label table is at hand, so the first caller decides the texts for
        // every later table.
        labels.prepared = true;
        for (const auto& row : kTabVarNames)
        {
            labels.cabinets.SetAttribute(row[0], row[1]);
            labels.appliances.SetAttribute(row[0], row[2]);
        }
        CXMLFile* labelTable = table ? table->m_pLabelTable : nullptr;
        if (labelTable)
        {
            // The IDs under which the label table holds the two names.
            const struct
            {
                const wchar_t* key;
                XLabels::CItemLabel* label;
            } overlays[] = {{L"50420", &labels.cabinets}, {L"50508", &labels.appliances}};
            for (const auto& overlay : overlays)
            {
                const CXMLItem* source = FindItemByAttribute(
                    XLabels::GetLabelList(labelTable, L"Labels", false), L"ID", overlay.key);
                for (const wchar_t* code : g_LanguageCodes)
                {
                    const CString text = source ? source->GetAttribute(code) : CString();
                    // An empty text leaves the built-in name in place: a label table with only an
                    // ENU text changes ENU, and DEU stays Schränke.
                    if (!text.IsEmpty())
                        overlay.label->SetAttribute(code, text);
                }
            }
        }
    }
    // Outside the one-time part because each table has Vars of its own to bind.
    if (table)
        BindVarLabels(table->FindRoot());
}

// Follows the language set at the time of the call. The label has no texts until
// PrepareTableLabels has run, so that call has to come before a TabVar is named from it.
CString GetCabinetsLabelName()
{
    return TabVarLabels().cabinets.GetAttribute(GetLanguageCode());
}

CString GetAppliancesLabelName()
{
    return TabVarLabels().appliances.GetAttribute(GetLanguageCode());
}

// Does nothing for a null item, for an item whose document is not a table of this class, or when
// the table has no m_varsGroup to look labels up in.
void BindVarLabels(CXMLItem* item)
{
    auto* table = item ? dynamic_cast<CXMLTabCabinet*>(item->GetDocument()) : nullptr;
    if (!table || table->m_varsGroup.IsEmpty())
        return;
    CheckVarLabelsBelow(item, table->m_varsGroup,
                        [table](CXItemVar& var)
                        {
                            // AddWarning drops repeats, so several Vars of the same name give a
                            // single warning.
                            table->AddWarning(
                                CString(L"Check Library.... \n\nInput Var without translation: ") +
                                var.GetAttribute(L"Name"));
                        });
}

// Matches items to entries by their K attribute and overwrites Name and the translated names, for
// example Name_ENU for the code ENU. An item without a matching entry keeps its names.
void CopyNamesByKind(CXMLDataList* items, const CXMLDataList* entries)
{
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = items->GetNext(pos);
        const CXMLItem* entry = item ? FindItemOfKind(entries, item->GetAttribute(L"K")) : nullptr;
        if (!entry)
            continue;
        for (const wchar_t* code : g_LanguageCodes)
        {
            const CString name = CString(L"Name_") + code;
            // Copied without a test for empty, unlike in PrepareTableLabels: the item ends up with
            // the entry's names and does not keep an old translation beside them.
            item->SetAttribute(name, entry->GetAttribute(name));
        }
        item->SetAttribute(L"Name", entry->GetAttribute(L"Name"));
    }
}
