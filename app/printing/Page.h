// One printed sheet laid over a printing context. Everything is placed through the page: text at
// a row and column, text in boxes and regions, tables, lines, boxes, check boxes and pictures,
// in page units (device pixels) or in inches. Operations that set the state for their own
// drawing save it first and restore it after, so the caller's settings survive.
//
// Texts are never used as format texts: the formatted operations take a format written in the
// code and the data as its arguments ("%s"), formatted into a text of any length.
#pragma once

#include "PrintState.h"
#include "Printer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CPrintRegion;
struct PrintTableDef;

class CPage
{
public:
    static constexpr int kStackDepth = 10;
    using TextSource = std::function<std::string(int id)>;

    CPage(CPrintDC* dc, int left, int top, int right, int bottom);
    // The same with a back end of the caller's (one that records what it is asked to draw).
    CPage(CPrintDC* dc, int left, int top, int right, int bottom,
          std::unique_ptr<CPrinter> printer);
    virtual ~CPage();
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    void SetTextSource(TextSource source) { m_source = std::move(source); }

    // The text engine of the row/column operations: column -1 continues after the last text.
    virtual int PrintAtColumn(const CString& text, int column, int flags, int size);
    // A cell of a printed table (nothing before the table is printed).
    virtual void PrintTableCell(PrintTableDef& def, int row, int column, int size, int flags,
                                const char* format, ...);

    // Row/column text: the row below the text plus the line-spacing gap.
    virtual int PrintText(int row, int column, const char* format, ...);
    virtual double PrintTextInch(double row, double column, const char* format, ...);
    virtual int PrintStyled(int row, int column, int flags, int size, const char* format, ...);
    virtual double PrintStyledInch(double row, double column, int flags, int size,
                                   const char* format, ...);
    // Like PrintStyled; the column comes back as the end of the text, to continue the line.
    virtual int PrintAdvance(int row, int& column, int flags, int size, const char* format, ...);
    virtual double PrintAdvanceInch(double row, double& column, int flags, int size,
                                    const char* format, ...);
    virtual int PrintSource(int row, int column, int id);
    virtual double PrintSourceInch(double row, double column, int id);
    virtual int PrintSourceStyled(int row, int column, int flags, int size, int id);
    virtual double PrintSourceStyledInch(double row, double column, int flags, int size, int id);

    // Region text: row relative to the region's current top, column to its text left.
    virtual int PrintInRegion(CPrintRegion* region, int row, int column, int flags, int size,
                              const char* format, ...);
    virtual double PrintInRegionInch(CPrintRegion* region, double row, double column, int flags,
                                     int size, const char* format, ...);
    virtual int PrintSourceInRegion(CPrintRegion* region, int row, int column, int flags,
                                    int size, int id);
    virtual double PrintSourceInRegionInch(CPrintRegion* region, double row, double column,
                                           int flags, int size, int id);

