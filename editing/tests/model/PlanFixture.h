// A plan editor on null-driver devices (3D and 2D), with the hand-written unit tables of
// PlanTables.h.
#pragma once

#include "PlanEditor.h"
#include "PlanTables.h"
#include "ScriptedDialog.h"

#include "colors/ColorTable2D.h"
#include "model/Unit.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <string>

namespace plantest
{
class PlanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.MeterToUnit(100);
        m_View.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(m_View.Create3DDevice(nullptr));
        m_View.Create2DDevice(nullptr);
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_View.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_Plan.SetViewManager(&m_View);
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

    // The drawing scale and data folder a test sets are given back after it.
    CSettingsScope m_settings;
    CViewManager m_View;
    CPlanEditor m_Plan;
};
} // namespace plantest
