/*
 * Pairs text keys with dialog control IDs and builds from them the label tables of the library's
 * dialogs and grids. The key and ID arrays at the top feed two kinds of object: CDlgLabelTable
 * globals, which GetOrvexLabelTables hands out as one list, and SDialogItemTexts records, which
 * ApplyDialogItemTexts sends to a dialog. Entry n of a key array belongs to entry n of its ID
 * array, and the count is taken from the keys alone, so both arrays must grow together and keep
 * the same order.
 */
#include "OrvexLabelTables.h"

#include "labels/XLabels.h"

#include <cstddef>
#include <vector>

namespace
{
// The array comes in by reference, so its length is part of the type: kChildPadKeys gives 5, and a
// plain pointer does not compile.
template <class T, std::size_t N> constexpr int CountOf(T (&)[N])
{
    return static_cast<int>(N);
}

const wchar_t* const kChildApplianceKeys[] = {L"IDC_BUTTON_DEFAULT"};
const int kChildApplianceIDs[] = {1135};

const wchar_t* const kChildCabinetKeys[] = {L"IDC_RADIO_LEFT_HINGE", L"IDC_RADIO_RIGHT_HINGE"};
const int kChildCabinetIDs[] = {1151, 1152};

const wchar_t* const kChildDistancesKeys[] = {L"IDF_FREEDISTANCE"};
const int kChildDistancesIDs[] = {1107};

const wchar_t* const kChildPadKeys[] = {L"IDF_DISTANCETO", L"IDL_LAST", L"IDL_BACK",
                                        L"IDC_CHECK_MULTIPLE", L"IDC_CHECK_ELEV"};
// Matched by place, not by size: "IDL_LAST" is second and so is 1098, "IDC_CHECK_ELEV" is last and
// so is 1068.
const int kChildPadIDs[] = {1103, 1098, 1100, 1111, 1068};

// The series panel and the models dialog share one key.
const wchar_t* const kModelsKeys[] = {L"IDL_CARCASE"};
const int kModelsIDs[] = {1202};

const wchar_t* const kModels2Keys[] = {L"IDF_DOORMODEL",       L"IDF_DOORMATERIAL",
                                       L"IDF_HANDLEMODEL",     L"IDF_UNITMATERIAL",
                                       L"IDF_WORKTOPMATERIAL", L"IDC_CHECK_ALL"};
const int kModels2IDs[] = {1058, 1061, 1064, 1062, 1066, 1070};

// New modification and new option dialogs: type, description, reference.
const wchar_t* const kNewEntryKeys[] = {L"IDF_TYPE", L"IDF_DESCRIPTION", L"IDF_REFERENCE"};
// The reference comes last with the lowest number, 1304; sorting the IDs would pair the keys with
// the wrong controls.
const int kNewEntryIDs[] = {1305, 1306, 1304};

const wchar_t* const kMoldingsKeys[] = {L"IDC_RADIO_LIGHTRAIL", L"IDC_RADIO_BASEBOARD",
                                        L"IDC_RADIO_CROWN", L"IDC_RADIO_COUNTER"};
const int kMoldingsIDs[] = {1126, 1127, 1128, 1129};

const wchar_t* const kCounterFrontKeys[] = {L"IDC_CHECK_BACKSPLASH", L"IDC_CHECK_COUNTERFRONT"};
const int kCounterFrontIDs[] = {1130, 1131};

const wchar_t* const kUnitMaterialsKeys[] = {L"IDF_MATERIALS", L"IDF_DOOR", L"IDF_HANDLEMODEL",
                                             L"IDC_CHECK1", L"IDC_GET_SERIES"};
const int kUnitMaterialsIDs[] = {1071, 1067, 1064, 1088, 5000};

// The grid key lists have no ID arrays; the tables built from them get only a count, a name and
// the keys.
const wchar_t* const kGridModificationsKeys[] = {L"ID", L"Name", L"Front"};
const wchar_t* const kGridOptionsKeys[] = {L"Qty", L"ID", L"Name"};
const wchar_t* const kGridVarsKeys[] = {L"Name", L"Value"};

const wchar_t* const kDoorItemKeys[] = {L"IDF_RECMEASURES", L"IDL_WIDTH", L"IDL_HEIGHT",
                                        L"IDF_MODELS"};
const int kDoorItemIDs[] = {217, 1164, 1167, 220};
const wchar_t* const kWindowItemKeys[] = {L"IDF_RECMEASURES", L"IDL_WIDTH", L"IDL_HEIGHT",
                                          L"IDF_MODELS", L"IDL_ELEVATION"};
// The first four pairs repeat the door list, and elevation, 1168, is added at the end.
const int kWindowItemIDs[] = {217, 1164, 1167, 220, 1168};
const wchar_t* const kMaterialItemKeys[] = {L"IDL_HEIGHT", L"IDL_ANGLE", L"IDL_MEASURES",
                                            L"IDC_CHECK_LINES", L"IDC_CHECK_ALL_WALLS"};
const int kMaterialItemIDs[] = {1167, 1198, 215, 1319, 1069};
const wchar_t* const kDecorationMeasuresKeys[] = {
    L"IDF_REFERENCE", L"IDL_WIDTH", L"IDL_HEIGHT", L"IDL_DEPTH", L"IDL_ELEVATION", L"IDF_MEASURES"};
// Control numbers recur across the lists: width is 1164 and height 1167 here as for doors and
// windows, and the reference is 1304 as in the new entry dialogs.
const int kDecorationMeasuresIDs[] = {1304, 1164, 1167, 1020, 1168, 1016};
const wchar_t* const kDecorationInsertKeys[] = {L"IDF_REFERENCE"};
const int kDecorationInsertIDs[] = {1304};
} // namespace

