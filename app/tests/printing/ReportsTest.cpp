// The photo page and the estimate: sheets counted by measuring, written to PDF and read back with
// poppler's pdfinfo and pdftotext, and drawn into pictures whose pixels are checked.
#include "Page.h"
#include "PrintTable.h"
#include "Reports.h"
#include "printing/ItemListFixtures.h"
#include "printing/PrintOutput.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace testing_items;
using namespace testing_print;

namespace
{
std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

CString Wide(const fs::path& path)
{
    return FromUtf8(path.string());
}

// An options list as "data/ReportList.xml" gives it.
struct Options
{
    CXMLItem* Add(const wchar_t* id)
    {
        CXMLItem* option = AddItemToList(list.CreateNamedItem(L"Option"), &list);
        option->SetAttribute(L"ID", id);
        return option;
    }
    CXMLDataList list;
};

// A plan given as rows; an empty plan builds nothing.
struct Plan
{
    ItemListBuilder Builder()
    {
        return [this](CXMLDataList* target)
        {
            ++builds;
            if (rows == 0 && !kitchen)
                return false;
            CXMLItem* root = AddRoot(target);
            if (kitchen)
                AddKitchen(root);
            AddNumbered(root, rows);
            return true;
        };
    }
    int rows = 0;
    bool kitchen = false;
    int builds = 0; // how many times the list was asked for
};

// A picture of one colour with a black frame.
void WritePicture(const fs::path& path, int width, int height, unsigned char r, unsigned char g,
                  unsigned char b)
{
    CPrintImage picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            unsigned char* p = &picture.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = frame ? 0 : r, p[1] = frame ? 0 : g, p[2] = frame ? 0 : b, p[3] = 255;
        }
    if (path.extension() != ".bmp")
    {
        ASSERT_TRUE(picture.SaveFile(Wide(path))) << path;
        return;
    }
    // A 24-bit bitmap file, rows from the bottom, each padded to four bytes.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> file(54 + static_cast<std::size_t>(stride) * height, 0);
    auto put32 = [&](int at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B', file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const unsigned char* p = &picture.rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
            unsigned char* q = &file[54 + static_cast<std::size_t>(y) * stride + 3 * x];
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
}
} // namespace

TEST(EstimateReport, SheetsAreCountedByMeasuringOnly)
{
    // Letter at 600 dpi. The header starts at 0.2 in (120 px) and is one 10 pt row of
    // 10 / 72 x 600 x 1.5 = 125 px: the rows start at 245 px. Each row is 125 px. A sheet ends
    // with the row that reaches H - 2 in = 9 in = 5400 px: after k rows the row is 245 + 125 k,
    // which first reaches 5400 at k = 42 (5495). So 42 rows fill a sheet exactly.
    struct Case
    {
        int rows;
        std::vector<int> starts;
    } cases[] = {{1, {0}}, {42, {0}}, {43, {0, 42}}, {60, {0, 42}}, {84, {0, 42}},
                 {85, {0, 42, 84}}};
    for (const Case& c : cases)
    {
        Plan plan;
        plan.rows = c.rows;
        CReport1 report(plan.Builder(), nullptr, L"/nowhere", L"ENU");
        CPrintDC dc;
        dc.CreateMeasuring(600, 600, 5100, 6600);
        CPrintInfo info;
        info.m_rectDraw = {0, 0, 5100, 6600};
        EXPECT_EQ(report.Print(&dc, &info), static_cast<int>(c.starts.size())) << c.rows;
        EXPECT_EQ(report.GetSheetStarts(), c.starts) << c.rows;
    }
    // An empty plan prints nothing.
    Plan empty;
    CReport1 report(empty.Builder(), nullptr, L"/nowhere", L"ENU");
    CPrintDC dc;
    dc.CreateMeasuring(600, 600, 5100, 6600);
    CPrintInfo info;
    info.m_rectDraw = {0, 0, 5100, 6600};
    EXPECT_EQ(report.Print(&dc, &info), 0);
    EXPECT_FALSE(PrintReportToPdf(report, Wide(OutputFolder() / "empty.pdf"), 8.5, 11, 600));
    EXPECT_FALSE(fs::exists(OutputFolder() / "empty.pdf"));
}

