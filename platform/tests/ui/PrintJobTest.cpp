// The desktop's print jobs: a PDF handed to a printer of the print system reaches it whole. The
// print system's file printer ("Print to File" with a place that is not a plain path of this
// machine is left to it) stands for a printer: what it writes is what a printer would get.
#include "UiTestSupport.h"
#include "services/MessageService.h"
#include "ui/PrintDialog.h"
#include "ui/ToolkitServices.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace
{
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST_F(UiTest, APrintJobHandsThePdfToThePrinterWhole)
{
    // Only the print system's own file printer: no print server is asked.
    setenv("GTK_PRINT_BACKENDS", "file", 1);
    IMessageService& messages = GetMessageService(); // the real message boxes must not stay
    IPrintDialogService& before = GetPrintDialogService();
    AfxInstallToolkitServices();
    IPrintDialogService& desktop = GetPrintDialogService();

    const fs::path folder =
        fs::temp_directory_path() / ("vlcr-print-job-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path source = folder / "sheets.pdf";
    const fs::path printed = folder / "printed.pdf";
    // Bytes of every value: the job must pass them through untouched.
    std::string bytes = "%PDF-1.5\n";
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>(i % 256);
    std::ofstream(source, std::ios::binary) << bytes;

    CPrintChoice choice;
    choice.printer = L"Print to File";
    choice.dialogState = "[Print Settings]\nprinter=Print to File\noutput-file-format=pdf\n"
                         "output-uri=file://" +
                         printed.string() + "\n";
    CString error;
    EXPECT_TRUE(desktop.SendToPrinter(choice, FromUtf8(source.string()), L"Vellicor", error))
        << ToUtf8(error.Str());
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(ReadAll(printed), bytes);

    // A printer the print system does not know: said so, nothing written.
    fs::remove(printed);
    choice.printer = L"No such printer";
    EXPECT_FALSE(desktop.SendToPrinter(choice, FromUtf8(source.string()), L"Vellicor", error));
    EXPECT_EQ(error, CString(L"The printer No such printer cannot be found."));
    EXPECT_FALSE(fs::exists(printed));

    fs::remove_all(folder);
    SetPrintDialogService(&before);
    SetMessageService(&messages);
    unsetenv("GTK_PRINT_BACKENDS");
}
