// The pillar measures dialog run by DoModal as the pillar insertion runs it: measures shown with
// the drawing unit, typed with or without units, the refusals that keep it open with the focus
// on the field concerned, its texts from the UI text table, and Cancel.
#include "DlgInsertPillar.h"
#include "VellicorDialogTestSupport.h"
#include "VellicorResourceIds.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"

namespace
{
struct CMeasures
{
    double width, depth, height;
};
} // namespace

TEST_F(VellicorDialogTest, PillarMeasuresAreReadInDrawingUnits)
{
    const struct
    {
        const char* name;
        double meterToUnit;
        ModalDriver driver;
        int result;
        CMeasures measures;
    } cases[] = {
        {"the caller's measures shown and kept",
         100,
         [](CDialogDriver& d)
         {
             EXPECT_EQ(d.GetText(IDC_PILLAR_WIDTH), L"40cm");
             EXPECT_EQ(d.GetText(IDC_PILLAR_DEPTH), L"30cm");
             EXPECT_EQ(d.GetText(IDC_PILLAR_HEIGHT), L"250cm");
             d.Click(IDOK);
         },
         IDOK,
         {40, 30, 250}},
        {"other units are converted",
         100,
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PILLAR_WIDTH, L"0.3m");
             d.SetText(IDC_PILLAR_DEPTH, L"120mm");
             d.SetText(IDC_PILLAR_HEIGHT, L"2,4m");
             d.Key(VK_RETURN);
         },
         IDOK,
         {30, 12, 240}},
        {"a scale of millimetres",
         1000,
         [](CDialogDriver& d)
         {
             EXPECT_EQ(d.GetText(IDC_PILLAR_WIDTH), L"40mm");
             d.SetText(IDC_PILLAR_WIDTH, L"45cm");
             d.Click(IDOK);
         },
         IDOK,
         {450, 30, 250}},
        {"exactly 1 cm is accepted",
         100,
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PILLAR_DEPTH, L"1cm");
             d.Click(IDOK);
         },
         IDOK,
         {40, 1, 250}},
        {"Escape reads nothing",
         100,
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PILLAR_WIDTH, L"99");
             d.Key(VK_ESCAPE);
         },
         IDCANCEL,
         {40, 30, 250}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.MeterToUnit(c.meterToUnit);
        CModalDrivers drivers;
        drivers.Add(c.driver);
        CDlgInsertPillar dialog;
        dialog.m_dWidth = 40, dialog.m_dDepth = 30, dialog.m_dHeight = 250;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_DOUBLE_EQ(dialog.m_dWidth, c.measures.width);
        EXPECT_DOUBLE_EQ(dialog.m_dDepth, c.measures.depth);
        EXPECT_DOUBLE_EQ(dialog.m_dHeight, c.measures.height);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    EXPECT_EQ(m_messages.GetCount(), 0);
}

TEST_F(VellicorDialogTest, PillarRefusalsKeepTheDialogOpenOnTheField)
{
    const struct
    {
        const char* name;
        const wchar_t* width;
        const wchar_t* depth;
        const wchar_t* height;
        int focus;
    } cases[] = {
        {"empty height is read first", L"", L"", L"", IDC_PILLAR_HEIGHT},
        {"empty width", L"", L"20", L"200", IDC_PILLAR_WIDTH},
        {"empty depth", L"20", L"", L"200", IDC_PILLAR_DEPTH},
        {"0.5 cm wide", L"0.5cm", L"20", L"200", IDC_PILLAR_WIDTH},
        {"too small: width before depth before height", L"20", L"0.2", L"0.1", IDC_PILLAR_DEPTH},
        {"a text that is no length", L"20", L"20", L"tall", IDC_PILLAR_HEIGHT},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        bool open = false;
        bool focused = false;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                d.SetText(IDC_PILLAR_WIDTH, c.width);
                d.SetText(IDC_PILLAR_DEPTH, c.depth);
                d.SetText(IDC_PILLAR_HEIGHT, c.height);
                d.Click(IDOK);
                open = d.Dialog().IsModalRunning();
                focused = d.HasFocus(c.focus);
                d.Click(IDCANCEL);
            });
        CDlgInsertPillar dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
    }
    EXPECT_EQ(m_messages.GetCount(), 0) << "refused without a message";
}

TEST_F(VellicorDialogTest, PillarFieldsGetTheUnitWhenLeft)
{
    const struct
    {
        const char* name;
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {{"a number gets the drawing unit", L"45", L"45cm"},
                 {"a unit typed stays", L"2m", L"2m"},
                 {"empty stays empty", L"", L""},
                 {"a trailing point is not a digit", L"45.", L"45."}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                d.Focus(IDC_PILLAR_HEIGHT);
                d.SetText(IDC_PILLAR_HEIGHT, c.typed);
                EXPECT_EQ(d.GetText(IDC_PILLAR_HEIGHT), c.typed) << "unchanged while typing";
                d.Focus(IDC_PILLAR_DEPTH); // leaving the field
                EXPECT_EQ(d.GetText(IDC_PILLAR_HEIGHT), c.shown);
                d.Key(VK_ESCAPE);
            });
        CDlgInsertPillar dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(VellicorDialogTest, PillarTextsComeFromTheTextTable)
{
    const struct
    {
        const char* name;
        const wchar_t* language;
        const wchar_t* caption;
        const wchar_t* height;
        const wchar_t* depth;
        const wchar_t* ok;
        const wchar_t* cancel;
    } cases[] = {
        {"ENU; a key without text keeps the template's", L"ENU", L"Insert Pillar", L"Height",
         L"Depth", L"OK", L"Cancel"},
        {"ESP", L"ESP", L"Insertar pilar", L"Alto", L"Fondo", L"Aceptar", L"Cancelar"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.Language(c.language);
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                CString caption;
                d.Dialog().GetWindowText(caption);
                EXPECT_EQ(caption, c.caption);
                EXPECT_EQ(d.GetText(IDC_PILLAR_HEIGHT_LABEL), c.height);
                EXPECT_EQ(d.GetText(IDC_PILLAR_DEPTH_LABEL), c.depth);
                EXPECT_EQ(d.GetText(IDOK), c.ok);
                EXPECT_EQ(d.GetText(IDCANCEL), c.cancel);
                EXPECT_FALSE(d.IsVisible(IDC_PILLAR_ELEVATION)) << "the elevation stays hidden";
                d.Click(IDCANCEL);
            });
        CDlgInsertPillar dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}
