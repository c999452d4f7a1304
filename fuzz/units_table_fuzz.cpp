// Feeds arbitrary text to the cabinet-table reader and builds a unit from it on the null
// device: the lookups, the variables and every build step (shape, carcass, shelves, counter,
// runs, fronts from door combinations with their handles), the plan symbol, the project
// element and the report row must take any table without crashing, hanging or reading out of
// bounds. Every door combination of the table is also laid out by a front set-up of its own,
// so "HPos", "Qty" and handle variants are reached without a cabinet that names them. The text
// is also put as a style on the unit built from it (a style is a table of the same form) and
// read as an accessory's table (its project element and report row). Cabinet tables come from
// catalogs, which are third-party data. Runs bounded under ctest (fuzz.units_table).
#include "InsertionProtocol.h"
#include "model/Accessory.h"
#include "model/FrontSetup.h"
#include "model/Unit.h"
#include "model/Unit2D.h"
#include "param/FrontLayout.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "table/TableVars.h"
#include "view/ViewManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
CViewManager* NullView()
{
    static CViewManager* view = [] {
        auto* made = new CViewManager;
        made->m_DriverType = irr::video::EDT_NULL;
        made->Create3DDevice(nullptr);
        if (made->m_p3DDevice)
            made->m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        return made;
    }();
    return view;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMessageRecorder messages;
    g_dMeterToUnit = 100;
    const CString text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));

    CXML3DTabCabinet table;
    table.LoadFromString(text);
    InsertionProtocol::ReadStatus(table);
    table.GetSecondTab();
    table.GetApplianceTab();
    table.GetCategoryItems(CString(L"DoorCombination"), false);
    CXMLItem* tab = table.GetFirstTab();
    CXML3DTabCabinet::CTab view(tab);
    CXML3DTabCabinet::CTabVar group(GetTabVar(view, CString(L"kCabinet"), false));
    CXML3DTabCabinet::CI chosen(GetFirstTabVarItem(group, false));
    if (!chosen.IsEmpty())
    {
        CXMLDataList inherited;
        CollectInheritedItemVars(chosen.GetItem(), &inherited, &table);
        table_vars::CollectInheritedVars(chosen.GetItem(), &inherited);
    }

    // Each combination over a 60 × 72 front, the table's door definitions and handles.
    CXMLDataList* combinations = table.GetCategoryItems(CString(L"DoorCombination"), false);
    CXMLItem* doors = GetTabVar(view, CString(L"kDoor"), false);
    for (POSITION pos = combinations ? combinations->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* combination = combinations->GetNext(pos);
        if (!combination)
            continue;
        CXMLDataList vars;
        CollectInheritedItemVars(combination, &vars, nullptr);
        DistributeItemSizes(combination->FindChildList(L"D"), COrnelUnit(0, 0), COrnelUnit(0, 0),
                            COrnelUnit(60, 0), COrnelUnit(72, 0), &vars);
        C3DDoorSetup setup;
        setup.ReadParameters(&vars);
        setup.FrontList = setup.ParameterList = doors ? doors->FindChildList(L"I") : nullptr;
        setup.HandleList = table.GetCategoryItems(CString(L"HandleCatalog"), false);
        setup.LayoutFronts(combination->FindChildList(L"D"), true);
    }

    CViewManager* manager = NullView();
    if (!manager->m_p3DDevice)
        return 0;
    CUnit unit(1, {0, 0, 0}, {0, 0, 0}, manager->m_p3DSceneManager, manager->m_p3DDriver,
               manager);
    unit.m_strTable = text;
    if (unit.BuildFromTable(tab, table.GetMaterialGroups(false)))
    {
        unit.ShowSelectionBox(true);
        if (irr::scene::ITriangleSelector* selector = unit.GetFootprintSelector())
            selector->drop();
        CPointArray outline;
        std::vector<int> fronts;
        unit.GetOutline(outline, &fronts);
        unit.Set2D(std::make_unique<CUnit2D>(&unit, manager->m_p3DSceneManager));
        unit.Get2D()->SetSelected(true);
        CXMLDataList elements;
        unit.WriteXML(&elements);
        CXMLItem row;
        unit.FillReportItem(&row, nullptr);
        unit.GetReference();
        unit.ApplyStyle(text, true);
        unit.ApplyStyle(text, false);
    }
    CAccessory accessory(2, {0, 0, 0}, {0, 0, 0}, manager->m_p3DSceneManager,
                         manager->m_p3DDriver, manager, 20, 15, 30);
    accessory.m_strTable = text;
    accessory.m_strBlockFile = CString(L"catalog/accessories/blocks/ornel/none.xvl");
    accessory.m_pPlanView = manager;
    accessory.BuildFromBlock();
    CXMLDataList accessoryElements;
    accessory.WriteXML(&accessoryElements);
    CXMLItem accessoryRow;
    accessory.FillReportItem(&accessoryRow, nullptr);
    unit.Set2D(nullptr);
    unit.DeleteParts();
    return 0;
}
