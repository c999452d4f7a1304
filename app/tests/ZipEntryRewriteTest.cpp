// The spreadsheet's numbers written again in its zip archive: which cells of a sheet change and
// how, and an archive that is not one left as it was.
#include "ZipEntryRewrite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Checks that numbers in a sheet's cells are shortened with the rest of the text untouched, and
// that a file that is no archive is refused and keeps its bytes. The first test passes XML text
// straight to WriteSheetNumbersShort and compares strings. The second needs the disk: it writes a
// temporary file, calls RewriteZipEntry on it and reads it back.
TEST(SheetNumbers, NumberCellsGetAtMostTwelveDecimals)
{
    // 9.960000000000001 has fifteen decimals; rounded to twelve it is 9.960000000000, and without
    // the trailing zeros 9.96. A cell with t="s" holds an index, not a value, so it has to stay as
    // it is.
    const struct
    {
        const char* name;
        const char* cell;
        const char* written;
    } cases[] = {
        {"a binary fraction", R"(<c r="E5"><v>9.960000000000001</v></c>)",
         R"(<c r="E5"><v>9.96</v></c>)"},
        {"below one", R"(<c r="E6" s="2"><v>0.29999999999999999</v></c>)",
         R"(<c r="E6" s="2"><v>0.3</v></c>)"},
        {"negative", R"(<c r="F2"><v>-55.879999999999995</v></c>)", R"(<c r="F2"><v>-55.88</v></c>)"},
        {"a whole number", R"(<c r="A3"><v>1</v></c>)", R"(<c r="A3"><v>1</v></c>)"},
        {"with an exponent", R"(<c r="E7"><v>1.5E+20</v></c>)",
         R"(<c r="E7"><v>150000000000000000000</v></c>)"},
        {"a shared string's index", R"(<c r="B3" t="s"><v>12</v></c>)",
         R"(<c r="B3" t="s"><v>12</v></c>)"},
        {"an empty cell", R"(<c r="D7" s="1"/>)", R"(<c r="D7" s="1"/>)"},
        {"not a number", R"(<c r="E8"><v>abc</v></c>)", R"(<c r="E8"><v>abc</v></c>)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string row = std::string("<row r=\"5\">") + c.cell + "</row>";
        EXPECT_EQ(WriteSheetNumbersShort(row), std::string("<row r=\"5\">") + c.written + "</row>");
    }
    // Every cell of a row, the rest of the sheet as it was.
    EXPECT_EQ(WriteSheetNumbersShort(R"(<sheetData><row r="1"><c r="A1"><v>2.5000000000000004</v></c>)"
                                     R"(<c r="B1" t="s"><v>0</v></c><c r="C1"><v>0.1</v></c></row></sheetData>)"),
              R"(<sheetData><row r="1"><c r="A1"><v>2.5</v></c>)"
              R"(<c r="B1" t="s"><v>0</v></c><c r="C1"><v>0.1</v></c></row></sheetData>)");
}

TEST(ZipEntryRewrite, WhatIsNoArchiveIsLeftAsItWas)
{
    const fs::path file = fs::temp_directory_path() / "vlcr-not-a-zip.xlsx";
    // Nothing at all, an end-of-directory signature with fewer bytes than the 22 that record
    // needs, and enough bytes but no signature.
    for (const std::string& bytes : {std::string(), std::string("PK\x05\x06 too short"),
                                    std::string(200, 'x')})
    {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the rewrite reads them.
        std::ofstream(file, std::ios::binary) << bytes;
        EXPECT_FALSE(RewriteZipEntry(file.string(), "xl/worksheets/sheet1.xml",
                                     [](const std::string& s) { return s + "changed"; }));
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    }
    fs::remove(file);
}
