// CGridCtrl: a grid of cells the layer draws itself. Each cell holds a text, a text format (the
// DT_ flags), an image index into the grid's image list, state bits, a background colour and a
// data word of its own. The first rows and columns may be fixed (headers, never scrolled, never
// selected); four default cells (normal, fixed row, fixed column, fixed corner) give font,
// format, colour and size to cells that set none. Every row record carries one extra pointer
// for its owner (GRID_ROW_ExtraData).
//
// Selection: in list mode a click selects whole rows; single-row selection keeps one at most.
// A click on a cell tells the parent through WM_NOTIFY with an NM_GRIDVIEW record (NM_CLICK),
// after the selection moved. A double click, or a click on the focus cell, of a cell that is
// not read-only starts the in-place editor; the editor asks GetItemData for its edit data, and
// Enter or leaving the editor ends the edit through OnEndEditCell (Escape drops it).
//
// Scrolling: rows scroll a whole row at a time, columns by pixels; fixed rows and columns stay.
// A bar painted along the right edge (rows) and the bottom edge (columns) shows while the rows
// or the columns need more room than the grid has; a click on a bar's track pages, its thumb is
// dragged. The wheel scrolls the rows, the wheel with Shift and the horizontal wheel the
// columns; in list mode Left and Right scroll the columns one at a time.
//
// Everything but drawing, scrolling and the editor works on a grid without a window, so the
// grid's logic can be exercised on its own.
#pragma once

#include "CObject.h"
#include "Collections.h"
#include "ui/Controls.h"
#include "ui/GridText.h"
#include "ui/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

class CImageList;
class CGridCtrl;

enum : UINT
{
    GVIS_FOCUSED = 0x0001,
    GVIS_SELECTED = 0x0002,
    GVIS_READONLY = 0x0008,
    GVIS_FIXED = 0x0010,
};

enum : int
{
    GVL_NONE = 0,
    GVL_HORZ = 1,
    GVL_VERT = 2,
    GVL_BOTH = 3,
};

// Notification codes of the grid (WM_NOTIFY to the parent).
enum : UINT
{
    GVN_CLICK = static_cast<UINT>(-2), // NM_CLICK
    GVN_ENDLABELEDIT = static_cast<UINT>(-156),
};

// The colour that keeps a cell's background to its default cell.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct CCellID
{
    int row = -1;
    int col = -1;
    CCellID() = default;
    CCellID(int r, int c) : row(r), col(c) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& other) const { return row == other.row && col == other.col; }
};

struct CCellRange
{
    int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
    CCellRange() = default;
    CCellRange(int r1, int c1, int r2, int c2) : minRow(r1), minCol(c1), maxRow(r2), maxCol(c2) {}
    bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0; }
    bool InRange(int row, int col) const
    {
        return IsValid() && row >= minRow && row <= maxRow && col >= minCol && col <= maxCol;
    }
};

struct NM_GRIDVIEW
{
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};

// The record of a click of the grid of that id when the WM_NOTIFY parameters are one; else
// null.
inline const NM_GRIDVIEW* GridClick(WPARAM wParam, LPARAM lParam, int gridId)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (static_cast<int>(wParam) != gridId || !header || header->code != GVN_CLICK)
        return nullptr;
    return reinterpret_cast<const NM_GRIDVIEW*>(lParam);
}

// A cell. Cell types are classes of their own, made by run-time class (SetCellType). A cell
// starts a cache line and takes one (see CGridText): a row's block of plain cells takes a line
// a column.
class VLCR_PLATFORM_API __attribute__((aligned(64))) CGridCellBase : public CObject
{
    DECLARE_DYNCREATE(CGridCellBase)

public:
    ~CGridCellBase() override = default;

    CGridText m_strText;
    UINT m_nFormat = 0;
    bool m_bFormatSet = false;
    int m_nImage = -1;
    UINT m_nState = 0;
    COLORREF m_crBkClr = CLR_DEFAULT;
    LPARAM m_lParam = 0;

    // Copies the contents (not the type) of another cell.
    virtual void CopyFrom(const CGridCellBase& other);
    // Draws the cell's inside; the grid has filled the background and draws the lines.
    virtual void Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect);
    // A left click inside the cell (client coordinates); TRUE when the cell used it up.
    virtual BOOL OnClick(CGridCtrl& grid, int row, int col, CRect rect, CPoint point);

    // How the cell is edited in place: a text edit, a drop-down list of its options, or not at
    // all (a check cell changes on its click).
    enum class EInPlace
    {
        Text,
        List,
        None
    };
    virtual EInPlace GetInPlaceEditor() const { return EInPlace::Text; }
};

