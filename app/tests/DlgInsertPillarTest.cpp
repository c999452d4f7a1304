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
// The values expected after a run, in the order width, depth, height that the braces in the cases
// rely on.
struct CMeasures
{
    double width, depth, height;
};
} // namespace

// Gives the dialog the measures 40, 30 and 250, lets a driver edit them and compares what comes
// back. The numbers are in drawing units, so their size in the world depends on the scale of the
// case.
TEST_F(VellicorDialogTest, PillarMeasuresAreReadInDrawingUnits)
{
    const struct
    {
        const char* name;
        // Drawing units in one metre: 100 makes the unit a centimetre, 1000 a millimetre.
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
             // With 100 units to the metre, 0.3m becomes 30, 120mm becomes 12 and 2,4m becomes
             // 240. The last one shows that a comma is taken as a decimal point.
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
             // The stored 40 isn't converted when the scale changes; it is just shown with the
             // other unit. 45cm is 0.45 metres, so it comes back as 450, while the untouched depth
             // and height keep their numbers.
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
             // The limit itself is allowed; the refusals below begin under it.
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
        // Set before the dialog is made, because the scale decides both the unit shown and the
        // conversion.
        m_settings.MeterToUnit(c.meterToUnit);
        CModalDrivers drivers;
        drivers.Add(c.driver);
        CDlgInsertPillar dialog;
        // The caller fills the measures in before DoModal, and the dialog shows them from there.
        dialog.m_dWidth = 40, dialog.m_dDepth = 30, dialog.m_dHeight = 250;
        EXPECT_EQ(dialog.DoModal(), c.result);
        // Compared with a tolerance of a few rounding steps, because converting units can leave a
        // tiny error.
        EXPECT_DOUBLE_EQ(dialog.m_dWidth, c.measures.width);
        EXPECT_DOUBLE_EQ(dialog.m_dDepth, c.measures.depth);
        EXPECT_DOUBLE_EQ(dialog.m_dHeight, c.measures.height);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    // Accepted and cancelled input must both pass without a message.
    EXPECT_EQ(m_messages.GetCount(), 0);
}

// A refusal names the field and says why; the dialog stays open on that field with its text
// selected, so the next keys replace it.
TEST_F(VellicorDialogTest, PillarRefusalsKeepTheDialogOpenOnTheField)
{
    // There are two kinds of refusal. A text that can't be read asks for a length, and a length
    // under 1cm asks for a larger one. With three empty fields the height is named first, but with
    // a depth of 0.2 and a height of 0.1 the depth is, so the two checks go through the fields in
    // different orders. A plain -5 counts as a readable length that is too small.
    const struct
    {
        const char* name;
        const wchar_t* language;
        const wchar_t* width;
        const wchar_t* depth;
        const wchar_t* height;
        int focus;
        const wchar_t* message;
    } cases[] = {
        {"empty height is read first", L"ENU", L"", L"", L"", IDC_PILLAR_HEIGHT,
         L"Height: Please enter a length, such as 60cm."},
        {"empty width", L"ENU", L"", L"20", L"200", IDC_PILLAR_WIDTH,
         L"Width: Please enter a length, such as 60cm."},
        {"empty depth", L"ENU", L"20", L"", L"200", IDC_PILLAR_DEPTH,
         L"Depth: Please enter a length, such as 60cm."},
        {"a text that is no length", L"ENU", L"20", L"20", L"abc", IDC_PILLAR_HEIGHT,
         L"Height: Please enter a length, such as 60cm."},
        {"a thousands separator", L"ENU", L"1.234,5", L"20", L"200", IDC_PILLAR_WIDTH,
         L"Width: Please enter a length, such as 60cm."},
        {"an exponent", L"ENU", L"20", L"1e9", L"200", IDC_PILLAR_DEPTH,
         L"Depth: Please enter a length, such as 60cm."},
        {"0.5 cm wide", L"ENU", L"0.5cm", L"20", L"200", IDC_PILLAR_WIDTH,
         L"Width: Please enter a length of 1cm or more."},
        {"negative", L"ENU", L"-5", L"20", L"200", IDC_PILLAR_WIDTH,
         L"Width: Please enter a length of 1cm or more."},
        {"too small: width before depth before height", L"ENU", L"20", L"0.2", L"0.1",
         IDC_PILLAR_DEPTH, L"Depth: Please enter a length of 1cm or more."},
        {"negative, in Spanish", L"ESP", L"20", L"-5", L"200", IDC_PILLAR_DEPTH,
         L"Fondo: Introduzca una longitud igual o mayor que 1cm."},
        {"no length, in Spanish", L"ESP", L"20", L"20", L"abc", IDC_PILLAR_HEIGHT,
         L"Alto: Introduzca una longitud, por ejemplo 60cm."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the dialog opens, so that its messages come in the language of the case.
        m_settings.Language(c.language);
        // The message record belongs to the test and outlives a case, so it is emptied to make the
        // count of 1 below hold for this case alone.
        m_messages.Clear();
        CModalDrivers drivers;
        // Declared outside the driver, which fills them by reference while the dialog is open.
        // They are checked after DoModal, when the controls can no longer be asked.
        bool open = false;
        bool focused = false;
        CString selected, field;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                d.SetText(IDC_PILLAR_WIDTH, c.width);
                d.SetText(IDC_PILLAR_DEPTH, c.depth);
                d.SetText(IDC_PILLAR_HEIGHT, c.height);
                // This OK is refused, so the driver goes on and looks at the dialog in the state
                // the refusal left.
                d.Click(IDOK);
                open = d.Dialog().IsModalRunning();
                focused = d.HasFocus(c.focus);
                field = d.GetText(c.focus);
                int from = 0, to = 0;
                static_cast<CEdit*>(d.Dialog().GetDlgItem(c.focus))->GetSel(from, to);
                // The selected part of the text, cut out by its start and end. For an empty field
                // it is empty, which still equals the whole text.
                selected = field.Mid(from, to - from);
                // The refused dialog is still running, and DoModal would not return without this.
                d.Click(IDCANCEL);
            });
        CDlgInsertPillar dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
        EXPECT_EQ(selected, field) << "the whole text selected";
        // ASSERT and not EXPECT, so that the text of a message isn't read when none came.
        ASSERT_EQ(m_messages.GetCount(), 1);
        EXPECT_EQ(m_messages.GetLastText(), c.message);
    }
}

