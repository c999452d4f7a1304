// The plan's item list: one report row per unit, sorted into cabinets, appliances and
// accessories; each row is filled by its unit.
#include "PlanEditor.h"

#include "model/Appliance.h"
#include "xml/XMLArena.h"
#include "xml/XMLLists.h"

bool CPlanEditor::BuildItemList(CXMLItemList* target)
{
    if (m_Units.empty() || !target)
        return false;
    // The rows, their names and values lie in one arena, as a read text's items do: read
    // again and again (the list's grid, the exports), a list of thousands of rows then lies in
    // a few blocks rather than in some thirty allocations a row spread over the heap.
    const CXMLNewArenaScope rows;
    CXMLItem* list = AddItemToList(new CXMLItem, target);
    CXMLDataList* cabinets = list->GetChildList(L"Unit");
    CXMLDataList* appliances = list->GetChildList(L"App");
    CXMLDataList* accessories = list->GetChildList(L"Acc");
    auto addRow = [](CXMLDataList* rows, const wchar_t* name) {
        auto* row = new CXMLItem;
        row->SetElementName(name);
        return AddItemToList(row, rows);
    };
    for (const std::unique_ptr<CUnit>& unit : m_Units)
    {
        if (IsApplianceUnit(*unit))
        {
            unit->FillReportItem(addRow(appliances, L"App"), nullptr);
            continue;
        }
        if (IsAccessoryUnit(*unit))
        {
            unit->FillReportItem(addRow(accessories, L"Acc"), nullptr);
            continue;
        }
        unit->FillReportItem(addRow(cabinets, L"Unit"), nullptr);
        // Each housed appliance's row comes from the tab of its kind in the cabinet's table.
        for (const std::unique_ptr<CAppliance>& housed : unit->GetAppliances())
        {
            CString kind = housed->GetKind();
            housed->FillReportItem(addRow(appliances, L"App"), &kind);
        }
    }
    return true;
}