TEST(EstimateReport, DetailColumnsFollowTheOptions)
{
    Options options;
    CXMLItem* detail = options.Add(L"Detail");
    detail->SetAttribute(L"Reference", L"1");
    detail->SetAttribute(L"Remark", L"1");
    PrintTableDef def;
    std::vector<CString> names;
    // An 8 in page: available 7.2 in; Reference 0.8, Remark the rest: 6.4.
    CReport1::BuildRowColumns(detail, def, 8.0 - 0.8, names);
    ASSERT_EQ(def.columnCount, 2);
    EXPECT_DOUBLE_EQ(def.columns[0].width, 0.8);
    EXPECT_DOUBLE_EQ(def.columns[1].width, 6.4);
    EXPECT_EQ(names, (std::vector<CString>{L"ID", L"LongText"}));

    detail->SetAttribute(L"Measures", L"1");
    detail->SetAttribute(L"Total", L"yes"); // only "1" switches a column on
    CReport1::BuildTitleColumns(detail, def, 7.2, names);
    EXPECT_EQ(names, (std::vector<CString>{L"Reference", L"Remark", L"Width", L"Depth", L"Height"}));
    EXPECT_DOUBLE_EQ(def.columns[1].width, 7.2 - 0.8 - 1.5);
    for (int i = 2; i < 5; ++i)
        EXPECT_DOUBLE_EQ(def.columns[i].width, 0.5);
}

TEST(EstimateReport, WrittenToPdfEveryRowOnceWithItsFooter)
{
    Plan plan;
    plan.rows = 60;
    CReport1 report(plan.Builder(), nullptr, L"/nowhere", L"ENU");
    const fs::path pdf = OutputFolder() / "estimate-60.pdf";
    ASSERT_TRUE(PrintReportToPdf(report, Wide(pdf), 8.5, 11, 600));
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    const std::string first = RunCommand("pdftotext -layout -f 1 -l 1 '" + pdf.string() + "' -");
    const std::string second = RunCommand("pdftotext -layout -f 2 -l 2 '" + pdf.string() + "' -");
    // Inside margins of 0.25 in the drawing area is 8 x 10.5 in: the rows start at 245 px and a
    // sheet ends with the row reaching 10.5 - 2 = 8.5 in = 5100 px: 245 + 125 k >= 5100 first at
    // k = 39 (5120). Rows 1 to 39 on the first sheet, 40 to 60 on the second, each once.
    for (int i = 1; i <= 60; ++i)
    {
        char id[16];
        std::snprintf(id, sizeof id, "REF-%03d", i);
        EXPECT_EQ(Occurrences(first, id), i <= 39 ? 1u : 0u) << id;
        EXPECT_EQ(Occurrences(second, id), i <= 39 ? 0u : 1u) << id;
    }
    EXPECT_EQ(Occurrences(first, "Page 1"), 1u);
    EXPECT_EQ(Occurrences(second, "Page 2"), 1u);
    EXPECT_EQ(Occurrences(first, "Product no."), 1u);
    EXPECT_EQ(Occurrences(second, "Product no."), 1u);

    // 39 rows fill one sheet: no second sheet with only a header.
    plan.rows = 39;
    const fs::path full = OutputFolder() / "estimate-39.pdf";
    ASSERT_TRUE(PrintReportToPdf(report, Wide(full), 8.5, 11, 600));
    EXPECT_NE(RunCommand("pdfinfo '" + full.string() + "'").find("Pages:           1"), std::string::npos);
}