// The arrays above hold only constants, so they are filled before the constructors of these
// globals run.
CDlgLabelTable g_DlgChildApplianceLabels(CountOf(kChildApplianceKeys), L"DlgChildAppliance",
                                         kChildApplianceKeys, kChildApplianceIDs,
                                         L"IDD_DLGCHILD_APPLIANCE");
// This table has no keys of its own: the count is 0 and both arrays are null, so only the two
// names are given.
CDlgLabelTable g_DlgTabInsertApplianceLabels(0, L"DlgTabInsertAppliance", nullptr, nullptr,
                                             L"IDD_DLG_TAB_INSERT_APPLIANCE");
CDlgLabelTable g_DlgTabModifyApplianceLabels(0, L"DlgTabModifyAppliance", nullptr, nullptr,
                                             L"IDD_DLG_TAB_MODIFY_APPLIANCE");
CDlgLabelTable g_DlgChildCabinetLabels(CountOf(kChildCabinetKeys), L"DlgChildCabinet",
                                       kChildCabinetKeys, kChildCabinetIDs,
                                       L"IDD_DLGCHILD_CABINET");
CDlgLabelTable g_DlgChildDistancesLabels(CountOf(kChildDistancesKeys), L"DlgChildDistances",
                                         kChildDistancesKeys, kChildDistancesIDs,
                                         L"IDD_DLGCHILD_DISTANCES");
CDlgLabelTable g_DlgChildPadLabels(CountOf(kChildPadKeys), L"DlgChildPad", kChildPadKeys,
                                   kChildPadIDs, L"IDD_DLGCHILD_PAD");
// Takes the same keys, IDs and text name as the models table below; only the dialog name differs.
CDlgLabelTable g_DlgChildSeriesLabels(CountOf(kModelsKeys), L"DlgModels", kModelsKeys, kModelsIDs,
                                      L"IDD_DLGCHILD_SERIES");
CDlgLabelTable g_DlgModelsLabels(CountOf(kModelsKeys), L"DlgModels", kModelsKeys, kModelsIDs,
                                 L"IDD_DLG_MODELS");
CDlgLabelTable g_DlgModels2Labels(CountOf(kModels2Keys), L"DlgModels2", kModels2Keys, kModels2IDs,
                                  L"IDD_DLG_MODELS_2");
CDlgLabelTable g_DlgNewModificationLabels(CountOf(kNewEntryKeys), L"DlgModifications",
                                          kNewEntryKeys, kNewEntryIDs, L"IDD_DLG_NEWMODIFICATON");