using CGridCell = CGridCellBase;

// What the buttons of button cells share (their look), bound to the grid once.
class VLCR_PLATFORM_API CBtnDataBase
{
public:
    COLORREF m_crFace = RGB(255, 255, 255);
    COLORREF m_crFrame = RGB(128, 128, 128);
    CGridCtrl* m_pGrid = nullptr;
};

// A cell that shows push buttons drawn by the layer (flat frames). The face is drawn by
// DrawFace, so a cell type can show what the button stands for (a colour swatch, say).
class VLCR_PLATFORM_API CGridBtnCell : public CGridCellBase
{
    DECLARE_DYNCREATE(CGridBtnCell)

public:
    struct SButton
    {
        UINT type = DFC_BUTTON;
        UINT state = DFCS_BUTTONPUSH;
        bool flat = true;
        CString caption;
    };

    void SetBtnDataBase(CBtnDataBase* data) { m_pBtnData = data; }
    CBtnDataBase* GetBtnDataBase() const { return m_pBtnData; }
    // Replaces the cell's buttons by one button.
    void SetupBtns(UINT type, UINT state, bool flat, const CString& caption);
    const std::vector<SButton>& GetButtons() const { return m_buttons; }

    void CopyFrom(const CGridCellBase& other) override;
    void Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect) override;
    // The inside of a button, after its frame.
    virtual void DrawFace(CDC& dc, const SButton& button, CRect rect);

private:
    CBtnDataBase* m_pBtnData = nullptr;
    std::vector<SButton> m_buttons;
};

// A cell with a check box at its left (its text after it): a click on the box of an editable
// cell toggles it, before the grid tells its parent of the click.
class VLCR_PLATFORM_API CGridCellCheck : public CGridCellBase
{
    DECLARE_DYNCREATE(CGridCellCheck)

public:
    BOOL SetCheck(BOOL checked = TRUE);
    BOOL GetCheck() const { return m_bChecked; }
    // The check box's rectangle in a cell rectangle.
    static CRect CheckRect(const CRect& cell);

    void CopyFrom(const CGridCellBase& other) override;
    void Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect) override;
    BOOL OnClick(CGridCtrl& grid, int row, int col, CRect rect, CPoint point) override;
    EInPlace GetInPlaceEditor() const override { return EInPlace::None; }

private:
    BOOL m_bChecked = FALSE;
};

// A cell whose text is one of its options, chosen from a drop-down list (CBS_DROPDOWNLIST,
// the default) or typed (any other style, edited as text).
class VLCR_PLATFORM_API CGridCellCombo : public CGridCellBase
{
    DECLARE_DYNCREATE(CGridCellCombo)

public:
    void SetOptions(const CStringArray& options);
    const CStringArray& GetOptions() const { return m_Options; }
    void SetStyle(DWORD style) { m_dwStyle = style; }
    DWORD GetStyle() const { return m_dwStyle; }

    void CopyFrom(const CGridCellBase& other) override;
    // The text, and the drop button at the right end.
    void Draw(CGridCtrl& grid, CDC& dc, int row, int col, CRect rect) override;
    EInPlace GetInPlaceEditor() const override;

private:
    CStringArray m_Options;
    DWORD m_dwStyle = CBS_DROPDOWNLIST;
};

// The look given to cells that set none: one per kind of cell.
struct VLCR_PLATFORM_API CGridDefaultCell
{
    LOGFONT m_logFont;
    bool m_bFontSet = false;
    UINT m_nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    COLORREF m_crBkClr = RGB(255, 255, 255);
    int m_nWidth = 0;
    int m_nHeight = 0;

    void SetFont(const LOGFONT& font);
    // The size of a cell showing the font: a line of text with a margin of 2 all round, and
    // room for about six characters of that height.
    void SizeFromFont();
};

// A row's cells: one block of plain cells, side by side (one allocation a row, however many
// columns), and the cells SetCellType made of another class, which stand in for the block's
// cell of their column.
struct GRID_ROW
{
    int height = 0;
    std::unique_ptr<CGridCellBase[]> cells;
    // Empty while no cell of the row has another class; else one slot a column, null where
    // the block's cell holds.
    std::vector<std::unique_ptr<CGridCellBase>> typed;
    void* GRID_ROW_ExtraData = nullptr;
};

class VLCR_PLATFORM_API CGridCtrl : public CWnd
{
    DECLARE_DYNAMIC(CGridCtrl)