// A job asks the plan for its item list when it counts its sheets, never for each sheet: a
// plan of thousands of units fills a hundred sheets, and each list walks every unit. A later
// job asks again and prints the plan as it is then.
TEST(EstimateReport, AJobBuildsTheItemListOncePerCountNotPerSheet)
{
    Plan plan;
    plan.rows = 200; // 5 sheets of letter at 600 dpi (42 rows each)
    CReport1 report(plan.Builder(), nullptr, L"/nowhere", L"ENU");
    CPrintDC sheets;
    sheets.CreateMeasuring(600, 600, 5100, 6600);
    ASSERT_EQ(PrintReportSheets(report, sheets), 5);
    EXPECT_EQ(plan.builds, 1);

    // The PDF job counts once: whether there is a sheet at all is its count.
    plan.builds = 0;
    plan.rows = 60;
    const fs::path pdf = OutputFolder() / "estimate-built-once.pdf";
    ASSERT_TRUE(PrintReportToPdf(report, Wide(pdf), 8.5, 11, 600));
    EXPECT_EQ(plan.builds, 1);
    EXPECT_NE(RunCommand("pdfinfo '" + pdf.string() + "'").find("Pages:           2"),
              std::string::npos);
}

TEST(EstimateReport, TheKitchenInTheFixedAndTheDetailedLayout)
{
    Plan plan;
    plan.kitchen = true;
    Options options;
    CReport1 fixed(plan.Builder(), &options.list, L"/nowhere", L"ENU");
    const fs::path pdf = OutputFolder() / "estimate-kitchen.pdf";
    ASSERT_TRUE(PrintReportToPdf(fixed, Wide(pdf), 8.5, 11, 600));
    const std::string text = RunCommand("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* expected : {"Product no.", "Description", "Quantity", "Total", "B60-2D",
                                 "W40-1D", "OV-600", "VASE-01", "Built-in oven", "Page 1"})
        EXPECT_EQ(Occurrences(text, expected), 1u) << expected << "\n" << text;
    // Cabinets, then appliances, then accessories.
    EXPECT_LT(text.find("W40-1D"), text.find("OV-600"));
    EXPECT_LT(text.find("OV-600"), text.find("VASE-01"));

    CXMLItem* detail = options.Add(L"Detail");
    for (const wchar_t* name : {L"Reference", L"Remark", L"Hinge", L"Measures"})
        detail->SetAttribute(name, L"1");
    CReport1 detailed(plan.Builder(), &options.list, L"/nowhere", L"ENU");
    ASSERT_TRUE(PrintReportToPdf(detailed, Wide(pdf), 8.5, 11, 600));
    const std::string columns = RunCommand("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* expected : {"Reference", "Remark", "Hinge", "Width", "Depth", "Height",
                                 "Wall cabinet one door", "56cm"})
        EXPECT_NE(columns.find(expected), std::string::npos) << expected << "\n" << columns;
    EXPECT_EQ(columns.find("Product no."), std::string::npos);
}