// Checks that the unit is added when the focus leaves a field and not while its text changes.
TEST_F(VellicorDialogTest, PillarFieldsGetTheUnitWhenLeft)
{
    const struct
    {
        const char* name;
        const wchar_t* typed;
        // The unit is added after a final digit: 45 becomes 45cm, while 2m, 45. and an empty field
        // stay as they were typed.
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
                // The field must have the focus first, or moving to another field would not count
                // as leaving it.
                d.Focus(IDC_PILLAR_HEIGHT);
                d.SetText(IDC_PILLAR_HEIGHT, c.typed);
                EXPECT_EQ(d.GetText(IDC_PILLAR_HEIGHT), c.typed) << "unchanged while typing";
                // The depth serves here as somewhere for the focus to go.
                d.Focus(IDC_PILLAR_DEPTH); // leaving the field
                EXPECT_EQ(d.GetText(IDC_PILLAR_HEIGHT), c.shown);
                // Closes the dialog without reading the fields, so that 45. and the empty text
                // can't cause a refusal.
                d.Key(VK_ESCAPE);
            });
        CDlgInsertPillar dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

// Reads the caption, two labels and both buttons in two languages.
TEST_F(VellicorDialogTest, PillarTextsComeFromTheTextTable)
{
    // An extra driver given to ExpectTextsIn with both languages, so that a change of language
    // can't bring the hidden row into view.
    const ModalDriver elevationHidden = [](CDialogDriver& d)
    { EXPECT_FALSE(d.IsVisible(IDC_PILLAR_ELEVATION)) << "the elevation stays hidden"; };
    // The labels of the height and the depth, OK and Cancel.
    const auto texts =
        [](const wchar_t* height, const wchar_t* depth, const wchar_t* ok, const wchar_t* cancel)
    {
        // Pairs each control number with its expected text, so the two calls below differ just in
        // the words.
        return std::vector<std::pair<int, const wchar_t*>>{{IDC_PILLAR_HEIGHT_LABEL, height},
                                                           {IDC_PILLAR_DEPTH_LABEL, depth},
                                                           {IDOK, ok},
                                                           {IDCANCEL, cancel}};
    };
    // ENU's depth has no text: the template's.
    ExpectTextsIn<CDlgInsertPillar>(L"ENU", L"Insert Pillar",
                                    texts(L"Height", L"Depth", L"OK", L"Cancel"), elevationHidden);
    // Here the depth has a text of its own in the table, Fondo, which must win over the template's
    // Depth.
    ExpectTextsIn<CDlgInsertPillar>(L"ESP", L"Insertar pilar",
                                    texts(L"Alto", L"Fondo", L"Aceptar", L"Cancelar"),
                                    elevationHidden);
}
