/*
 * Lays out and prints the photo page and the estimate, and runs whole jobs onto a printer context
 * or into a PDF. A job resets the sheet count, calls Print once on a measuring context to learn
 * the number of sheets, then calls it again for each sheet. CReport1 builds its rows in the
 * counting run and remembers the first row of each sheet, which the later calls rely on. Its
 * header and rows are separate one-row tables, stacked by passing the bottom of one on as the top
 * of the next. Lengths on the page are in inches, while the print info's rectangle is in units of
 * the context.
 */
#include "Reports.h"

#include "HingeText.h"

#include "Page.h"
#include "PrintPicture.h"
#include "PrintTable.h"
#include "labels/XLabels.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cwctype>
#include <string>

namespace
{
bool IsOn(const CXMLItem* option, const wchar_t* name)
{
    // A missing option counts as off, so callers may pass the result of FindOption unchecked.
    return option && EqualNoCase(option->GetAttribute(name).Str(), L"1");
}

double Number(const CXMLItem* item, const wchar_t* name)
{
    // The item must not be null. stod reads a leading number and ignores what follows it, so
    // "1.5in" gives 1.5; an empty or non-numeric text throws and becomes 0.
    const std::string text = ToUtf8(item->GetAttribute(name).Str());
    try
    {
        return std::stod(text);
    }
    catch (...)
    {
        return 0.0;
    }
}

// A logo is named by a plain file name inside "images/".
bool IsPlainFileName(const CString& name)
{
    const std::wstring& s = name.Str();
    return !s.empty() && s != L"." && s != L".." && s.find_first_of(L"/\\:") == std::wstring::npos;
}

// A printed text of the reports in the program's language (group "PrintReport" of the UI text
// table); the English given where the table has none.
CString ReportText(const wchar_t* key, const wchar_t* english)
{
    XLabels::CGroup group;
    group.Attach(XLabels::GetGroup(&theLabels, L"PrintReport", false));
    const CString text = GetLabelText(key, group);
    return text.IsEmpty() ? CString(english) : text;
}

struct DetailColumn
{
    // The attribute of the "Detail" option that switches the column on with "1".
    const wchar_t* option;
    // The item attribute whose value fills the column's cells.
    const wchar_t* attribute;
    double width; // 0: the width left over
    const wchar_t* titleKey;
    const wchar_t* english; // the title where the table has none
};
// The "Detail" columns in their order; "Measures" gives three columns.
const DetailColumn kDetailColumns[] = {
    {L"Reference", L"ID", 0.8, L"IDS_REPORT_REFERENCE", L"Reference"},
    {L"Reference2", L"ID2", 0.8, L"IDS_REPORT_REFERENCE2", L"Reference2"},
    {L"Remark", L"LongText", 0, L"IDS_REPORT_REMARK", L"Remark"},
    {L"Hinge", L"Hinge", 0.4, L"IDS_REPORT_HINGE", L"Hinge"},
    {L"Measures", L"Width", 0.5, L"IDS_REPORT_WIDTH", L"Width"},
    {L"Measures", L"Depth", 0.5, L"IDS_REPORT_DEPTH", L"Depth"},
    {L"Measures", L"Height", 0.5, L"IDS_REPORT_HEIGHT", L"Height"},
    {L"Price", L"Price", 0.7, L"IDS_REPORT_PRICE", L"Price"},
    {L"Total", L"Total", 0.8, L"IDS_REPORT_TOTAL", L"Total"},
};

// Selects the switched-on columns and gives the zero-width one what the others leave. With
// Reference, Remark and Price on and 7.5 inches available, the sum is 0.8 + 0 + 0.7 = 1.5 and
// Remark gets 6.0. Titles and rows go through this same selection, so name i belongs to column i
// in both and the titles stand over their cells.
void BuildDetailColumns(const CXMLItem* option, PrintTableDef& def, double available,
                        std::vector<CString>& names, bool titles)
{
    names.clear();
    std::vector<double> widths;
    double sum = 0;
    for (const DetailColumn& column : kDetailColumns)
    {
        if (!IsOn(option, column.option))
            continue;
        names.push_back(titles ? ReportText(column.titleKey, column.english)
                               : CString(column.attribute));
        widths.push_back(column.width);
        sum += column.width;
    }
    def.columnCount = static_cast<int>(names.size());
    def.equalWidths = 0;
    // A second pass is needed because the leftover width is known only when the sum is complete.
    // The nine entries of kDetailColumns stay within the 25 columns of PrintTableDef.
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        def.columns[i].width = widths[i] > 0 ? widths[i] : available - sum;
        def.columns[i].header = CString();
        def.columns[i].fill = 0;
    }
}

