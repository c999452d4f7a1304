// The printer set-up and the print preview driven under Xvfb, the desktop's print dialog answered
// by a recorder: the set-up's choice reaches the settings, the preview shows the sheets one by
// one and its Print button asks the dialog, then writes the job where it says.
#include "DlgSelectPrint.h"
#include "GalleryCheck.h"
#include "PrintSetup.h"
#include "Reports.h"
#include "VellicorResourceIds.h"
#include "VellicorResources.h"
#include "labels/XLabels.h"
#include "printing/ItemListFixtures.h"
#include "printing/PrintOutput.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/App.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"
#include "ui/PrintDialogRecorder.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace testing_items;
using namespace testing_print;

namespace
{
fs::path Output(const char* name)
{
    return OutputFolder() / name;
}

// "Print to File" as the desktop's dialog gives it: the file, Letter portrait.
CPrintChoice PrintToFile(const fs::path& file)
{
    CPrintChoice choice;
    choice.printer = L"Print to File";
    choice.file = FromUtf8(file.string());
    choice.dialogState = "[Print Settings]\nprinter=Print to File\n";
    return choice;
}

// The kitchen and 50 numbered items: two sheets in the preview.
bool TwoSheetsOfItems(CXMLDataList* target)
{
    CXMLItem* root = AddRoot(target);
    AddKitchen(root);
    AddNumbered(root, 50);
    return true;
}

// The same list as a Spanish user's estimate describes it.
bool TwoSheetsOfSpanishItems(CXMLDataList* target)
{
    CXMLItem* root = AddRoot(target);
    AddKitchen(root, true);
    AddNumbered(root, 50, L"Mueble");
    return true;
}

class PrintDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        m_previous = AfxSetResourceHandle(&VellicorResourceModule());
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }
    CResourceModule* m_previous = nullptr;
    CMessageRecorder m_messages;
    CPrintDialogRecorder m_printDialog;
};
} // namespace

TEST_F(PrintDialogsTest, PrinterSetUpStoresTheChoicesAndCancelKeepsThem)
{
    CPrinterSettings settings;
    CPrintChoice a4 = PrintToFile("/tmp/sheets.pdf");
    a4.paperName = L"iso_a4";
    a4.paperWidth = 8.27;
    a4.paperHeight = 11.69;
    a4.landscape = true;
    m_printDialog.Answer(a4);
    EXPECT_TRUE(ChoosePrinter(settings, true));
    ASSERT_EQ(m_printDialog.GetOpenings().size(), 1u);
    const CPrintDialogRecorder::COpening& first = m_printDialog.GetOpenings()[0];
    EXPECT_TRUE(first.setUp);
    // At first nothing is chosen and the paper is Letter, portrait.
    EXPECT_TRUE(first.offered.printer.IsEmpty());
    EXPECT_EQ(first.offered.paperName, CString(L"na_letter"));
    EXPECT_FALSE(first.offered.landscape);
    EXPECT_EQ(settings.choice.file, CString(L"/tmp/sheets.pdf"));
    // Landscape A4: 11.69 x 8.27 in.
    EXPECT_DOUBLE_EQ(settings.PaperWidth(), 11.69);
    EXPECT_DOUBLE_EQ(settings.PaperHeight(), 8.27);

    // The next opening starts from that choice; a cancel keeps it.
    m_printDialog.Cancel();
    EXPECT_FALSE(ChoosePrinter(settings, true));
    ASSERT_EQ(m_printDialog.GetOpenings().size(), 2u);
    const CPrintDialogRecorder::COpening& second = m_printDialog.GetOpenings()[1];
    EXPECT_EQ(second.offered.printer, CString(L"Print to File"));
    EXPECT_EQ(second.offered.dialogState, a4.dialogState);
    EXPECT_TRUE(second.offered.landscape);
    EXPECT_EQ(settings.choice.paperName, CString(L"iso_a4"));
    EXPECT_TRUE(settings.choice.landscape);
    EXPECT_EQ(m_messages.GetCount(), 0);
}

