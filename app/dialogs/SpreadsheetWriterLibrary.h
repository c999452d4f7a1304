// The spreadsheet writer (libxlsxwriter) is loaded when the item list's export first needs it,
// not with the program: it brings a zip and a crypto library whose loading and relocations cost
// every start more than any library of ours, for an export few starts make.
#pragma once

#include "CString.h"

#include <xlsxwriter.h>

// The writer's functions the export calls, typed by the writer's own header.
struct SpreadsheetWriterCalls
{
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
};

// The program's calls, loaded at the first use and kept for the process. Null when the library
// or one of its functions cannot be found, with `reason` naming what is missing (a later call
// tries again). Called on the user interface's thread.
const SpreadsheetWriterCalls* SpreadsheetWriter(CString& reason);

// The library file the calls are loaded from: the writer's soname the program was built with,
// unless a test named another (kept as given, a string literal; null restores the soname).
// Naming one forgets the calls kept so far.
const char* SpreadsheetWriterLibrary();
void SetSpreadsheetWriterLibrary(const char* file);