// The fixed layout's columns: widths, titles (key and English) and title flags.
struct FixedColumn
{
    double width;
    const wchar_t* titleKey;
    const wchar_t* english;
    int titleFlags;
};
// The widths add up to 6.6 inches whatever the page width is; FixedColumns and the title loop in
// PrintHeader both count on five entries.
const FixedColumn kFixedColumns[] = {{0.8, L"IDS_REPORT_PRODUCT_NO", L"Product no.", 0x21},
                                     {3.5, L"IDS_REPORT_DESCRIPTION", L"Description", 0x21},
                                     {0.6, L"IDS_REPORT_QUANTITY", L"Quantity", 0x21},
                                     {0.8, L"IDS_REPORT_PRICE", L"Price", 0x21},
                                     {0.9, L"IDS_REPORT_TOTAL", L"Total", 0x41}};

// The estimate's tables: one row of 10 point text without a header, in inches from 0.8 to right,
// at top.
void SetOneRowTable(PrintTableDef& def, double right, double top)
{
    def.inInches = 1;
    def.rowCount = 1;
    def.noHeader = 1;
    def.left = 0.8;
    def.right = right;
    def.top = top;
    def.pointSize = 10;
    def.linesPerRow = 1;
}

// One sheet drawn on a page over the print info's rectangle: draw gets the page and its width
// and height in inches. 1 when drawn, 0 without a context or info.
template <typename Draw> int PrintOnPage(CPrintDC* dc, CPrintInfo* info, Draw draw)
{
    if (!dc || !info)
        return 0;
    const RECT& r = info->m_rectDraw;
    CPage page(dc, r.left, r.top, r.right, r.bottom);
    double width, height;
    page.GetPageSizeInch(width, height);
    draw(page, width, height);
    return 1;
}
} // namespace

// --- The report framework ----------------------------------------------------------------

int CPrintReport::Print(CPrintDC* dc, CPrintInfo* info)
{
    return PrintOnPage(dc, info,
                       [&](CPage& page, double, double height)
                       {
                           // PrintRow reports its progress through row, and its return value is
                           // not used. An override must move row down or set it to 0, or this loop
                           // does not end. On a page 11 inches high, rows start above 9.0; a
                           // header that returns 0, as the base one does, gives a page without
                           // rows.
                           double row = PrintHeader(page);
                           while (row < height - 2.0 && row > 0)
                               PrintRow(page, row);
                           int number = static_cast<int>(info->m_nCurPage);
                           PrintFooter(page, number);
                       });
}

double CPrintReport::PrintHeader(CPage&)
{
    return 0.0;
}

double CPrintReport::PrintRow(CPage&, double&)
{
    return 0.0;
}

void CPrintReport::PrintFooter(CPage& page, int& number)
{
    double width, height;
    page.GetPageSizeInch(width, height);
    CString footer = ReportText(L"IDS_REPORT_PAGE", L"Page %1");
    footer.Replace(L"%1", std::to_wstring(number).c_str());
    // The text goes through "%s" so that a percent sign in a translated footer is not read as a
    // format.
    page.PrintStyledInch(height - 0.5, width * 0.5, PTF_BOLD | PTF_LEFT, 8, "%s",
                         ToUtf8(footer.Str()).c_str());
}

void CPrintReport::ResetSheetCount()
{
    // Zero means "not counted yet"; CReport1::Print tests for it to choose between counting and
    // printing.
    m_nSheets = 0;
    m_missing.clear();
}

void CPrintReport::NoteMissingPicture(const CString& path)
{
    // The logo is tried again for every header, in the counting run as well, so the same path can
    // arrive many times in one job.
    if (std::find(m_missing.begin(), m_missing.end(), path) == m_missing.end())
        m_missing.push_back(path);
}

int CReportPhoto::Print(CPrintDC* dc, CPrintInfo* info)
{
    // The picture gets the whole page, from 0, 0 to the full height and width. There is no
    // separate counting mode: the counting call does the same work on the measuring context, and
    // its return value of 1 serves as the sheet count.
    return PrintOnPage(dc, info,
                       [&](CPage& page, double width, double height)
                       {
                           PrintHeader(page);
                           if (!PrintPictureFitted(m_strPicture, 0, page, 0, height, width))
                               NoteMissingPicture(m_strPicture);
                           m_nSheets = 1;
                       });
}

