// The library's text bindings: every group, caption key, control id and key as the dialogs
// bind them, and every key present in English and Spanish in the demo text table.
#include "OrvexLabelTables.h"
#include "CatalogTestSupport.h"
#include "DemoLabelsFixture.h"
#include "labels/LabelTarget.h"
#include "labels/XLabels.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
// What one label table should hold. The pairs stand in the table's own order, because the test
// compares them by index.
struct SExpectedBinding
{
    const CDlgLabelTable* table;
    const wchar_t* group;
    // Empty for the grid tables, which have no caption.
    const wchar_t* titleKey;
    std::vector<std::pair<int, std::wstring>> controls; // id 0: a grid header key
};

// The rows have to follow the order of GetOrvexLabelTables, since the test pairs the two by index;
// a table added there needs its row at the same place here. A group name does not identify a
// table: DlgModels and DlgSelectMoldings each serve two, told apart by caption key. The list is
// built on the first call and then shared by the tests.
const std::vector<SExpectedBinding>& ExpectedBindings()
{
    static const std::vector<SExpectedBinding> expected = {
        {&g_DlgChildApplianceLabels,
         L"DlgChildAppliance",
         L"IDD_DLGCHILD_APPLIANCE",
         {{1135, L"IDC_BUTTON_DEFAULT"}}},
        {&g_DlgChildCabinetLabels,
         L"DlgChildCabinet",
         L"IDD_DLGCHILD_CABINET",
         {{1151, L"IDC_RADIO_LEFT_HINGE"}, {1152, L"IDC_RADIO_RIGHT_HINGE"}}},
        {&g_DlgChildDistancesLabels,
         L"DlgChildDistances",
         L"IDD_DLGCHILD_DISTANCES",
         {{1107, L"IDF_FREEDISTANCE"}}},
        {&g_DlgChildPadLabels,
         L"DlgChildPad",
         L"IDD_DLGCHILD_PAD",
         {{1103, L"IDF_DISTANCETO"},
          {1098, L"IDL_LAST"},
          {1100, L"IDL_BACK"},
          {1111, L"IDC_CHECK_MULTIPLE"},
          {1068, L"IDC_CHECK_ELEV"}}},
        {&g_DlgChildSeriesLabels, L"DlgModels", L"IDD_DLGCHILD_SERIES", {{1202, L"IDL_CARCASE"}}},
        {&g_DlgModelsLabels, L"DlgModels", L"IDD_DLG_MODELS", {{1202, L"IDL_CARCASE"}}},
        {&g_DlgModels2Labels,
         L"DlgModels2",
         L"IDD_DLG_MODELS_2",
         {{1058, L"IDF_DOORMODEL"},
          {1061, L"IDF_DOORMATERIAL"},
          {1064, L"IDF_HANDLEMODEL"},
          {1062, L"IDF_UNITMATERIAL"},
          {1066, L"IDF_WORKTOPMATERIAL"},
          {1070, L"IDC_CHECK_ALL"}}},
        {&g_DlgNewModificationLabels,
         L"DlgModifications",
         L"IDD_DLG_NEWMODIFICATON",
         {{1305, L"IDF_TYPE"}, {1306, L"IDF_DESCRIPTION"}, {1304, L"IDF_REFERENCE"}}},
        {&g_DlgNewOptionLabels,
         L"DlgOptions",
         L"IDD_DLG_NEWOPTION",
         {{1305, L"IDF_TYPE"}, {1306, L"IDF_DESCRIPTION"}, {1304, L"IDF_REFERENCE"}}},
        {&g_DlgDoomMoldingsLabels,
         L"DlgSelectMoldings",
         L"IDD_DLG_DOOM_MOLDINGS",
         {{1126, L"IDC_RADIO_LIGHTRAIL"},
          {1127, L"IDC_RADIO_BASEBOARD"},
          {1128, L"IDC_RADIO_CROWN"},
          {1129, L"IDC_RADIO_COUNTER"}}},
        {&g_DlgSelectCounterFrontLabels,
         L"DlgSelectMoldings",
         L"IDD_DLG_SELECT_CFRONT",
         {{1130, L"IDC_CHECK_BACKSPLASH"}, {1131, L"IDC_CHECK_COUNTERFRONT"}}},
        {&g_DlgUnitMaterialsLabels,
         L"DlgUnitMaterials",
         L"IDD_DLG_UNIT_MATERIALS",
         {{1071, L"IDF_MATERIALS"},
          {1067, L"IDF_DOOR"},
          {1064, L"IDF_HANDLEMODEL"},
          {1088, L"IDC_CHECK1"},
          {5000, L"IDC_GET_SERIES"}}},
        {&g_GridModificationsLabels,
         L"GridModifications",
         L"",
         {{0, L"ID"}, {0, L"Name"}, {0, L"Front"}}},
        {&g_GridOptionsLabels, L"GridOptions", L"", {{0, L"Qty"}, {0, L"ID"}, {0, L"Name"}}},
        {&g_GridVarsLabels, L"GridVars", L"", {{0, L"Name"}, {0, L"Value"}}},
        {&g_DlgTabInsertApplianceLabels, L"DlgTabInsertAppliance", L"IDD_DLG_TAB_INSERT_APPLIANCE", {}},
        {&g_DlgTabModifyApplianceLabels, L"DlgTabModifyAppliance", L"IDD_DLG_TAB_MODIFY_APPLIANCE", {}},
    };
    return expected;
}

