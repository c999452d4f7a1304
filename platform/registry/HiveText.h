// The text form of a hive file, that of an exported registry file: reading its bytes into a Hive
// and writing a Hive's lines back as bytes in the file's own form.
#pragma once

#include "registry/Hive.h"

#include <string>

namespace registry
{
// What the bytes of a hive file say.
Hive ParseHive(std::string bytes);
// The lines back as bytes, with the byte order mark and line ends the file had.
std::string HiveBytes(const Hive& hive);
// The line that states a value: "@=" or its quoted name, then its text or "dword:" number.
std::string ValueLine(const Value& value);
} // namespace registry
