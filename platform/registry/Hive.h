// A hive file as it stands in memory: its lines as found, and the keys and values understood of
// them. Shared by the text form (HiveText), the kept copy of each file (HiveCache) and the calls.
#pragma once

#include "registry/Registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace registry
{
struct Value
{
    std::wstring name; // empty: the key's default value
    DWORD type = REG_SZ;
    std::wstring text;
    DWORD number = 0;
    size_t line = 0; // where it stands in the file
};

struct Key
{
    std::wstring path;
    size_t header = 0; // the line of "[path]"
    std::vector<Value> values;
};

constexpr size_t kNoLine = static_cast<size_t>(-1);

// A hive file as it stands: every line kept as its bytes, and what was understood of them. A
// change edits the lines it concerns and writes the rest back as they were, comments and
// lines not understood included, each where it stood.
struct Hive
{
    bool exists = false;   // the file is there
    bool readable = true;  // false: it is there but could not be read, so it is never written
    bool bom = false;      // it began with a UTF-8 byte order mark
    bool crlf = false;     // its lines end in CR LF
    std::vector<std::string> lines; // without line ends and byte order mark
    std::vector<Key> keys;          // in file order; a path may head more than one section
    size_t firstUnread = kNoLine;   // the first line not understood
    bool unknownSection = false;    // after a "[" line not understood: its values are no key's
};

// Separators are normalised to "\" and repeated or outer ones dropped.
std::wstring NormalisePath(std::wstring_view path);

// The key's own sections: the first one of that path, or null.
Key* FindKey(Hive& hive, const std::wstring& path);
// True for the key itself and for every key below it.
bool IsKeyOrBelow(const std::wstring& keyPath, const std::wstring& path);
// A key exists with a section of its own or as the parent of one.
bool KeyExists(const Hive& hive, const std::wstring& path);
// A value of the key: the first section of that path that holds it. A null name is the default.
const Value* FindValue(const Hive& hive, const std::wstring& path, const wchar_t* name);
Value* FindValue(Hive& hive, const std::wstring& path, const wchar_t* name);
// A new section at the end of the file, after a blank line.
void AddKey(Hive& hive, const std::wstring& path);
} // namespace registry
