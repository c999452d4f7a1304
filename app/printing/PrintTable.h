// Regions of a page and ruled tables.
#pragma once

#include "CString.h"

class CPage;
class CPrintTable;

// A rectangle of a page with its own fill, caption and text flow.
class CPrintRegion
{
public:
    virtual ~CPrintRegion() = default;
    // 1 when the rectangle fits the page (then filled), 0 otherwise.
    virtual int Create(CPage* page, int top, int left, int right, int bottom);
    // A caption band at the region's top; region text then starts below it.
    virtual void PrintCaption(const CString& text, int size, int flags, int fill);
    virtual void DrawBorder();

    int currentTop = 0;
    int textLeft = 0;
    int top = 0, left = 0, right = 0, bottom = 0;
    int fill = 0;
    CPage* page = nullptr;
};

struct PrintTableColumn
{
    double width = 0;
    CString header;
    int fill = 0;
};

// What a table looks like; filled by the caller before CPage::PrintTable.
struct PrintTableDef
{
    static constexpr int kMaxColumns = 25;

    PrintTableDef();
    ~PrintTableDef();
    PrintTableDef(const PrintTableDef&) = delete;
    PrintTableDef& operator=(const PrintTableDef&) = delete;

    int rowLineStep = 0;
    int inInches = 0;
    int equalWidths = 1;
    int headerFill = 0;
    int pointSize = 10;
    int penWidth = 1;
    int columnCount = 2;
    int rowCount = 2;
    int outerFrame = 1;
    int columnLines = 1;
    int rowLines = 1;
    int freeRows = 0;
    int noHeader = 0;
    int headerRows = 1;
    int linesPerRow = 1;
    double top = 0, left = 0, right = 0;
    double bottom = 0;
    PrintTableColumn columns[kMaxColumns];
    CPrintTable* table = nullptr; // owned

    // The column count kept within 0..25.
    int Columns() const;
};

class CPrintTable
{
public:
    CPrintTable(CPage* page, PrintTableDef* def) : m_page(page), m_def(def) {}
    virtual ~CPrintTable() = default;

    virtual void Print();
    // A cell of the fixed grid; ignored outside the rows and columns.
    virtual void PrintCell(const CString& text, int row, int column, int size, int flags);
    // A cell addressed freely (tables with free rows only).
    virtual void PrintFreeCell(const CString& text, int row, int column, int size, int flags);
    virtual void PrintHeaders();
    virtual void DrawFrame();
    virtual void DrawRowLines();
    virtual void DrawColumnLines();
    // A body row's height (body true) or a header line's, in page units.
    virtual int GetLineHeight(bool body) const;
    // An extension point: computes the cell's box and fill, leaving the page unchanged.
    virtual void PrepareCell(int row, int column);

    int HeaderHeight() const;
    int ColumnLeft(int column) const;

private:
    void Cell(const CString& text, int row, int column, int size, int flags);

    CPage* m_page;
    PrintTableDef* m_def;
};
