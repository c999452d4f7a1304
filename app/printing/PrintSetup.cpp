#include "PrintSetup.h"

#include "DialogTemplate.h"
#include "ui/Controls.h"
#include "services/MessageService.h"
#include "ui/Dc.h"

#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

CDialogTemplate SetupTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog, 240, 118, {}, L"Printer Setup");
    t.items = {
        DialogItem(L"Static", L"Printer:", -1, kChild, 7, 9, 50, 10),
        DialogItem(L"ComboBox", L"", CDlgPrinterSetup::IDC_SETUP_PRINTER,
                   kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 7, 173, 100),
        DialogItem(L"Static", L"PDF file:", -1, kChild, 7, 29, 50, 10),
        DialogItem(L"Edit", L"", CDlgPrinterSetup::IDC_SETUP_FILE,
                   kTab | WS_BORDER | ES_AUTOHSCROLL, 60, 27, 173, 14),
        DialogItem(L"Static", L"Paper:", -1, kChild, 7, 49, 50, 10),
        DialogItem(L"ComboBox", L"", CDlgPrinterSetup::IDC_SETUP_PAPER,
                   kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 47, 100, 60),
        DialogItem(L"Button", L"Portrait", CDlgPrinterSetup::IDC_SETUP_PORTRAIT,
                   kTab | BS_AUTORADIOBUTTON | WS_GROUP, 60, 68, 80, 10),
        DialogItem(L"Button", L"Landscape", CDlgPrinterSetup::IDC_SETUP_LANDSCAPE,
                   kTab | BS_AUTORADIOBUTTON, 145, 68, 80, 10),
        DialogItem(L"Button", L"OK", IDOK, kTab | BS_DEFPUSHBUTTON, 129, 97, 50, 14),
        DialogItem(L"Button", L"Cancel", IDCANCEL, kTab, 183, 97, 50, 14),
    };
    return t;
}

CDialogTemplate PreviewTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog | WS_THICKFRAME, 300, 330, {}, L"Print Preview");
    t.items = {
        DialogItem(L"Button", L"Print...", CDlgPrintPreview::IDC_PREVIEW_PRINT, kTab, 7, 7, 50, 14),
        DialogItem(L"Button", L"Previous", CDlgPrintPreview::IDC_PREVIEW_PREV, kTab, 62, 7, 50, 14),
        DialogItem(L"Button", L"Next", CDlgPrintPreview::IDC_PREVIEW_NEXT, kTab, 117, 7, 50, 14),
        DialogItem(L"Static", L"", CDlgPrintPreview::IDC_PREVIEW_PAGE, kChild, 175, 10, 60, 10),
        DialogItem(L"Button", L"Close", IDCANCEL, kTab, 243, 7, 50, 14),
    };
    return t;
}

// Runs a program with its arguments and waits for it; its exit status, or -1.
int RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

double CPrinterSettings::PaperWidth() const
{
    const double w = paper == A4 ? 8.27 : 8.5, h = paper == A4 ? 11.69 : 11.0;
    return landscape ? h : w;
}

double CPrinterSettings::PaperHeight() const
{
    const double w = paper == A4 ? 8.27 : 8.5, h = paper == A4 ? 11.69 : 11.0;
    return landscape ? w : h;
}

CPrinterSettings& PrinterSettings()
{
    static CPrinterSettings settings;
    return settings;
}

std::vector<CString> ListPrinters()
{
    std::vector<CString> printers;
    // A fixed command: the print system's list of its printers, one name a line.
    if (FILE* pipe = popen("lpstat -e 2>/dev/null", "r"))
    {
        char line[512];
        while (std::fgets(line, sizeof line, pipe))
        {
            std::string name(line);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
                name.pop_back();
            if (!name.empty())
                printers.push_back(FromUtf8(name));
        }
        pclose(pipe);
    }
    return printers;
}

