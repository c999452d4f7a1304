#include "DemoUnits.h"
#include "model/Appliance.h"

#include <gtest/gtest.h>

namespace
{
using namespace demo_units;

class DemoAppliances : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_View.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(m_View.Create3DDevice(nullptr));
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    }
    CString Table(std::initializer_list<const wchar_t*> references)
    {
        CStringArray names;
        for (const wchar_t* reference : references)
            names.Add(CString(reference));
        CString table;
        GetXMLTabCabinetAppliance(CString(L"Aldermoor"), CString(L"Aldermoor"), names, table);
        return table;
    }

    CDemoSession m_session;
    CViewManager m_View;
    COrvexMaterials m_Materials;
};

// The library's table of a sink cabinet with its sink and tap: the cabinet builds with them;
// the demo catalog's appliance items carry no "Photo" (the sink's only group is the library's
// "_PHOTO" one, the tap has none), so neither has a photo name and the cabinet houses none.
TEST_F(DemoAppliances, TheLibrarysSinkCabinetTableBuildsWithItsApplianceTabs)
{
    const CString table = Table({L"BUSK80", L"SK-1B", L"TP-MIX"});
    ASSERT_FALSE(table.IsEmpty());
    CXML3DTabCabinet document;
    document.LoadFromString(table);
    for (const wchar_t* kind : {L"kSink", L"kTap"})
    {
        CXMLItem* tab = document.FindTabByKind(CString(kind));
        ASSERT_NE(tab, nullptr) << kind;
        const CXMLItem* chosen = GetChosenAppliance(tab);
        ASSERT_NE(chosen, nullptr) << kind;
        EXPECT_TRUE(CAppliance::GetPhotoName(chosen).IsEmpty()) << kind;
    }
    CString reason;
    bool built = false;
    auto unit = BuildUnit(m_View, &m_Materials, table, {0, 0, 0}, {0, 0, 0}, &reason, &built);
    ASSERT_TRUE(built) << reason.Str().c_str();
    ASSERT_NE(unit->GetCounter(), nullptr);
    EXPECT_TRUE(unit->GetAppliances().empty());
}
} // namespace