// The column titles and the footer come from the UI text table in the program's language; in
// English they stay the texts above. Both layouts, over two sheets.
TEST(EstimateReport, TitlesAndFooterInTheProgramsLanguage)
{
    const CDemoLabelTable labels;
    ASSERT_TRUE(labels.IsLoaded());
    const struct
    {
        const wchar_t* language;
        std::vector<std::string> fixed, detailed, footers, absent;
    } cases[] = {
        {L"ESP",
         {"Código", "Descripción", "Cant.", "Precio", "Importe"},
         {"Referencia", "Observaciones", "Bisag.", "Ancho", "Fondo", "Alto", "Precio"},
         {"Página 1", "Página 2"},
         {"Product no.", "Description", "Quantity", "Price", "Total", "Page", "Reference",
          "Remark", "Hinge", "Width", "Depth", "Height"}},
        {L"ENU",
         {"Product no.", "Description", "Quantity", "Price", "Total"},
         {"Reference", "Remark", "Hinge", "Width", "Depth", "Height", "Price"},
         {"Page 1", "Page 2"},
         {"Página", "Cant."}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.language));
        CSettingsScope language;
        language.Language(c.language);
        Plan plan;
        plan.rows = 60;
        Options options;
        CReport1 fixed(plan.Builder(), &options.list, L"/nowhere", c.language);
        const fs::path pdf = OutputFolder() / "estimate-language.pdf";
        ASSERT_TRUE(PrintReportToPdf(fixed, Wide(pdf), 8.5, 11, 600));
        std::string text = RunCommand("pdftotext -layout '" + pdf.string() + "' -");
        for (const std::string& title : c.fixed)
            EXPECT_EQ(Occurrences(text, title), 2u) << title << "\n" << text; // a header a sheet
        for (const std::string& footer : c.footers)
            EXPECT_EQ(Occurrences(text, footer), 1u) << footer;

        CXMLItem* detail = options.Add(L"Detail");
        for (const wchar_t* name : {L"Reference", L"Remark", L"Hinge", L"Measures", L"Price"})
            detail->SetAttribute(name, L"1");
        CReport1 detailed(plan.Builder(), &options.list, L"/nowhere", c.language);
        ASSERT_TRUE(PrintReportToPdf(detailed, Wide(pdf), 8.5, 11, 600));
        const std::string columns = RunCommand("pdftotext -layout '" + pdf.string() + "' -");
        for (const std::string& title : c.detailed)
            EXPECT_NE(columns.find(title), std::string::npos) << title << "\n" << columns;
        text += columns;
        for (const std::string& english : c.absent)
            EXPECT_EQ(text.find(english), std::string::npos) << english << "\n" << text;
    }
}

// The detailed estimate's hinge column says what the list of items says: the words of the
// program's language for a cabinet's code "L", "R" (any case) and none; an appliance's hinge as
// it is.
TEST(EstimateReport, HingeCellsInTheProgramsLanguage)
{
    const CDemoLabelTable labels;
    ASSERT_TRUE(labels.IsLoaded());
    const struct
    {
        const wchar_t* language;
        const char *left, *right, *none;
    } cases[] = {{L"ESP", "Izquierda", "Derecha", "Ninguna"}, {L"ENU", "Left", "Right", "None"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.language));
        CSettingsScope language;
        language.Language(c.language);
        const ItemListBuilder builder = [](CXMLDataList* target)
        {
            CXMLItem* root = AddRoot(target);
            AddKitchen(root); // B60-2D "L", W40-1D "r", the oven ""
            AddRow(root, {L"Unit", L"FILLER-15", L"Filler", L"", L"15cm", L"56cm", L"72cm"});
            return true;
        };
        Options options;
        CXMLItem* detail = options.Add(L"Detail");
        for (const wchar_t* name : {L"Reference", L"Hinge"})
            detail->SetAttribute(name, L"1");
        CReport1 report(builder, &options.list, L"/nowhere", c.language);
        const fs::path pdf = OutputFolder() / "estimate-hinges.pdf";
        ASSERT_TRUE(PrintReportToPdf(report, Wide(pdf), 8.5, 11, 600));
        const std::string text = RunCommand("pdftotext -layout '" + pdf.string() + "' -");
        const auto line = [&text](const std::string& id)
        {
            const std::size_t at = text.find(id);
            if (at == std::string::npos)
                return std::string();
            const std::size_t start = text.rfind('\n', at) + 1;
            return text.substr(start, text.find('\n', at) - start);
        };
        const struct
        {
            const char* id;
            const char* hinge; // null: no word of the three
        } rows[] = {{"B60-2D", c.left}, {"W40-1D", c.right}, {"FILLER-15", c.none},
                    {"OV-600", nullptr}};
        for (const auto& row : rows)
        {
            const std::string shown = line(row.id);
            ASSERT_FALSE(shown.empty()) << row.id << "\n" << text;
            if (row.hinge)
                EXPECT_NE(shown.find(row.hinge), std::string::npos) << shown;
            else
                for (const char* word : {c.left, c.right, c.none})
                    EXPECT_EQ(shown.find(word), std::string::npos) << shown;
        }
    }
}

