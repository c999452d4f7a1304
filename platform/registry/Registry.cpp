/*
 * Carries out the registry calls on hives parsed from text files. Locate turns a handle and a
 * sub-key into a hive and a full path; reads look that path up in the parse LoadHive returns,
 * while changes go through LoadToChange, edit the lines of a private copy and hand it to
 * SaveResult. A handle holds only a hive and a path, so it does not keep its key in existence, and
 * value calls look the key up anew. Handles made by NewHandle stay in LiveHandles until
 * RegCloseKey frees them.
 */
#include "registry/Registry.h"

#include "registry/HiveCache.h"
#include "registry/HiveText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <optional>
#include <string>
#include <utility>

using namespace registry;

namespace
{
struct OpenKey
{
    HKEY hive;
    std::wstring path;
};

// The addresses given out as handles and not yet closed; RegCloseKey must take an address out when
// it frees the object.
std::set<const OpenKey*>& LiveHandles()
{
    static std::set<const OpenKey*> handles;
    return handles;
}

bool IsHive(HKEY key)
{
    return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER;
}

// Looks up the address alone, so a handle that is null or not in the set gives null without being
// dereferenced.
const OpenKey* AsOpenKey(HKEY key)
{
    const auto* open = reinterpret_cast<const OpenKey*>(key);
    return LiveHandles().count(open) ? open : nullptr;
}

// An empty side adds no backslash: "" and "A" give "A", while "A" and "B" give "A\B".
std::wstring JoinPath(const std::wstring& a, const std::wstring& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return a + L'\\' + b;
}

// The hive and full path a key handle and a sub-key name stand for; none for a handle that is
// neither a hive nor open.
std::optional<OpenKey> Locate(HKEY key, const wchar_t* subKey)
{
    const std::wstring sub = NormalisePath(subKey ? subKey : L"");
    if (IsHive(key))
        return OpenKey{key, sub};
    const OpenKey* open = AsOpenKey(key);
    if (!open)
        return std::nullopt;
    return OpenKey{open->hive, JoinPath(open->path, sub)};
}

// A located key with a copy of its hive's contents to change and save.
struct KeyToChange
{
    HKEY hive;
    std::wstring path;
    Hive data;
};

std::optional<KeyToChange> LoadToChange(HKEY key, const wchar_t* subKey)
{
    std::optional<OpenKey> place = Locate(key, subKey);
    if (!place)
        return std::nullopt;
    // The hive is copied so that a change which fails midway leaves the parse kept by LoadHive as
    // it was.
    return KeyToChange{place->hive, std::move(place->path), LoadHive(place->hive)};
}

// A file that could not be read is never written over.
LONG SaveResult(HKEY hive, const Hive& data)
{
    if (!data.readable)
        return ERROR_ACCESS_DENIED;
    return SaveHive(hive, data) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

HKEY NewHandle(HKEY hive, const std::wstring& path)
{
    auto* open = new OpenKey{hive, path};
    LiveHandles().insert(open);
    return reinterpret_cast<HKEY>(open);
}
} // namespace

CString GetRegistryFolder()
{
    // Here and for XDG_CONFIG_HOME, a variable that is set but empty counts as unset. With no HOME
    // either, the folder lies below the current directory.
    if (const char* dir = std::getenv("VELLICOR_REGISTRY_DIR"); dir && *dir)
        return FromUtf8(dir);
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return FromUtf8(std::string(config) + "/Tarnwick");
    const char* home = std::getenv("HOME");
    return FromUtf8(std::string(home ? home : ".") + "/.config/Tarnwick");
}

LONG RegOpenKeyW(HKEY key, const wchar_t* subKey, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const std::optional<OpenKey> place = Locate(key, subKey);
    if (!place)
        return ERROR_INVALID_HANDLE;
    const Hive& data = LoadHive(place->hive);
    // An empty path is the hive itself, which opens even when its file is missing.
    if (!place->path.empty() && !KeyExists(data, place->path))
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(place->hive, place->path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyW(HKEY key, const wchar_t* subKey, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::optional<KeyToChange> target = LoadToChange(key, subKey);
    if (!target)
        return ERROR_INVALID_HANDLE;
    Hive& data = target->data;
    // Its parents exist through it, as on Windows; an existing key is left as it is.
    if (!target->path.empty() && !KeyExists(data, target->path))
    {
        AddKey(data, target->path);
        // The handle is made only after the save, so a failed write leaves *result null and
        // nothing to close.
        if (const LONG saved = SaveResult(target->hive, data); saved != ERROR_SUCCESS)
            return saved;
    }
    *result = NewHandle(target->hive, target->path);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    // The two hive constants are not allocated objects, so closing one does nothing.
    if (IsHive(key))
        return ERROR_SUCCESS;
    const OpenKey* open = AsOpenKey(key);
    if (!open)
        return ERROR_INVALID_HANDLE;
    LiveHandles().erase(open);
    delete open;
    return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY key, const wchar_t* name, DWORD* /*reserved*/, DWORD* type, BYTE* data,
                      DWORD* cbData)
{
    const std::optional<OpenKey> place = Locate(key, nullptr);
    if (!place)
        return ERROR_INVALID_HANDLE;
    const Value* value = FindValue(LoadHive(place->hive), place->path, name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // Stored before the buffer is looked at, so the caller gets the type with ERROR_MORE_DATA too.
    if (type)
        *type = value->type;
    // The size in bytes, terminating zero included: "ENU" takes (3 + 1) * sizeof(wchar_t), which
    // is 16 where wchar_t has four bytes.
    const DWORD size = value->type == REG_DWORD
                           ? static_cast<DWORD>(sizeof(DWORD))
                           : static_cast<DWORD>((value->text.size() + 1) * sizeof(wchar_t));
    if (!data)
    {
        if (cbData)
            *cbData = size;
        return ERROR_SUCCESS;
    }
    if (!cbData)
        return ERROR_INVALID_PARAMETER;
    if (*cbData < size)
    {
        *cbData = size;
        return ERROR_MORE_DATA;
    }
    if (value->type == REG_DWORD)
        std::memcpy(data, &value->number, sizeof(DWORD));
    else
        std::memcpy(data, value->text.c_str(), size);
    *cbData = size;
    return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, const wchar_t* name, DWORD /*reserved*/, DWORD type, const BYTE* data,
                    DWORD cbData)
{
    if (type != REG_SZ && type != REG_DWORD)
        return ERROR_INVALID_PARAMETER;
    if (type == REG_DWORD && (!data || cbData < sizeof(DWORD)))
        return ERROR_INVALID_PARAMETER;
    std::optional<KeyToChange> target = LoadToChange(key, nullptr);
    if (!target)
        return ERROR_INVALID_HANDLE;
    Hive& hiveData = target->data;
    if (!KeyExists(hiveData, target->path))
        return ERROR_FILE_NOT_FOUND;
    // A parent known only through its sub-keys gets a section of its own for its first value.
    if (!FindKey(hiveData, target->path))
        AddKey(hiveData, target->path);
    // Used below without a null test, so the code relies on AddKey having given the key a section
    // that FindKey finds.
    Key* found = FindKey(hiveData, target->path);
    Value* value = FindValue(hiveData, target->path, name);
    // The text ends at its first zero character or at the end of the bytes given.
    std::wstring text;
    if (type == REG_SZ && data)
    {
        text.assign(reinterpret_cast<const wchar_t*>(data), cbData / sizeof(wchar_t));
        // With no zero character find returns npos, the largest size_t, so the minimum keeps the
        // whole text; "AB", a zero and "C" are cut to "AB".
        text.resize(std::min(text.size(), text.find(L'\0')));
    }
    DWORD number = 0;
    if (type == REG_DWORD)
        std::memcpy(&number, data, sizeof(DWORD));
    // A value set to what it holds leaves the file as it is, untouched on disk.
    if (value && value->type == type && (type == REG_DWORD ? value->number == number : value->text == text))
        return ERROR_SUCCESS;
    if (!value)
    {
        // A new value goes after the last one of the key's first section, or after its header.
        const size_t line = (found->values.empty() ? found->header : found->values.back().line) + 1;
        // The empty line holds the place that ValueLine fills below: under a header at index 4
        // with no values it is index 5. Indexes kept for later sections are not moved up, as
        // HiveBytes writes only the lines and the next load parses the file again.
        hiveData.lines.insert(hiveData.lines.begin() + static_cast<std::ptrdiff_t>(line), std::string());
        found->values.push_back({name ? name : L"", type, {}, 0, line});
        // Taken after push_back, which may move the values to new storage.
        value = &found->values.back();
    }
    value->type = type;
    value->number = number;
    value->text = std::move(text);
    // The line is made from the stored name, so an existing value keeps the file's spelling when
    // the caller's differs in case.
    hiveData.lines[value->line] = ValueLine(*value);
    return SaveResult(target->hive, hiveData);
}

LONG RegDeleteValueW(HKEY key, const wchar_t* name)
{
    std::optional<KeyToChange> target = LoadToChange(key, nullptr);
    if (!target)
        return ERROR_INVALID_HANDLE;
    const Value* value = FindValue(target->data, target->path, name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // Only the value's line goes; the section header stays, so the key still exists after its last
    // value is deleted.
    target->data.lines.erase(target->data.lines.begin() + static_cast<std::ptrdiff_t>(value->line));
    return SaveResult(target->hive, target->data);
}

LONG RegDeleteTreeW(HKEY key, const wchar_t* subKey)
{
    std::optional<KeyToChange> target = LoadToChange(key, subKey);
    if (!target)
        return ERROR_INVALID_HANDLE;
    Hive& hiveData = target->data;
    // Each section of the key or below it goes, from its header to the next section's.
    bool found = false;
    // Goes from the last section to the first, because erasing lines shifts only those after them
    // and the headers still to be used stay right. With headers at 0, 5 and 9 in 12 lines,
    // deleting the last two sections erases 9 to 11, then 5 to 8.
    for (size_t k = hiveData.keys.size(); k-- > 0;)
    {
        const Key& key = hiveData.keys[k];
        if (!IsKeyOrBelow(key.path, target->path))
            continue;
        found = true;
        const size_t end = k + 1 < hiveData.keys.size() ? hiveData.keys[k + 1].header : hiveData.lines.size();
        hiveData.lines.erase(hiveData.lines.begin() + static_cast<std::ptrdiff_t>(key.header),
                             hiveData.lines.begin() + static_cast<std::ptrdiff_t>(end));
    }
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    return SaveResult(target->hive, hiveData);
}

bool RegWriteString(HKEY hive, const CString& keyPath, const CString& name, const CString& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyW(hive, keyPath, &key) != ERROR_SUCCESS)
        return false;
    // The length counts the terminating zero. The result is held back so that the key is closed
    // even when setting the value failed.
    const LONG result = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                                       static_cast<DWORD>((value.GetLength() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool RegWriteDword(HKEY hive, const CString& keyPath, const CString& name, DWORD value)
{
    HKEY key = nullptr;
    if (RegCreateKeyW(hive, keyPath, &key) != ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                       sizeof(value));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool RegFindUnreadLine(HKEY hive, CString& file, int& lineNumber, CString& text)
{
    // Takes only the two hive constants, not an open key; when the result is false the output
    // arguments are left unchanged.
    if (!IsHive(hive))
        return false;
    const Hive& data = LoadHive(hive);
    if (data.readable && data.firstUnread == kNoLine)
        return false;
    file = FromUtf8(HiveFile(hive));
    lineNumber = data.readable ? static_cast<int>(data.firstUnread) + 1 : 0;
    text = data.readable ? FromUtf8(data.lines[data.firstUnread]) : CString();
    return true;
}
