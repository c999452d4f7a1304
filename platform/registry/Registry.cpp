#include "registry/Registry.h"

#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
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

// A quoted text from just after its opening quote; pos ends just after the closing one. False
// when the closing quote is missing.
bool Unescape(std::wstring_view quoted, size_t& pos, std::wstring& out)
{
    out.clear();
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
    if (pos >= quoted.size())
        return false;
    ++pos;
    return true;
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

std::wstring_view TrimBlanks(std::wstring_view text)
{
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A value line: "@=" or a quoted name and "=", then a quoted text or "dword:" and one to eight
// hexadecimal digits. False for anything else.
bool ParseValue(std::wstring_view text, Value& value)
{
    size_t pos = 1;
    if (text[0] == L'"' && !Unescape(text, pos, value.name))
        return false;
    pos = text.find_first_not_of(L" \t", pos);
    if (pos == std::wstring_view::npos || text[pos] != L'=')
        return false;
    std::wstring_view rest = TrimBlanks(text.substr(pos + 1));
    if (rest.substr(0, 6) == L"dword:")
    {
        const std::wstring_view digits = rest.substr(6);
        if (digits.empty() || digits.size() > 8 ||
            digits.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring_view::npos)
            return false;
        value.type = REG_DWORD;
        value.number = static_cast<DWORD>(std::wcstoul(std::wstring(digits).c_str(), nullptr, 16));
        return true;
    }
    size_t p = 1;
    if (rest.empty() || rest[0] != L'"' || !Unescape(rest, p, value.text) || p != rest.size())
        return false;
    value.type = REG_SZ;
    return true;
}

// What one line says; false when it is not understood.
bool ParseLine(const std::string& bytes, size_t index, Hive& hive)
{
    if (bytes.find('\0') != std::string::npos)
        return false;
    const std::wstring wide = FromUtf8(bytes).Str();
    const std::wstring_view text = TrimBlanks(wide);
    if (text.empty() || text[0] == L';' || text == L"REGEDIT4" ||
        text.substr(0, 23) == L"Windows Registry Editor")
        return true;
    if (text[0] == L'[')
    {
        const std::wstring path = text.back() == L']'
                                      ? NormalisePath(TrimBlanks(text.substr(1, text.size() - 2)))
                                      : std::wstring();
        hive.unknownSection = path.empty();
        if (path.empty())
            return false;
        hive.keys.push_back({path, index, {}});
        return true;
    }
    if ((text[0] != L'@' && text[0] != L'"') || hive.keys.empty() || hive.unknownSection)
        return false;
    Value value;
    value.line = index;
    if (!ParseValue(text, value))
        return false;
    hive.keys.back().values.push_back(std::move(value));
    return true;
}

// The bytes of a regular file; false when it is not one or cannot be read whole.
bool ReadWholeFile(const std::string& path, const struct stat& info, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!S_ISREG(info.st_mode) || !in)
        return false;
    std::stringstream whole;
    whole << in.rdbuf();
    bytes = whole.str();
    return !in.bad();
}

// What the bytes of a hive file say.
Hive ParseHive(std::string bytes)
{
    Hive result;
    result.exists = true;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
    {
        result.bom = true;
        bytes.erase(0, 3);
    }
    const size_t firstEnd = bytes.find('\n');
    result.crlf = firstEnd != std::string::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r';
    for (size_t start = 0; start < bytes.size();)
    {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        result.lines.push_back(std::move(line));
        start = end + 1;
    }
    for (size_t k = 0; k < result.lines.size(); ++k)
    {
        if (!ParseLine(result.lines[k], k, result) && result.firstUnread == kNoLine)
            result.firstUnread = k;
    }
    return result;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A file system stamps a change with a clock that may step only every few milliseconds (every
// second or two on some), so a change made within the same step as the one read before can
// leave size, times and inode as they were. A file whose last change is this close to the
// moment it was read is compared byte for byte the next time.
constexpr time_t kStampStepSeconds = 2;

// A hive file as last read: where it stood on disk, its bytes and what they say. A start asks for
// dozens of values; each is answered from here while the file on disk is the one read.
struct ReadHive
{
    bool valid = false;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    timespec changed = {};
    timespec readAt = {}; // the clock just before the bytes were last read or confirmed
    std::string bytes;
    Hive hive;

    bool IsFile(const std::string& file, const struct stat& info) const
    {
        return valid && path == file && device == info.st_dev && inode == info.st_ino &&
               size == info.st_size && SameTime(modified, info.st_mtim) &&
               SameTime(changed, info.st_ctim);
    }
    // True while a change within one stamp step could have gone unseen.
    bool MayHaveChangedUnseen() const
    {
        return changed.tv_sec + kStampStepSeconds >= readAt.tv_sec;
    }
    void Keep(const std::string& file, const struct stat& info, const timespec& at)
    {
        valid = true;
        path = file;
        device = info.st_dev;
        inode = info.st_ino;
        size = info.st_size;
        modified = info.st_mtim;
        changed = info.st_ctim;
        readAt = at;
    }
};

ReadHive& ReadHiveOf(HKEY hive)
{
    static ReadHive machine;
    static ReadHive user;
    return hive == HKEY_LOCAL_MACHINE ? machine : user;
}

// The hive as its file stands now: read again only when the file is not the one read last.
const Hive& LoadHive(HKEY hive)
{
    static const Hive missing;
    static const Hive unreadable = []
    {
        Hive h;
        h.exists = true;
        h.readable = false;
        return h;
    }();
    ReadHive& kept = ReadHiveOf(hive);
    const std::string path = HiveFile(hive);
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    // Looked at before it is read: a change after this is seen by the next call.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
    {
        kept.valid = false;
        return missing;
    }
    const bool same = kept.IsFile(path, info);
    if (same && !kept.MayHaveChangedUnseen())
        return kept.hive;
    std::string bytes;
    if (!ReadWholeFile(path, info, bytes))
    {
        kept.valid = false;
        return unreadable;
    }
    if (!same || bytes != kept.bytes)
    {
        kept.hive = ParseHive(bytes);
        kept.bytes = std::move(bytes);
    }
    kept.Keep(path, info, now);
    return kept.hive;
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

// Writes the lines back in the file's own form (byte order mark and line ends as found).
bool SaveHive(HKEY hive, const Hive& data)
{
    std::string text = data.bom ? "\xEF\xBB\xBF" : "";
    const char* end = data.crlf ? "\r\n" : "\n";
    for (const std::string& line : data.lines)
        text += line + end;
    if (!MakeFolders(ToUtf8(GetRegistryFolder().Str())))
        return false;
    // Whatever the write's outcome, the next call reads the file as it then stands.
    ReadHiveOf(hive).valid = false;
    return WriteFileAtomically(FromUtf8(HiveFile(hive)), text);
}

std::string ValueLine(const Value& value)
{
    std::wstring text = value.name.empty() ? L"@" : Escape(value.name);
    text += L"=";
    if (value.type == REG_DWORD)
    {
        wchar_t number[16];
        std::swprintf(number, 16, L"dword:%08x", static_cast<unsigned>(value.number));
        text += number;
    }
    else
        text += Escape(value.text);
    return ToUtf8(text);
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

// A key exists with a section of its own or as the parent of one.
bool KeyExists(const Hive& hive, const std::wstring& path)
{
    const std::wstring prefix = path + L'\\';
    for (const Key& key : hive.keys)
    {
        if (EqualNoCase(key.path, path) ||
            (key.path.size() > prefix.size() && EqualNoCase(key.path.substr(0, prefix.size()), prefix)))
            return true;
    }
    return false;
}

// A value of the key: the first section of that path that holds it.
const Value* FindValue(const Hive& hive, const std::wstring& path, const wchar_t* name)
{
    const std::wstring_view wanted(name ? name : L"");
    for (const Key& key : hive.keys)
    {
        if (!EqualNoCase(key.path, path))
            continue;
        for (const Value& value : key.values)
        {
            if (EqualNoCase(value.name, wanted))
                return &value;
        }
    }
    return nullptr;
}

Value* FindValue(Hive& hive, const std::wstring& path, const wchar_t* name)
{
    return const_cast<Value*>(FindValue(std::as_const(hive), path, name));
}

// A new section at the end of the file, after a blank line.
void AddKey(Hive& hive, const std::wstring& path)
{
    if (hive.lines.empty())
        hive.lines.push_back("; Vellicor registry");
    if (!hive.lines.back().empty())
        hive.lines.emplace_back();
    hive.keys.push_back({path, hive.lines.size(), {}});
    hive.lines.push_back(ToUtf8(L"[" + path + L"]"));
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
    const Hive& data = LoadHive(hive);
    if (!path.empty() && !KeyExists(data, path))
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
    // Its parents exist through it, as on Windows; an existing key is left as it is.
    if (!path.empty() && !KeyExists(data, path))
    {
        AddKey(data, path);
        if (const LONG saved = SaveResult(hive, data); saved != ERROR_SUCCESS)
            return saved;
    }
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
    const Value* value = FindValue(LoadHive(hive), path, name);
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
    if (!KeyExists(hiveData, path))
        return ERROR_FILE_NOT_FOUND;
    // A parent known only through its sub-keys gets a section of its own for its first value.
    if (!FindKey(hiveData, path))
        AddKey(hiveData, path);
    Key* found = FindKey(hiveData, path);
    Value* value = FindValue(hiveData, path, name);
    // The text ends at its first zero character or at the end of the bytes given.
    std::wstring text;
    if (type == REG_SZ && data)
    {
        text.assign(reinterpret_cast<const wchar_t*>(data), cbData / sizeof(wchar_t));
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
        hiveData.lines.insert(hiveData.lines.begin() + static_cast<std::ptrdiff_t>(line), std::string());
        found->values.push_back({name ? name : L"", type, {}, 0, line});
        value = &found->values.back();
    }
    value->type = type;
    value->number = number;
    value->text = std::move(text);
    hiveData.lines[value->line] = ValueLine(*value);
    return SaveResult(hive, hiveData);
}

LONG RegDeleteValueW(HKEY key, const wchar_t* name)
{
    HKEY hive;
    std::wstring path;
    if (!Locate(key, nullptr, hive, path))
        return ERROR_INVALID_HANDLE;
    Hive hiveData = LoadHive(hive);
    const Value* value = FindValue(hiveData, path, name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    hiveData.lines.erase(hiveData.lines.begin() + static_cast<std::ptrdiff_t>(value->line));
    return SaveResult(hive, hiveData);
}

LONG RegDeleteTreeW(HKEY key, const wchar_t* subKey)
{
    HKEY hive;
    std::wstring path;
    if (!Locate(key, subKey, hive, path))
        return ERROR_INVALID_HANDLE;
    Hive hiveData = LoadHive(hive);
    const std::wstring prefix = path + L'\\';
    // Each section of the key or below it goes, from its header to the next section's.
    bool found = false;
    for (size_t k = hiveData.keys.size(); k-- > 0;)
    {
        const Key& key = hiveData.keys[k];
        if (!EqualNoCase(key.path, path) &&
            !(key.path.size() > prefix.size() && EqualNoCase(key.path.substr(0, prefix.size()), prefix)))
            continue;
        found = true;
        const size_t end = k + 1 < hiveData.keys.size() ? hiveData.keys[k + 1].header : hiveData.lines.size();
        hiveData.lines.erase(hiveData.lines.begin() + static_cast<std::ptrdiff_t>(key.header),
                             hiveData.lines.begin() + static_cast<std::ptrdiff_t>(end));
    }
    if (!found)
        return ERROR_FILE_NOT_FOUND;
    return SaveResult(hive, hiveData);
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

bool RegFindUnreadLine(HKEY hive, CString& file, int& lineNumber, CString& text)
{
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
