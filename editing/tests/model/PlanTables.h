// The plan's hand-written unit tables on top of the units' tests' ones: BU2D60 with its report
// row, BUSK80 (an 80 cm sink base housing a sink and a hood) and a free-standing fridge. Free of
// the test framework, so the fuzz targets take them too.
#pragma once

#include "UnitTables.h"

#include "CString.h"

#include <string>

namespace plantest
{
// An appliance tab of the kind with the chosen item's attributes and sizes in cm.
inline std::wstring ApplianceTab(const std::wstring& kind, const std::wstring& tabAttributes,
                                 const std::wstring& item, int x, int y, int z)
{
    auto cm = [](int v) { return std::to_wstring(v) + L"cm"; };
    return L"<Tab Kind=\"" + kind + L"\" Path=\"T\" " + tabAttributes +
           L"><TabVar Kind=\"kAppliance\"><I " + item + L"><Var Name=\"X\" Value=\"" + cm(x) +
           L"\"/><Var Name=\"Y\" Value=\"" + cm(y) + L"\"/><Var Name=\"Z\" Value=\"" + cm(z) +
           L"\"/><G Layer=\"Steel\"/></I></TabVar></Tab>";
}

// BU2D60 with the Vars of its report row and an optional UIVar (the table's dialog values).
inline CString Base60(const std::wstring& uiVars = L"")
{
    std::wstring table = unit_tables::BU2D60(L"").Str();
    table = unit_tables::ReplaceFirst(table, L"<I IDC=\"BU2D60\"",
                                      L"<I ID=\"BU2D60\" LongText=\"Base 60\" IDC=\"BU2D60\"");
    table = unit_tables::ReplaceFirst(table, L"</Root>", uiVars + L"</Root>");
    return CString(table.c_str());
}

// BUSK80: 80 wide with a 60 cm sink in its countertop and a hood hung under it.
inline CString SinkBase80()
{
    std::wstring table = unit_tables::CabinetTable(
        L"kNOR", L"BUSK80",
        L"<Var Name=\"X\" Value=\"80cm\"/><Var Name=\"Y\" Value=\"58cm\"/>"
        L"<Var Name=\"Z\" Value=\"72cm\"/><Var Name=\"Elevation\" Value=\"10cm\"/>",
        L"ID=\"BUSK80\" LongText=\"Sink base 80\"");
    table.insert(table.find(L"<Category"),
                 ApplianceTab(L"kSink", L"", L"ID=\"SK-1B\" LongText=\"Sink\" Photo=\"sk\"", 60, 50, 20) +
                     ApplianceTab(L"kHood", L"", L"ID=\"HD-60\" LongText=\"Hood\" Photo=\"hd\"", 60, 50, 40));
    return CString(table.c_str());
}

// A fridge standing on its own: 60 x 60 x 180.
inline CString Fridge()
{
    return CString((L"<Root>" +
                    ApplianceTab(L"kFridge", L"Category=\"ApplianceCatalog\" Cabinet=\"0\"",
                                 L"ID=\"FR-60\" LongText=\"Fridge\" Photo=\"fr\"", 60, 60, 180) +
                    L"</Root>")
                       .c_str());
}
// A vase of the accessories' catalog (block "vase"), 20 × 15 × 30, 90 up.
inline CString Vase()
{
    return CString(L"<Root><Tab Category=\"Accesory\" Kind=\"kOrnel\" Reference=\"VASE-1\" "
                   L"Description=\"Vase\" DWG=\"vase\"><Var Name=\"X\" Type=\"InputX\" Value=\"20cm\"/>"
                   L"<Var Name=\"Y\" Type=\"InputY\" Value=\"15cm\"/>"
                   L"<Var Name=\"Z\" Type=\"InputZ\" Value=\"30cm\"/>"
                   L"<Var Name=\"E\" Type=\"InputE\" Value=\"90cm\"/>"
                   L"<G Layer=\"Body\" Material=\"TERRA\"/></Tab></Root>");
}
} // namespace plantest
