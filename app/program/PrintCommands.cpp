/*
 * Runs the printer set-up, preview, print and item list commands on two report objects that live
 * as long as the command object. A photo job first writes the current display to a bitmap, hands
 * its path to the photo report, and deletes the file once the dialog or job is over. The estimate
 * builds its items through a callback and needs no picture file.
 */
#include "PrintCommands.h"

#include "DlgListExport.h"
#include "ItemListExport.h"
#include "PrintSetup.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "settings/Settings.h"
#include "xml/XMLLists.h"

#include <filesystem>

namespace fs = std::filesystem;

// The builder is copied into m_buildItems before the estimate's lambda takes the original by move.
// This relies on m_buildItems being declared before m_estimate, since members are initialised in
// declaration order.
CPrintCommands::CPrintCommands(ItemListBuilder buildItems,
                               std::function<bool(const CString&)> savePicture,
                               const CXMLDataList* reportOptions)
    : m_buildItems(buildItems), m_savePicture(std::move(savePicture)),
      m_photo(g_strDataFolder + L"/tmp.bmp"),
      m_estimate(
          [builder = std::move(buildItems)](CXMLDataList* target)
          { return builder && builder(target); },
          reportOptions, g_strDataFolder, g_strLanguage)
{
}

CPrintReport& CPrintCommands::Report(int kind)
{
    // Any kind other than 1 means the photo, matching the kind != 1 tests in Preview and Print.
    return kind == 1 ? static_cast<CPrintReport&>(m_estimate) : m_photo;
}

CString CPrintCommands::PreparePhoto()
{
    // Written through a temporary file, so a failed picture leaves the last one whole.
    for (const CString& folder : {g_strDataFolder, HandOverFolder()})
    {
        const fs::path target = fs::path(ToUtf8(folder.Str())) / "tmp.bmp";
        const fs::path temporary = fs::path(ToUtf8(folder.Str())) / "tmp.part.bmp";
        if (!m_savePicture || !m_savePicture(FromUtf8(temporary.string())))
            continue;
        std::error_code error;
        fs::rename(temporary, target, error);
        if (!error)
            return FromUtf8(target.string());
        fs::remove(temporary, error);
    }
    // Reached when neither folder took the picture, so a returned path does not prove that a new
    // picture was written.
    return g_strDataFolder + L"/tmp.bmp";
}

CString CPrintCommands::ProposedPrintFile() const
{
    fs::path project(m_project ? ToUtf8(m_project().Str()) : std::string());
    // Without a project callback, or with a path that ends in a slash, nothing is proposed.
    // Otherwise only the extension changes: "/home/plans/Kitchen.abc" gives
    // "/home/plans/Kitchen.pdf".
    if (project.filename().empty())
        return CString();
    project.replace_extension(".pdf");
    return FromUtf8(project.string());
}

void CPrintCommands::PrinterSetup(CWnd*)
{
    // The printer settings are shared by all jobs, so each command sets the proposal afresh for
    // the project's present name.
    PrinterSettings().choice.proposedFile = ProposedPrintFile();
    // The dialog stands over the active window (the print choice when it asked).
    ChoosePrinter(PrinterSettings(), true);
}

namespace
{
void ReportMissingPictures(const CPrintReport& report)
{
    for (const CString& file : report.GetMissingPictures())
        AfxMessageBox(CouldNotReadFileText(file), MB_OK);
}

// The view's picture is some megabytes written only for the print or preview that needed it.
void RemovePicture(const CString& file)
{
    std::error_code error;
    fs::remove(fs::path(ToUtf8(file.Str())), error);
}
} // namespace

int CPrintCommands::Preview(CWnd* parent, int kind)
{
    PrinterSettings().choice.proposedFile = ProposedPrintFile();
    if (kind != 1)
        m_photo.SetPictureFile(PreparePhoto());
    CDlgPrintPreview preview(Report(kind), PrinterSettings(), parent);
    const int result = static_cast<int>(preview.DoModal());
    ReportMissingPictures(Report(kind));
    // The picture must stay until the modal preview has closed, because its Print button can still
    // start a job.
    if (kind != 1)
        RemovePicture(m_photo.GetPictureFile());
    return result;
}

bool CPrintCommands::Print(int kind)
{
    PrinterSettings().choice.proposedFile = ProposedPrintFile();
    if (kind != 1)
        m_photo.SetPictureFile(PreparePhoto());
    CString error;
    const bool printed = ChooseAndPrint(Report(kind), PrinterSettings(), error);
    // Removed before the cancel test below, so a cancelled dialog leaves no picture behind either.
    if (kind != 1)
        RemovePicture(m_photo.GetPictureFile());
    if (!printed && error.IsEmpty())
        return false; // the dialog was cancelled: no job ran
    ReportMissingPictures(Report(kind));
    if (!printed)
        AfxMessageBox(error, MB_OK);
    return printed;
}

int CPrintCommands::ItemList(CWnd* parent, const CString& estimateProgram)
{
    CXMLDataList items;
    if (!m_buildItems || !m_buildItems(&items))
        return IDCANCEL;
    // The dialog works on the local list by pointer, so the list has to outlive it.
    CDlgListExport dialog(&items, estimateProgram, parent);
    dialog.m_strProject = m_project ? m_project() : CString();
    return static_cast<int>(dialog.DoModal());
}