// What one dialog's key list should hold. It has no group or caption, because these lists carry
// only control ids and keys.
struct SExpectedItemTexts
{
    // Used only to name the list in a failure message.
    const char* dialog;
    const SDialogItemTexts* texts;
    std::vector<std::pair<int, std::wstring>> controls;
};

// Order matters inside a list, where ids and keys are compared by index, but not between the
// lists, as each row points to its own texts. The window list is the door list with the elevation
// added at the end.
const std::vector<SExpectedItemTexts>& ExpectedItemTexts()
{
    static const std::vector<SExpectedItemTexts> expected = {
        {"door",
         &kDoorDialogItemTexts,
         {{217, L"IDF_RECMEASURES"},
          {1164, L"IDL_WIDTH"},
          {1167, L"IDL_HEIGHT"},
          {220, L"IDF_MODELS"}}},
        {"window",
         &kWindowDialogItemTexts,
         {{217, L"IDF_RECMEASURES"},
          {1164, L"IDL_WIDTH"},
          {1167, L"IDL_HEIGHT"},
          {220, L"IDF_MODELS"},
          {1168, L"IDL_ELEVATION"}}},
        {"material",
         &kMaterialDialogItemTexts,
         {{1167, L"IDL_HEIGHT"},
          {1198, L"IDL_ANGLE"},
          {215, L"IDL_MEASURES"},
          {1319, L"IDC_CHECK_LINES"},
          {1069, L"IDC_CHECK_ALL_WALLS"}}},
        {"decoration measures",
         &kDecorationMeasuresItemTexts,
         {{1304, L"IDF_REFERENCE"},
          {1164, L"IDL_WIDTH"},
          {1167, L"IDL_HEIGHT"},
          {1020, L"IDL_DEPTH"},
          {1168, L"IDL_ELEVATION"},
          {1016, L"IDF_MEASURES"}}},
        {"decoration insertion", &kDecorationInsertItemTexts, {{1304, L"IDF_REFERENCE"}}},
    };
    return expected;
}

// A dialog stand-in: the controls it has and the texts put on them.
class CFakeDialog : public ILabelTarget
{
public:
    // The set of controls is fixed here, so a test can leave one out to play a dialog that lacks
    // it.
    explicit CFakeDialog(std::set<int> ids) : m_ids(std::move(ids)) {}
    bool HasItem(int id) const override { return m_ids.count(id) != 0; }
    // Records the text even for an id that HasItem denies. A text sent to a missing control
    // therefore shows up in the map, where the test can catch it.
    void SetItemText(int id, const CString& text) override { texts[id] = text; }
    void SetCaption(const CString& text) override { caption = text; }

    std::map<int, CString> texts;
    CString caption;

private:
    std::set<int> m_ids;
};

// Loads the demo text table before each test, so the tests can look up texts in either language.
class OrvexLabelTablesTest : public CDemoLabelsFixture
{
protected:
    void SetUp() override { LoadDemoLabels(catalog_test::DemoData().parent_path()); }
};

TEST_F(OrvexLabelTablesTest, BindingsHoldTheirGroupsCaptionsIdsAndKeys)
{
    int count = 0;
    const CDlgLabelTable* const* tables = GetOrvexLabelTables(count);
    // Stops the test on a mismatch, because the loop below uses the same index for both lists and
    // could run past the shorter one.
    ASSERT_EQ(count, static_cast<int>(ExpectedBindings().size()));
    for (int t = 0; t < count; ++t)
    {
        const SExpectedBinding& expected = ExpectedBindings()[t];
        SCOPED_TRACE(ToUtf8(expected.titleKey) + " in " + ToUtf8(expected.group));
        // Compares addresses, so it checks which table stands at this place. It stops the test
        // when the order differs, as the checks after it would then compare unrelated tables.
        ASSERT_EQ(tables[t], expected.table);
        EXPECT_EQ(tables[t]->GetGroup(), CString(expected.group));
        EXPECT_EQ(tables[t]->GetTitleKey(), CString(expected.titleKey));
        ASSERT_EQ(tables[t]->GetCount(), static_cast<int>(expected.controls.size()));
        // For the pad table, i = 0 has to give 1103 with IDF_DISTANCETO, and i = 4 gives 1068 with
        // IDC_CHECK_ELEV. In the grid tables each id is 0, so only the key and its place tell the
        // headers apart.
        for (int i = 0; i < tables[t]->GetCount(); ++i)
        {
            EXPECT_EQ(tables[t]->GetControlID(i), expected.controls[i].first);
            EXPECT_EQ(tables[t]->GetKey(i), CString(expected.controls[i].second.c_str()));
        }
    }
}