TEST(EstimateReport, LogosOfEveryFormatAppearAndTheRowsAreRuled)
{
    // At 100 dpi on letter: offset (8.5 - 8) x 100 / 2 = 25 px. The logo box is X 0.8, Y 0.2,
    // Width 2.8, Height 1.0 in; a 400 x 100 px logo (4 x 1 in at 100 dpi) fits at 2 x 0.5 in,
    // centred: 0.8..2.8 in across, 0.45..0.95 in down. It is placed without the text offset.
    // The header starts 0.2 in below the logo box (1.2 in = 120 px) and is 10 / 72 x 100 x 1.5
    // = 20 px high; the first row's frame runs from y 140 to 160, from x 80 + 25.
    const fs::path folder = OutputFolder() / "data";
    fs::create_directories(folder / "images");
    WritePicture(folder / "images" / "logo.png", 400, 100, 220, 30, 30);
    WritePicture(folder / "images" / "logo.jpg", 400, 100, 220, 30, 30);
    WritePicture(folder / "images" / "logo.bmp", 400, 100, 220, 30, 30);
    for (const char* file : {"logo.png", "logo.jpg", "logo.bmp"})
    {
        Plan plan;
        plan.kitchen = true;
        Options options;
        CXMLItem* logo = options.Add(L"Logo");
        logo->SetAttribute(L"Show", L"1");
        logo->SetAttribute(L"X", L"0.8");
        logo->SetAttribute(L"Y", L"0.2");
        logo->SetAttribute(L"Width", L"2.8");
        logo->SetAttribute(L"Height", L"1.0");
        logo->SetAttribute(L"File", FromUtf8(file));
        CReport1 report(plan.Builder(), &options.list, Wide(folder), L"ENU");
        CPrintDC sheet;
        ASSERT_TRUE(sheet.CreatePicture(100, 100, 850, 1100));
        ASSERT_EQ(PrintReportSheets(report, sheet, 1, 1), 1);
        EXPECT_TRUE(report.GetMissingPictures().empty());
        // PrintReportSheets ends the page (a new white sheet): draw the sheet again to look.
        CPrintInfo info;
        info.m_rectDraw = {0, 0, 850, 1100};
        report.Print(&sheet, &info);
        ASSERT_TRUE(sheet.WritePng(Wide(OutputFolder() / (std::string("estimate-") + file + ".png"))));

        const COLORREF logoPixel = sheet.GetPixel(180, 70);
        EXPECT_GT(GetRValue(logoPixel), 180) << file;
        EXPECT_LT(GetGValue(logoPixel), 80) << file;
        EXPECT_EQ(sheet.GetPixel(180, 30), RGB(255, 255, 255)) << file; // above the logo
        // The first row's frame: ruled at 140 and 160, blank between (away from its texts).
        for (int x : {120, 400, 800})
        {
            EXPECT_EQ(sheet.GetPixel(x, 140), RGB(0, 0, 0)) << file << " x " << x;
            EXPECT_EQ(sheet.GetPixel(x, 160), RGB(0, 0, 0)) << file << " x " << x;
        }
        EXPECT_EQ(sheet.GetPixel(104, 150), RGB(255, 255, 255));
        EXPECT_EQ(sheet.GetPixel(105, 150), RGB(0, 0, 0)); // the frame's left edge
        // The footer "Page 1" at 10.5 in, starting at the middle of the sheet (425 + 25 px).
        int dark = 0, darkLeft = 0;
        for (int y = 1050; y < 1065; ++y)
        {
            for (int x = 450; x < 500; ++x)
                dark += GetRValue(sheet.GetPixel(x, y)) < 128;
            for (int x = 380; x < 448; ++x)
                darkLeft += GetRValue(sheet.GetPixel(x, y)) < 128;
        }
        EXPECT_GT(dark, 20) << file;
        EXPECT_EQ(darkLeft, 0) << file;
    }
}

