// The printed page's arithmetic, seen through a back end that records what it is asked to draw
// (and still measures and draws on a measuring context, so rows and end columns are real).
#include "Page.h"
#include "PrintPicture.h"
#include "PrintTable.h"
#include "PrintOutput.h"

#include <gtest/gtest.h>

namespace
{
struct Drawn
{
    char kind; // 'T' text, 'L' line, 'B' box, 'F' fill
    PrintState state;
    COLORREF textColor;
};

class CRecordingPrinter : public CPrinter
{
public:
    explicit CRecordingPrinter(std::vector<Drawn>* log) : m_log(log) {}
    // Texts are noted after drawing, with the row and end column they gave.
    int RenderText(PrintState& s, double spacing) override
    {
        const COLORREF color = s.dc ? s.dc->GetTextColor() : 0;
        const int result = CPrinter::RenderText(s, spacing);
        m_log->push_back({'T', s, color});
        return result;
    }
    void RenderLine(PrintState& s, int width) override
    {
        Note('L', s);
        CPrinter::RenderLine(s, width);
    }
    void RenderBox(PrintState& s, int width) override
    {
        Note('B', s);
        CPrinter::RenderBox(s, width);
    }
    void FillBox(PrintState& s) override
    {
        Note('F', s);
        CPrinter::FillBox(s);
    }

private:
    void Note(char kind, const PrintState& s)
    {
        m_log->push_back({kind, s, s.dc ? s.dc->GetTextColor() : 0});
    }
    std::vector<Drawn>* m_log;
};

// A sheet of width x height pixels at 600 dpi on a measuring context.
struct Sheet
{
    Sheet(int width = 5100, int height = 6600, bool printing = true,
          int orientation = DMORIENT_PORTRAIT)
    {
        dc.CreateMeasuring(600, 600, width, height, printing, orientation);
        page = std::make_unique<CPage>(&dc, 0, 0, width, height,
                                       std::make_unique<CRecordingPrinter>(&log));
    }
    std::vector<Drawn> Of(char kind) const
    {
        std::vector<Drawn> out;
        for (const Drawn& d : log)
            if (d.kind == kind)
                out.push_back(d);
        return out;
    }
    CPrintDC dc;
    std::vector<Drawn> log;
    std::unique_ptr<CPage> page;
};
} // namespace

TEST(PrintPage, HorizontalOffsetCentresALetterWideAreaOnWiderPaper)
{
    struct Case
    {
        int width;
        bool printing;
        int orientation;
        int offset;
    } cases[] = {
        // (11 - 10.5) in x 600 = 300, halved.
        {6600, true, DMORIENT_LANDSCAPE, 150},
        // (8.5 - 8) in x 600 = 300, halved.
        {5100, true, DMORIENT_PORTRAIT, 150},
        // A4 portrait, 4960 px = 8.2667 in: (0.2667 in x 600) truncated to 160, halved.
        {4960, true, DMORIENT_PORTRAIT, 80},
        // Without a printing context the portrait rule holds: (11 - 8) x 600 = 1800, halved.
        {6600, false, DMORIENT_LANDSCAPE, 900},
        // Landscape letter wide 10.5 in is not beyond 10.9 in.
        {6300, true, DMORIENT_LANDSCAPE, 0},
        // Exactly 8 in portrait is not wider than 8 in.
        {4800, true, DMORIENT_PORTRAIT, 0},
    };
    for (const Case& c : cases)
    {
        Sheet sheet(c.width, 6600, c.printing, c.orientation);
        EXPECT_EQ(sheet.page->State().offset, c.offset) << c.width;
    }
}