// --- The estimate ---------------------------------------------------------------------------

CReport1::CReport1(ItemListBuilder builder, const CXMLDataList* options, CString dataFolder,
                   CString language)
    : m_builder(std::move(builder)), m_options(options), m_strDataFolder(std::move(dataFolder)),
      m_strLanguage(std::move(language))
{
}

// Defined here because the unique_ptr needs the complete CXMLDataList to delete it, and the header
// only declares that class.
CReport1::~CReport1() = default;

const CXMLItem* CReport1::FindOption(const wchar_t* id) const
{
    return m_options ? FindItemByAttribute(m_options, L"ID", id) : nullptr;
}

CString CReport1::LongText(const CXMLItem* item) const
{
    // The text in the report's language wins; for the code "en" that is "LongText_en". Without it
    // the plain "LongText" is printed.
    const CString local = item->GetAttribute((L"LongText_" + m_strLanguage).GetString());
    return local.IsEmpty() ? item->GetAttribute(L"LongText") : local;
}

double CReport1::PrintLogo(CPage& page)
{
    const CXMLItem* logo = FindOption(L"Logo");
    if (!IsOn(logo, L"Show"))
        return 0.0;
    // "Height" and "Width" are used as the bottom and right edges, not as sizes. With Y 0.3 and
    // Height 1.2 the function returns 1.2, and PrintHeader starts the titles at 1.4.
    const double top = Number(logo, L"Y"), bottom = Number(logo, L"Height");
    const double left = Number(logo, L"X"), right = Number(logo, L"Width");
    const CString file = logo->GetAttribute(L"File");
    const CString path = m_strDataFolder + L"/images/" + file;
    // A name that is not a plain file name is not opened, but is noted as missing like an
    // unreadable picture. The logo's space stays reserved in both cases, so a missing picture does
    // not move the rows or change the sheet breaks.
    if (!IsPlainFileName(file) || !PrintPictureFitted(path, top, page, left, bottom, right))
        NoteMissingPicture(path);
    return bottom;
}

void CReport1::BuildRowColumns(const CXMLItem* option, PrintTableDef& def, double available,
                               std::vector<CString>& attributes)
{
    BuildDetailColumns(option, def, available, attributes, false);
}

void CReport1::BuildTitleColumns(const CXMLItem* option, PrintTableDef& def, double available,
                                 std::vector<CString>& titles)
{
    BuildDetailColumns(option, def, available, titles, true);
}

void CReport1::FixedColumns(PrintTableDef& def) const
{
    def.columnCount = 5;
    def.equalWidths = 0;
    for (int i = 0; i < 5; ++i)
        def.columns[i].width = kFixedColumns[i].width;
}

double CReport1::PrintHeader(CPage& page)
{
    double width, height;
    page.GetPageSizeInch(width, height);
    PrintTableDef def;
    SetOneRowTable(def, width, PrintLogo(page) + 0.2);
    def.penWidth = 0;
    def.outerFrame = 0;
    def.rowLines = 0;
    def.columnLines = 0;
    if (const CXMLItem* detail = FindOption(L"Detail"))
    {
        std::vector<CString> titles;
        BuildTitleColumns(detail, def, width - 0.8, titles);
        page.PrintTable(def);
        for (std::size_t i = 0; i < titles.size(); ++i)
            page.PrintTableCell(def, 0, static_cast<int>(i), 9, 0x21, "%s",
                                ToUtf8(titles[i].Str()).c_str());
    }
    else
    {
        FixedColumns(def);
        page.PrintTable(def);
        for (int i = 0; i < 5; ++i)
            page.PrintTableCell(
                def, 0, i, 9, kFixedColumns[i].titleFlags, "%s",
                ToUtf8(ReportText(kFixedColumns[i].titleKey, kFixedColumns[i].english).Str()).c_str());
    }
    // Read after PrintTable, since SetOneRowTable leaves the bottom unset.
    return def.bottom;
}

