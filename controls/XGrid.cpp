/*
 * Ties grid rows to XML items: SetItemList adds a row per item through AddItemRow, which stores
 * the item pointer in the row record and has RefreshRow copy the named attributes into the cells.
 * Edits go the other way, from OnEndEditCell into the item. m_ColumnAttributes and
 * m_ColumnAlignments are both read by column index, so LoadLayout or the owner has to fill them
 * before the list is shown. The grid only points at the list and its items, which must outlive
 * their use here.
 */
#include "XGrid.h"

#include "text/NumberText.h"
#include "ui/Document.h"
#include "xml/XMLClipboard.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CXGrid, CGridCtrl)

namespace
{
constexpr COLORREF kDefaultStripe = RGB(200, 200, 252);
constexpr UINT kHeaderFormat = DT_CENTER | DT_WORDBREAK;               // 0x11
constexpr UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;   // 0x25

// Integer attributes read as the C library reads them: a missing value is 0.
int IntAttribute(const CXMLItem& item, const wchar_t* name)
{
    return static_cast<int>(std::wcstol(item.GetAttribute(name).GetString(), nullptr, 10));
}

COLORREF ColorAttribute(const CXMLItem& item, const wchar_t* name)
{
    return static_cast<COLORREF>(ParseInteger(item.GetAttribute(name)));
}
} // namespace

CXGrid::CXGrid() : m_crStripColor(kDefaultStripe) {}

CXGrid::~CXGrid()
{
    m_PopupMenu.DestroyMenu();
}

// A row of -1 means the focus row, and only then is a column of -1 replaced too. Data set on the
// cell itself wins over the row's item.
LPARAM CXGrid::GetItemData(int row, int col) const
{
    if (row == -1)
    {
        row = GetFocusCell().row;
        if (col == -1)
            col = GetFocusCell().col;
    }
    if (const LPARAM own = GetCellData(row, col))
        return own;
    return reinterpret_cast<LPARAM>(GetRowItem(row));
}

void CXGrid::OnEndEditCell(int row, int col, CString text, LPARAM editData)
{
    // A column with an empty attribute name is never written back, so its text belongs to no item.
    if (m_bWriteBack && col >= 0 && col < m_ColumnAttributes.GetSize() &&
        !m_ColumnAttributes[col].IsEmpty())
    {
        // A non-zero editData is taken as an item pointer, so whoever passes it must give an item
        // or 0; with 0 the row's own item gets the text.
        CXMLItem* target = editData ? reinterpret_cast<CXMLItem*>(editData) : GetRowItem(row);
        if (target)
        {
            target->SetAttribute(m_ColumnAttributes[col], text);
            if (m_pDocument)
                m_pDocument->SetModifiedFlag(TRUE);
        }
    }
    CGridCtrl::OnEndEditCell(row, col, text, editData);
}

void CXGrid::SetItemList(CXMLDataList* list)
{
    DeleteNonFixedRows();
    m_pItemList = list;
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        AddItemRow(list->GetNext(pos));
    ApplyStripes(-1, -1);
    Refresh();
}

// Cuts the grid down to its header row, so it belongs before SetItemList. The column count comes
// from m_ColumnAttributes, which must be filled by then.
void CXGrid::ShowColumnNames()
{
    SetRowCount(1);
    SetFixedRowCount(1);
    SetColumnCount(static_cast<int>(m_ColumnAttributes.GetSize()));
    for (int i = 0; i < m_ColumnAttributes.GetSize(); ++i)
        SetItemText(0, i, m_ColumnAttributes[i]);
}

// The font starts from the corner cell's own, so its face carries over to all four default cells
// while height and weight change. With a style item, a missing number reads as 0 and does not fall
// back to the values used without a style.
void CXGrid::ApplyStyle()
{
    CGridDefaultCell* corner = GetDefaultCell(true, true);
    LOGFONT font = corner->m_logFont;
    font.lfHeight = m_pStyleItem ? IntAttribute(*m_pStyleItem, L"FontHeight") : 16;
    font.lfWeight = m_pStyleItem ? IntAttribute(*m_pStyleItem, L"FontWeight") : FW_BOLD;
    corner->SetFont(font);
    corner->m_nFormat = kHeaderFormat;
    for (CGridDefaultCell* cell : {GetDefaultCell(true, false), GetDefaultCell(false, true)})
    {
        cell->m_nFormat = kHeaderFormat;
        cell->SetFont(font);
    }
    CGridDefaultCell* normal = GetDefaultCell(false, false);
    normal->SetFont(font);
    normal->m_nFormat = kCellFormat;
    if (m_pStyleItem)
    {
        normal->m_crBkClr = ColorAttribute(*m_pStyleItem, L"BkColor");
        SetDefaultRowHeight(IntAttribute(*m_pStyleItem, L"CellHeight"));
        SetDefCellWidth(IntAttribute(*m_pStyleItem, L"CellWidth"));
        SetGridLineColor(ColorAttribute(*m_pStyleItem, L"LinesColor"));
        SetGridLines(IntAttribute(*m_pStyleItem, L"Lines"));
        Refresh();
        SetGridBkColor(ColorAttribute(*m_pStyleItem, L"GridBkColor"));
        return;
    }
    // A default cell 20 high and 50 wide gives rows of 30 and columns of 64.
    SetDefaultRowHeight(static_cast<int>(normal->m_nHeight * 1.5));
    SetDefCellWidth(normal->m_nWidth + 14);
    SetGridLineColor(RGB(125, 125, 125));
    SetGridLines(GVL_BOTH);
    Refresh();
}

