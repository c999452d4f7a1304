// A style for the demo catalog's cabinets, as the models dialog gives one: the doors, handle and
// materials a style table holds, made from the cabinets' own tables. For the tests and the
// benchmarks that put a style on demo units.
#pragma once

#include "CString.h"
#include "table/TabCabinet.h"
#include "xml/XMLLists.h"

namespace demo_units
{
// A style made from the cabinets' own door definitions (the first table's, then the kinds the
// other has) and the first table's handle: navy and sage doors, oak carcass, chrome handles
// and the catalog's stone worktop.
inline CString NavyOakStyle(const CString& unitTable, const CString& otherTable)
{
    CXML3DTabCabinet table, other;
    table.LoadFromString(unitTable);
    other.LoadFromString(otherTable);
    CXMLItem* doors = GetTabVar(CXML3DTabCabinet::CTab(table.GetFirstTab()), CString(L"kDoor"), false);
    const CXMLItem* more = GetTabVar(CXML3DTabCabinet::CTab(other.GetFirstTab()), CString(L"kDoor"), false);
    const CXMLDataList* handles = table.GetCategoryItems(CString(L"HandleCatalog"), false);
    if (!doors || !more || !handles || handles->IsEmpty())
        return CString();
    CXMLDataList* definitions = doors->GetChildList(L"I");
    const CXMLDataList* others = more->FindChildList(L"I");
    for (POSITION pos = others ? others->GetHeadPosition() : nullptr; pos;)
        if (const CXMLItem* definition = others->GetNext(pos);
            !FindItemByAttribute(definitions, L"K", definition->GetAttribute(L"K").Str().c_str()))
            AddItemToList(definition->Clone(doors), definitions);
    doors->SetAttribute(L"Path", L"Aldermoor");
    CString doorsText, handleText;
    doors->WriteXMLString(doorsText);
    handles->GetFirstItem()->WriteXMLString(handleText);
    return CString(L"<Root>") + doorsText + L"<TabVar Kind=\"kHandle\" Path=\"Aldermoor\">" +
           handleText + LR"(</TabVar><Category K="MaterialCatalog"><Groups>
<G Layer="_D_D1" Material="LINEA-NAVY"/><G Layer="_D_D2" Material="SHAKER-SAGE"/><G Layer="_D_D3" Material="LINEA-NAVY"/>
<G Layer="_1_IN" Material="CARC-OAK"/><G Layer="_1_OU" Material="CARC-OAK"/><G Layer="_H_H1" Material="CHROME"/>
</Groups></Category><UIVar Name="CounterMaterial" Name1="TOP-STONE" HM="1" A_41="worktop_stone.jpg"/></Root>)";
}
} // namespace demo_units