// As the program starts, nothing chosen: Print in the preview asks the desktop's dialog and
// writes the kitchen's estimate where "Print to File" says, without a word.
TEST_F(PrintDialogsTest, PrintInThePreviewWritesTheJobWhereTheDesktopsDialogSays)
{
    const fs::path pdf = Output("preview-to-file.pdf");
    fs::remove(pdf);
    m_printDialog.Answer(PrintToFile(pdf));
    CPrinterSettings settings;
    const ItemListBuilder builder = [](CXMLDataList* target)
    {
        AddKitchen(AddRoot(target));
        return true;
    };
    CReport1 report(builder, nullptr, L"/nowhere", L"ENU");
    CDlgPrintPreview preview(report, settings);
    CModalDrivers drivers;
    drivers.Add([](CDialogDriver& d) { d.Click(CDlgPrintPreview::IDC_PREVIEW_PRINT); });
    EXPECT_EQ(preview.DoModal(), IDOK);
    EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
    ASSERT_EQ(m_printDialog.GetOpenings().size(), 1u);
    EXPECT_FALSE(m_printDialog.GetOpenings()[0].setUp);
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = PdfText(pdf);
    for (const char* row : {"B60-2D", "W40-1D", "OV-600", "VASE-01", "Page 1"})
        EXPECT_NE(text.find(row), std::string::npos) << row << " in\n" << text;
}

TEST_F(PrintDialogsTest, PreviewShowsEachSheetAndPrintsTheJob)
{
    const fs::path pdf = Output("preview-print.pdf");
    fs::remove(pdf);
    CPrinterSettings settings;
    m_printDialog.Answer(PrintToFile(pdf));
    const ItemListBuilder builder = TwoSheetsOfItems;
    CReport1 report(builder, nullptr, L"/nowhere", L"ENU");
    CDlgPrintPreview preview(report, settings);
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            auto& dlg = static_cast<CDlgPrintPreview&>(d.Dialog());
            // 54 rows at 300 dpi inside 0.25 in margins: the rows start at 60 + 62 = 122 px,
            // each 62 px high (10 / 72 x 300 x 1.5 = 62.5), and a sheet ends at 8.5 in =
            // 2550 px: 122 + 62 k reaches it at k = 40. 40 rows on the first sheet, 14 after.
            EXPECT_EQ(dlg.GetSheetCount(), 2);
            EXPECT_EQ(d.GetText(CDlgPrintPreview::IDC_PREVIEW_PAGE), CString(L"Page 1 of 2"));
            EXPECT_FALSE(d.IsEnabled(CDlgPrintPreview::IDC_PREVIEW_PREV));
            gallery::WritePicture(dlg, "Vellicor_PrintPreview_ENU", {});
            EXPECT_TRUE(d.Click(CDlgPrintPreview::IDC_PREVIEW_NEXT));
            EXPECT_EQ(dlg.GetSheet(), 2);
            EXPECT_EQ(d.GetText(CDlgPrintPreview::IDC_PREVIEW_PAGE), CString(L"Page 2 of 2"));
            EXPECT_FALSE(d.IsEnabled(CDlgPrintPreview::IDC_PREVIEW_NEXT));
            EXPECT_TRUE(dlg.GetSheetPicture().WritePng(FromUtf8(Output("preview-sheet2.png").string())));
            // The second sheet's first row: its frame starts at 122 px in the drawing area,
            // 75 px (0.25 in) down the paper: y 197; inside the row it is white.
            EXPECT_EQ(dlg.GetSheetPicture().GetPixel(400, 197), RGB(0, 0, 0));
            EXPECT_EQ(dlg.GetSheetPicture().GetPixel(400, 200), RGB(255, 255, 255));
            d.Click(CDlgPrintPreview::IDC_PREVIEW_PRINT);
        });
    EXPECT_EQ(preview.DoModal(), IDOK);
    EXPECT_TRUE(preview.m_bPrinted) << ToUtf8(preview.m_strError.Str());
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;

    // The dialog cancelled: the preview stays, nothing is printed and nothing said.
    fs::remove(pdf);
    m_printDialog.Cancel();
    CDlgPrintPreview again(report, settings);
    drivers.Add(
        [](CDialogDriver& d)
        {
            d.Click(CDlgPrintPreview::IDC_PREVIEW_PRINT);
            EXPECT_TRUE(d.Dialog().IsModalRunning());
            d.Click(IDCANCEL);
        });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_FALSE(again.m_bPrinted);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(m_messages.GetCount(), 0);
    ASSERT_EQ(m_printDialog.GetOpenings().size(), 2u);
    // The second opening started from the first's choice.
    EXPECT_EQ(m_printDialog.GetOpenings()[1].offered.file, CString(FromUtf8(pdf.string())));

    // A printer that does not take the job: its reason is said and the preview stays.
    CPrintChoice office;
    office.printer = L"Office";
    m_printDialog.Answer(office);
    m_printDialog.RefuseJobs(L"The printer Office is out of paper.");
    CDlgPrintPreview third(report, settings);
    drivers.Add(
        [](CDialogDriver& d)
        {
            d.Click(CDlgPrintPreview::IDC_PREVIEW_PRINT);
            EXPECT_TRUE(d.Dialog().IsModalRunning());
            d.Click(IDCANCEL);
        });
    EXPECT_EQ(third.DoModal(), IDCANCEL);
    EXPECT_FALSE(third.m_bPrinted);
    EXPECT_EQ(m_messages.GetCount(), 1);
    EXPECT_EQ(m_messages.GetLastText(), CString(L"The printer Office is out of paper."));
    ASSERT_EQ(m_printDialog.GetJobs().size(), 1u);
    EXPECT_EQ(m_printDialog.GetJobs()[0].content.rfind("%PDF", 0), 0u);
}