// Prints one item as its own ruled table and returns the table's bottom, which the caller passes
// in as the next row. The counting run calls it too, so any change to a row's height moves the
// sheet breaks for both runs alike.
double CReport1::PrintEstimateRow(CPage& page, double row, CXMLItem* item)
{
    double width, height;
    page.GetPageSizeInch(width, height);
    PrintTableDef def;
    SetOneRowTable(def, width - 0.1, row);
    def.rowLineStep = 5;
    def.penWidth = 1;
    const CXMLItem* detail = FindOption(L"Detail");
    std::vector<CString> attributes;
    // Uses the same available width as PrintHeader; a different value here would shift the
    // leftover column and those after it away from their titles.
    if (detail)
        BuildRowColumns(detail, def, width - 0.8, attributes);
    else
        FixedColumns(def);
    page.PrintTable(def);
    auto cell = [&](int column, int flags, const CString& text)
    {
        // An empty text leaves its cell blank, with the ruling already drawn by PrintTable.
        if (!text.IsEmpty())
            page.PrintTableCell(def, 0, column, 10, flags, "%s", ToUtf8(text.Str()).c_str());
    };
    if (detail)
    {
        // The hinge as the list of items shows it; the row keeps the code.
        for (std::size_t i = 0; i < attributes.size(); ++i)
            cell(static_cast<int>(i), 0x20,
                 attributes[i] == L"Hinge" ? RowHingeText(item)
                                           : item->GetAttribute(attributes[i].GetString()));
    }
    else
    {
        cell(0, 0x20, item->GetAttribute(L"ID"));
        cell(1, 0x20, LongText(item));
        cell(2, 0x20, L"1");
        cell(3, 0x20, L"0");
        cell(4, 0x40, L"0");
    }
    return def.bottom;
}

// The pointers returned belong to the lists under root, so they are valid only as long as that
// tree exists. A null root or a missing list simply adds no rows.
std::vector<CXMLItem*> CReport1::CollectRows(CXMLItem* root)
{
    std::vector<CXMLItem*> rows;
    if (!root)
        return rows;
    for (const wchar_t* name : {L"Unit", L"App", L"Acc"})
    {
        const CXMLDataList* list = root->FindChildList(name);
        if (!list)
            continue;
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            CXMLItem* item = list->GetNext(pos);
            bool any = false;
            for (int i = 0; i < item->GetAttributeCount() && !any; ++i)
            {
                std::int32_t flag = 0;
                any = !item->GetAttributeAt(i, flag).IsEmpty();
            }
            if (any)
                rows.push_back(item);
        }
    }
    return rows;
}

bool CReport1::BuildRows()
{
    // The rows point into the old list, so they are cleared before that list is replaced. When the
    // builder fails they stay empty.
    m_rows.clear();
    m_list = std::make_unique<CXMLDataList>();
    if (!m_builder(m_list.get()))
        return false;
    m_rows = CollectRows(m_list->GetFirstItem());
    return true;
}

// Runs in two modes, chosen by m_nSheets: at 0 it builds the rows, finds the sheet breaks and
// returns their count; otherwise it prints the sheet m_nCurPage and returns 0. Callers must
// therefore not take 0 from a printing call as a failure.
int CReport1::Print(CPrintDC* dc, CPrintInfo* info)
{
    if (!dc || !info || !m_builder)
        return 0;
    // Each sheet prints the rows its job counted: the list is built once per job, not once per
    // sheet (a plan of thousands of units fills a hundred sheets).
    if (m_nSheets == 0 && !BuildRows())
        return 0;
    const std::vector<CXMLItem*>& rows = m_rows;
    // The sheet count is still 0 here, so a job without rows prints no sheets.
    if (rows.empty())
        return 0;
    const RECT& r = info->m_rectDraw;

    if (m_nSheets == 0)
    {
        // Counting: lay the rows out by measuring only. A row that reaches H - 2 in ends its
        // sheet; a new sheet starts only when another row follows.
        CPrintDC measure;
        // Takes resolution, size and orientation from the real context, because the breaks found
        // here are reused unchanged when printing.
        measure.CreateMeasuring(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY),
                                r.right, r.bottom, dc->IsPrinting(), dc->GetOrientation());
        m_sheetStarts.assign(1, 0);
        CPage page(&measure, r.left, r.top, r.right, r.bottom);
        double width, height;
        page.GetPageSizeInch(width, height);
        double row = PrintHeader(page);
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            row = PrintEstimateRow(page, row, rows[i]);
            // On a page 11 inches high, a row whose bottom reaches 9.0 is the last of its sheet.
            // If that is row 24 of 30, counted from 0, the starts become 0 and 25. The second test
            // avoids a last sheet with a header and no rows.
            if (row >= height - 2.0 && i + 1 < rows.size())
            {
                m_sheetStarts.push_back(static_cast<int>(i + 1));
                row = PrintHeader(page);
            }
        }
        // From now on the count is not 0, which switches later calls to printing until
        // ResetSheetCount.
        m_nSheets = static_cast<int>(m_sheetStarts.size());
        return m_nSheets;
    }

    const int sheet = static_cast<int>(info->m_nCurPage);
    if (sheet < 1 || sheet > static_cast<int>(m_sheetStarts.size()))
        return 0;
    const std::size_t first = static_cast<std::size_t>(m_sheetStarts[sheet - 1]);
    // A sheet ends where the next one starts, and the last one ends with the rows. With starts 0
    // and 25 and 30 rows, sheet 1 prints rows 0 to 24 and sheet 2 prints 25 to 29.
    const std::size_t end = sheet < static_cast<int>(m_sheetStarts.size())
                                ? static_cast<std::size_t>(m_sheetStarts[sheet])
                                : rows.size();
    CPage page(dc, r.left, r.top, r.right, r.bottom);
    double row = PrintHeader(page);
    // The page height is not tested again; the counted breaks alone decide what fits, so the
    // rectangle and resolution must match those of the counting run.
    for (std::size_t i = first; i < end && i < rows.size(); ++i)
        row = PrintEstimateRow(page, row, rows[i]);
    int number = sheet;
    PrintFooter(page, number);
    return 0;
}