TEST(PrintPage, LimitsAndInchConversions)
{
    Sheet sheet;
    CPage& page = *sheet.page;
    EXPECT_EQ(page.SetBottomLimit(3000), 6600);
    EXPECT_EQ(page.SetRightLimit(4000), 5100);
    // -1 resets the bottom limit to the page height and leaves the right limit alone.
    EXPECT_EQ(page.SetBottomLimit(-1), 3000);
    EXPECT_EQ(page.State().bottomLimit, 6600);
    EXPECT_EQ(page.State().rightLimit, 4000);
    // 0 or another negative value only reads.
    EXPECT_EQ(page.SetRightLimit(0), 4000);
    EXPECT_EQ(page.SetRightLimit(-5), 4000);
    EXPECT_EQ(page.State().rightLimit, 4000);
    // Inch forms: 2 in at 600 dpi is 1200.
    EXPECT_DOUBLE_EQ(page.SetBottomLimitInch(2.0), 11.0);
    EXPECT_EQ(page.State().bottomLimit, 1200);

    struct Conversion
    {
        double inches;
        int units;
    } conversions[] = {{-1.0, 0}, {0.0, 0}, {0.001, 0}, {0.5, 300}, {1.0 / 3.0, 200},
                       {8.5, 5100}};
    for (const Conversion& c : conversions)
    {
        EXPECT_EQ(page.InchToUnitsX(c.inches), c.units) << c.inches;
        EXPECT_EQ(page.InchToUnitsY(c.inches), c.units) << c.inches;
    }
    EXPECT_DOUBLE_EQ(page.UnitsToInchX(0), 0.0);
    EXPECT_DOUBLE_EQ(page.UnitsToInchY(300), 0.5);
}

TEST(PrintPage, RowTextContinuesLinesAndAddsTheLineSpacingGap)
{
    // Portrait letter: an offset of 150 shifts the drawing, not the page's columns.
    Sheet sheet;
    CPage& page = *sheet.page;
    const int next = page.PrintStyled(600, 300, PTF_LEFT | PTF_SINGLELINE, 10, "%s", "Alpha");
    const int end = page.GetNextColumn(false);
    EXPECT_GT(end, 300);
    EXPECT_EQ(next, page.State().nextRow);
    EXPECT_GT(next, 600);

    // Column -1 continues right after the previous text.
    page.PrintStyled(600, -1, PTF_LEFT | PTF_SINGLELINE, 10, "%s", "Beta");
    const std::vector<Drawn> texts = sheet.Of('T');
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].state.left, 300);
    EXPECT_EQ(texts[1].state.left, end);
    EXPECT_EQ(texts[1].state.offset, 150);

    // Spacing 1.5 adds half of the point size: 10 pt = 83 px at 600 dpi, half truncated = 41.
    EXPECT_DOUBLE_EQ(page.SetLineSpacing(1.5), 1.0);
    const int spaced = page.PrintStyled(1000, 300, PTF_LEFT | PTF_SINGLELINE, 10, "%s", "Gamma");
    EXPECT_EQ(spaced, page.State().nextRow + 41);
    // 0 or less only reads.
    EXPECT_DOUBLE_EQ(page.SetLineSpacing(0), 1.5);
    EXPECT_DOUBLE_EQ(page.SetLineSpacing(1.0), 1.5);

    // An empty text draws nothing and keeps the last text's row and end column.
    const int before = page.State().nextRow;
    const int beforeEnd = page.GetNextColumn(false);
    EXPECT_EQ(page.PrintStyled(2000, 300, PTF_KEEP, 0, "%s", ""), before);
    EXPECT_EQ(page.GetNextColumn(false), beforeEnd);
    // A gap adds the widest character of the font.
    EXPECT_GT(page.GetNextColumn(true), beforeEnd);
}

