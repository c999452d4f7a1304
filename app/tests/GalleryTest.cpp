// The gallery: a picture of each of Vellicor's dialogs as it looks, in ENU and ESP with the demo
// data's text table, written to the build folder's gallery/ for a person to look at and checked
// there (no spoilt picture, no English text left where the table has the language's). Add each
// new dialog here.
#include "Dlg2DColors.h"
#include "DlgInputText.h"
#include "DlgInsertPillar.h"
#include "DlgLights.h"
#include "DlgListExport.h"
#include "DlgSelectPrint.h"
#include "DlgOnOff.h"
#include "DlgViews.h"
#include "GalleryCheck.h"
#include "VellicorDialogTestSupport.h"
#include "labels/VellicorLabelTables.h"
#include "printing/ItemListFixtures.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <functional>
#include <string>

namespace
{
// The English and language texts of every key of a dialog's text binding.
std::vector<gallery::STextPair> TextPairs(const CDlgLabelTable& table, const wchar_t* language)
{
    const CXMLDataList* labels = XLabels::GetLabelList(&theLabels, table.GetGroup(), false);
    std::vector<gallery::STextPair> pairs;
    const auto add = [&](const CString& key)
    {
        pairs.push_back(
            {LookupLabelText(key, labels, L"ENU"), LookupLabelText(key, labels, language)});
    };
    add(table.GetTitleKey());
    for (int i = 0; i < table.GetCount(); ++i)
        add(table.GetKey(i));
    return pairs;
}
} // namespace

