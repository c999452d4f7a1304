// vlcr-data: the data folder's build step and a reader's aid.
//   encode [--subproduct N] <in.xml> <out>   plain XML file -> encoded file
//   decode [--subproduct N] <in> <out.xml>   encoded file -> plain UTF-8 XML ("-" for stdout)
//   pack <archive.dll> <folder>              zip archive of the folder's files
//   build-data <sources> <data-folder>       the demo data folder (DemoDataBuild.h)
// N is the "SubProduct" the deliverables read from their settings key (0 by default).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// Runs one command line (without the program name). Returns 0 on success, 1 when the work
// failed, 2 on a usage error; messages go to err.
int RunDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Writes a zip archive of every file under folder, named by its path relative to folder with
// "/" separators, in sorted order and with a fixed date so the same folder gives the same
// archive. The archive replaces an existing one only when complete. False with a message in
// error when the folder holds no file or something cannot be read or written.
bool PackFolder(const std::filesystem::path& archive, const std::filesystem::path& folder,
                std::string& error);