TEST(PrintPage, TextsAreNeverFormatTexts)
{
    Sheet sheet;
    CPage& page = *sheet.page;
    PrintTableDef def;
    def.columnCount = 1;
    def.rowCount = 1;
    def.left = 100;
    def.right = 2000;
    page.PrintTable(def);
    sheet.log.clear();
    page.PrintTableCell(def, 0, 0, 10, 0x20, "%s", "%s%n%x");
    page.DrawCheckBox(L"%n%s%d", true, 1000, 100, 10, false, 1, 0, 0x20);
    page.PrintInBox(1500, 100, 1800, 2000, 0x20, 10, L"%s%n");
    const std::vector<Drawn> texts = sheet.Of('T');
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].state.text, CString(L"%s%n%x"));
    EXPECT_EQ(texts[1].state.text, CString(L"%n%s%d"));
    EXPECT_EQ(texts[2].state.text, CString(L"%s%n"));
    // A long text is kept whole (no fixed buffer).
    const std::string longText(20000, 'x');
    page.PrintText(2000, 100, "%s", longText.c_str());
    EXPECT_EQ(sheet.Of('T').back().state.text.GetLength(), 20000);
}

TEST(PrintPage, AnEleventhPushIsRefusedAndDrawingGoesOn)
{
    Sheet sheet;
    CPage& page = *sheet.page;
    page.State().pointSize = 12;
    for (int i = 0; i < CPage::kStackDepth; ++i)
        EXPECT_TRUE(page.PushState()) << i;
    EXPECT_FALSE(page.PushState());
    EXPECT_EQ(page.GetStackDepth(), CPage::kStackDepth);
    page.DrawBox(100, 100, 200, 200, 1, FILL_BLACK, 0);
    ASSERT_EQ(sheet.Of('B').size(), 1u);
    EXPECT_EQ(sheet.Of('B')[0].state.fill, FILL_BLACK);
    for (int i = 0; i < CPage::kStackDepth; ++i)
        EXPECT_TRUE(page.PopState());
    EXPECT_FALSE(page.PopState());
    EXPECT_EQ(page.State().pointSize, 12);
}

TEST(PrintPage, BoxesLinesAndRegionsLeaveTheStateAsItWas)
{
    Sheet sheet;
    CPage& page = *sheet.page;
    const PrintState before = page.State();
    page.DrawBoxInch(1, 1, 2, 2, 1, FILL_GRAY, LINE_DASHED);
    page.DrawLine(10, 10, 20, 20, 1, 0);
    page.PrintInBox(100, 100, 300, 900, 0x20, 14, L"Box");
    CPrintRegion* region = page.CreateRegion(1000, 500, 2000, 3000, FILL_DARKGRAY);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->textLeft, 501);
    EXPECT_EQ(region->currentTop, 1001);
    // Region text: the row is relative to the region and comes back relative to it.
    const int row = page.PrintInRegion(region, 0, 0, 0x220, 10, "%s", "In region");
    const Drawn last = sheet.Of('T').back();
    EXPECT_EQ(last.state.top, 1001);
    EXPECT_EQ(last.state.left, 501);
    EXPECT_EQ(last.state.rightLimit, 3000);
    EXPECT_EQ(last.textColor, RGB(255, 255, 255)); // dark fill: white text
    EXPECT_EQ(row, last.state.nextRow - 1001);
    EXPECT_EQ(page.State().top, before.top);
    EXPECT_EQ(page.State().pointSize, before.pointSize);
    EXPECT_EQ(page.State().fill, before.fill);
    EXPECT_EQ(page.State().rightLimit, before.rightLimit);
    EXPECT_EQ(page.GetStackDepth(), 0);
    EXPECT_EQ(page.GetDC()->GetTextColor(), RGB(0, 0, 0));
    // A region beyond the page is not made.
    EXPECT_EQ(page.CreateRegion(0, 0, 7000, 100, 0), nullptr);
    EXPECT_EQ(page.CreateRegion(-1, 0, 100, 100, 0), nullptr);
}

TEST(PrintTable, HeaderBandTakesTheLastColumnsDifferenceAndNamesEmptyTitles)
{
    Sheet sheet;
    PrintTableDef def;
    def.equalWidths = 0;
    def.columnCount = 2;
    def.rowCount = 1;
    def.left = 100;
    def.right = 3100;
    def.top = 100;
    def.columns[0].width = 1000;
    def.columns[1].width = 1000;
    sheet.page->PrintTable(def);
    const std::vector<Drawn> texts = sheet.Of('T');
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].state.text, CString(L"Col 1"));
    EXPECT_EQ(texts[1].state.text, CString(L"Col 2"));
    EXPECT_EQ(texts[0].state.flags, 0x891);
    // Widths add up to 2000 of 3000: the last column takes the remaining 1000.
    EXPECT_EQ(texts[1].state.left, 1100);
    EXPECT_EQ(texts[1].state.rightLimit, 3100);
    EXPECT_DOUBLE_EQ(def.columns[1].width, 2000);
}

