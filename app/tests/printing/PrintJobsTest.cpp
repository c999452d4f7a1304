// Print jobs after the desktop's print dialog (answered by a recorder): a printer gets the job as
// a PDF, "Print to File" writes it where it says, a cancel prints nothing and says nothing, and
// the choice carries over to the next job.
#include "PrintSetup.h"
#include "Reports.h"
#include "printing/ItemListFixtures.h"
#include "printing/PrintOutput.h"
#include "services/MessageRecorder.h"
#include "ui/PrintDialogRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace testing_items;
using namespace testing_print;

namespace
{
class PrintJobs : public ::testing::Test
{
protected:
    PrintJobs()
        : m_report(
              [](CXMLDataList* target)
              {
                  AddKitchen(AddRoot(target));
                  return true;
              },
              nullptr, L"/nowhere", L"ENU")
    {
    }

    CPrintChoice Printer(const wchar_t* name)
    {
        CPrintChoice choice;
        choice.printer = name;
        choice.dialogState = "[Print Settings]\nprinter=" + ToUtf8(CString(name).Str()) + "\n";
        return choice;
    }
    CPrintChoice ToFile(const fs::path& file)
    {
        CPrintChoice choice = Printer(L"Print to File");
        choice.file = FromUtf8(file.string());
        return choice;
    }
    // The job's temporary files of this process: none must stay behind.
    static fs::path Temporary()
    {
        return fs::temp_directory_path() / ("vellicor-print-" + std::to_string(getpid()) + ".pdf");
    }

    CMessageRecorder m_messages;
    CPrintDialogRecorder m_dialog;
    CPrinterSettings m_settings;
    CReport1 m_report;
};
} // namespace

TEST_F(PrintJobs, APrinterGetsTheJobAsAPdfOfTheChosenPaper)
{
    CPrintChoice office = Printer(L"Office");
    office.paperName = L"iso_a4";
    office.paperWidth = 8.27;
    office.paperHeight = 11.69;
    office.landscape = true;
    m_dialog.Answer(office);
    CString error;
    ASSERT_TRUE(ChooseAndPrint(m_report, m_settings, error)) << ToUtf8(error.Str());
    EXPECT_TRUE(error.IsEmpty());
    ASSERT_EQ(m_dialog.GetJobs().size(), 1u);
    const CPrintDialogRecorder::CJob& job = m_dialog.GetJobs()[0];
    EXPECT_EQ(job.choice.printer, CString(L"Office"));
    EXPECT_EQ(job.choice.dialogState, office.dialogState);
    EXPECT_EQ(job.title, CString(L"Vellicor"));
    EXPECT_FALSE(fs::exists(Temporary())) << "the job's file stays behind";
    // The PDF as the printer got it: landscape A4 at 600 dpi is 7014 x 4962 px, 7014 / 600 x 72
    // = 841.68 by 4962 / 600 x 72 = 595.44 points; one sheet with the kitchen's rows.
    const fs::path copy = OutputFolder() / "printer-job.pdf";
    std::ofstream(copy, std::ios::binary) << job.content;
    const std::string info = RunCommand("pdfinfo '" + copy.string() + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("841.68 x 595.44 pts"), std::string::npos) << info;
    const std::string text = PdfText(copy);
    for (const char* row : {"B60-2D", "Base cabinet two doors", "OV-600", "VASE-01", "Page 1"})
        EXPECT_NE(text.find(row), std::string::npos) << row << " in\n" << text;
    EXPECT_EQ(m_messages.GetCount(), 0);
}

TEST_F(PrintJobs, PrintToFileWritesThePdfWhereItSaysAndNoPrinterGetsIt)
{
    const fs::path pdf = OutputFolder() / "print-to-file.pdf";
    fs::remove(pdf);
    m_dialog.Answer(ToFile(pdf));
    CString error;
    ASSERT_TRUE(ChooseAndPrint(m_report, m_settings, error)) << ToUtf8(error.Str());
    EXPECT_TRUE(m_dialog.GetJobs().empty());
    ASSERT_TRUE(fs::exists(pdf));
    // Letter portrait, as at the program's start: 612 x 792 points.
    EXPECT_NE(RunCommand("pdfinfo '" + pdf.string() + "'").find("612 x 792 pts"),
              std::string::npos);
    const std::string text = PdfText(pdf);
    for (const char* row : {"W40-1D", "Wall cabinet one door", "Glass vase", "Page 1"})
        EXPECT_NE(text.find(row), std::string::npos) << row << " in\n" << text;
}

TEST_F(PrintJobs, ACancelPrintsNothingAndSaysNothing)
{
    const fs::path pdf = OutputFolder() / "cancelled.pdf";
    fs::remove(pdf);
    // A first job chose the file; the second dialog is cancelled.
    m_dialog.Answer(ToFile(pdf));
    CString error;
    ASSERT_TRUE(ChooseAndPrint(m_report, m_settings, error));
    fs::remove(pdf);
    m_dialog.Cancel();
    EXPECT_FALSE(ChooseAndPrint(m_report, m_settings, error));
    EXPECT_TRUE(error.IsEmpty()) << ToUtf8(error.Str());
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(m_dialog.GetJobs().empty());
    EXPECT_EQ(m_messages.GetCount(), 0);
    // The cancel left the choice as it was.
    EXPECT_EQ(m_settings.choice.file, CString(FromUtf8(pdf.string())));
}

TEST_F(PrintJobs, TheChoiceCarriesOverToTheNextJob)
{
    CPrintChoice office = Printer(L"Office");
    office.landscape = true;
    m_dialog.Answer(office);
    m_dialog.Answer(office); // the second dialog taken as it opened
    CString error;
    ASSERT_TRUE(ChooseAndPrint(m_report, m_settings, error));
    ASSERT_TRUE(ChooseAndPrint(m_report, m_settings, error));
    ASSERT_EQ(m_dialog.GetOpenings().size(), 2u);
    const CPrintChoice& offered = m_dialog.GetOpenings()[1].offered;
    EXPECT_EQ(offered.printer, CString(L"Office"));
    EXPECT_TRUE(offered.landscape);
    EXPECT_EQ(offered.dialogState, office.dialogState);
    ASSERT_EQ(m_dialog.GetJobs().size(), 2u);
    EXPECT_EQ(m_dialog.GetJobs()[1].choice.printer, CString(L"Office"));
}

// Jobs that cannot go out say why, and an earlier file stays as it was.
TEST_F(PrintJobs, AFailedJobSaysWhy)
{
    struct Case
    {
        const char* name;
        CPrintChoice choice;
        CString refusal; // the printers' answer
        CString error;
    };
    const fs::path missing = OutputFolder() / "no-such-folder" / "job.pdf";
    const Case cases[] = {
        {"nothing chosen", CPrintChoice(), L"", L"No printer is chosen."},
        {"a folder that is not there", ToFile(missing), L"",
         L"Could not write file: " + FromUtf8(missing.string())},
        {"the printer refuses", Printer(L"Office"), L"The printer Office is offline.",
         L"The printer Office is offline."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_dialog.RefuseJobs(c.refusal);
        m_settings.choice = c.choice;
        CString error;
        EXPECT_FALSE(PrintReport(m_report, m_settings, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(fs::exists(Temporary()));
    }
}
