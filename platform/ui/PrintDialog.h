// The desktop's print dialog through a replaceable service: the program installs the real one
// (the desktop's own dialog and print jobs), tests install a recorder with scripted answers
// (ui/PrintDialogRecorder.h), and nothing ever waits for a person without one of them.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <string>

// Where and on what a job goes, as the print dialog last left it.
struct CPrintChoice
{
    // The printer as the desktop names it ("Print to File" for the file); empty: none chosen.
    CString printer;
    // Not empty: "Print to File" writes the job (a PDF) to this path; empty: the printer gets it.
    CString file;
    // The file "Print to File" proposes when the dialog opens (the project's, named after it),
    // unless the file last chosen has that name or was chosen while the same file was proposed
    // (the user's own choice for this project stays); a bare name stands in the user's
    // documents folder. Empty: the dialog's own proposal.
    CString proposedFile;
    // The proposed file when the file was last chosen.
    CString fileChosenFor;
    // The paper's name as the desktop's print system knows it, and its size in inches with
    // its short side as width (before the orientation).
    CString paperName = L"na_letter";
    double paperWidth = 8.5;
    double paperHeight = 11.0;
    bool landscape = false;
    // The dialog's own settings and page set-up (copies, the printer's options, the file's
    // folder), handed back to it at its next opening; empty before the first choice.
    std::string dialogState;
};

class VLCR_PLATFORM_API IPrintDialogService
{
public:
    virtual ~IPrintDialogService();
    // Shows the print dialog over the active window, opened on choice. setUp: the printer
    // set-up, whose button takes the choice instead of printing. True with the new choice in
    // choice; false, choice untouched, when the dialog was cancelled.
    virtual bool Choose(CPrintChoice& choice, bool setUp) = 0;
    // Hands the PDF file to the chosen printer as one job named title and waits until the
    // print system has taken it (the file may be removed afterwards). False with the reason
    // when the printer cannot be found or did not take the job.
    virtual bool SendToPrinter(const CPrintChoice& choice, const CString& pdfFile,
                               const CString& title, CString& error) = 0;
};

// The service in use. Until one is installed the dialog is answered as cancelled (a line on
// standard error says so) and no printer takes a job.
VLCR_PLATFORM_API IPrintDialogService& GetPrintDialogService();
// Installs a service and returns the previous one; the caller keeps ownership of both.
VLCR_PLATFORM_API IPrintDialogService* SetPrintDialogService(IPrintDialogService* service);