TEST_F(OrvexLabelTablesTest, KeyListsHoldTheirIdsAndKeys)
{
    for (const SExpectedItemTexts& expected : ExpectedItemTexts())
    {
        SCOPED_TRACE(expected.dialog);
        // The ids and keys are plain arrays read up to count, so a wrong count has to stop the
        // test before the loop indexes the expected pairs.
        ASSERT_EQ(expected.texts->count, static_cast<int>(expected.controls.size()));
        for (int i = 0; i < expected.texts->count; ++i)
        {
            EXPECT_EQ(expected.texts->ids[i], expected.controls[i].first);
            // Made a wstring so that the characters are compared; two bare pointers would compare
            // by address.
            EXPECT_EQ(std::wstring(expected.texts->keys[i]), expected.controls[i].second);
        }
    }
}

// Goes through the tables and key lists themselves and asks the text table for each key under the
// group it is bound to. A key that is bound correctly but has no entry in one language fails here
// and not in the tests above.
TEST_F(OrvexLabelTablesTest, EveryBoundKeyHasItsEnglishAndSpanishText)
{
    int count = 0;
    const CDlgLabelTable* const* tables = GetOrvexLabelTables(count);
    for (int t = 0; t < count; ++t)
    {
        SCOPED_TRACE(ToUtf8(tables[t]->GetGroup().Str()));
        // The grid tables have an empty caption key, so there is no caption text to look for.
        if (!tables[t]->GetTitleKey().IsEmpty())
        {
            // An empty answer means that nothing is missing; otherwise the failure prints what was
            // returned.
            EXPECT_EQ(MissingTexts(tables[t]->GetGroup(), tables[t]->GetTitleKey()), "");
        }
        for (int i = 0; i < tables[t]->GetCount(); ++i)
            EXPECT_EQ(MissingTexts(tables[t]->GetGroup(), tables[t]->GetKey(i)), "");
    }
    for (const SExpectedItemTexts& list : ExpectedItemTexts())
    {
        SCOPED_TRACE(list.dialog);
        // The key lists name no group of their own: their texts are all looked up under DlgLabels,
        // whatever the dialog.
        for (int i = 0; i < list.texts->count; ++i)
            EXPECT_EQ(MissingTexts(L"DlgLabels", list.texts->keys[i]), "");
    }
}

TEST_F(OrvexLabelTablesTest, KeyListTextsGoOnlyOnControlsTheDialogHas)
{
    // The language has to be set before the texts are applied, because the dialog keeps what it
    // was given at that moment.
    m_settings.Language(L"ESP");
    // The decoration measures dialog without its depth field (1020).
    CFakeDialog dialog({1304, 1164, 1167, 1168, 1016});
    // The list has six entries and the dialog five controls, so the entry for 1020 has to be
    // passed over without ending the run: 1168 and 1016 come after it and still get their texts.
    ApplyDialogItemTexts(kDecorationMeasuresItemTexts, &dialog);
    const std::map<int, CString> expected = {{1304, L"Referencia"},
                                             {1164, L"Ancho"},
                                             {1167, L"Alto"},
                                             {1168, L"Elevación"},
                                             {1016, L"Medidas"}};
    // Comparing whole maps also fails on an extra entry, so a text put on 1020 would be noticed.
    EXPECT_EQ(dialog.texts, expected);
}

TEST_F(OrvexLabelTablesTest, PadBindingPutsCaptionAndControlTexts)
{
    m_settings.Language(L"ENU");
    CFakeDialog pad({1103, 1098, 1100, 1111, 1068});
    // One call puts both the caption and the control texts. The caption comes from the key
    // IDD_DLGCHILD_PAD in the group DlgChildPad.
    g_DlgChildPadLabels.Apply(&pad);
    EXPECT_EQ(pad.caption, CString(L"Placement"));
    // Indexing the map adds an empty text for an id that was never set, so a skipped control fails
    // the comparison.
    EXPECT_EQ(pad.texts[1111], CString(L"Insert several"));
    EXPECT_EQ(pad.texts[1068], CString(L"Elevation"));
}
} // namespace