TEST(PrintTable, RowLinesWithAStepAndHeaderFill)
{
    // 10 pt rows at 600 dpi: 10 / 72 x 600 x 1.5 = 125. Two header lines without the factor
    // 1.5: 83 each, a band of 166.
    struct Case
    {
        int noHeader;
        std::vector<int> lines;
    } cases[] = {
        // No header: candidates at top + R + j R; step 2 draws j = 1, 3: under rows 2 and 4.
        {1, {100 + 2 * 125, 100 + 4 * 125}},
        // A band of 166: candidates at top + 166 + j R; j = 1, 3: under rows 1 and 3.
        {0, {100 + 166 + 125, 100 + 166 + 3 * 125}},
    };
    for (const Case& c : cases)
    {
        Sheet sheet;
        PrintTableDef def;
        def.columnCount = 2;
        def.rowCount = 4;
        def.rowLineStep = 2;
        def.noHeader = c.noHeader;
        def.headerRows = 2;
        def.columnLines = 0;
        def.headerFill = 8;
        def.left = 100;
        def.right = 2100;
        def.top = 100;
        sheet.page->PrintTable(def);
        std::vector<int> lines;
        for (const Drawn& d : sheet.Of('L'))
            lines.push_back(d.state.top);
        EXPECT_EQ(lines, c.lines) << c.noHeader;
        const std::vector<Drawn> texts = sheet.Of('T');
        if (c.noHeader)
            EXPECT_TRUE(texts.empty());
        else
        {
            ASSERT_EQ(texts.size(), 2u);
            // Header fill 8: white bold centred text on black.
            EXPECT_EQ(texts[0].state.fill, 8);
            EXPECT_EQ(texts[0].textColor, RGB(255, 255, 255));
            EXPECT_EQ(texts[0].state.flags & (PTF_BOLD | PTF_CENTER | PTF_FRAMED), 0x91);
        }
        EXPECT_EQ(sheet.page->GetDC()->GetTextColor(), RGB(0, 0, 0));
    }
}

TEST(PrintTable, BottomComesBackInInchesAndCellsStayInsideTheTable)
{
    Sheet sheet;
    PrintTableDef def;
    def.inInches = 1;
    def.noHeader = 1;
    def.rowCount = 4;
    def.columnCount = 30; // more than a table holds: 25 are used
    def.top = 1.0;
    def.left = 0.5;
    def.right = 7.0;
    sheet.page->PrintTable(def);
    // 600 + 4 x 125 = 1100 px = 1.8333 in.
    EXPECT_NEAR(def.bottom, 1100.0 / 600.0, 1e-12);
    // Columns were converted to page units: 6.5 in / 25 = 156 px each (integer division).
    EXPECT_DOUBLE_EQ(def.columns[0].width, 156);
    sheet.log.clear();
    for (int column : {-1, 25, 30})
        sheet.page->PrintTableCell(def, 0, column, 10, 0x20, "%s", "outside");
    sheet.page->PrintTableCell(def, 4, 0, 10, 0x20, "%s", "below");
    EXPECT_TRUE(sheet.Of('T').empty());
    // A cell inside: inset by 20, single line and vertically centred, size kept to the table's.
    sheet.page->PrintTableCell(def, 1, 2, 14, 0x20, "%s", "inside");
    const std::vector<Drawn> texts = sheet.Of('T');
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].state.left, 300 + 2 * 156 + 20);
    EXPECT_EQ(texts[0].state.top, 600 + 125 + 20);
    EXPECT_EQ(texts[0].state.pointSize, 10);
    EXPECT_EQ(texts[0].state.flags, 0x20 | 0xA00);
}