CDlgLabelTable g_DlgNewOptionLabels(CountOf(kNewEntryKeys), L"DlgOptions", kNewEntryKeys,
                                    kNewEntryIDs, L"IDD_DLG_NEWOPTION");
CDlgLabelTable g_DlgDoomMoldingsLabels(CountOf(kMoldingsKeys), L"DlgSelectMoldings", kMoldingsKeys,
                                       kMoldingsIDs, L"IDD_DLG_DOOM_MOLDINGS");
// Shares the name "DlgSelectMoldings" with the moldings table above but brings its own two keys
// and its own dialog name.
CDlgLabelTable g_DlgSelectCounterFrontLabels(CountOf(kCounterFrontKeys), L"DlgSelectMoldings",
                                             kCounterFrontKeys, kCounterFrontIDs,
                                             L"IDD_DLG_SELECT_CFRONT");
CDlgLabelTable g_DlgUnitMaterialsLabels(CountOf(kUnitMaterialsKeys), L"DlgUnitMaterials",
                                        kUnitMaterialsKeys, kUnitMaterialsIDs,
                                        L"IDD_DLG_UNIT_MATERIALS");

CDlgLabelTable g_GridModificationsLabels(CountOf(kGridModificationsKeys), L"GridModifications",
                                         kGridModificationsKeys);
CDlgLabelTable g_GridOptionsLabels(CountOf(kGridOptionsKeys), L"GridOptions", kGridOptionsKeys);
CDlgLabelTable g_GridVarsLabels(CountOf(kGridVarsKeys), L"GridVars", kGridVarsKeys);

// Filled in the order count, keys, IDs. Unlike the dialog tables above, these records name no
// dialog, and GetOrvexLabelTables does not list them.
const SDialogItemTexts kDoorDialogItemTexts = {CountOf(kDoorItemKeys), kDoorItemKeys, kDoorItemIDs};
const SDialogItemTexts kWindowDialogItemTexts = {CountOf(kWindowItemKeys), kWindowItemKeys,
                                                 kWindowItemIDs};
const SDialogItemTexts kMaterialDialogItemTexts = {CountOf(kMaterialItemKeys), kMaterialItemKeys,
                                                   kMaterialItemIDs};
const SDialogItemTexts kDecorationMeasuresItemTexts = {
    CountOf(kDecorationMeasuresKeys), kDecorationMeasuresKeys, kDecorationMeasuresIDs};

const SDialogItemTexts kDecorationInsertItemTexts = {CountOf(kDecorationInsertKeys),
                                                     kDecorationInsertKeys, kDecorationInsertIDs};

const CDlgLabelTable* const* GetOrvexLabelTables(int& count)
{
    // The list is static, so the returned pointer stays good after the call. It holds all 17 label
    // tables defined above; a new one must be added here by hand to be handed out, and CountOf
    // then raises the count by itself.
    static const CDlgLabelTable* const tables[] = {
        &g_DlgChildApplianceLabels, &g_DlgChildCabinetLabels,       &g_DlgChildDistancesLabels,
        &g_DlgChildPadLabels,       &g_DlgChildSeriesLabels,        &g_DlgModelsLabels,
        &g_DlgModels2Labels,        &g_DlgNewModificationLabels,    &g_DlgNewOptionLabels,
        &g_DlgDoomMoldingsLabels,   &g_DlgSelectCounterFrontLabels, &g_DlgUnitMaterialsLabels,
        &g_GridModificationsLabels, &g_GridOptionsLabels,           &g_GridVarsLabels,
        &g_DlgTabInsertApplianceLabels, &g_DlgTabModifyApplianceLabels};
    count = CountOf(tables);
    return tables;
}

void ApplyDialogItemTexts(const SDialogItemTexts& texts, ILabelTarget* dialog)
{
    // The keys are passed on as CString objects, so the wide literals are copied first; the vector
    // lives until this function returns. For kDoorDialogItemTexts that makes four strings, sent
    // with the IDs 217, 1164, 1167 and 220.
    std::vector<CString> keys(texts.keys, texts.keys + texts.count);
    XLabels::SetDialogItemTexts(keys.data(), dialog, texts.count, texts.ids);
}