TEST_F(VellicorDialogTest, GalleryPictures)
{
    const char* source = std::getenv("VLCR_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "run by ctest, which names the source folder";
    const std::string table = std::string(source) + "/demo-data/data.dll/data/XLabels.xml";
    ASSERT_TRUE(theLabels.LoadPlain(FromUtf8(table))) << table;
    CacheLabelGroups();
    // What the grids and lists of the shell's dialogs show.
    CXMLFileGenericNew data;
    ASSERT_TRUE(data.LoadFromString(LR"(<Root>
  <O ID="IDS_FLOOR"/><O ID="IDS_DIMS"/>
  <Lights>
    <L Name="Sky" bInternal="1" bUse="1" Intensity="0.1"/>
    <L Name="Ceiling" Name_ESP="Techo" bUse="1" Intensity="0.16" Elevation="240cm"/>
    <L Name="Window" Name_ESP="Ventana" bUse="1" Intensity="0.08" Elevation="220cm"/>
    <L Name="Counter" Name_ESP="Encimera" bUse="0" Intensity="0" Elevation="140cm"/>
  </Lights>
  <Colors>
    <C ID="ID_BASE" Name="Base units" Name_ESP="Muebles bajos" Color="255,255,149,96"/>
    <C ID="ID_WALL" Name="Wall units" Name_ESP="Muebles altos" Color="255,255,175,135"/>
    <C ID="ID_SINK" Name="Sinks" Name_ESP="Fregaderos" Color="255,150,200,235"/>
  </Colors>
  <View Name="Front" Name_ENU="Front" Name_ESP="Frente"><C P="1,2,3" T="0,0,0" N="0,1,0" FOV="0.7"/></View>
  <View Name="Corner" Name_ENU="Corner" Name_ESP="Esquina"><C P="4,5,6" T="0,0,0" N="0,1,0" FOV="0.7"/></View>
</Root>)"));
    CXMLItem* root = data.FindRoot();
    CXMLDataList* onOff = root->FindChildList(L"O");
    CXMLDataList* lights = root->FindChildList(L"Lights")->GetFirstItem()->FindChildList(L"L");
    CXMLFileGenericNew colors;
    ASSERT_TRUE(colors.LoadFromString(L"<Root/>"));
    CopyItemList(root->FindChildList(L"Colors")->GetFirstItem()->FindChildList(L"C"),
                 colors.GetRoot()->GetChildList(L"C"));
    CXMLDataList* views = root->FindChildList(L"View");
    const auto runViews = [views](bool choose)
    {
        CDlgViews dialog;
        dialog.m_pViews = views;
        dialog.m_bChoose = choose;
        return dialog.DoModal();
    };
    // The list of items as each language's user sees it, with descriptions as long as the
    // catalogue's: in Spanish its last columns lie past the grid's right edge until scrolled.
    CXMLDataList englishItems, spanishItems;
    for (const bool spanish : {false, true})
    {
        CXMLItem* itemsRoot = testing_items::AddRoot(spanish ? &spanishItems : &englishItems);
        testing_items::AddKitchen(itemsRoot, spanish);
        testing_items::AddCatalogueRows(itemsRoot, spanish);
    }
    CXMLDataList* items = &englishItems;
    static const wchar_t* const kListKeys[] = {L"IDL_ORDER", L"IDL_ID", L"IDL_LONGTEXT"};
    const CDlgLabelTable listTexts(0, L"DlgExportList", kListKeys, nullptr,
                                   L"IDD_DLG_LIST_EXPORT");
    // The list scrolled with Right, as a person reaches its last column.
    const auto scrollToLastColumn = [](CDialog& dialog)
    {
        CXGridListExport& grid = static_cast<CDlgListExport&>(dialog).m_Grid;
        for (int col = 1; col < grid.GetColumnCount(); ++col)
            AfxSimulateKey(grid, VK_RIGHT);
        AfxPumpMessages();
    };
    const struct
    {
        const char* name;
        const CDlgLabelTable* texts;
        std::function<int()> run;
        std::function<void(CDialog&)> before = {}; // what is done before the picture, if any
    } dialogs[] = {
        {"Vellicor_DlgInputText", &g_DlgInputTextLabels,
         []
         {
             CDlgInputText dialog;
             dialog.m_strText = L"Fridge";
             return dialog.DoModal();
         }},
        {"Vellicor_DlgInsertPillar", &g_DlgInsertPillarLabels,
         []
         {
             CDlgInsertPillar dialog;
             dialog.m_dWidth = 40, dialog.m_dDepth = 30, dialog.m_dHeight = 250;
             return dialog.DoModal();
         }},
        {"Vellicor_DlgOnOff", &g_DlgOnOffLabels,
         [onOff] { return CDlgOnOff(onOff, [] {}).DoModal(); }},
        {"Vellicor_DlgLights", &g_DlgLightsLabels,
         [lights] { return CDlgLights(lights, nullptr).DoModal(); }},
        {"Vellicor_Dlg2DColors", &g_Dlg2DColorsLabels,
         [&colors] { return CDlg2DColors(&colors, [] {}).DoModal(); }},
        {"Vellicor_DlgViews_Choose", &g_DlgViewsLabels, [runViews] { return runViews(true); }},
        {"Vellicor_DlgViews_Save", &g_DlgViewsLabels, [runViews] { return runViews(false); }},
        {"Vellicor_DlgSelectPrint", &g_DlgSelectPrintLabels,
         [] { return CDlgSelectPrint().DoModal(); }},
        {"Vellicor_DlgListExport", &listTexts,
         [&items] { return CDlgListExport(items, L"/usr/bin/estimator").DoModal(); }},
        {"Vellicor_DlgListExport_LastColumn", &listTexts,
         [&items] { return CDlgListExport(items, L"/usr/bin/estimator").DoModal(); },
         scrollToLastColumn},
    };
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        m_settings.Language(language);
        items = CString(language) == L"ESP" ? &spanishItems : &englishItems;
        for (const auto& entry : dialogs)
        {
            const std::string name = std::string(entry.name) + "_" + ToUtf8(language);
            SCOPED_TRACE(name);
            CModalDrivers drivers;
            drivers.Add(
                [&](CDialogDriver& d)
                {
                    if (entry.before)
                        entry.before(d.Dialog());
                    gallery::WritePicture(d.Dialog(), name, TextPairs(*entry.texts, language));
                    d.Key(VK_ESCAPE);
                });
            EXPECT_EQ(entry.run(), IDCANCEL);
        }
    }
}
