#include "DlgListExport.h"

#include "HingeText.h"
#include "VellicorResourceIds.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "settings/Settings.h"
#include "ui/FileDialog.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>

namespace
{
const wchar_t* const kHeaderKeys[7] = {L"IDL_ORDER", L"IDL_ID",    L"IDL_LONGTEXT", L"IDL_HINGE",
                                       L"IDL_WIDTH", L"IDL_DEPTH", L"IDL_HEIGHT"};
// The order column is counted; the others show the row's attributes, the hinge worded as
// RowHingeText words it.
const wchar_t* const kRowAttributes[7] = {nullptr,  L"ID",    L"LongText", L"Hinge",
                                          L"Width", L"Depth", L"Height"};
constexpr int kHingeColumn = 3;
// The columns from the reference on are as wide as their texts.
constexpr int kFirstMeasuredColumn = 1;

// The attribute's value (empty when absent) written over text, in the room text already has:
// a grid filled again holds its cells' texts from the last fill and makes none anew. place:
// where the last row held the attribute (rows are filled alike: no search a cell); scratch:
// where a value read from a file is converted.
void ReadAttributeInto(const CXMLItem& item, const wchar_t* name, std::uint32_t& place,
                       std::wstring& scratch, CGridText& text)
{
    const CXMLAttributes::CEntry* entry = item.FindEntryOf(name, place);
    if (!entry)
        text.Empty();
    else
        text = entry->Value(scratch);
}

// The number's digits written over text.
void WriteNumberInto(int number, CGridText& text)
{
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    wchar_t wide[16];
    std::copy(digits, end, wide);
    text = std::wstring_view(wide, static_cast<std::size_t>(end - digits));
}

struct Section
{
    const wchar_t* list;
    const wchar_t* key;
    const wchar_t* fallback;
};
const Section kSections[] = {{L"Unit", L"IDL_CABINETS", L"Muebles"},
                             {L"App", L"IDL_APPLIANCES", L"Electrodomésticos"},
                             {L"Acc", L"IDL_ACCESSORIES", L"Accesorios"}};

// What a row below the header shows: a section's title (no item) or an item of it.
struct RowSource
{
    const Section* section;
    CXMLItem* item;
};

// The rows below the header in order: each section with items, its title row and a row per
// item.
std::vector<RowSource> RowSources(const CXMLItem& root)
{
    std::vector<RowSource> rows;
    for (const Section& section : kSections)
    {
        CXMLDataList* items = root.FindChildList(section.list);
        if (!items || items->IsEmpty())
            continue;
        rows.push_back({&section, nullptr});
        for (POSITION pos = items->GetHeadPosition(); pos;)
            rows.push_back({&section, items->GetNext(pos)});
    }
    return rows;
}

XLabels::CGroup ExportLabels(bool& exists)
{
    XLabels::CGroup group;
    XLabels::CItemGroup* item = XLabels::GetGroup(&theLabels, L"DlgExportList", false);
    exists = item != nullptr;
    if (item)
        group.Attach(item);
    return group;
}
} // namespace

// --- The grid ---------------------------------------------------------------------------

CXGridListExport::CXGridListExport()
{
    LoadLayout();
    SetListMode(TRUE);
    SetFixedRowSelection(FALSE);
    SetSingleRowSelection(TRUE);
    SetEditable(FALSE);
    SetTrackFocusCell(FALSE);
    m_bWriteBack = false;
    SetColumnCount(7);
    SetFixedRowCount(1);
}

void CXGridListExport::SetItemList(CXMLDataList* list)
{
    m_pItemList = list;
    DeleteNonFixedRows();
    CXMLItem* root = list && !list->IsEmpty() ? list->GetFirstItem() : nullptr;
    if (!root)
        return;
    bool labelled = false;
    const XLabels::CGroup labels = ExportLabels(labelled);
    for (int c = 0; c < 7; ++c)
    {
        m_strHeaders[c] = labelled ? labels.GetLabel(kHeaderKeys[c]) : CString();
        SetItemText(0, c, m_strHeaders[c]);
    }
    auto text = [&](const wchar_t* key, const wchar_t* fallback)
    { return labelled ? labels.GetLabel(key) : CString(fallback); };

    // Each row filled and measured as soon as it is made, while its cells are at hand; the
    // grid sets its scroll bars once, not once a row.
    CColumnsFit fit(*this, kFirstMeasuredColumn);
    fit.Take(0);
    const std::vector<RowSource> sources = RowSources(*root);
    const int first = GetRowCount();
    SRowReading reading;
    AppendRows(static_cast<int>(sources.size()),
               [&](int row)
               {
                   const RowSource& source = sources[static_cast<std::size_t>(row - first)];
                   if (source.item)
                       FillItemRow(row, *source.item, reading);
                   else
                   {
                       SetItemText(row, 2, text(source.section->key, source.section->fallback));
                       SetRowBkColor(row, 0, GetColumnCount(), kSectionColor);
                   }
                   fit.Take(row);
               });
    SizeColumns(fit);
}

