// The hive files as last read. A start asks for dozens of values; each is answered from the kept
// parse while the file on disk is the one read, and the file is read again when it changed.
#pragma once

#include "registry/Hive.h"

#include <string>

namespace registry
{
// The path of a hive's file in the registry folder.
std::string HiveFile(HKEY hive);
// The hive as its file stands now: an empty hive when the file is missing, one marked unreadable
// when it is there but cannot be read.
const Hive& LoadHive(HKEY hive);
// Writes the lines back in the file's own form; false when the file could not be written.
bool SaveHive(HKEY hive, const Hive& data);
} // namespace registry