TEST_F(PrintDialogsTest, PrintReportAfterAScriptedPrinterSetupPreviewsTheEstimateOnTheNewPaper)
{
    // The application's printer set-up, as the program's application runs it for 57606.
    struct CPrintingApp : CWinApp
    {
        explicit CPrintingApp(CPrinterSettings& s) : settings(s) {}
        BOOL HasCommandHandler(UINT id) const override
        {
            return id == ID_FILE_PRINT_SETUP || CWinApp::HasCommandHandler(id);
        }
        void OnCommandHandler(UINT id) override
        {
            if (id != ID_FILE_PRINT_SETUP)
                return CWinApp::OnCommandHandler(id);
            ChoosePrinter(settings, true);
        }
        CPrinterSettings& settings;
    };
    CPrinterSettings settings;
    CPrintChoice landscape;
    landscape.printer = L"Office";
    landscape.landscape = true;
    m_printDialog.Answer(landscape);
    CPrintingApp app(settings);
    CDlgSelectPrint choice;
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            d.Click(IDC_PRINT_SETUP);
            EXPECT_TRUE(d.Dialog().IsModalRunning()); // the choice stays open
            d.Click(IDC_PRINT_REPORT);
        });
    ASSERT_EQ(choice.DoModal(), IDOK);
    EXPECT_EQ(choice.m_nPrintKind, 1);
    ASSERT_EQ(m_printDialog.GetOpenings().size(), 1u);
    EXPECT_TRUE(m_printDialog.GetOpenings()[0].setUp);
    EXPECT_EQ(settings.choice.printer, CString(L"Office"));
    EXPECT_TRUE(settings.choice.landscape);

    const ItemListBuilder builder = [](CXMLDataList* target)
    {
        AddKitchen(AddRoot(target));
        return true;
    };
    CReport1 report(builder, nullptr, L"/nowhere", L"ENU");
    CDlgPrintPreview preview(report, settings);
    drivers.Add(
        [](CDialogDriver& d)
        {
            auto& dlg = static_cast<CDlgPrintPreview&>(d.Dialog());
            EXPECT_EQ(dlg.GetSheetCount(), 1);
            // Landscape letter at 300 dpi: 3300 x 2550 pixels.
            EXPECT_EQ(dlg.GetSheetPicture().GetDeviceCaps(PHYSICALWIDTH), 3300);
            EXPECT_EQ(dlg.GetSheetPicture().GetDeviceCaps(PHYSICALHEIGHT), 2550);
            d.Click(IDCANCEL);
        });
    EXPECT_EQ(preview.DoModal(), IDCANCEL);
}

// In Spanish the preview's title, buttons and page line are the UI text table's: the gallery's
// picture for the Spanish help page.
TEST_F(PrintDialogsTest, ThePreviewSpeaksTheProgramsLanguage)
{
    const CDemoLabelTable labels;
    ASSERT_TRUE(labels.IsLoaded());
    CSettingsScope language;
    language.Language(L"ESP");
    CPrinterSettings settings;
    const ItemListBuilder builder = TwoSheetsOfSpanishItems;
    CReport1 report(builder, nullptr, L"/nowhere", L"ESP");
    CDlgPrintPreview preview(report, settings);
    CModalDrivers drivers;
    std::vector<CString> texts;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CString title;
            d.Dialog().GetWindowText(title);
            texts = {title,
                     d.GetText(CDlgPrintPreview::IDC_PREVIEW_PRINT),
                     d.GetText(CDlgPrintPreview::IDC_PREVIEW_PREV),
                     d.GetText(CDlgPrintPreview::IDC_PREVIEW_NEXT),
                     d.GetText(IDCANCEL),
                     d.GetText(CDlgPrintPreview::IDC_PREVIEW_PAGE)};
            gallery::WritePicture(d.Dialog(), "Vellicor_PrintPreview_ESP", {});
            d.Click(IDCANCEL);
        });
    preview.DoModal();
    EXPECT_EQ(texts, (std::vector<CString>{L"Vista previa de impresi\u00F3n", L"Imprimir",
                                           L"Anterior", L"Siguiente", L"Cerrar",
                                           L"P\u00E1gina 1 de 2"}));
}
