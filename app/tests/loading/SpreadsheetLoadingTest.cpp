// The spreadsheet writer is loaded by the item list's export when it first writes, not with the
// program. A test program of its own, linking the dialogs' module but not the writer: nothing
// else in it exports, so the first export is this case's.
#include "ItemListExport.h"
#include "SpreadsheetWriterLibrary.h"

#include <gtest/gtest.h>

#include <link.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// Whether a loaded object's file name holds the text.
bool Loaded(const char* text)
{
    struct Search
    {
        const char* text;
        bool found;
    } search{text, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data)
        {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, s->text))
                s->found = true;
            return 0;
        },
        &search);
    return search.found;
}
} // namespace

TEST(SpreadsheetLoading, TheWriterAndWhatItBringsAreLoadedAtTheFirstExport)
{
    const char* writer = SpreadsheetWriterLibrary();
    ASSERT_FALSE(Loaded(writer)) << "loaded before any export";
    EXPECT_FALSE(Loaded("libcrypto."));

    const fs::path file =
        fs::temp_directory_path() / ("vellicor-loading-" + std::to_string(getpid()) + ".xlsx");
    const CString headers[7] = {L"No.",   L"Reference", L"Description", L"Hinge",
                                L"Width", L"Depth",     L"Height"};
    ItemListRow row;
    row.order = 1;
    row.cells[1] = L"B60";
    CString reason;
    EXPECT_TRUE(WriteItemListSpreadsheet(FromUtf8(file.string()), headers, {row}, &reason))
        << ToUtf8(reason.Str());
    EXPECT_GT(fs::file_size(file), 0u);
    EXPECT_TRUE(Loaded(writer));
    fs::remove(file);
}
