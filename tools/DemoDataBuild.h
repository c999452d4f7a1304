// The build step of the demo data folder (vlcr-data build-data <sources> <folder>):
//   <sources>/data.dll/, Vlcr.dll/, common.dll/, lib.dll/  -> packed into <folder>/<name>
//   <sources>/folder/                                       -> copied into <folder>/
// On the way, each file whose path (inside its archive or folder, compared without regard to
// case) matches a line of <sources>/encoded.txt is encoded with SubProduct 0, and each that
// matches a line of <sources>/pgj.txt is wrapped as a ".pgj" picture container named like the
// picture with the extension ".pgj". Every ".xml" source must be well-formed XML, and an
// archive holding the doors library holds every picture it names (DoorLibraryCheck.h).
//
// The folder is made afresh: it must be missing, empty, or a folder this step made before
// (it carries the marker file kDemoDataMarker).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr const char* kDemoDataMarker = ".vlcr-demo-data";
inline constexpr const char* kDemoDataArchives[] = {"data.dll", "Vlcr.dll", "common.dll",
                                                    "lib.dll"};

bool BuildDemoData(const std::filesystem::path& sources, const std::filesystem::path& folder,
                   std::string& error);

// True when path matches the shell pattern ("*", "?", "[...]"; "*" also crosses "/") without
// regard to ASCII case.
bool MatchesDataPattern(std::string_view pattern, std::string_view path);
// The ".pgj" container of a picture: a count byte N, N bytes that are not part of the
// picture, then the picture file.
std::string WrapPictureContainer(std::string_view picture);