bool PrintReport(CPrintReport& report, const CPrinterSettings& settings, CString& error)
{
    const bool toPrinter = !settings.printer.IsEmpty();
    CString file = settings.pdfFile;
    if (toPrinter)
        file = FromUtf8((std::filesystem::temp_directory_path() /
                         ("vellicor-print-" + std::to_string(getpid()) + ".pdf"))
                            .string());
    if (file.IsEmpty())
    {
        error = L"No PDF file is chosen in the printer set-up.";
        return false;
    }
    if (!PrintReportToPdf(report, file, settings.PaperWidth(), settings.PaperHeight(),
                          settings.dpi, settings.landscape, settings.margin))
    {
        error = L"Could not write file: " + file;
        return false;
    }
    if (!toPrinter)
        return true;
    const int status = RunProgram({"lp", "-d", ToUtf8(settings.printer.Str()), "--",
                                   ToUtf8(file.Str())});
    std::remove(ToUtf8(file.Str()).c_str());
    if (status != 0)
    {
        error = L"The printer " + settings.printer + L" did not take the job.";
        return false;
    }
    return true;
}

// --- Printer set-up -----------------------------------------------------------------------

CDlgPrinterSetup::CDlgPrinterSetup(CPrinterSettings& settings, CWnd* parent)
    : m_printers(ListPrinters()), m_settings(settings)
{
    InitModalIndirect(SetupTemplate(), parent);
}

BOOL CDlgPrinterSetup::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* printer = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_PRINTER));
    printer->AddString(L"PDF file");
    int chosen = 0;
    for (std::size_t i = 0; i < m_printers.size(); ++i)
    {
        printer->AddString(m_printers[i]);
        if (m_printers[i] == m_settings.printer)
            chosen = static_cast<int>(i) + 1;
    }
    printer->SetCurSel(chosen);
    SetDlgItemText(IDC_SETUP_FILE, m_settings.pdfFile);
    auto* paper = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_PAPER));
    paper->AddString(L"Letter (8.5 x 11 in)");
    paper->AddString(L"A4 (210 x 297 mm)");
    paper->SetCurSel(m_settings.paper);
    static_cast<CButton*>(GetDlgItem(m_settings.landscape ? IDC_SETUP_LANDSCAPE
                                                          : IDC_SETUP_PORTRAIT))
        ->SetCheck(BST_CHECKED);
    return TRUE;
}

void CDlgPrinterSetup::OnOK()
{
    const int printer = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_PRINTER))->GetCurSel();
    m_settings.printer = printer > 0 && printer <= static_cast<int>(m_printers.size())
                             ? m_printers[static_cast<std::size_t>(printer - 1)]
                             : CString();
    GetDlgItemText(IDC_SETUP_FILE, m_settings.pdfFile);
    m_settings.paper = static_cast<CComboBox*>(GetDlgItem(IDC_SETUP_PAPER))->GetCurSel() == 1
                           ? CPrinterSettings::A4
                           : CPrinterSettings::Letter;
    m_settings.landscape =
        static_cast<CButton*>(GetDlgItem(IDC_SETUP_LANDSCAPE))->GetCheck() == BST_CHECKED;
    CDialog::OnOK();
}

// --- Print preview ------------------------------------------------------------------------

CDlgPrintPreview::CDlgPrintPreview(CPrintReport& report, CPrinterSettings& settings,
                                   CWnd* parent)
    : m_report(report), m_settings(settings)
{
    InitModalIndirect(PreviewTemplate(), parent);
}

