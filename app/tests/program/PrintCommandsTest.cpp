// The program's printing commands with the desktop's print dialog answered by a recorder: Print
// (57607) asks the dialog and prints where it says, a cancel prints nothing and says nothing, and
// the printer set-up (57606) chooses without printing, for the next job.
#include "PrintCommands.h"
#include "PrintSetup.h"
#include "printing/ItemListFixtures.h"
#include "printing/PrintOutput.h"
#include "services/MessageRecorder.h"
#include "settings/SettingsScope.h"
#include "ui/PrintDialogRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// The settings of the program run, as at its start for the test and put back after it.
class PrintCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_before = PrinterSettings();
        PrinterSettings() = CPrinterSettings();
    }
    void TearDown() override { PrinterSettings() = m_before; }

    CPrinterSettings m_before;
    CMessageRecorder m_messages;
    CPrintDialogRecorder m_dialog;
};
} // namespace

TEST_F(PrintCommandsTest, PrintAsksTheDesktopsDialogFirst)
{
    const fs::path pdf = testing_print::OutputFolder() / "print-command.pdf";
    fs::remove(pdf);
    CPrintCommands commands(
        [](CXMLDataList* target)
        {
            testing_items::AddKitchen(testing_items::AddRoot(target));
            return true;
        },
        nullptr, nullptr);

    // Cancelled: nothing printed, nothing said.
    m_dialog.Cancel();
    EXPECT_FALSE(commands.Print(1));
    EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
    EXPECT_FALSE(fs::exists(pdf));

    // The printer set-up chooses "Print to File" without printing.
    CPrintChoice toFile;
    toFile.printer = L"Print to File";
    toFile.file = FromUtf8(pdf.string());
    m_dialog.Answer(toFile);
    commands.PrinterSetup(nullptr);
    EXPECT_FALSE(fs::exists(pdf));

    // Print opens the dialog on that choice; taken as it is, the estimate is written there.
    m_dialog.Answer(toFile);
    EXPECT_TRUE(commands.Print(1));
    EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
    ASSERT_EQ(m_dialog.GetOpenings().size(), 3u);
    EXPECT_FALSE(m_dialog.GetOpenings()[0].setUp);
    EXPECT_TRUE(m_dialog.GetOpenings()[1].setUp);
    EXPECT_FALSE(m_dialog.GetOpenings()[2].setUp);
    EXPECT_EQ(m_dialog.GetOpenings()[2].offered.file, toFile.file);
    const std::string text = testing_print::PdfText(pdf);
    for (const char* row : {"B60-2D", "OV-600", "Page 1"})
        EXPECT_NE(text.find(row), std::string::npos) << row << " in\n" << text;
}

// The view's picture that "Print photo" prints is written into the data folder for the job and
// removed once the job, or the dialog that cancelled it, is over.
TEST_F(PrintCommandsTest, ThePhotosPictureIsRemovedOnceThePrintIsOver)
{
    const fs::path folder = testing_print::OutputFolder() / "photo-data-folder";
    fs::remove_all(folder);
    fs::create_directories(folder);
    CSettingsScope settings;
    settings.DataFolder(FromUtf8(folder.string()));
    std::vector<fs::path> written;
    CPrintCommands commands([](CXMLDataList*) { return false; },
                            [&written](const CString& path)
                            {
                                written.push_back(ToUtf8(path.Str()));
                                std::ofstream(written.back()) << "BM";
                                return true;
                            },
                            nullptr);
    const fs::path pdf = testing_print::OutputFolder() / "print-photo.pdf";
    CPrintChoice toFile;
    toFile.printer = L"Print to File";
    toFile.file = FromUtf8(pdf.string());
    const struct
    {
        const char* what;
        bool cancel;
    } cases[] = {{"cancelled", true}, {"printed to a file", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        written.clear();
        if (c.cancel)
            m_dialog.Cancel();
        else
            m_dialog.Answer(toFile);
        commands.Print(0);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].parent_path(), folder) << "the picture is written in the data folder";
        EXPECT_FALSE(fs::exists(folder / "tmp.bmp"));
        EXPECT_TRUE(fs::is_empty(folder));
    }
    fs::remove_all(folder);
}

// "Print to File" proposes a PDF named after the project in the project's folder; a project
// without a file yet, its title alone (the dialog puts it in the user's documents folder).
TEST_F(PrintCommandsTest, PrintToFileProposesTheProjectsFolderAndName)
{
    const struct
    {
        const wchar_t* project;
        const wchar_t* proposed;
    } cases[] = {
        {L"/home/designer/Kitchens/Smith kitchen.vlp",
         L"/home/designer/Kitchens/Smith kitchen.pdf"},
        {L"Untitled", L"Untitled.pdf"},
        {L"Sin t\u00EDtulo", L"Sin t\u00EDtulo.pdf"},
    };
    CPrintCommands commands(
        [](CXMLDataList* target)
        {
            testing_items::AddKitchen(testing_items::AddRoot(target));
            return true;
        },
        nullptr, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.project));
        commands.SetProject([&c] { return CString(c.project); });
        m_dialog.Cancel();
        commands.Print(1);
        ASSERT_FALSE(m_dialog.GetOpenings().empty());
        EXPECT_EQ(m_dialog.GetOpenings().back().offered.proposedFile, CString(c.proposed));
    }
}
