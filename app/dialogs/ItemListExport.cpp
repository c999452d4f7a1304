#include "ItemListExport.h"

#include "SpreadsheetWriterLibrary.h"
#include "ZipEntryRewrite.h"

#include "labels/SystemErrorText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <system_error>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace
{
// The columns of the measures: width, depth and height.
constexpr int kFirstMeasure = 4;

// The measure's number in drawing units, when the text is a length ("60cm", "0.5m", "24i",
// "72"); false for an empty text, a name or what is no finite length.
bool MeasureNumber(const CString& text, double& value)
{
    const std::wstring written = text.Str();
    const wchar_t* start = written.c_str();
    while (*start == L' ')
        ++start;
    wchar_t* end = nullptr;
    std::wcstod(start, &end);
    if (end == start || !COrnelUnit::IsFiniteLength(text))
        return false;
    value = COrnelUnit(text).GetDrawingValue();
    if (!std::isfinite(value))
        return false;
    // Drawing units are decimals: 24i in centimetres is 60.96, not 60.959999...
    value = std::round(value * 1e6) / 1e6;
    return true;
}
} // namespace

bool WriteItemListSpreadsheet(const CString& path, const CString (&headers)[7],
                              const std::vector<ItemListRow>& rows, CString* reason)
{
    CString missing;
    const SpreadsheetWriterCalls* writer = SpreadsheetWriter(missing);
    if (reason)
        *reason = missing;
    if (!writer)
        return false;
    const std::string target = ToUtf8(path.Str());
    const std::string temporary = target + ".part.xlsx";
    // The writer makes its file only when the workbook is closed, and tells why it could not
    // on its own error output alone: the file is made here first, so that the user is told
    // why (a folder that is missing or cannot be written to).
    if (std::FILE* made = std::fopen(temporary.c_str(), "wb"))
        std::fclose(made);
    else
    {
        if (reason)
            *reason = SystemErrorText(errno);
        return false;
    }
    lxw_workbook* workbook = writer->workbook_new(temporary.c_str());
    std::error_code error;
    if (!workbook)
    {
        fs::remove(temporary, error);
        return false;
    }
    lxw_worksheet* sheet = writer->workbook_add_worksheet(workbook, nullptr);
    lxw_format* bold = writer->workbook_add_format(workbook);
    writer->format_set_bold(bold);
    bool ok = sheet != nullptr;
    // The measures are numbers in the drawing unit, named in their column titles.
    CString symbol = GetDrawingUnitSymbol();
    if (symbol.IsEmpty())
        symbol = GetUnitSymbol(kUnitDrawing);
    for (int c = 0; ok && c < 7; ++c)
    {
        CString title = headers[c];
        if (c >= kFirstMeasure)
            title += (title.IsEmpty() ? L"(" : L" (") + symbol + L")";
        ok = writer->worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                            ToUtf8(title.Str()).c_str(), bold) == LXW_NO_ERROR;
    }
    lxw_row_t line = 1;
    for (const ItemListRow& row : rows)
    {
        if (!ok)
            break;
        if (row.order > 0)
            ok = writer->worksheet_write_number(sheet, line, 0, row.order, nullptr) == LXW_NO_ERROR;
        // Texts are written as texts: "=1+1" stays what it says.
        for (int c = 1; ok && c < 7; ++c)
        {
            double number = 0;
            if (row.order > 0 && c >= kFirstMeasure && MeasureNumber(row.cells[c], number))
                ok = writer->worksheet_write_number(sheet, line, static_cast<lxw_col_t>(c), number,
                                                    nullptr) == LXW_NO_ERROR;
            else if (!row.cells[c].IsEmpty())
                ok = writer->worksheet_write_string(sheet, line, static_cast<lxw_col_t>(c),
                                                    ToUtf8(row.cells[c].Str()).c_str(),
                                                    row.order > 0 ? nullptr : bold) == LXW_NO_ERROR;
        }
        ++line;
    }
    const bool closed = writer->workbook_close(workbook) == LXW_NO_ERROR;
    if (!ok || !closed)
    {
        fs::remove(temporary, error);
        return false;
    }
    // The writer writes numbers to sixteen significant digits (9.96 as 9.960000000000001): they
    // are written again as the program's files write them. A sheet that cannot be rewritten is
    // still a whole spreadsheet and is kept.
    RewriteZipEntry(temporary, "xl/worksheets/sheet1.xml", WriteSheetNumbersShort);
    fs::rename(temporary, target, error);
    if (error)
    {
        if (reason)
            *reason = SystemErrorText(error.value());
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool WriteItemListXml(const CXMLItem* root, const CString& path)
{
    if (!root)
        return false;
    // The three lists of rows, each row an element named after its list.
    CString text;
    for (const wchar_t* name : {L"Unit", L"App", L"Acc"})
        if (CXMLDataList* list = root->FindChildList(name))
            list->WriteXMLString(text);
    const std::string target = ToUtf8(path.Str());
    const std::string temporary = target + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Items>\n"
            << ToUtf8(text.Str()) << "</Items>\n";
        if (!out.flush())
            return false;
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    return !error;
}

bool StartEstimateProgram(const CString& program, const CString& argument)
{
    static std::vector<pid_t> running;
    for (auto it = running.begin(); it != running.end();)
        it = waitpid(*it, nullptr, WNOHANG) != 0 ? running.erase(it) : it + 1;
    const std::string file = ToUtf8(program.Str());
    const std::string arg = ToUtf8(argument.Str());
    if (file.empty() || access(file.c_str(), X_OK) != 0)
        return false;
    char* argv[] = {const_cast<char*>(file.c_str()), const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    running.push_back(pid);
    return true;
}

CString HandOverFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    fs::path base = cache && *cache ? fs::path(cache) : fs::path(home ? home : "/tmp") / ".cache";
    const fs::path folder = base / "Tarnwick" / "Vellicor";
    std::error_code error;
    fs::create_directories(folder, error);
    return FromUtf8(folder.string());
}