void CXGridListExport::FillItemRow(int row, CXMLItem& item, SRowReading& reading)
{
    SetRowItem(row, &item);
    // Descriptions read from their start: left aligned (a centred text wider than its cell
    // loses its start).
    SetItemFormat(row, 2, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Every text is written over the cell's own (see ReadAttributeInto).
    WriteNumberInto(++reading.order, TextOf(row, 0));
    for (int c = 1; c < 7; ++c)
        ReadAttributeInto(item, kRowAttributes[c], reading.places[c], reading.scratch,
                          TextOf(row, c));
    CGridText& hinge = TextOf(row, kHingeColumn);
    if (item.GetElementName() == L"Unit")
        if (const CString* word = reading.hingeWords.WordFor(hinge.View()))
            hinge = word->Str();
}

CGridText& CXGridListExport::TextOf(int row, int col)
{
    return GetCell(row, col)->m_strText;
}

void CXGridListExport::SizeColumns()
{
    CColumnsFit fit(*this, kFirstMeasuredColumn);
    for (int row = 0; row < GetRowCount(); ++row)
        fit.Take(row);
    SizeColumns(fit);
}

void CXGridListExport::SizeColumns(const CColumnsFit& measured)
{
    // The order numbers are not measured: their column is 30 pixels whatever they are.
    SetColumnWidth(0, 30);
    measured.Apply(*this);
    // The description is as wide as its widest text at least: a grid narrower than that
    // scrolls rather than cutting the descriptions.
    const int widest = GetColumnWidth(2);
    StretchColumn(2);
    if (GetColumnWidth(2) < widest)
    {
        SetColumnWidth(2, widest);
        ResetScrollBars();
    }
}

std::vector<ItemListRow> CXGridListExport::GetRows() const
{
    std::vector<ItemListRow> rows;
    for (int r = GetFixedRowCount(); r < GetRowCount(); ++r)
    {
        ItemListRow row;
        row.order = GetRowItem(r) ? std::stoi(ToUtf8(GetItemText(r, 0).Str())) : 0;
        for (int c = 1; c < 7; ++c)
            row.cells[c] = GetItemText(r, c);
        rows.push_back(row);
    }
    return rows;
}

// --- The dialog -------------------------------------------------------------------------

CRect CDlgListExport::s_Rect(-1, -1, -1, -1);

CDlgListExport::CDlgListExport(CXMLDataList* items, CString estimateProgram, CWnd* parent)
    : CDialog(IDD_DLG_LIST_EXPORT, parent), m_pItemList(items),
      m_strEstimateProgram(std::move(estimateProgram))
{
}

void CDlgListExport::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_LIST_GRID, m_Grid);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDC_LIST_ESTIMATE, m_btnEstimate);
    DDX_Control(dx, IDC_LIST_SPREADSHEET, m_btnSpreadsheet);
}

BOOL CDlgListExport::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SetIcon(IDI_OK, 16, 16);
    m_btnSpreadsheet.SetIcon(IDI_SPREADSHEET, 42, 42);
    m_btnEstimate.SetIcon(IDI_ESTIMATE, 30, 30);
    bool labelled = false;
    const XLabels::CGroup labels = ExportLabels(labelled);
    if (labelled)
    {
        const CString title = labels.GetLabel(L"IDD_DLG_LIST_EXPORT");
        if (!title.IsEmpty())
            SetWindowText(title);
        m_btnSpreadsheet.SetTooltipText(labels.GetLabel(L"IDT_EXPORT_EXCEL"));
        m_btnEstimate.SetTooltipText(labels.GetLabel(L"IDT_EXPORT_ESTIMATE"));
        // The template's "OK" in the user's language.
        const CString ok = labels.GetLabel(L"IDOK");
        if (!ok.IsEmpty())
            m_btnOK.SetWindowText(ok);
    }
    if (m_strEstimateProgram.IsEmpty())
        m_btnEstimate.ShowWindow(SW_HIDE);
    m_Grid.SetItemList(m_pItemList);
    if (s_Rect.left != -1)
        MoveWindow(&s_Rect);
    return TRUE;
}