TEST(PrintPicture, APictureIsFittedWithItsAspectRatioAndCentred)
{
    CPrintDC dc;
    dc.CreateMeasuring(300, 300, 2550, 3300);
    CPage page(&dc, 0, 0, 2550, 3300);
    // 600 x 300 pixels at 300 dpi are 2 x 1 in; in a 4 x 4 in box they become 4 x 2 in, with
    // 1 in above and below.
    const FittedBox box = FitPicture(page, 600, 300, 0, 0, 4, 4);
    EXPECT_DOUBLE_EQ(box.left, 0);
    EXPECT_DOUBLE_EQ(box.right, 4);
    EXPECT_DOUBLE_EQ(box.top, 1);
    EXPECT_DOUBLE_EQ(box.bottom, 3);
    // A portrait picture (300 x 600) on a landscape 11 x 8.5 in area: height 8.5, width 4.25,
    // centred: left = 5.5 - 2.125.
    const FittedBox tall = FitPicture(page, 300, 600, 0, 0, 8.5, 11);
    EXPECT_DOUBLE_EQ(tall.top, 0);
    EXPECT_DOUBLE_EQ(tall.bottom, 8.5);
    EXPECT_DOUBLE_EQ(tall.left, 3.375);
    EXPECT_DOUBLE_EQ(tall.right, 7.625);
}

// A cell's text wider than its cell ends in an ellipsis inside the cell, never in a letter cut
// at the cell's edge (a cut reference reads as another one). On a 600 dpi sheet of 3 x 2 in, a
// table of two 1 in columns from 0.5 in and 1 in down: the first cell's text box runs from x 320
// to 880 (inset by 20), its row from y 600 to 725. Capital letters fill the text's height; the
// ellipsis's dots sit on its base line only, so the last inked column of the first cell holds
// ink in the text's lower third alone. Its picture: printing/cell-ellipsis.png.
TEST(PrintTable, ACellTextWiderThanItsCellEndsInAnEllipsis)
{
    CPrintDC sheet;
    ASSERT_TRUE(sheet.CreatePicture(600, 600, 1800, 1200));
    CPage page(&sheet, 0, 0, 1800, 1200, std::make_unique<CPrinter>());
    PrintTableDef def;
    def.inInches = 1;
    def.noHeader = 1;
    def.rowCount = 1;
    def.columnCount = 2;
    def.top = 1.0;
    def.left = 0.5;
    def.right = 2.5;
    page.PrintTable(def);
    page.PrintTableCell(def, 0, 0, 10, 0x20, "%s", "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH");
    page.PrintTableCell(def, 0, 1, 10, 0x20, "%s", "HH");
    ASSERT_TRUE(
        sheet.WritePng(FromUtf8((testing_print::OutputFolder() / "cell-ellipsis.png").string())));
    const auto inked = [&](int x, int y) { return GetRValue(sheet.GetPixel(x, y)) < 128; };
    // The text's rows: those of the second cell's two letters.
    int top = -1, bottom = -1;
    for (int y = 605; y < 720; ++y)
        for (int x = 920; x < 1100; ++x)
            if (inked(x, y))
            {
                top = top < 0 ? y : top;
                bottom = y;
            }
    ASSERT_GT(top, 0) << "the short cell's letters are printed";
    ASSERT_GT(bottom - top, 20);
    int last = -1;
    for (int x = 305; x < 890; ++x)
        for (int y = top; y <= bottom; ++y)
            if (inked(x, y))
                last = x;
    ASSERT_GT(last, 700) << "the long cell's text reaches across its cell";
    EXPECT_LE(last, 880) << "the text stays inside its cell";
    for (int y = top; y < top + (bottom - top) * 2 / 3; ++y)
        EXPECT_FALSE(inked(last, y)) << "a letter is cut at x " << last << ", y " << y;
}