// --- Jobs -----------------------------------------------------------------------------------

namespace
{
// Prints the sheets first to last (from 1) of a report counted for target, sheets in all, each
// ended with EndPage; the number printed.
int PrintCountedSheets(CPrintReport& report, CPrintDC& target, int sheets, UINT first, UINT last)
{
    CPrintInfo info;
    info.m_rectDraw = {0, 0, target.GetDeviceCaps(HORZRES), target.GetDeviceCaps(VERTRES)};
    int printed = 0;
    // A first sheet of 0 is raised to 1, and the range ends at last or at the counted sheets,
    // whichever is smaller. First 2, last 0xFFFF and 3 sheets print sheets 2 and 3 and return 2.
    for (UINT n = std::max<UINT>(first, 1); n <= last && static_cast<int>(n) <= sheets; ++n)
    {
        info.m_nCurPage = n;
        report.Print(&target, &info);
        target.EndPage();
        ++printed;
    }
    return printed;
}
} // namespace

int PrintReportSheets(CPrintReport& report, CPrintDC& target, UINT first, UINT last)
{
    const int width = target.GetDeviceCaps(HORZRES), height = target.GetDeviceCaps(VERTRES);
    CPrintInfo info;
    info.m_rectDraw = {0, 0, width, height};
    // Must come before the counting call: with a count left from an earlier job, CReport1::Print
    // would print a sheet and return 0 instead of counting.
    report.ResetSheetCount();
    CPrintDC measure;
    measure.CreateMeasuring(target.GetDeviceCaps(LOGPIXELSX), target.GetDeviceCaps(LOGPIXELSY),
                            width, height, target.IsPrinting(), target.GetOrientation());
    const int sheets = report.Print(&measure, &info);
    return PrintCountedSheets(report, target, sheets, first, last);
}

bool PrintReportToPdf(CPrintReport& report, const CString& path, double widthInch,
                      double heightInch, int dpi, bool landscape, double marginInch)
{
    // Rounds the sheet to whole dots: 8.5 by 11 inches at 300 dpi give 2550 by 3300. The margin
    // below is truncated instead, here to 75, which leaves 2400 by 3150 to print on. The landscape
    // flag sets only the orientation; width and height are not swapped here.
    const int width = static_cast<int>(widthInch * dpi + 0.5);
    const int height = static_cast<int>(heightInch * dpi + 0.5);
    const int orientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // A job without sheets writes no file and leaves an earlier one in place.
    const int margin = static_cast<int>(marginInch * dpi);
    CPrintDC probe;
    probe.CreateMeasuring(dpi, dpi, width - 2 * margin, height - 2 * margin, true, orientation);
    CPrintInfo info;
    info.m_rectDraw = {0, 0, width - 2 * margin, height - 2 * margin};
    report.ResetSheetCount();
    const int sheets = report.Print(&probe, &info);
    if (sheets <= 0)
        return false;
    CPrintDC pdf;
    if (!pdf.CreatePdf(path, dpi, dpi, width, height, orientation))
        return false;
    // Set before printing, because PrintCountedSheets asks the context for its size, which has to
    // match the probe's.
    pdf.SetMargins(margin, margin);
    // The probe has the sheets' printable size, resolution and orientation: its count is the
    // job's, and the job does not build the item list and lay every row out a second time.
    PrintCountedSheets(report, pdf, sheets, 1, 0xFFFF);
    // The result of Close decides the job's success, after all sheets have been sent.
    return pdf.Close();
}