    // Text in a box.
    virtual void PrintInBox(int top, int left, int bottom, int right, int flags, int size,
                            const CString& text);
    virtual void PrintInBoxInch(double top, double left, double bottom, double right, int flags,
                                int size, const CString& text);
    virtual void PrintSourceInBox(int top, int left, int bottom, int right, int flags, int size,
                                  int id);
    virtual void PrintSourceInBoxInch(double top, double left, double bottom, double right,
                                      int flags, int size, int id);
    virtual void PrintInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                                  int flags, int size, const CString& text);
    virtual void PrintInRegionBoxInch(CPrintRegion* region, double top, double left,
                                      double bottom, double right, int flags, int size,
                                      const CString& text);
    virtual void PrintSourceInRegionBox(CPrintRegion* region, int top, int left, int bottom,
                                        int right, int flags, int size, int id);
    virtual void PrintSourceInRegionBoxInch(CPrintRegion* region, double top, double left,
                                            double bottom, double right, int flags, int size,
                                            int id);

    virtual double SetLineSpacing(double spacing);
    // The previous face; a non-empty face replaces it.
    virtual CString SetFontFace(const CString& face);
    virtual double GetNextColumnInch(bool addGap);
    virtual int GetNextColumn(bool addGap);
    virtual COLORREF SetTextColor(COLORREF color);
    virtual int SetPointSize(int points);
    // A limit above 0 replaces the limit, -1 resets it to the page's size, anything else only
    // reads it; the previous limit is returned.
    virtual int SetRightLimit(int limit);
    virtual double SetRightLimitInch(double limit);
    virtual int SetBottomLimit(int limit);
    virtual double SetBottomLimitInch(double limit);

    // Lines and boxes; a line style or fill of PTF_KEEP keeps the state's.
    virtual void DrawLine(int top, int left, int bottom, int right, int penWidth, int lineStyle);
    virtual void DrawLineInch(double top, double left, double bottom, double right, int penWidth,
                              int lineStyle);
    virtual void DrawLineInRegion(CPrintRegion* region, int top, int left, int bottom, int right,
                                  int penWidth, int lineStyle);
    virtual void DrawLineInRegionInch(CPrintRegion* region, double top, double left,
                                      double bottom, double right, int penWidth, int lineStyle);
    virtual void DrawBox(int top, int left, int bottom, int right, int penWidth, int fill,
                         int lineStyle);
    virtual void DrawBoxInch(double top, double left, double bottom, double right, int penWidth,
                             int fill, int lineStyle);
    virtual void DrawBoxInRegion(CPrintRegion* region, int top, int left, int bottom, int right,
                                 int penWidth, int fill, int lineStyle);
    virtual void DrawBoxInRegionInch(CPrintRegion* region, double top, double left,
                                     double bottom, double right, int penWidth, int fill,
                                     int lineStyle);
    // A square of the point size with its label (printed as written).
    virtual void DrawCheckBox(const CString& label, bool marked, int row, int column, int size,
                              bool labelFirst, int penWidth, int checkFill, int flags);
    virtual void DrawCheckBoxInch(const CString& label, bool marked, double row, double column,
                                  int size, bool labelFirst, int penWidth, int checkFill,
                                  int flags);
    virtual void DrawCheckBoxInRegion(CPrintRegion* region, const CString& label, bool marked,
                                      int row, int column, int size, bool labelFirst,
                                      int penWidth, int checkFill, int flags);
    virtual void DrawCheckBoxInRegionInch(CPrintRegion* region, const CString& label,
                                          bool marked, double row, double column, int size,
                                          bool labelFirst, int penWidth, int checkFill,
                                          int flags);

    virtual void PrintTable(PrintTableDef& def);
    // A region of the page; null when it does not fit the page.
    virtual CPrintRegion* CreateRegion(int top, int left, int bottom, int right, int fill);
    virtual CPrintRegion* CreateRegionInch(double top, double left, double bottom, double right,
                                           int fill);
    // A picture file stretched into the box; false when it cannot be read.
    virtual bool PrintBitmap(int top, int left, int bottom, int right, const CString& file);
    virtual bool PrintBitmapInch(double top, double left, double bottom, double right,
                                 const CString& file);
    virtual void GetPageSizeInch(double& width, double& height) const;

    // Unit conversions: truncated; 0 or less converts to 0 (inches) or 0.0 (below 1 unit).
    int InchToUnitsX(double inches) const;
    int InchToUnitsY(double inches) const;
    double UnitsToInchX(int units) const;
    double UnitsToInchY(int units) const;

    // The state stack: false when the push is refused (the stack is full) or nothing to pop.
    bool PushState();
    bool PopState();
    int GetStackDepth() const { return m_top + 1; }

    PrintState& State() { return m_state; }
    CPrinter& Printer() { return *m_printer; }
    CPrintDC* GetDC() const { return m_dc; }
    int GetDpiX() const { return m_dpiX; }
    int GetDpiY() const { return m_dpiY; }
    int GetOrientation() const { return m_orientation; }
    double GetLineSpacing() const { return m_spacing; }
    // The last text's end column as the page keeps it.
    int GetEndColumn() const { return m_endColumn; }
    void RememberEndColumn() { m_endColumn = m_state.endColumn; }

private:
    // inches in device units: by the dots per inch in the text mapping mode (or without a
    // context), else by the page's inches per unit; 0 for no length.
    int InchToUnits(double inches, int dpi, double inchesPerUnit) const;
    int RowText(int row, int column, int flags, int size, const CString& text);
    // RowText with the place and the next row in inches.
    double RowTextInch(double row, double column, int flags, int size, const CString& text);
    int SpacingGap() const;
    CString SourceText(int id) const;
    void BoxText(int top, int left, int bottom, int right, int flags, int size,
                 const CString& text);
    // Region forms: translate by the region and clip to its edges; apply its fill rules.
    class CRegionFill;
    void RegionBox(CPrintRegion* region, int& top, int& left, int& bottom, int& right) const;
    // Runs draw(top, left, bottom, right) on the box moved into the region and clipped to it,
    // under the region's fill rules; nothing without a region.
    template <class Draw>
    void DrawInRegionBox(CPrintRegion* region, int top, int left, int bottom, int right,
                         Draw draw);
    int RegionText(CPrintRegion* region, int row, int column, int flags, int size,
                   const CString& text);
    double RegionTextInch(CPrintRegion* region, double row, double column, int flags, int size,
                          const CString& text);
    // The current state's corners for a line, box, text box or picture, and its line style
    // unless PTF_KEEP.
    void SetShapeState(int top, int left, int bottom, int right, int lineStyle);
    void Line(int top, int left, int bottom, int right, int penWidth, int lineStyle);
    void Box(int top, int left, int bottom, int right, int penWidth, int fill, int lineStyle);

    std::unique_ptr<CPrinter> m_printer;
    CPrintDC* m_dc;
    PrintState m_state;
    PrintState m_stack[kStackDepth];
    int m_top = -1;
    int m_dpiX = 600;
    int m_dpiY = 600;
    int m_widthUnits = 0;
    int m_heightUnits = 0;
    double m_widthInch = 0;
    double m_heightInch = 0;
    int m_orientation = 0;
    double m_spacing = 1.0;
    TextSource m_source;
    int m_endColumn = 0;
    TEXTMETRIC m_metrics;
    std::vector<std::unique_ptr<CPrintRegion>> m_regions;
};

// printf into a text of any length (the format is the program's, never data).
CString FormatPrintText(const char* format, va_list args);
