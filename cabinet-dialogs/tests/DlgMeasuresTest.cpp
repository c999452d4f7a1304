// The measures dialogs driven as their openers run them: the cabinet dialog edits the caller's
// copies and shows fixed rows, the appliance dialog writes its own copies back (each to its own
// Var) only on OK, and a missing TabVar of the kind.
#include "DlgMeasures.h"

#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

namespace
{
const wchar_t* const kTabVars = LR"(<Tab>
  <TabVar Kind="kAppliance">
    <Var Name="X" Type="InputX" Value="60"/>
    <Var Name="X2" Type="InputX" Value="45"/>
  </TabVar>
  <TabVar Kind="KCABINET">
    <Var Name="X" Type="InputX" Value="40cm"/>
    <Var Name="Z" Type="InputZ" Value="72"/>
    <Var Name="Angle" Type="InputA" Value="0"/>
    <Mod K="kAngle"><Mod ID="A45" bUse="1"><Var Type="InputA" Value="0.7853981634"/></Mod></Mod>
  </TabVar>
</Tab>)";

class MeasuresDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display";
        ASSERT_TRUE(m_document.LoadFromString(kTabVars));
    }
    CXMLDataList* TabVars() { return m_document.FindRoot()->FindChildList(L"TabVar"); }
    CString Value(int tabVar, int var)
    {
        POSITION pos = TabVars()->FindIndex(tabVar);
        CXMLDataList* vars = TabVars()->GetAt(pos)->FindChildList(L"Var");
        return vars->GetAt(vars->FindIndex(var))->GetAttribute(L"Value");
    }
    CXMLFileGenericNew m_document;
};

TEST_F(MeasuresDialogs, CabinetDialogEditsTheCopiesAndFixesRows)
{
    CDlgMeasures dialog;
    dialog.m_pTabVars = TabVars();
    CModalDrivers drivers;
    CRect window;
    CString angleShown;
    bool angleEditable = true;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.Dialog().GetWindowRect(&window);
            CGridMeasures& grid = dialog.GetGrid();
            angleShown = grid.GetItemText(2, 1);
            angleEditable = grid.IsRowEditable(2);
            grid.OnEndEditCell(1, 1, L"80cm", 0); // the height typed into the grid
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Value(1, 1), L"80cm");
    EXPECT_EQ(angleShown, L"45"); // fixed by the choice in use, shown in degrees
    EXPECT_FALSE(angleEditable);
    EXPECT_EQ(Value(1, 2), L"0"); // the fixed Var itself is not changed
    EXPECT_GE(window.Width(), 300);
    EXPECT_GE(window.Height(), 200);
}

TEST_F(MeasuresDialogs, ApplianceDialogWritesBackOnlyOnOk)
{
    for (const int ending : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(ending);
        CDlgMeasuresAppliances dialog;
        dialog.m_pTabVars = TabVars();
        dialog.m_strKind = L"kAppliance";
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                dialog.GetGrid().OnEndEditCell(0, 1, L"61", 0);
                dialog.GetGrid().OnEndEditCell(1, 1, L"46", 0);
                d.Click(ending);
            });
        EXPECT_EQ(dialog.DoModal(), ending);
    }
    // Two Vars of one Type: each got its own value, the length read as written.
    EXPECT_EQ(Value(0, 0), L"61cm");
    EXPECT_EQ(Value(0, 1), L"46cm");
}

TEST_F(MeasuresDialogs, ApplianceDialogWithoutItsTabVarEndsAsCancel)
{
    CDlgMeasuresAppliances dialog;
    dialog.m_pTabVars = TabVars();
    dialog.m_strKind = L"kOven";
    CModalDrivers drivers;
    int rows = -1;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            rows = dialog.GetGrid().GetRowCount();
            d.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(rows, 0);
}
} // namespace
