#include "registry/Registry.h"

#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
struct Value
{
    std::wstring name; // empty: the key's default value
    DWORD type = REG_SZ;
    std::wstring text;
    DWORD number = 0;
};

struct Key
{
    std::wstring path;
    std::vector<Value> values;
};

struct Hive
{
    std::vector<Key> keys;
};

struct OpenKey
{
    HKEY hive;
    std::wstring path;
};

std::set<const OpenKey*>& LiveHandles()
{
    static std::set<const OpenKey*> handles;
    return handles;
}

bool IsHive(HKEY key)
{
    return key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER;
}

const OpenKey* AsOpenKey(HKEY key)
{
    const auto* open = reinterpret_cast<const OpenKey*>(key);
    return LiveHandles().count(open) ? open : nullptr;
}

// Separators are normalised to "\" and repeated or outer ones dropped.
std::wstring NormalisePath(std::wstring_view path)
{
    std::wstring out;
    for (wchar_t c : path)
    {
        if (c == L'/')
            c = L'\\';
        if (c == L'\\' && (out.empty() || out.back() == L'\\'))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == L'\\')
        out.pop_back();
    return out;
}

std::wstring JoinPath(const std::wstring& a, const std::wstring& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return a + L'\\' + b;
}

// The hive and full path a key handle and a sub-key name stand for.
bool Locate(HKEY key, const wchar_t* subKey, HKEY& hive, std::wstring& path)
{
    const std::wstring sub = NormalisePath(subKey ? subKey : L"");
    if (IsHive(key))
    {
        hive = key;
        path = sub;
        return true;
    }
    const OpenKey* open = AsOpenKey(key);
    if (!open)
        return false;
    hive = open->hive;
    path = JoinPath(open->path, sub);
    return true;
}

std::string HiveFile(HKEY hive)
{
    const std::string folder = ToUtf8(GetRegistryFolder().Str());
    return folder + (hive == HKEY_LOCAL_MACHINE ? "/HKEY_LOCAL_MACHINE.reg" : "/HKEY_CURRENT_USER.reg");
}

std::wstring Unescape(std::wstring_view quoted, size_t& pos)
{
    // pos is just after the opening quote; it ends just after the closing one.
    std::wstring out;
    while (pos < quoted.size() && quoted[pos] != L'"')
    {
        if (quoted[pos] == L'\\' && pos + 1 < quoted.size())
        {
            ++pos;
            out += quoted[pos] == L'n' ? L'\n' : quoted[pos];
            ++pos;
            continue;
        }
        out += quoted[pos++];
    }
    ++pos;
    return out;
}

std::wstring Escape(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (wchar_t c : text)
    {
        if (c == L'\\' || c == L'"')
            out += L'\\';
        if (c == L'\n')
        {
            out += L"\\n";
            continue;
        }
        out += c;
    }
    return out + L"\"";
}

Hive LoadHive(HKEY hive)
{
    Hive result;
    std::ifstream in(HiveFile(hive), std::ios::binary);
    std::string line;
    Key* current = nullptr;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::wstring text = FromUtf8(line).Str();
        if (text.empty() || text[0] == L';')
            continue;
        if (text[0] == L'[' && text.back() == L']')
        {
            result.keys.push_back({NormalisePath(text.substr(1, text.size() - 2)), {}});
            current = &result.keys.back();
            continue;
        }
        if (!current)
            continue;
        Value value;
        size_t pos = 0;
        if (text[0] == L'@')
            pos = 1;
        else if (text[0] == L'"')
        {
            pos = 1;
            value.name = Unescape(text, pos);
        }
        else
            continue;
        if (pos >= text.size() || text[pos] != L'=')
            continue;
        ++pos;
        const std::wstring rest = text.substr(pos);
        if (rest.rfind(L"dword:", 0) == 0)
        {
            value.type = REG_DWORD;
            value.number = static_cast<DWORD>(std::wcstoul(rest.c_str() + 6, nullptr, 16));
        }
        else if (!rest.empty() && rest[0] == L'"')
        {
            size_t p = 1;
            value.text = Unescape(rest, p);
            value.type = REG_SZ;
        }
        else
            continue;
        current->values.push_back(std::move(value));
    }
    return result;
}

