// The decoration measures dialog on the variables it is given: a box without its variable (the
// item does not give that measure) is shown disabled and is neither checked nor written back.
#include "DlgOrnelMeasures.h"
#include "LibraryDialogFixture.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
enum : int
{
    kWidth = 1022,
    kDepth = 1024,
    kHeight = 1310,
    kElevation = 1029,
};

using DecorationMeasuresDialog = CLibraryDialogTest;

CString ValueOf(const CXMLDataList* vars, const wchar_t* type)
{
    const CXMLItem* var = FindItemByAttribute(vars, L"Type", type);
    return var ? var->GetAttribute(L"Value") : CString(L"<none>");
}
} // namespace

TEST_F(DecorationMeasuresDialog, ABoxWhoseMeasureTheItemDoesNotGiveIsDisabledAndNotRead)
{
    CSettingsScope settings;
    settings.MeterToUnit(100); // centimetres
    // An item of width and height only.
    CXMLFileGenericNew document;
    ASSERT_TRUE(document.LoadFromString(L"<V><Var Type='InputX' Value='35cm'/>"
                                        L"<Var Type='InputZ' Value='60cm'/></V>"));
    CXMLDataList* vars = document.FindRoot()->FindChildList(L"Var");
    CDlgOrnelMeasures dialog;
    dialog.m_pVars = vars;
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            EXPECT_TRUE(d.IsEnabled(kWidth));
            EXPECT_FALSE(d.IsEnabled(kDepth));
            EXPECT_TRUE(d.IsEnabled(kHeight));
            EXPECT_FALSE(d.IsEnabled(kElevation));
            // What a disabled box holds is neither refused nor written.
            d.SetText(kElevation, L"-5");
            d.SetText(kWidth, L"40");
            EXPECT_TRUE(d.Click(IDOK));
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    EXPECT_EQ(ValueOf(vars, L"InputX"), L"40cm");
    EXPECT_EQ(ValueOf(vars, L"InputY"), L"<none>");
    EXPECT_EQ(ValueOf(vars, L"InputE"), L"<none>");
}
