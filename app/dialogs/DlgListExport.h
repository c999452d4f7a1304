// CDlgListExport: the project's items in a resizable grid, one section each for cabinets,
// appliances and accessories, with order number, reference, description, hinge side and the
// three measures; a spreadsheet export and, where an estimating program is configured, the
// hand-over to it. The caller gives the item list (not owned) built by the plan editor.
#pragma once

#include "HingeText.h"
#include "ItemListExport.h"
#include "SXButton.h"
#include "XGrid.h"
#include "ui/Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CXGridListExport : public CXGrid
{
public:
    CXGridListExport();

    // Fills the grid from the list's first item and its lists "Unit", "App" and "Acc".
    void SetItemList(CXMLDataList* list) override;
    // Sizes the columns to their texts, the order column 30 pixels, the description stretched.
    void SizeColumns();
    // The same with the texts' widths measured already (every row taken).
    void SizeColumns(const CColumnsFit& measured);
    // The rows as shown (sections with order 0), for the spreadsheet.
    std::vector<ItemListRow> GetRows() const;
    CString m_strHeaders[7];

    static constexpr COLORREF kSectionColor = RGB(200, 200, 252);

private:
    // What a fill keeps from row to row: the last order number, where the rows hold each
    // column's attribute, the room where values read from a file are converted, the hinge
    // words.
    struct SRowReading
    {
        int order = 0;
        std::uint32_t places[7] = {};
        std::wstring scratch;
        CHingeWords hingeWords;
    };
    // An item's row: its order number, its attributes and its hinge side in words.
    void FillItemRow(int row, CXMLItem& item, SRowReading& reading);
    // The text of a cell of the grid's rows, to be written in place.
    CGridText& TextOf(int row, int col);
};

class CDlgListExport : public CDialog
{
public:
    // estimateProgram: the outside estimating program (empty: the estimate button is hidden).
    CDlgListExport(CXMLDataList* items, CString estimateProgram, CWnd* parent = nullptr);

    CXMLDataList* m_pItemList;
    CXGridListExport m_Grid;
    CSXButton m_btnOK;
    CSXButton m_btnEstimate;
    CSXButton m_btnSpreadsheet;
    CString m_strEstimateProgram;
    // The project's path, or its title while it has none: the spreadsheet is proposed under
    // its name, in its folder (a title alone: in the data folder's "Docs").
    CString m_strProject;

    // The window rectangle remembered while the program runs (all -1 at first).
    static CRect s_Rect;

    // The exports; false after a reported failure or a cancelled file choice.
    bool ExportSpreadsheet();
    bool ExportEstimate();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
