// CXGrid: a grid whose data rows are bound one to one to the items of an item list (the row
// record's extra pointer holds the item) and whose columns show named attributes of them. It
// fills itself from the list, writes edited cells back into the items, takes its look and its
// columns from an optional style item, stripes alternate rows, moves a row together with its
// item, copies and pastes an item as XML text through the clipboard, and selects on the right
// button (with an optional popup menu).
//
// The program's own grids leave the style item, caption list, item factory, document and popup
// menu unset; the library grids set them.
#pragma once

#include "Collections.h"
#include "ui/GridCtrl.h"
#include "ui/Menu.h"

#include <memory>

class CDocument;
class CXMLDataList;
class CXMLFile;
class CXMLItem;

// Sent to the parent before the popup menu shows (wParam the menu id).
constexpr UINT WM_XGRID_POPUP = 0x8001;

class CXGrid : public CGridCtrl
{
    DECLARE_DYNCREATE(CXGrid)

public:
    CXGrid();
    ~CXGrid() override;

    // --- members the owner sets ---------------------------------------------------------
    CDocument* m_pDocument = nullptr;
    CString m_strItemElementName;
    std::unique_ptr<CXMLItem> m_pStyleItem;
    COLORREF m_crStripColor;
    const CStringArray* m_pCaptions = nullptr;
    bool m_bWriteBack = false;
    CStringArray m_ColumnAttributes;
    CStringArray m_ColumnAlignments;
    CXMLDataList* m_pItemList = nullptr;
    CXMLFile* m_pItemFactory = nullptr;
    UINT m_nPopupMenuId = 0;
    CMenu m_PopupMenu;

    // --- the grid kit's hooks -------------------------------------------------------------
    LPARAM GetItemData(int row, int col) const override;
    void OnEndEditCell(int row, int col, CString text, LPARAM editData) override;

    // --- operations -----------------------------------------------------------------------
    virtual void SetItemList(CXMLDataList* list);
    virtual void ShowColumnNames();
    virtual void ApplyStyle();
    virtual void MoveRowUp();
    virtual void MoveRowDown();
    virtual void CopyRow();
    virtual int PasteRow();
    virtual int InsertItemCopy(CXMLFile* document);
    virtual void SetHeaderTexts();
    virtual int AddItemRow(CXMLItem* item);
    virtual void RefreshRow(int row);
    virtual bool RemoveItem(CXMLItem* item);
    virtual void LoadLayout();

    CXMLItem* GetRowItem(int row) const;
    bool SetRowItem(int row, CXMLItem* item);
    void SelectRow(int row);
    void SelectRowByAttribute(const CString& value, const CString& attribute);
    void SetFixedBkColor(COLORREF color);
    void SetDefaultRowHeight(int height);
    void SetRowBkColor(int row, int firstCol, int lastCol, COLORREF color);
    void ApplyStripes(int firstCol, int lastCol);
    void StretchColumn(int col);
    // A list of that many columns without a header row: no selection, no sorting, clicks on
    // whole rows.
    void ShowAsPlainList(int columns);

    // The right button's selection rule: a click inside the selected rows keeps them, any
    // other click selects as a left click would.
    void HandleRButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point) override;

    // The text format of an alignment word ("LEFT", "RIGHT", anything else centred).
    static UINT AlignmentFormat(const CString& alignment);

    // The grid window's width (the room the columns may fill).
    virtual int GridWindowWidth() const;

protected:
    // The popup menu at a screen point, owned by the parent; returns the chosen command, 0 when
    // the menu was dismissed.
    virtual UINT TrackPopup(CMenu& menu, CPoint screenPoint);

private:
    void MoveRow(int step);
};
