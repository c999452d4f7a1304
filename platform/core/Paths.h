// Paths as the data and the modules write them: "\" and "/" both separate folders, and a name
// that is not found as written is looked up without regard to case, folder by folder, so
// "DATA\XLabels.xml" finds data/xlabels.xml. Results use "/" separators.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text with every "\" turned into "/", as UTF-8 for the system calls.
VLCR_PLATFORM_API std::string ToNativePath(const CString& path);

// The real on-disk path of an existing file or folder: as written when it exists so, else each
// part matched without regard to case (an exact match wins, then the first in sorted order).
// Empty when some part matches nothing.
VLCR_PLATFORM_API CString FindPathNoCase(const CString& path);

// The path with its folder part resolved as FindPathNoCase does and its last part kept as
// written: where a new file goes in an existing folder whose case differs. Empty when the
// folder does not exist or the path ends with a separator.
VLCR_PLATFORM_API CString ResolveFolderNoCase(const CString& path);

// Where the data layer's file stand-in (CFile with modeCreate) writes a data file: the existing
// file when one matches without regard to case, else ResolveFolderNoCase. Empty when the folder
// does not exist. Not for files the user saves to: those are written under the exact name
// chosen (AtomicFile.h).
VLCR_PLATFORM_API CString ResolvePathForWriting(const CString& path);

// The parts of a name between its separators ("\" or "/"), walked from the left: empty parts
// (doubled, leading or trailing separators) and "." parts dropped, each ".." taking away the part
// before it. Nothing when a ".." would climb above where the name starts. Whether a name may be
// absolute is the caller's rule: here a leading separator is only an empty part. The parts view
// the name's text.
VLCR_PLATFORM_API std::optional<std::vector<std::wstring_view>> WalkPathParts(
    std::wstring_view name);
// The parts joined with "/".
VLCR_PLATFORM_API std::wstring JoinPathParts(const std::vector<std::wstring_view>& parts);

// Keeps a name read from a data file or a project inside the data folder root.
//
// - When the name starts with root's text (compared without regard to case or separator kind)
//   followed by a separator, that part is removed: "C:\Bw2000\textures\a.jpg" under root
//   "C:\Bw2000" is "textures/a.jpg".
// - A name that then starts with a single "\" is relative to the data folder, as the data files
//   write it ("\textures\a.jpg").
// - Refused: absolute paths (a leading "/", "\\server", a "C:" drive letter), ".." parts that
//   would climb above the root, embedded zero characters, and names that come to nothing.
// - "." parts are dropped; "a/../b" stays inside and is allowed.
//
// Returns root + "/" + the cleaned name, case-resolved when such a file exists; empty when
// refused.
VLCR_PLATFORM_API CString ResolveDataPath(const CString& root, const CString& name);

// How many times the path functions above have asked the file system (a status or a folder
// listing) since the program started: tests tell a lookup served from memory by it.
VLCR_PLATFORM_API unsigned long GetPathFileSystemCalls();