bool MakeFolders(const std::string& folder)
{
    std::string partial;
    std::stringstream parts(folder);
    std::string part;
    if (!folder.empty() && folder[0] == '/')
        partial = "/";
    while (std::getline(parts, part, '/'))
    {
        if (part.empty())
            continue;
        partial += part + "/";
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool SaveHive(HKEY hive, const Hive& data)
{
    std::wstring text = L"; Vellicor registry\n";
    for (const Key& key : data.keys)
    {
        text += L"\n[" + key.path + L"]\n";
        for (const Value& value : key.values)
        {
            text += value.name.empty() ? L"@" : Escape(value.name);
            text += L"=";
            if (value.type == REG_DWORD)
            {
                wchar_t number[16];
                std::swprintf(number, 16, L"dword:%08x", static_cast<unsigned>(value.number));
                text += number;
            }
            else
                text += Escape(value.text);
            text += L"\n";
        }
    }
    if (!MakeFolders(ToUtf8(GetRegistryFolder().Str())))
        return false;
    return WriteFileAtomically(FromUtf8(HiveFile(hive)), ToUtf8(text));
}

Key* FindKey(Hive& hive, const std::wstring& path)
{
    for (Key& key : hive.keys)
    {
        if (EqualNoCase(key.path, path))
            return &key;
    }
    return nullptr;
}

Value* FindValue(Key& key, const wchar_t* name)
{
    const std::wstring_view wanted(name ? name : L"");
    for (Value& value : key.values)
    {
        if (EqualNoCase(value.name, wanted))
            return &value;
    }
    return nullptr;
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
    HKEY hive;
    std::wstring path;
    if (!Locate(key, subKey, hive, path))
        return ERROR_INVALID_HANDLE;
    Hive data = LoadHive(hive);
    if (!path.empty() && !FindKey(data, path))
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(hive, path);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyW(HKEY key, const wchar_t* subKey, HKEY* result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    HKEY hive;
    std::wstring path;
    if (!Locate(key, subKey, hive, path))
        return ERROR_INVALID_HANDLE;
    Hive data = LoadHive(hive);
    bool changed = false;
    // Every parent exists as a key of its own, as on Windows.
    for (size_t end = 0; !path.empty() && end != std::wstring::npos;)
    {
        end = path.find(L'\\', end + 1);
        const std::wstring part = path.substr(0, end);
        if (!FindKey(data, part))
        {
            data.keys.push_back({part, {}});
            changed = true;
        }
    }
    if (changed && !SaveHive(hive, data))
        return ERROR_WRITE_FAULT;
    *result = NewHandle(hive, path);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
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
    HKEY hive;
    std::wstring path;
    if (!Locate(key, nullptr, hive, path))
        return ERROR_INVALID_HANDLE;
    Hive hiveData = LoadHive(hive);
    Key* found = FindKey(hiveData, path);
    Value* value = found ? FindValue(*found, name) : nullptr;
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = value->type;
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
    HKEY hive;
    std::wstring path;
    if (!Locate(key, nullptr, hive, path))
        return ERROR_INVALID_HANDLE;
    Hive hiveData = LoadHive(hive);
    Key* found = FindKey(hiveData, path);
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    Value* value = FindValue(*found, name);
    if (!value)
    {
        found->values.push_back({name ? name : L"", type, {}, 0});
        value = &found->values.back();
    }
    value->type = type;
    if (type == REG_DWORD)
        std::memcpy(&value->number, data, sizeof(DWORD));
    else
    {
        // The text ends at its first zero character or at the end of the bytes given.
        const size_t count = data ? cbData / sizeof(wchar_t) : 0;
        std::wstring text(reinterpret_cast<const wchar_t*>(data), count);
        value->text = text.substr(0, text.find(L'\0'));
    }
    return SaveHive(hive, hiveData) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteValueW(HKEY key, const wchar_t* name)
{
    HKEY hive;
    std::wstring path;
    if (!Locate(key, nullptr, hive, path))
        return ERROR_INVALID_HANDLE;
    Hive hiveData = LoadHive(hive);
    Key* found = FindKey(hiveData, path);
    Value* value = found ? FindValue(*found, name) : nullptr;
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    found->values.erase(found->values.begin() + (value - found->values.data()));
    return SaveHive(hive, hiveData) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegDeleteTreeW(HKEY key, const wchar_t* subKey)
{
    HKEY hive;
    std::wstring path;
    if (!Locate(key, subKey, hive, path))
        return ERROR_INVALID_HANDLE;
    Hive hiveData = LoadHive(hive);
    const std::wstring prefix = path + L'\\';
    const auto before = hiveData.keys.size();
    std::erase_if(hiveData.keys, [&](const Key& k) {
        return EqualNoCase(k.path, path)
               || (k.path.size() > prefix.size() && EqualNoCase(k.path.substr(0, prefix.size()), prefix));
    });
    if (hiveData.keys.size() == before)
        return ERROR_FILE_NOT_FOUND;
    return SaveHive(hive, hiveData) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

bool RegWriteString(HKEY hive, const CString& keyPath, const CString& name, const CString& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyW(hive, keyPath, &key) != ERROR_SUCCESS)
        return false;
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