void CDlgListExport::OnOK()
{
    GetWindowRect(&s_Rect);
    CDialog::OnOK();
}

BOOL CDlgListExport::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_LIST_SPREADSHEET)
    {
        ExportSpreadsheet();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_LIST_ESTIMATE)
    {
        ExportEstimate();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgListExport::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (!m_Grid.GetSafeHwnd())
        return;
    CRect grid;
    m_Grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    const int left = grid.left, top = grid.top;
    m_Grid.MoveWindow(left, top, cx - 2 * left, cy - 2 * top);
    m_Grid.SizeColumns();
    const int gridRight = cx - left;
    if (CWnd* text = GetDlgItem(IDC_LIST_TEXT))
    {
        CRect r;
        text->GetWindowRect(&r);
        ScreenToClient(&r);
        text->MoveWindow(r.left, r.top, gridRight - r.left, r.Height());
    }
    CRect estimate;
    m_btnEstimate.GetWindowRect(&estimate);
    ScreenToClient(&estimate);
    const int estimateLeft = gridRight - 4 - estimate.Width();
    m_btnEstimate.MoveWindow(estimateLeft, estimate.top, estimate.Width(), estimate.Height());
    CRect sheet;
    m_btnSpreadsheet.GetWindowRect(&sheet);
    ScreenToClient(&sheet);
    m_btnSpreadsheet.MoveWindow(estimateLeft - 2 - sheet.Width(), sheet.top, sheet.Width(),
                                sheet.Height());
    CRect ok;
    m_btnOK.GetWindowRect(&ok);
    ScreenToClient(&ok);
    m_btnOK.MoveWindow((cx - ok.Width()) / 2, cy - 10 - ok.Height(), ok.Width(), ok.Height());
    m_btnEstimate.Invalidate();
    m_btnSpreadsheet.Invalidate();
}

bool CDlgListExport::ExportSpreadsheet()
{
    std::filesystem::path proposed(ToUtf8(m_strProject.Str()));
    if (proposed.filename().empty())
        proposed = "items";
    proposed.replace_extension(".xlsx");
    if (!proposed.has_parent_path())
        proposed = std::filesystem::path(ToUtf8((g_strDataFolder + L"/Docs").Str())) / proposed;
    const CString folder = FromUtf8(proposed.parent_path().string());
    const CString file = FromUtf8(proposed.string());
    CString spreadsheets = GetLabelText(L"MSG_FILTER_SPREADSHEET", theMessageLabelsGroup);
    if (spreadsheets.IsEmpty())
        spreadsheets = L"Spreadsheet (*.xlsx)";
    CFileDialog save(FALSE, L"xlsx", file.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     (spreadsheets + L"|*.xlsx||").GetString(), this);
    save.m_ofn.lpstrInitialDir = folder.GetString();
    if (save.DoModal() != IDOK)
        return false;
    CString reason;
    if (WriteItemListSpreadsheet(save.GetPathName(), m_Grid.m_strHeaders, m_Grid.GetRows(),
                                 &reason))
        return true;
    AfxMessageBox(MessageText(L"MSG_COULD_NOT_WRITE_FILE", L"Could not write file: ") +
                      save.GetPathName() + (reason.IsEmpty() ? CString() : L"\n" + reason),
                  MB_OK);
    return false;
}

bool CDlgListExport::ExportEstimate()
{
    CXMLItem* root = m_pItemList && !m_pItemList->IsEmpty() ? m_pItemList->GetFirstItem()
                                                             : nullptr;
    const CString file = HandOverFolder() + L"/estimate.xml";
    if (!root || !WriteItemListXml(root, file))
    {
        AfxMessageBox(MessageText(L"MSG_COULD_NOT_WRITE_FILE", L"Could not write file: ") + file,
                      MB_OK);
        return false;
    }
    if (StartEstimateProgram(m_strEstimateProgram, file))
        return true;
    AfxMessageBox(
        MessageText(L"MSG_ESTIMATE_NOT_STARTED", L"Could not start the estimating program: ") +
            m_strEstimateProgram,
        MB_OK);
    return false;
}
