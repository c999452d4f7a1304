/*
 * Runs print jobs and the print preview from one set of settings shared by the program run. A job
 * is first written as a PDF: a chosen file ends there, while a printer job goes through a
 * temporary file that is handed to the print system and then removed. The preview runs the report
 * once on a measuring device to count its sheets, then again for each sheet it shows, drawing into
 * an off-screen picture. Painting only scales that picture down, and the preview's Print button
 * takes the same route as a job started without it.
 */
#include "PrintSetup.h"

#include "DialogTemplate.h"
#include "labels/XLabels.h"
#include "ui/Controls.h"
#include "services/MessageService.h"
#include "ui/Dc.h"
#include "ui/DialogStyles.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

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
} // namespace

double CPrinterSettings::PaperWidth() const
{
    // The choice keeps the paper's upright size, so landscape swaps the two: 8.5 by 11 inches
    // becomes 11 wide, and PaperHeight gives 8.5.
    return choice.landscape ? choice.paperHeight : choice.paperWidth;
}

double CPrinterSettings::PaperHeight() const
{
    return choice.landscape ? choice.paperWidth : choice.paperHeight;
}

CPrinterSettings& PrinterSettings()
{
    // Built at the first call and the same object for each later caller, which is how a choice
    // lasts from one job to the next.
    static CPrinterSettings settings;
    return settings;
}

bool ChoosePrinter(CPrinterSettings& settings, bool setUp)
{
    return GetPrintDialogService().Choose(settings.choice, setUp);
}

bool PrintReport(CPrintReport& report, const CPrinterSettings& settings, CString& error)
{
    const CPrintChoice& choice = settings.choice;
    const bool toPrinter = choice.file.IsEmpty();
    // An empty file name means the job goes to a printer, so only then must a printer be named.
    if (toPrinter && choice.printer.IsEmpty())
    {
        error = MessageLabel(L"MSG_NO_PRINTER_CHOSEN", L"No printer is chosen.");
        return false;
    }
    const CString file =
        toPrinter ? FromUtf8((std::filesystem::temp_directory_path() /
                              ("vellicor-print-" + std::to_string(getpid()) + ".pdf"))
                                 .string())
                  : choice.file;
    if (!PrintReportToPdf(report, file, settings.PaperWidth(), settings.PaperHeight(),
                          settings.dpi, choice.landscape, settings.margin))
    {
        error = MessageText(L"MSG_COULD_NOT_WRITE_FILE", L"Could not write file: ") + file;
        return false;
    }
    if (!toPrinter)
        return true;
    const bool sent = GetPrintDialogService().SendToPrinter(choice, file, L"Vellicor", error);
    // Removed whether or not the sending worked, so SendToPrinter has to be done with the file by
    // the time it returns.
    std::remove(ToUtf8(file.Str()).c_str());
    return sent;
}

bool ChooseAndPrint(CPrintReport& report, CPrinterSettings& settings, CString& error)
{
    // Emptied first, so that after a cancelled dialog the empty text tells OnCommand that nothing
    // failed. PrintReport runs only when a choice was made.
    error.Empty();
    return ChoosePrinter(settings, false) && PrintReport(report, settings, error);
}

// --- Print preview ------------------------------------------------------------------------

CDlgPrintPreview::CDlgPrintPreview(CPrintReport& report, CPrinterSettings& settings,
                                   CWnd* parent)
    : m_report(report), m_settings(settings)
{
    // The report and the settings are held by reference: both must outlive the dialog, and a
    // choice made from the preview stays in the caller's settings.
    InitModalIndirect(PreviewTemplate(), parent);
}

namespace
{
// The preview's label group of the UI text table, when the program has loaded the table.
XLabels::CGroup PreviewLabels()
{
    XLabels::CGroup group;
    group.Attach(XLabels::GetGroup(&theLabels, L"DlgPrintPreview", false));
    return group;
}

CString Or(const CString& text, const wchar_t* english)
{
    return text.IsEmpty() ? CString(english) : text;
}
} // namespace

