// What the printing tests share to read their jobs back: the folder their files go to and the
// output of poppler's tools (pdfinfo, pdftotext) run on a file; the demo data's UI text table
// (DemoLabelTable.h).
#pragma once

#include "DemoLabelTable.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_print
{
// The tests' output folder: <build>/printing, else the temporary folder's.
inline std::filesystem::path OutputFolder()
{
    const char* binary = std::getenv("VLCR_BINARY_DIR");
    const std::filesystem::path folder =
        std::filesystem::path(binary ? binary : std::filesystem::temp_directory_path().string()) /
        "printing";
    std::filesystem::create_directories(folder);
    return folder;
}

// What a command writes to its standard output (a fixed command of the test).
inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The text of a PDF file laid out as on its sheets.
inline std::string PdfText(const std::filesystem::path& pdf)
{
    return RunCommand("pdftotext -layout '" + pdf.string() + "' -");
}

} // namespace testing_print
