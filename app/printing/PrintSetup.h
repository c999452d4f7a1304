// Where and how printing goes: the printer set-up of the program run (a printer of the desktop's
// print system, or a PDF file), the paper and its orientation, and the jobs that print a report
// there. A printer gets the job as a PDF handed to the print system's "lp" (started directly
// with its arguments, no shell).
#pragma once

#include "CString.h"
#include "Reports.h"
#include "ui/Dialog.h"

#include <cstdint>
#include <vector>

struct CPrinterSettings
{
    enum Paper
    {
        Letter = 0,
        A4 = 1
    };
    CString printer;  // a printer of the print system; empty: the PDF file
    CString pdfFile;  // the file written when no printer is chosen
    int paper = Letter;
    bool landscape = false;
    int dpi = 600;
    double margin = 0.25; // inches the printer cannot reach, on each side

    double PaperWidth() const;  // inches, after the orientation
    double PaperHeight() const;
};

// The settings of the program run.
CPrinterSettings& PrinterSettings();

// The printers the desktop's print system offers (none when it has none or is not there).
std::vector<CString> ListPrinters();

// Prints every sheet of the report where the settings say; false with a reason when it could
// not be printed.
bool PrintReport(CPrintReport& report, const CPrinterSettings& settings, CString& error);

// The printer set-up: where to print, paper and orientation. IDOK stores them in the settings.
class CDlgPrinterSetup : public CDialog
{
public:
    enum
    {
        IDC_SETUP_PRINTER = 101,
        IDC_SETUP_FILE = 102,
        IDC_SETUP_PAPER = 103,
        IDC_SETUP_PORTRAIT = 104,
        IDC_SETUP_LANDSCAPE = 105,
    };
    explicit CDlgPrinterSetup(CPrinterSettings& settings, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    std::vector<CString> m_printers; // listed after "PDF file"

private:
    CPrinterSettings& m_settings;
};

// The print preview: the report's sheets one at a time, with Print, Previous and Next.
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
    // Set after Print: whether the job went out, and why not.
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