void CXGrid::MoveRowUp()
{
    MoveRow(-1);
}

void CXGrid::MoveRowDown()
{
    MoveRow(+1);
}

// Exchanges the items of two neighbouring rows, not the rows themselves, so the stripes stay in
// place. With row 3 and step -1, rows 3 and 2 trade items and are refilled, the list order is
// changed to match, and focus and selection follow the item to row 2.
void CXGrid::MoveRow(int step)
{
    const CCellID focus = GetFocusCell();
    const int row = focus.row;
    if (step < 0 && row < 2)
        return; // the first data row under the header cannot go up
    if (step > 0 && (row < 0 || row >= GetRowCount() - 1))
        return;
    const int other = row + step;
    CXMLItem* mine = GetRowItem(row);
    CXMLItem* theirs = GetRowItem(other);
    if (!mine || !theirs)
        return;
    // Both items must belong to the same list. This is settled before anything changes, so a
    // refusal leaves rows and list in step.
    CXMLDataList* list = mine->GetOwningList();
    if (!list || theirs->GetOwningList() != list)
        return;
    SetRowItem(row, theirs);
    SetRowItem(other, mine);
    RefreshRow(row);
    RefreshRow(other);
    SwapListItems(mine, theirs, list);
    Refresh();
    SetFocusCell(other, focus.col);
    EnsureVisible(other, focus.col);
    SelectRow(other);
}

void CXGrid::CopyRow()
{
    if (CXMLItem* item = GetRowItem(-1))
        CopyItemToClipboard(item);
}

int CXGrid::PasteRow()
{
    if (!m_pItemList || !m_pItemFactory)
        return -1;
    // This document ends with the method, which is why InsertItemCopy copies its root into a new
    // item.
    CXMLFileGenericNew document;
    if (!LoadFromClipboard(document))
        return -1;
    return InsertItemCopy(&document);
}

// Returns the new row or -1. The root's element name must equal m_strItemElementName, case aside,
// so clipboard text of another kind is refused before the list is touched.
int CXGrid::InsertItemCopy(CXMLFile* document)
{
    if (!document || !m_pItemList || !m_pItemFactory)
        return -1;
    CXMLItem* root = document->GetRoot();
    if (!root || root->GetElementName().CompareNoCase(m_strItemElementName) != 0)
        return -1;
    CXMLItem* item = m_pItemFactory->CreateItem(root->GetElementName());
    if (!item)
        return -1;
    item->Assign(root);
    AddItemToList(item, m_pItemList);
    const int row = AddItemRow(item);
    if (row < 0)
        return -1;
    EnsureVisible(row, 0);
    SelectRow(row);
    Refresh();
    return row;
}

void CXGrid::SetHeaderTexts()
{
    if (!m_pCaptions || GetRowCount() == 0)
        return;
    for (int i = 0; i < m_pCaptions->GetSize() && i < GetColumnCount(); ++i)
        SetItemText(0, i, (*m_pCaptions)[i]);
}

int CXGrid::AddItemRow(CXMLItem* item)
{
    const int row = InsertRow();
    if (row < 0)
        return -1;
    // The item goes in first because RefreshRow finds it through the row.
    SetRowItem(row, item);
    RefreshRow(row);
    return row;
}

UINT CXGrid::AlignmentFormat(const CString& alignment)
{
    if (alignment.CompareNoCase(L"LEFT") == 0)
        return DT_LEFT;
    if (alignment.CompareNoCase(L"RIGHT") == 0)
        return DT_RIGHT;
    return DT_CENTER;
}