    // The width a column's cells need, taken row by row.
    class CColumnFit;

public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    CGridCtrl();
    ~CGridCtrl() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE |
                                                                      WS_BORDER | WS_TABSTOP);

    // --- shape --------------------------------------------------------------------------
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_colWidths.size()); }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int rows);
    BOOL SetColumnCount(int cols);
    // Also grows the row or column count to hold the fixed ones.
    BOOL SetFixedRowCount(int rows);
    BOOL SetFixedColumnCount(int cols);
    int GetRowHeight(int row) const;
    int GetColumnWidth(int col) const;
    BOOL SetRowHeight(int row, int height);
    BOOL SetColumnWidth(int col, int width);
    // Appends a row at the end; its index, or -1.
    int InsertRow(const wchar_t* heading = nullptr);
    // Appends count rows, each handed to fill (its index) as soon as it is made, while its
    // cells are at hand: a grid of thousands of rows filled so is walked once, not once to
    // make the rows and once more to fill them. The scroll bars are set once, at the end.
    void AppendRows(int count, const std::function<void(int row)>& fill);
    BOOL DeleteRow(int row);
    // Deletes every row below the fixed ones.
    void DeleteNonFixedRows();
    // The row's record, valid until rows are added or deleted.
    GRID_ROW* GetRow(int row);
    const GRID_ROW* GetRow(int row) const;
    BOOL IsValid(int row, int col) const;

    // --- default cells ------------------------------------------------------------------
    // (fixedRow, fixedCol): (false,false) normal, (true,false) fixed row, (false,true) fixed
    // column, (true,true) the corner.
    CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol);
    const CGridDefaultCell* GetDefaultCell(bool fixedRow, bool fixedCol) const;
    // The default cell a cell takes what it does not set from.
    const CGridDefaultCell& DefaultFor(int row, int col) const;
    // Width of all four default cells.
    void SetDefCellWidth(int width);
    void SetDefCellHeight(int height);

    // --- cells --------------------------------------------------------------------------
    // The cell; it stays where it is while rows are added or deleted, until its row is deleted
    // or the column count changes.
    CGridCellBase* GetCell(int row, int col) const;
    BOOL SetItemText(int row, int col, const wchar_t* text);
    // The text is copied into the cell (a short one lies inside it, see CGridText).
    BOOL SetItemText(int row, int col, CString&& text);
    CString GetItemText(int row, int col) const;
    BOOL SetItemFormat(int row, int col, UINT format);
    // The cell's own format, else its default cell's.
    UINT GetItemFormat(int row, int col) const;
    BOOL SetItemImage(int row, int col, int image);
    int GetItemImage(int row, int col) const;
    BOOL SetItemState(int row, int col, UINT state);
    UINT GetItemState(int row, int col) const;
    BOOL SetItemBkColour(int row, int col, COLORREF color = CLR_DEFAULT);
    // The colour the cell shows (its own, else its default cell's).
    COLORREF GetItemBkColour(int row, int col) const;
    BOOL SetItemData(int row, int col, LPARAM data);
    LPARAM GetCellData(int row, int col) const;
    // The data handed to the in-place editor: the cell's data word. Grids that bind rows to
    // objects answer otherwise.
    virtual LPARAM GetItemData(int row, int col) const;
    BOOL IsCellEditable(int row, int col) const;
    // Replaces the cell by a new cell of that class (keeping its contents); false when the
    // class is not a cell class or cannot be made.
    BOOL SetCellType(int row, int col, const CRuntimeClass* cellClass);

    // --- look ---------------------------------------------------------------------------
    void SetGridLines(int mode) { m_nGridLines = mode; }
    int GetGridLines() const { return m_nGridLines; }
    void SetGridLineColor(COLORREF color) { m_crGridLines = color; }
    COLORREF GetGridLineColor() const { return m_crGridLines; }
    void SetGridBkColor(COLORREF color) { m_crGridBk = color; }
    COLORREF GetGridBkColor() const { return m_crGridBk; }
    void SetImageList(CImageList* images) { m_pImageList = images; }
    CImageList* GetImageList() const { return m_pImageList; }
    // Widths to fit the widest text (and image) of each column (from firstCol on), heights to
    // fit each row.
    void AutoSizeColumns(int firstCol = 0);
    // The widths AutoSizeColumns sets, found while the rows are filled: each row taken once
    // its cells are set (while they are at hand), every row taken before Apply. A grid
    // too large for the cache is then read once, not once more after its fill.
    class VLCR_PLATFORM_API CColumnsFit
    {
    public:
        CColumnsFit(const CGridCtrl& grid, int firstCol);
        ~CColumnsFit();
        CColumnsFit(const CColumnsFit&) = delete;
        CColumnsFit& operator=(const CColumnsFit&) = delete;
        void Take(int row);
        // Sets the widths found and the scroll bars to them.
        void Apply(CGridCtrl& grid) const;

    private:
        std::vector<CColumnFit> m_fits;
    };
    void AutoSizeColumn(int col);
    void AutoSize();
    // The width a text takes in the cell's font (measured on the window when there is one).
    // Equal texts of a column's scrolled rows take equal widths: AutoSizeColumn measures each
    // once.
    virtual int MeasureText(int row, int col, std::wstring_view text) const;

    // --- behaviour ----------------------------------------------------------------------
    void SetListMode(BOOL on) { m_bListMode = on != FALSE; }
    BOOL GetListMode() const { return m_bListMode; }
    void SetSingleRowSelection(BOOL on) { m_bSingleRow = on != FALSE; }
    BOOL GetSingleRowSelection() const { return m_bSingleRow; }
    void SetFixedRowSelection(BOOL on) { m_bFixedRowSelection = on != FALSE; }
    void SetTrackFocusCell(BOOL on) { m_bTrackFocus = on != FALSE; }
    BOOL GetTrackFocusCell() const { return m_bTrackFocus; }
    void EnableSelection(BOOL on);
    BOOL IsSelectable() const { return m_bEnableSelection; }
    void SetSortColumn(int col) { m_nSortColumn = col; }
    int GetSortColumn() const { return m_nSortColumn; }
    void SetEditable(BOOL on) { m_bEditable = on != FALSE; }
    BOOL IsEditable() const { return m_bEditable; }

    // --- selection and focus --------------------------------------------------------------
    CCellID GetFocusCell() const { return m_focus; }
    void SetFocusCell(int row, int col);
    void SetFocusCell(CCellID cell) { SetFocusCell(cell.row, cell.col); }
    CCellRange GetSelectedCellRange() const { return m_selection; }
    // Selects the cells of the range (nothing selected for an invalid range).
    void SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, BOOL forceRepaint = FALSE);
    void ResetSelectedRange();
    BOOL IsCellSelected(int row, int col) const;
    // Scrolls the rows and the columns so that the cell shows whole (its start when it is
    // wider than the room for it).
    BOOL EnsureVisible(int row, int col);
    // The cell under a client point; invalid outside the cells and on the scroll bars.
    CCellID GetCellFromPt(CPoint point) const;
    // A cell's rectangle in the client area (scrolled); false when the cell does not exist.
    BOOL GetCellRect(int row, int col, RECT* rect) const;

    // --- drawing --------------------------------------------------------------------------
    void RedrawCell(int row, int col);
    // A full repaint, skipped while redrawing is switched off.
    void Refresh();
    void SetRedraw(BOOL allow) { m_bAllowDraw = allow != FALSE; }
    BOOL GetRedraw() const { return m_bAllowDraw; }
    void ResetScrollBars();
    // True when the rows are taller than the room for them (the vertical bar shows).
    bool HasVerticalScroll() const;
    // True when the columns are wider than the room for them (the horizontal bar shows).
    bool HasHorizontalScroll() const;
    int GetScrollBarWidth() const { return 16; }
    // Where the cells show: the client area less the scroll bars.
    CRect GetCellsArea() const;
    // Where a scroll bar (SB_HORZ or SB_VERT) lies in the client area; empty when it does not
    // show.
    CRect GetScrollBarRect(int bar) const;
    // How far the columns are scrolled, in pixels (0: the first scrolled column starts right
    // of the fixed ones).
    int GetHorzScrollPos() const;
    // Scrolls the columns to that many pixels, kept within what the columns need.
    void SetHorzScrollPos(int pixels);

    // --- editing --------------------------------------------------------------------------
    // Starts the in-place editor on a cell that may be edited; false otherwise.
    BOOL EditCell(int row, int col);
    // Ends the edit: TRUE stores the text (OnEndEditCell), FALSE drops it.
    void EndEditing(BOOL keep = TRUE);
    bool IsEditing() const { return m_pEditor != nullptr; }
    // The in-place list of a drop-down cell being edited (null otherwise): its entries are the
    // cell's options; choosing one ends the edit with that text.
    CComboBox* GetInPlaceList() const;
    // The text of an edit that ended: stored in the cell and the parent told (GVN_ENDLABELEDIT).
    virtual void OnEndEditCell(int row, int col, CString text, LPARAM editData);

    // --- mouse ----------------------------------------------------------------------------
    // The selection rules of a left click (used by the window's handlers and by grids that
    // treat another click as a left one).
    void HandleLButtonDown(UINT flags, CPoint point);
    void HandleLButtonUp(UINT flags, CPoint point);
    bool IsRightButtonDown() const { return m_bRButtonDown; }
    void SetRightButtonDown(bool down) { m_bRButtonDown = down; }
    // Tells the parent (WM_NOTIFY) about a cell.
    void SendNotify(UINT code, int row, int col);

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* wnd) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    BOOL OnMouseHWheel(UINT flags, short delta, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void DrawCell(CDC& dc, int row, int col, CRect rect);
    CRect EditorRect(int row, int col) const;
    CRect ClientArea() const;
    int ClampScroll(int top) const;

private:
    class CInPlaceEdit;
    class CInPlaceList;
    struct SBars;
    struct SBarGeometry;
    // Which scroll bars show (none without a window).
    SBars Bars() const;
    int FixedColumnsWidth() const;
    int FixedRowsHeight() const;
    // The most the columns can be scrolled, in pixels.
    int MaxHorzScroll() const;
    int ClampHorzScroll(int pixels) const;
    // The track and thumb of a bar, and the scroll positions it spans.
    SBarGeometry BarGeometry(int bar) const;
    void PaintScrollBars(CDC& dc);
    // A left click on a scroll bar: pages, or starts dragging the thumb. False off the bars.
    bool ClickScrollBar(CPoint point);
    void DragThumb(CPoint point);
    // Scrolls the rows or the columns by that much (rows, or pixels) and repaints.
    void ScrollRowsBy(int rows);
    void ScrollColumnsBy(int pixels);
    // Scrolls the columns so the next (steps > 0) or the previous column starts at the left.
    void ScrollColumnSteps(int steps);
    // What a scroll leaves behind: an edit in place would no longer sit over its cell.
    void EndEditingForScroll();
    // The cell's rectangle with its right edge kept inside the cells area, for its contents.
    CRect ContentRect(CRect rect) const;
    // True for what shows of a cell cut by the cells' right edge when it is too narrow for "…".
    bool IsSliverAtTheEdge(CDC& dc, const CRect& cell, const CRect& content) const;
    // A row of plain cells, one for each column (a kept block when there is one).
    GRID_ROW NewRow();
    // Keeps the block of a row deleted at the end for the next row made (which empties it).
    void KeepCells(GRID_ROW& row);
    // Makes the row's cells as many as the columns, keeping those of the columns kept.
    void ResizeCells(GRID_ROW& row, int oldCols) const;
    int DefaultRowHeight(int row) const;
    int DefaultColumnWidth(int col) const;

    // The rows in place: a cell is reached through its row's cell list alone.
    std::vector<GRID_ROW> m_rows;
    // Blocks of cells of rows deleted, of the column count, emptied when taken again: a grid
    // filled again with as many rows makes no new ones.
    std::vector<std::unique_ptr<CGridCellBase[]>> m_keptCells;
    std::vector<int> m_colWidths;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    CGridDefaultCell m_defaults[4];

    int m_nGridLines = GVL_BOTH;
    COLORREF m_crGridLines = RGB(192, 192, 192);
    COLORREF m_crGridBk = RGB(255, 255, 255);
    CImageList* m_pImageList = nullptr;

    bool m_bListMode = false;
    bool m_bSingleRow = false;
    bool m_bFixedRowSelection = true;
    bool m_bTrackFocus = true;
    bool m_bEnableSelection = true;
    bool m_bEditable = true;
    int m_nSortColumn = -1;
    bool m_bAllowDraw = true;
    bool m_bRButtonDown = false;

    CCellID m_focus;
    CCellID m_clickDown;
    bool m_bClickOnFocus = false;
    CCellRange m_selection;
    int m_nTopRow = 0; // first scrolled row shown under the fixed rows
    // How far the columns were scrolled, in pixels; read through GetHorzScrollPos, which keeps
    // it within what the columns need now (they change width often: sizing, stretching).
    int m_nScrollX = 0;
    // A thumb being dragged: its bar (-1: none), where the drag started and the position then.
    int m_nDragBar = -1;
    CPoint m_dragFrom;
    int m_nDragPosFrom = 0;

    std::unique_ptr<CWnd> m_pEditor;
    CCellID m_editCell;
    LPARAM m_editData = 0;
    CFont m_cellFont;
};
