// The printing commands of the program: the printer set-up (57606), the print preview (57609)
// and printing (57607) of the chosen report (the application's print kind: 0 the photo page,
// 1 the estimate), and the list of items (10047). Each job counts its sheets anew. Before a
// photo job the picture of the current display is written as "tmp.bmp" into the data folder,
// or into the user's cache folder when the data folder cannot be written.
#pragma once

#include "Reports.h"

#include <functional>

class CWnd;
class CXMLDataList;

class CPrintCommands
{
public:
    // buildItems: the plan's item list; savePicture: writes the current display to a file.
    CPrintCommands(ItemListBuilder buildItems, std::function<bool(const CString&)> savePicture,
                   const CXMLDataList* reportOptions);

    // The desktop's print dialog as the printer set-up: its choice is kept for later jobs.
    void PrinterSetup(CWnd* parent);
    // The preview of the report of that kind; its Print button prints the job.
    int Preview(CWnd* parent, int kind);
    // The desktop's print dialog, then the report of that kind where it says; failures are
    // reported, a cancelled dialog prints nothing.
    bool Print(int kind);
    // The list of items over the plan's items; nothing when the plan has none.
    int ItemList(CWnd* parent, const CString& estimateProgram);

    // The project's path, or its title while it has none: "Print to File" proposes a PDF of its
    // name in its folder (a title alone: in the user's documents folder).
    void SetProject(std::function<CString()> project) { m_project = std::move(project); }
    CString ProposedPrintFile() const;

    CPrintReport& Report(int kind);
    // The photo's picture file: data folder + "/tmp.bmp", else the cache folder's.
    CString PreparePhoto();

private:
    ItemListBuilder m_buildItems;
    std::function<bool(const CString&)> m_savePicture;
    std::function<CString()> m_project;
    CReportPhoto m_photo;
    CReport1 m_estimate;
};
