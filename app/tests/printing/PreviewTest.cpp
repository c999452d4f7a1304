// The printer set-up and the print preview driven under Xvfb: the set-up's choices reach the
// settings, the preview shows the sheets one by one and its Print button writes the job.
#include "DlgSelectPrint.h"
#include "GalleryCheck.h"
#include "VellicorResourceIds.h"
#include "VellicorResources.h"
#include "ui/App.h"
#include "PrintSetup.h"
#include "Reports.h"
#include "printing/ItemListFixtures.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testing_items;

namespace
{
fs::path Output(const char* name)
{
    const char* binary = std::getenv("VLCR_BINARY_DIR");
    const fs::path folder =
        fs::path(binary ? binary : fs::temp_directory_path().string()) / "printing";
    fs::create_directories(folder);
    return folder / name;
}

class PrintDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (the tests run under xvfb-run)";
        m_previous = AfxSetResourceHandle(&VellicorResourceModule());
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }
    CResourceModule* m_previous = nullptr;
    CMessageRecorder m_messages;
};
} // namespace

TEST_F(PrintDialogsTest, PrinterSetUpStoresTheChoicesAndCancelKeepsThem)
{
    CPrinterSettings settings;
    {
        CDlgPrinterSetup setup(settings);
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                EXPECT_EQ(d.GetText(CDlgPrinterSetup::IDC_SETUP_PRINTER), CString(L"PDF file"));
                d.Select(CDlgPrinterSetup::IDC_SETUP_PAPER, 1);
                d.Click(CDlgPrinterSetup::IDC_SETUP_LANDSCAPE);
                d.SetText(CDlgPrinterSetup::IDC_SETUP_FILE, L"/tmp/sheets.pdf");
                d.Click(IDOK);
            });
        EXPECT_EQ(setup.DoModal(), IDOK);
    }
    EXPECT_EQ(settings.paper, CPrinterSettings::A4);
    EXPECT_TRUE(settings.landscape);
    EXPECT_EQ(settings.pdfFile, CString(L"/tmp/sheets.pdf"));
    EXPECT_TRUE(settings.printer.IsEmpty());
    // Landscape A4: 11.69 x 8.27 in.
    EXPECT_DOUBLE_EQ(settings.PaperWidth(), 11.69);
    EXPECT_DOUBLE_EQ(settings.PaperHeight(), 8.27);
    {
        CDlgPrinterSetup setup(settings);
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                d.Click(CDlgPrinterSetup::IDC_SETUP_PORTRAIT);
                d.Select(CDlgPrinterSetup::IDC_SETUP_PAPER, 0);
                d.Click(IDCANCEL);
            });
        EXPECT_EQ(setup.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(settings.paper, CPrinterSettings::A4);
    EXPECT_TRUE(settings.landscape);
}

TEST_F(PrintDialogsTest, PreviewShowsEachSheetAndPrintsTheJob)
{
    const fs::path pdf = Output("preview-print.pdf");
    fs::remove(pdf);
    CPrinterSettings settings;
    settings.pdfFile = FromUtf8(pdf.string());
    const ItemListBuilder builder = [](CXMLDataList* target)
    {
        CXMLItem* root = AddRoot(target);
        AddKitchen(root);
        AddNumbered(root, 50);
        return true;
    };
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
    FILE* pipe = popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r");
    std::string info;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        info += buffer;
    if (pipe)
        pclose(pipe);
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;

    // Without a file to write to, the job is refused with a message and nothing is printed.
    settings.pdfFile.Empty();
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
    EXPECT_EQ(m_messages.GetCount(), 1);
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
            CDlgPrinterSetup(settings).DoModal();
        }
        CPrinterSettings& settings;
    };
    CPrinterSettings settings;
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
    drivers.Add(
        [](CDialogDriver& d)
        {
            d.Click(CDlgPrinterSetup::IDC_SETUP_LANDSCAPE);
            d.Click(IDOK);
        });
    ASSERT_EQ(choice.DoModal(), IDOK);
    EXPECT_EQ(choice.m_nPrintKind, 1);
    EXPECT_TRUE(settings.landscape);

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