// A negative row means the focus row; a row without an item is left alone. Columns with an empty
// attribute name keep their text but still get their alignment.
void CXGrid::RefreshRow(int row)
{
    if (row < 0)
        row = GetFocusCell().row;
    CXMLItem* item = GetRowItem(row);
    if (!item)
        return;
    for (int i = 0; i < m_ColumnAttributes.GetSize(); ++i)
    {
        if (!m_ColumnAttributes[i].IsEmpty())
        {
            SetItemText(row, i, item->GetAttribute(m_ColumnAttributes[i]));
            RedrawCell(row, i);
        }
        if (i < m_ColumnAlignments.GetSize())
        {
            const UINT format = AlignmentFormat(m_ColumnAlignments[i]);
            // The format is set on all data rows of the column, not just the refreshed one.
            for (int r = GetFixedRowCount(); r < GetRowCount(); ++r)
                SetItemFormat(r, i, format);
        }
    }
}

bool CXGrid::RemoveItem(CXMLItem* item)
{
    if (!m_pItemList || !item || !m_pItemList->Find(item))
        return false;
    // The row of that item goes (the focus row when the user removes the selected item).
    int row = GetFocusCell().row;
    for (int r = GetFixedRowCount(); r < GetRowCount(); ++r)
        if (GetRowItem(r) == item)
            row = r;
    // The row lets go of the item before the list does, so it holds no pointer to an item that has
    // already left the list.
    SetRowItem(row, nullptr);
    RemoveItemFromList(item, m_pItemList);
    DeleteRow(row);
    return true;
}

// Takes the header from the first item of the style's FixedRow list and one column from each item
// of its Column list. Names and alignments are appended, so both arrays must be empty beforehand
// for entry i to belong to column i.
void CXGrid::LoadLayout()
{
    if (!m_pStyleItem)
        return;
    CXMLDataList* fixedRows = m_pStyleItem->FindChildList(L"FixedRow");
    CXMLItem* fixed = fixedRows ? fixedRows->GetFirstItem() : nullptr;
    if (!fixed)
        return;
    SetFixedRowCount(1);
    SetFixedBkColor(ColorAttribute(*fixed, L"BkColor"));
    // A missing CellHeight reads as 0 and is applied as 0; only a negative value keeps the current
    // height. The column widths below follow the same rule.
    const int headerHeight = IntAttribute(*fixed, L"CellHeight");
    if (GetRowCount() > 0 && headerHeight >= 0)
        SetRowHeight(0, headerHeight);
    CXMLDataList* columns = fixed->FindChildList(L"Column");
    if (!columns)
        return;
    SetColumnCount(static_cast<int>(columns->GetCount()));
    int i = 0;
    for (POSITION pos = columns->GetHeadPosition(); pos; ++i)
    {
        const CXMLItem* column = columns->GetNext(pos);
        m_ColumnAttributes.Add(column->GetAttribute(L"ItemName"));
        SetItemText(0, i, column->GetLocalizedAttribute(L"Name"));
        const int width = IntAttribute(*column, L"CellWidth");
        if (width >= 0)
            SetColumnWidth(i, width);
        m_ColumnAlignments.Add(column->GetAttribute(L"CellAlign"));
    }
}

// A negative row asks for the focus row, but a grid with nothing beyond its fixed rows gives null.
CXMLItem* CXGrid::GetRowItem(int row) const
{
    if (row < 0)
    {
        if (GetRowCount() <= GetFixedRowCount())
            return nullptr;
        row = GetFocusCell().row;
    }
    const GRID_ROW* record = GetRow(row);
    return record ? static_cast<CXMLItem*>(record->GRID_ROW_ExtraData) : nullptr;
}

// Stores the pointer only: the cells keep their old text until RefreshRow runs.
bool CXGrid::SetRowItem(int row, CXMLItem* item)
{
    if (row < 0)
        row = GetFocusCell().row;
    GRID_ROW* record = GetRow(row);
    if (!record)
        return false;
    record->GRID_ROW_ExtraData = item;
    return true;
}

void CXGrid::SelectRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    SetSelectedRange(row, GetFixedColumnCount(), row, GetColumnCount() - 1, FALSE);
    const int col = GetFocusCell().col >= 0 ? GetFocusCell().col : 0;
    SetFocusCell(row, col);
}

void CXGrid::SelectRowByAttribute(const CString& value, const CString& attribute)
{
    if (value.IsEmpty() || attribute.IsEmpty())
        return;
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
    {
        const CXMLItem* item = GetRowItem(row);
        if (item && item->GetAttribute(attribute).CompareNoCase(value) == 0)
        {
            SelectRow(row);
            return;
        }
    }
}

void CXGrid::SetFixedBkColor(COLORREF color)
{
    GetDefaultCell(true, false)->m_crBkClr = color;
    GetDefaultCell(false, true)->m_crBkClr = color;
    GetDefaultCell(true, true)->m_crBkClr = color;
}

