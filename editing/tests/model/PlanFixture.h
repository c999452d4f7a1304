// A plan editor on null-driver devices (3D and 2D), with the hand-written unit tables of the
// units' tests: BU2D60 (a 60 cm base on a 10 cm plinth), BUSK80 (an 80 cm sink base housing a
// sink and a hood) and a free-standing fridge.
#pragma once

#include "PlanEditor.h"
#include "UnitTables.h"

#include "colors/ColorTable2D.h"
#include "model/Unit.h"
#include "settings/Settings.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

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

class PlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_dMeterToUnit = 100;
        m_View.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(m_View.Create3DDevice(nullptr));
        m_View.Create2DDevice(nullptr);
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_View.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_Plan.SetViewManager(&m_View, m_View.m_p3DDevice, m_View.m_p3DSceneManager,
                              m_View.m_p3DDriver);
    }
    void TearDown() override { m_Plan.Clear(); }

    // The project root's "U" and "T" children written as text.
    static CString Written(const CPlanEditor& plan, const wchar_t* name = L"U")
    {
        CXMLFileGenericNew project;
        project.SetRootName(L"Root");
        plan.WriteXML(project.GetRoot());
        CString text;
        if (CXMLDataList* list = project.GetRoot()->FindChildList(name))
            list->WriteXMLString(text);
        return text;
    }
    // A project document holding the given "U" and "T" elements.
    static std::unique_ptr<CXMLFileGenericNew> Project(const CString& elements)
    {
        auto project = std::make_unique<CXMLFileGenericNew>();
        EXPECT_TRUE(project->LoadFromString(CString(L"<Root>") + elements + L"</Root>"));
        return project;
    }

    CViewManager m_View;
    CPlanEditor m_Plan;
};
} // namespace plantest
