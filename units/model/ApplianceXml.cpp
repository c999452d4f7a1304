// An appliance in the project file ("U" with "IsAppliance") and in the item list.
#include "model/Appliance.h"

#include "xml/XMLLists.h"

void CAppliance::WriteXML(CXMLDataList* list)
{
    WriteUnitElement(list, kApplianceElement);
}

void CAppliance::FillReportItem(CXMLItem* item, void* kindText)
{
    if (!item)
        return;
    const CString* kind = static_cast<const CString*>(kindText);
    // Read from the parsed table: a housed appliance's is its cabinet's whole table, parsed
    // once for the unit and its appliances.
    CXML3DTabCabinet& table = ReadOnlyTable();
    CXMLItem* tab = nullptr;
    if (kind && !kind->IsEmpty())
        tab = table.FindTabByKind(*kind);
    else
    {
        tab = table.GetApplianceTab();
        if (!tab)
            tab = table.GetApplianceCabinetTab();
        if (!tab)
            tab = table.GetApplianceSecondTab();
    }
    if (!tab)
        return;
    CXMLItem* group = nullptr;
    CXMLItem* chosen = GetChosenAppliance(tab, &group);
    if (!chosen)
        return;
    item->SetAttribute(L"ID", chosen->GetAttribute(L"ID").Str().c_str());
    item->SetAttribute(L"LongText", chosen->GetLocalizedAttribute(L"LongText").Str().c_str());
    FillRowFromHinge(item, CString(L"-"), group);
}
