// Feeds arbitrary text to the cabinet-table reader and builds a unit from it on the null
// device: the lookups, the variables and every build step (shape, carcass, shelves, counter,
// runs) must take any table without crashing, hanging or reading out of bounds. Cabinet tables
// come from catalogs, which are third-party data. Runs bounded under ctest (fuzz.units_table).
#include "model/Unit.h"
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
    table.GetUIVar(CString(L"Status"));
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
        CollectInheritedVars(chosen.GetItem(), &inherited);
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
    }
    unit.DeleteParts();
    return 0;
}