BOOL CDlgPrintPreview::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The texts in the program's language; the template's English where the table has none.
    const XLabels::CGroup labels = PreviewLabels();
    SetWindowText(Or(GetLabelText(L"IDD_DLG_PRINT_PREVIEW", labels), L"Print Preview").GetString());
    SetDlgItemText(IDC_PREVIEW_PRINT, Or(GetLabelText(L"IDC_PREVIEW_PRINT", labels), L"Print...").GetString());
    SetDlgItemText(IDC_PREVIEW_PREV, Or(GetLabelText(L"IDC_PREVIEW_PREV", labels), L"Previous").GetString());
    SetDlgItemText(IDC_PREVIEW_NEXT, Or(GetLabelText(L"IDC_PREVIEW_NEXT", labels), L"Next").GetString());
    SetDlgItemText(IDCANCEL, Or(GetLabelText(L"IDC_PREVIEW_CLOSE", labels), L"Close").GetString());
    // Paper of 8.5 by 11 inches becomes 2550 by 3300 pixels at 300 dpi; a margin of 0.25 inch is
    // 75, which leaves 2400 by 3150 to draw on.
    const int width = static_cast<int>(m_settings.PaperWidth() * kPreviewDpi + 0.5);
    const int height = static_cast<int>(m_settings.PaperHeight() * kPreviewDpi + 0.5);
    const int margin = static_cast<int>(m_settings.margin * kPreviewDpi);
    // A job of its own: the sheets are counted again at the preview's resolution.
    m_report.ResetSheetCount();
    CPrintDC measure;
    measure.CreateMeasuring(kPreviewDpi, kPreviewDpi, width - 2 * margin, height - 2 * margin,
                            true, m_settings.choice.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    CPrintInfo info;
    info.m_rectDraw = {0, 0, width - 2 * margin, height - 2 * margin};
    // This run is for its return value, the number of sheets, which sets the limits that ShowSheet
    // keeps to.
    m_sheets = m_report.Print(&measure, &info);
    // The picture takes the whole paper and gets its margins afterwards, while the measuring
    // device was given the size already reduced. Both drawing areas must agree, or the count would
    // not match the sheets drawn.
    m_picture.CreatePicture(kPreviewDpi, kPreviewDpi, width, height, true,
                            m_settings.choice.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    m_picture.SetMargins(margin, margin);
    GetDlgItem(IDC_PREVIEW_PRINT)->EnableWindow(m_sheets > 0);
    ShowSheet(1);
    return TRUE;
}

void CDlgPrintPreview::ShowSheet(int sheet)
{
    // Callers may pass one too few or too many: sheet 4 of 3 becomes 3. With no sheets the range
    // is 1 to 1, so both buttons below end up disabled.
    m_sheet = std::max(1, std::min(sheet, std::max(m_sheets, 1)));
    m_picture.EndPage(); // a white sheet
    if (m_sheets > 0)
    {
        CPrintInfo info;
        info.m_rectDraw = {0, 0, m_picture.GetDeviceCaps(HORZRES),
                           m_picture.GetDeviceCaps(VERTRES)};
        // The report is run again for each sheet shown, and this number picks the one to draw.
        info.m_nCurPage = static_cast<UINT>(m_sheet);
        m_report.Print(&m_picture, &info);
    }
    GetDlgItem(IDC_PREVIEW_PREV)->EnableWindow(m_sheet > 1);
    GetDlgItem(IDC_PREVIEW_NEXT)->EnableWindow(m_sheet < m_sheets);
    const XLabels::CGroup labels = PreviewLabels();
    CString page = Or(GetLabelText(L"IDS_PREVIEW_PAGE", labels), L"Page %1 of %2");
    page.Replace(L"%1", std::to_wstring(m_sheet).c_str());
    page.Replace(L"%2", std::to_wstring(m_sheets).c_str());
    if (m_sheets == 0)
        page = Or(GetLabelText(L"IDS_PREVIEW_EMPTY", labels), L"Nothing to print");
    SetDlgItemText(IDC_PREVIEW_PAGE, page.GetString());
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
        m_bPrinted = ChooseAndPrint(m_report, m_settings, m_strError);
        // The preview closes only when the job went out. A failure shows its reason and leaves the
        // preview open; a cancelled dialog leaves it open silently.
        if (m_bPrinted)
            EndDialog(IDOK);
        else if (!m_strError.IsEmpty())
            AfxMessageBox(m_strError, MB_OK);
        return TRUE;
    // Close sends IDCANCEL, which has no case here and is left to the base class.
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CDlgPrintPreview::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // In dialog units: the buttons start at 7 and are 14 high, and 7 more are left below them.
    CRect buttons(0, 0, 0, 28);
    MapDialogRect(&buttons);
    const int top = buttons.bottom;
    const int width = m_picture.GetDeviceCaps(PHYSICALWIDTH);
    const int height = m_picture.GetDeviceCaps(PHYSICALHEIGHT);
    if (width <= 0 || height <= 0 || client.Height() - top < 20)
        return;
    dc.FillSolidRect(0, top, client.Width(), client.Height() - top, RGB(128, 128, 128));
    // Leaves 10 pixels free on each side. A sheet of 2550 by 3300 in an area of 700 by 845 gets
    // min(680 / 2550, 825 / 3300) = 0.25, so it is shown 637 by 825.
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
                // The width was cut to a whole number, so the last pixels can land one past it: at
                // scale 0.25 and w = 637, x = 2549 gives 637 and is held to 636.
                const int sx = std::min(w - 1, static_cast<int>(x * scale));
                const int sy = std::min(h - 1, static_cast<int>(y * scale));
                uint32_t& out = m_shown[static_cast<std::size_t>(sy) * w + sx];
                // COLORREF has red in its lowest byte, while the bitmap's pixels have blue there,
                // so the channels are put in the other order.
                const uint32_t v = (static_cast<uint32_t>(GetRValue(c)) << 16) |
                                   (GetGValue(c) << 8) | GetBValue(c);
                // Brightness weighted 3 : 6 : 1 for red, green and blue. It is only compared, so
                // the sum is not divided; full blue (255) counts as darker than full red (765).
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
    // The sheet must be out of the memory device before the two are destroyed.
    memory.SelectObject(old);
}