TEST(EstimateReport, AMissingOrUnsafeLogoIsReportedOnceAndTheSheetStillPrints)
{
    for (const char* file : {"absent.png", "../../etc/passwd", "/etc/passwd", ""})
    {
        Plan plan;
        plan.kitchen = true;
        Options options;
        CXMLItem* logo = options.Add(L"Logo");
        logo->SetAttribute(L"Show", L"1");
        logo->SetAttribute(L"Width", L"2");
        logo->SetAttribute(L"Height", L"1");
        logo->SetAttribute(L"File", FromUtf8(file));
        CReport1 report(plan.Builder(), &options.list, L"/work/nowhere", L"ENU");
        CPrintDC dc;
        dc.CreateMeasuring(100, 100, 850, 1100);
        EXPECT_EQ(PrintReportSheets(report, dc), 1) << file;
        EXPECT_EQ(report.GetMissingPictures().size(), 1u) << file;
    }
}

TEST(PhotoPage, APortraitPictureOnALandscapeSheetFillsTheHeightCentred)
{
    const fs::path picture = OutputFolder() / "tmp.bmp";
    WritePicture(picture, 200, 400, 30, 60, 220);
    CReportPhoto photo(Wide(picture));
    // Landscape letter at 50 dpi: 550 x 425 px. The picture is 4 x 8 in at 50 dpi: scaled to
    // the height 8.5 in it is 4.25 in wide, 3.375 in from the left: 168.75 .. 381.25 px.
    CPrintDC sheet;
    ASSERT_TRUE(sheet.CreatePicture(50, 50, 550, 425, true, DMORIENT_LANDSCAPE));
    CPrintInfo info;
    info.m_rectDraw = {0, 0, 550, 425};
    EXPECT_EQ(photo.Print(&sheet, &info), 1);
    ASSERT_TRUE(sheet.WritePng(Wide(OutputFolder() / "photo-landscape.png")));
    EXPECT_EQ(sheet.GetPixel(160, 212), RGB(255, 255, 255));
    EXPECT_EQ(sheet.GetPixel(390, 212), RGB(255, 255, 255));
    const COLORREF inside = sheet.GetPixel(275, 212);
    EXPECT_GT(GetBValue(inside), 180);
    EXPECT_LT(GetRValue(inside), 80);
    EXPECT_EQ(sheet.GetPixel(275, 1), RGB(0, 0, 0)); // its frame touches the top

    const fs::path pdf = OutputFolder() / "photo.pdf";
    ASSERT_TRUE(PrintReportToPdf(photo, Wide(pdf), 11, 8.5, 300, true));
    const std::string info2 = RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info2.find("792 x 612 pts"), std::string::npos) << info2;
    EXPECT_NE(info2.find("Pages:           1"), std::string::npos) << info2;
    EXPECT_TRUE(photo.GetMissingPictures().empty());

    // A missing picture: the sheet still counts, the picture is reported once.
    CReportPhoto missing(Wide(OutputFolder() / "none.bmp"));
    CPrintDC dc;
    dc.CreateMeasuring(50, 50, 550, 425);
    EXPECT_EQ(PrintReportSheets(missing, dc), 1);
    EXPECT_EQ(missing.GetMissingPictures().size(), 1u);
}

TEST(PrintPicture, DamagedBitmapHeadersAreRefusedWithoutReadingPastTheFile)
{
    const fs::path folder = OutputFolder();
    // A BMP header that claims a huge picture, and one cut short.
    unsigned char header[54] = {'B', 'M'};
    auto put32 = [&](int at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, 0x7FFFFFFF); // width
    put32(22, 0x7FFFFFFF); // height
    header[26] = 1;
    header[28] = 24;
    {
        std::ofstream lying(folder / "lying.bmp", std::ios::binary);
        lying.write(reinterpret_cast<const char*>(header), sizeof header);
        std::ofstream cut(folder / "cut.bmp", std::ios::binary);
        cut.write(reinterpret_cast<const char*>(header), 20);
    }
    for (const char* name : {"lying.bmp", "cut.bmp"})
    {
        CPrintImage picture;
        EXPECT_FALSE(picture.LoadFile(Wide(folder / name))) << name;
        EXPECT_TRUE(picture.IsEmpty());
    }
}
