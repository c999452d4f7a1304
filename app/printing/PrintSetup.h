// Where and how printing goes: the choice of the desktop's print dialog for the program run (a
// printer of the desktop's print system, or a PDF file through "Print to File"), the paper and
// its orientation, and the jobs that print a report there. A printer gets the job as a PDF
// handed to the print system; the dialog's choice carries over to the next print.
#pragma once

#include "CString.h"
#include "Reports.h"
#include "ui/Dialog.h"
#include "ui/PrintDialog.h"

#include <cstdint>
#include <vector>

struct CPrinterSettings
{
    CPrintChoice choice; // printer or file, paper, orientation (Letter portrait at first)
    int dpi = 600;
    double margin = 0.25; // inches the printer cannot reach, on each side

    double PaperWidth() const;  // inches, after the orientation
    double PaperHeight() const;
};

// The settings of the program run.
CPrinterSettings& PrinterSettings();

// The desktop's print dialog opened on the settings' choice (setUp: as the printer set-up,
// which chooses without printing). True with the new choice stored; false when cancelled, the
// settings as they were.
bool ChoosePrinter(CPrinterSettings& settings, bool setUp);

// Prints every sheet of the report where the settings say: written to the chosen file, or
// handed to the chosen printer. False with a reason when it could not be printed.
bool PrintReport(CPrintReport& report, const CPrinterSettings& settings, CString& error);

// The desktop's print dialog, then the job where it says; false when cancelled (nothing is
// printed and nothing said) or, with the reason, when the job failed.
bool ChooseAndPrint(CPrintReport& report, CPrinterSettings& settings, CString& error);

// The print preview: the report's sheets one at a time, with Print (the desktop's print dialog,
// then the job), Previous and Next.
class CDlgPrintPreview : public CDialog
{
public:
    enum
    {
        IDC_PREVIEW_PRINT = 201,
        IDC_PREVIEW_PREV = 202,
        IDC_PREVIEW_NEXT = 203,
        IDC_PREVIEW_PAGE = 204,
    };
    // Sheets are drawn at 300 dpi, close to the printed layout, and shown scaled down.
    static constexpr int kPreviewDpi = 300;

    CDlgPrintPreview(CPrintReport& report, CPrinterSettings& settings, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    int GetSheetCount() const { return m_sheets; }
    int GetSheet() const { return m_sheet; }
    // The sheet shown, as drawn (white paper inside its margins).
    const CPrintDC& GetSheetPicture() const { return m_picture; }
    // Set after Print: whether the job went out, and why not (empty when the print dialog was
    // cancelled).
    bool m_bPrinted = false;
    CString m_strError;

private:
    void ShowSheet(int sheet);

    CPrintReport& m_report;
    CPrinterSettings& m_settings;
    CPrintDC m_picture;
    std::vector<uint32_t> m_shown; // the sheet as shown, scaled down
    int m_shownSheet = 0;
    int m_sheets = 0;
    int m_sheet = 1;
};