BOOL CDlgPrintPreview::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int width = static_cast<int>(m_settings.PaperWidth() * kPreviewDpi + 0.5);
    const int height = static_cast<int>(m_settings.PaperHeight() * kPreviewDpi + 0.5);
    const int margin = static_cast<int>(m_settings.margin * kPreviewDpi);
    // A job of its own: the sheets are counted again at the preview's resolution.
    m_report.ResetSheetCount();
    CPrintDC measure;
    measure.CreateMeasuring(kPreviewDpi, kPreviewDpi, width - 2 * margin, height - 2 * margin,
                            true, m_settings.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    CPrintInfo info;
    info.m_rectDraw = {0, 0, width - 2 * margin, height - 2 * margin};
    m_sheets = m_report.Print(&measure, &info);
    m_picture.CreatePicture(kPreviewDpi, kPreviewDpi, width, height, true,
                            m_settings.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    m_picture.SetMargins(margin, margin);
    GetDlgItem(IDC_PREVIEW_PRINT)->EnableWindow(m_sheets > 0);
    ShowSheet(1);
    return TRUE;
}

void CDlgPrintPreview::ShowSheet(int sheet)
{
    m_sheet = std::max(1, std::min(sheet, std::max(m_sheets, 1)));
    m_picture.EndPage(); // a white sheet
    if (m_sheets > 0)
    {
        CPrintInfo info;
        info.m_rectDraw = {0, 0, m_picture.GetDeviceCaps(HORZRES),
                           m_picture.GetDeviceCaps(VERTRES)};
        info.m_nCurPage = static_cast<UINT>(m_sheet);
        m_report.Print(&m_picture, &info);
    }
    GetDlgItem(IDC_PREVIEW_PREV)->EnableWindow(m_sheet > 1);
    GetDlgItem(IDC_PREVIEW_NEXT)->EnableWindow(m_sheet < m_sheets);
    SetDlgItemText(IDC_PREVIEW_PAGE, m_sheets > 0 ? FromUtf8("Page " + std::to_string(m_sheet) +
                                                             " of " + std::to_string(m_sheets))
                                                  : CString(L"Nothing to print"));
    Invalidate();
}

BOOL CDlgPrintPreview::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDC_PREVIEW_PREV:
        ShowSheet(m_sheet - 1);
        return TRUE;
    case IDC_PREVIEW_NEXT:
        ShowSheet(m_sheet + 1);
        return TRUE;
    case IDC_PREVIEW_PRINT:
        m_strError.Empty();
        m_bPrinted = PrintReport(m_report, m_settings, m_strError);
        if (m_bPrinted)
            EndDialog(IDOK);
        else
            AfxMessageBox(m_strError, MB_OK);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CDlgPrintPreview::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect buttons(0, 0, 0, 28);
    MapDialogRect(&buttons);
    const int top = buttons.bottom;
    const int width = m_picture.GetDeviceCaps(PHYSICALWIDTH);
    const int height = m_picture.GetDeviceCaps(PHYSICALHEIGHT);
    if (width <= 0 || height <= 0 || client.Height() - top < 20)
        return;
    dc.FillSolidRect(0, top, client.Width(), client.Height() - top, RGB(128, 128, 128));
    const double scale = std::min((client.Width() - 20.0) / width,
                                  (client.Height() - top - 20.0) / height);
    const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
    // The sheet scaled down; each shown pixel is the darkest of the pixels it covers, so thin
    // rules and small text stay visible. Made again only when the sheet or the size changes.
    if (m_shown.size() != static_cast<std::size_t>(w) * h || m_shownSheet != m_sheet)
    {
        m_shown.assign(static_cast<std::size_t>(w) * h, 0xFFFFFF);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const COLORREF c = m_picture.GetPixel(x, y);
                if (c == RGB(255, 255, 255))
                    continue;
                const int sx = std::min(w - 1, static_cast<int>(x * scale));
                const int sy = std::min(h - 1, static_cast<int>(y * scale));
                uint32_t& out = m_shown[static_cast<std::size_t>(sy) * w + sx];
                const uint32_t v = (static_cast<uint32_t>(GetRValue(c)) << 16) |
                                   (GetGValue(c) << 8) | GetBValue(c);
                const auto lum = [](uint32_t p)
                { return ((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF); };
                if (lum(v) < lum(out))
                    out = v;
            }
        m_shownSheet = m_sheet;
    }
    const std::vector<uint32_t>& bits = m_shown;
    CBitmap sheet;
    if (!sheet.CreateBitmap(w, h, 1, 32, bits.data()))
        return;
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&sheet);
    dc.BitBlt((client.Width() - w) / 2, top + 10, w, h, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}
