// The model entry points: the kitchen model and materials dialog, the door model dialog with
// lists and the unit materials dialog on the shared cabinet table, whose protocol items carry
// the choices back to the host.
#include "OrvexExports.h"

#include "DlgModels.h"
#include "DlgModels2.h"
#include "DlgUnitMaterials.h"
#include "LibraryData.h"
#include "StyleProtocol.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/VarLabels.h"
#include "exports/DialogExportFrame.h"
#include "labels/XLabels.h"
#include "table/TabCabinet.h"

namespace
{
// The shared table takes the caller's text, with its variable labels bound.
void LoadSharedTable(const CString& text)
{
    g_CabinetTable.LoadFromString(text);
    SetVarLabels(GetCatalogLabelTable(), g_CabinetTable);
    PrepareTableLabels(&g_CabinetTable);
}

// An empty table text stands for the table of the default catalog's first model's materials.
CString OrFirstModelMaterials(const CString& table)
{
    CString text = table;
    if (text.IsEmpty())
        GetFirstModelMaterials(CString(), CString(), text);
    return text;
}

// The five model choices, replacing the table's protocol items of those names.
void SetModelUIVars(const SModelIds& ids)
{
    g_CabinetTable.SetUIVar(StyleProtocol::kStyleId, ids.style);
    g_CabinetTable.SetUIVar(StyleProtocol::kFrontNumberId, ids.frontNumber);
    g_CabinetTable.SetUIVar(StyleProtocol::kFinishDoorId, ids.finishDoor);
    g_CabinetTable.SetUIVar(StyleProtocol::kFinishCaseId, ids.finishCase);
    g_CabinetTable.SetUIVar(StyleProtocol::kHandleNumberId, ids.handleNumber);
}

// Whether a cabinet catalog of the index offers models ("HS" exactly "1"); when none does the
// user is told and the dialog is not shown.
bool SomeCatalogOffersModels()
{
    const CXMLDataList* catalogs = g_Catalogs.GetCatalogs(L"CabinetCatalog", L"kCabinet");
    for (POSITION pos = catalogs ? catalogs->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* catalog = catalogs->GetNext(pos);
        if (catalog && catalog->GetAttribute(L"HS") == L"1")
            return true;
    }
    AfxMessageBox(theDlgLabelsGroup.GetLabel(L"IDL_NO_MODELS").Str().c_str(), MB_OK);
    return false;
}

CXMLItem* AppendUIVar(const wchar_t* name)
{
    CXMLItem* item = AddItemToList(g_CabinetTable.CreateItem(L"UIVar"),
                                   g_CabinetTable.GetUIVarList(true));
    item->SetAttribute(L"Name", name);
    return item;
}

void AppendApplyAll(bool applyAll)
{
    AppendUIVar(StyleProtocol::kApplyAll)->SetAttribute(L"Value", applyAll ? L"1" : L"0");
}

// The parts of the look the user chose in the unit materials dialog's run.
void AppendChosen(const SChosenSwatches& chosen)
{
    std::vector<CString> parts;
    if (chosen.doorModel)
        parts.emplace_back(StyleProtocol::kDoorModel);
    if (chosen.handle)
        parts.emplace_back(StyleProtocol::kHandle);
    parts.insert(parts.end(), chosen.layers.begin(), chosen.layers.end());
    AppendUIVar(StyleProtocol::kChosen)->SetAttribute(L"Value", StyleProtocol::ChosenText(parts));
}

// Runs a look dialog on the shared table (its door variable given, its handle variable) with
// the common materials; on OK the table's UI variables start again with the chosen model ids.
template <class Dialog> bool RunOnSharedTable(Dialog& dialog, CXMLItem* doorTabVar)
{
    dialog.m_pCommonMaterials = g_CommonMaterials;
    dialog.m_doorTabVar.Attach(doorTabVar);
    dialog.m_handleTabVar.Attach(g_CabinetTable.GetHandleTabVar());
    dialog.m_pTable = &g_CabinetTable;
    if (dialog.DoModal() != IDOK)
        return false;
    g_CabinetTable.ClearUIVars();
    SetModelUIVars(dialog.m_ids);
    return true;
}
} // namespace

bool DlgModels2(CString& table)
{
    COrvexDialogFrame frame;
    EnsureCatalogsIndex();
    EnsureCommonMaterials();
    if (!SomeCatalogOffersModels())
        return false;
    LoadSharedTable(OrFirstModelMaterials(table));
    CXMLItem* doorTabVar = g_CabinetTable.GetDoorTabVar();
    g_CabinetTable.SetCatalog(doorTabVar->GetAttribute(L"Path"), doorTabVar->GetAttribute(L"File"),
                              CString(), &g_CatalogList);

    CDlgModels2 dialog;
    dialog.m_pCatalogs = &g_Catalogs;
    dialog.m_pCatalogCache = &g_CatalogList;
    if (!RunOnSharedTable(dialog, doorTabVar))
        return false;
    CXMLItem* counter = AppendUIVar(StyleProtocol::kCounterMaterial);
    for (const CXMLAttributes::tagAttributeStruct& entry : dialog.m_counterMaterial)
        counter->SetAttribute(entry.name == L"Name" ? CString(L"Name1") : entry.name, entry.value);
    AppendApplyAll(dialog.m_bApplyAll);
    table = g_CabinetTable.GetXML();
    return true;
}

bool DlgUnitMaterials(CString& table)
{
    COrvexDialogFrame frame;
    EnsureCatalogsIndex();
    EnsureCommonMaterials();
    LoadSharedTable(OrFirstModelMaterials(table));

    CDlgUnitMaterials dialog;
    dialog.m_pUniversal = OpenCatalogFile(L"Universal.xml", L"Universal");
    // The catalog the kitchen's style came from, as the style's door variable names it.
    const CXMLItem* styleDoors = g_CabinetTable.GetDoorTabVar();
    dialog.m_strStyleFolder = styleDoors->GetAttribute(L"Path");
    dialog.m_pStyleCatalog =
        OpenCatalogFile(styleDoors->GetAttribute(L"File"), dialog.m_strStyleFolder);
    if (!RunOnSharedTable(dialog, g_CabinetTable.GetDoorTabVar()))
        return false;
    AppendApplyAll(dialog.m_bApplyAll);
    AppendChosen(dialog.Chosen());
    table = g_CabinetTable.GetXML();
    return true;
}

bool DlgModels(CString& table)
{
    COrvexDialogFrame frame;
    EnsureCatalogsIndex();
    if (!SomeCatalogOffersModels())
        return false;
    LoadSharedTable(table);

    CDlgModels dialog;
    dialog.m_pCatalogs = &g_Catalogs;
    dialog.m_pCatalogCache = &g_CatalogList;
    dialog.m_doorTabVar.Attach(g_CabinetTable.GetDoorTabVar());
    dialog.m_handleTabVar.Attach(g_CabinetTable.GetHandleTabVar());
    dialog.m_pTable = &g_CabinetTable;
    if (dialog.DoModal() != IDOK)
        return false;

    SetModelUIVars(dialog.m_ids);
    table = g_CabinetTable.GetXML();
    return true;
}