void CXGrid::SetDefaultRowHeight(int height)
{
    SetDefCellHeight(height);
}

// lastCol is exclusive. With one fixed column out of five, -1 and -1 colour columns 1 to 4, while
// 1 and 3 colour columns 1 and 2.
void CXGrid::SetRowBkColor(int row, int firstCol, int lastCol, COLORREF color)
{
    if (row < 0 || row >= GetRowCount())
        return;
    if (firstCol == -1)
        firstCol = GetFixedColumnCount();
    if (lastCol == -1)
        lastCol = GetColumnCount();
    for (int col = firstCol; col < lastCol; ++col)
        SetItemBkColour(row, col, color);
}

void CXGrid::ApplyStripes(int firstCol, int lastCol)
{
    COLORREF color = m_crStripColor;
    if (m_pStyleItem)
    {
        const CString strip = m_pStyleItem->GetAttribute(L"StripColor");
        if (strip.IsEmpty())
            return; // a style without a stripe colour stripes nothing
        color = static_cast<COLORREF>(ParseInteger(strip));
    }
    // 0 counts as not set, so pure black cannot be a stripe colour.
    if (color == 0)
        color = kDefaultStripe;
    // The row number includes the header: under one header row the stripes fall on rows 1, 3, 5,
    // starting with the first data row.
    for (int row = GetFixedRowCount(); row < GetRowCount(); ++row)
        if (row % 2 == 1)
            SetRowBkColor(row, firstCol, lastCol, color);
}

int CXGrid::GridWindowWidth() const
{
    CRect rect;
    GetWindowRect(&rect);
    return rect.Width();
}

// Gives the column the width the others leave over. In a window 300 wide without a scroll bar 296
// are available; columns of 100, 80 and 60 make 240, so the last one comes to 60 + 296 - 240 = 116
// and is set to 114. Columns too wide together shrink it by the same sum, but a result of 10 or
// less changes nothing.
void CXGrid::StretchColumn(int col)
{
    if (col < 0 || GetColumnCount() == 0 || col >= GetColumnCount())
        return;
    // Four border widths of one pixel.
    int available = GridWindowWidth() - 4;
    if (HasVerticalScroll())
        available -= GetScrollBarWidth();
    int total = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        total += GetColumnWidth(c);
    const int width = GetColumnWidth(col) + available - total;
    if (width <= 10)
        return;
    SetColumnWidth(col, width - 2);
    ResetScrollBars();
}

void CXGrid::ShowAsPlainList(int columns)
{
    SetColumnCount(columns);
    SetFixedRowCount(0);
    EnableSelection(FALSE);
    SetSortColumn(-1);
    SetListMode(TRUE);
    SetFixedRowSelection(FALSE);
}

void CXGrid::HandleRButtonDown(UINT flags, CPoint point)
{
    const CCellID cell = GetCellFromPt(point);
    const CCellRange range = GetSelectedCellRange();
    // Only rows are compared, so a click in any column of a selected row keeps the selection.
    const bool insideSelection = cell.IsValid() && range.IsValid() && cell.row >= range.minRow &&
                                 cell.row <= range.maxRow;
    if (!insideSelection)
    {
        HandleLButtonDown(flags, point);
        HandleLButtonUp(flags, point);
    }
}

void CXGrid::OnRButtonDown(UINT flags, CPoint point)
{
    if (GetFocus() != this)
        SetFocus();
    HandleRButtonDown(flags, point);
    Invalidate(FALSE);
    CWnd::OnRButtonDown(flags, point);
    SetRightButtonDown(true);
    if (!m_nPopupMenuId)
        return;
    m_PopupMenu.DestroyMenu();
    if (!m_PopupMenu.LoadMenu(m_nPopupMenuId))
        return;
    // A menu resource loads as a menu bar, while TrackPopupMenu needs a popup, hence the first
    // submenu.
    CMenu* popup = m_PopupMenu.GetSubMenu(0);
    CWnd* parent = GetParent();
    if (!popup || !parent)
        return;
    // SendMessage returns only once the parent has handled it, so the parent can still alter
    // m_PopupMenu before it shows.
    parent->SendMessage(WM_XGRID_POPUP, m_nPopupMenuId, 0);
    CPoint screen = point;
    ClientToScreen(&screen);
    if (const UINT command = TrackPopup(*popup, screen))
        parent->SendMessage(WM_COMMAND, command, 0);
}

UINT CXGrid::TrackPopup(CMenu& menu, CPoint screenPoint)
{
    // The choice comes back rather than as a notification: the caller sends it to the parent
    // once the menu has closed.
    return static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD |
                                                     TPM_NONOTIFY,
                                                 screenPoint.x, screenPoint.y, GetParent()));
}
