#include "registry/Registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>

namespace
{
// Each test gets its own empty registry folder.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vlcr-registry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        setenv("VELLICOR_REGISTRY_DIR", pattern, 1);
    }
    void TearDown() override
    {
        unsetenv("VELLICOR_REGISTRY_DIR");
        std::filesystem::remove_all(m_folder);
    }
    std::string HiveText() const
    {
        std::ifstream in(m_folder + "/HKEY_LOCAL_MACHINE.reg");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string m_folder;
    const CString m_key = L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0";
};

CString ReadString(HKEY hive, const CString& path, const wchar_t* name, LONG* status = nullptr)
{
    HKEY key = nullptr;
    LONG result = RegOpenKeyW(hive, path, &key);
    CString value;
    if (result == ERROR_SUCCESS)
    {
        DWORD type = 0;
        DWORD size = 0;
        result = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
        if (result == ERROR_SUCCESS)
        {
            std::wstring buffer(size / sizeof(wchar_t), L'\0');
            result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size);
            value = buffer.c_str();
        }
        RegCloseKey(key);
    }
    if (status)
        *status = result;
    return value;
}
} // namespace

TEST_F(RegistryTest, ReadsBackWhatItWrote)
{
    struct Case
    {
        const char* name;
        const wchar_t* valueName;
        const wchar_t* value;
    } cases[] = {
        {"default value", L"", L"/home/me/Vellicor Data"},
        {"plain", L"Country", L"ESP"},
        {"quotes and backslashes", L"Path", L"C:\\Bw2000\\\"x\""},
        {"outside the basic plane", L"User", L"Jos\u00E9 \U0001F600 \u4E2D"},
        {"line break", L"Company", L"a\nb"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, m_key, c.valueName, c.value));
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, c.valueName), c.value);
    }
    // Names are compared without regard to case, keys and values alike.
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, L"software\\TARNWICK\\vellicor\\d2.0", L"country"), L"ESP");
}

TEST_F(RegistryTest, DwordAndMissingKeysAndValues)
{
    ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, m_key, L"Flags", 2));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, m_key, &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    EXPECT_EQ(RegQueryValueExW(key, L"Flags", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 2u);
    EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A buffer too small is refused with the size needed, never overrun.
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Long", L"abcdef"));
    wchar_t small[2] = {L'x', L'y'};
    size = sizeof(small);
    EXPECT_EQ(RegQueryValueExW(key, L"Long", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 7 * sizeof(wchar_t));
    EXPECT_EQ(small[0], L'x');
    RegCloseKey(key);

    // Opening never creates a key; a parent created with a key exists on its own.
    LONG status = 0;
    ReadString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\R2.0", L"", &status);
    EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
    ReadString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\R2.0", L"", &status);
    EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
    HKEY parent = nullptr;
    EXPECT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick", &parent), ERROR_SUCCESS);
    RegCloseKey(parent);
    // The two hives are apart.
    ReadString(HKEY_CURRENT_USER, m_key, L"Flags", &status);
    EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
    // A closed handle is refused.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, FailedWriteKeepsThePreviousFile)
{
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Country", L"ESP"));
    const std::string before = HiveText();

    // Writes beyond a few bytes now fail half-way, as on a full disk.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousAction = {};
    sigaction(SIGXFSZ, &ignore, &previousAction);
    rlimit previous = {};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit tiny = previous;
    tiny.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool written = RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"User", CString(L'x', 4096));
    setrlimit(RLIMIT_FSIZE, &previous);
    sigaction(SIGXFSZ, &previousAction, nullptr);

    EXPECT_FALSE(written);
    EXPECT_EQ(HiveText(), before);
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"ESP");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
        ++files;
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}

namespace
{
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The settings key of an installed program, in the form of the file's lines.
std::string SettingsLines(const char* end, const char* header)
{
    std::string text;
    for (const char* line : {"; Vellicor registry", "", "[SOFTWARE\\Tarnwick\\R2000]",
                             "@=\"/opt/companion\"", "", header, "@=\"/srv/kitchen data\"",
                             "\"MeterToUnit\"=\"100\"", "\"Country\"=\"ESP\"",
                             "\"SubProduct\"=\"3\""})
        text += std::string(line) + end;
    return text;
}
} // namespace

// Files written by hand or by other editors: a byte order mark, CR LF line ends, blanks after a
// key's header. Every form reads whole, and each key keeps its own values.
TEST_F(RegistryTest, ReadsTheFormsOtherEditorsWrite)
{
    const std::string header = "[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]";
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"plain", SettingsLines("\n", header.c_str())},
        {"byte order mark", "\xEF\xBB\xBF" + SettingsLines("\n", header.c_str())},
        {"CR LF line ends", SettingsLines("\r\n", header.c_str())},
        {"blanks after the header", SettingsLines("\n", (header + "  \t").c_str())},
        {"all three, blanks around the lines",
         "\xEF\xBB\xBF" + SettingsLines("\r\n", ("  " + header + " ").c_str())},
        {"a registry export's heading", "Windows Registry Editor Version 5.00\r\n\r\n" +
                                            SettingsLines("\r\n", header.c_str())},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(m_folder + "/HKEY_LOCAL_MACHINE.reg", c.text);
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L""), L"/srv/kitchen data");
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"MeterToUnit"), L"100");
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"ESP");
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"SubProduct"), L"3");
        EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\R2000", L""), L"/opt/companion");
        LONG status = 0;
        ReadString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\R2000", L"Country", &status);
        EXPECT_EQ(status, ERROR_FILE_NOT_FOUND) << "a value landed in the key above";
        CString file, text;
        int line = -1;
        EXPECT_FALSE(RegFindUnreadLine(HKEY_LOCAL_MACHINE, file, line, text)) << ToUtf8(text.Str());
    }
}

// A write changes its own line, or adds one after the key's last value, and keeps every other
// line byte for byte where it stood: comments, blank lines, lines it does not understand, the
// byte order mark and the line ends.
TEST_F(RegistryTest, WritesKeepEveryOtherLineWhereItStood)
{
    const std::string before = "\xEF\xBB\xBF; written by hand\r\n"
                               "\r\n"
                               "[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]  \r\n"
                               "@=\"/srv/data\"\r\n"
                               "\"Country\"=\"ESP\"\r\n"
                               "\"Odd\"=hex:01,02\r\n"
                               "\"MeterToUnit\"=\"100\"\r\n"
                               "# a note\r\n"
                               "\r\n"
                               "[SOFTWARE\\Tarnwick\\Vellicor\\R2.0]\r\n"
                               "\"Flags\"=dword:00000001\r\n";
    const std::string path = m_folder + "/HKEY_LOCAL_MACHINE.reg";
    const struct
    {
        const char* name;
        std::function<bool()> write;
        std::string after;
    } cases[] = {
        {"a new value after the key's last value",
         [&] { return RegWriteDword(HKEY_LOCAL_MACHINE, m_key, L"Flags", 2); },
         "\xEF\xBB\xBF; written by hand\r\n\r\n[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]  \r\n"
         "@=\"/srv/data\"\r\n\"Country\"=\"ESP\"\r\n\"Odd\"=hex:01,02\r\n\"MeterToUnit\"=\"100\"\r\n"
         "\"Flags\"=dword:00000002\r\n# a note\r\n\r\n[SOFTWARE\\Tarnwick\\Vellicor\\R2.0]\r\n"
         "\"Flags\"=dword:00000001\r\n"},
        {"a value changed on its own line",
         [&] { return RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"country", L"FRA"); },
         "\xEF\xBB\xBF; written by hand\r\n\r\n[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]  \r\n"
         "@=\"/srv/data\"\r\n\"Country\"=\"FRA\"\r\n\"Odd\"=hex:01,02\r\n\"MeterToUnit\"=\"100\"\r\n"
         "# a note\r\n\r\n[SOFTWARE\\Tarnwick\\Vellicor\\R2.0]\r\n\"Flags\"=dword:00000001\r\n"},
        {"a value deleted",
         [&]
         {
             HKEY key = nullptr;
             RegOpenKeyW(HKEY_LOCAL_MACHINE, m_key, &key);
             const LONG deleted = RegDeleteValueW(key, L"MeterToUnit");
             RegCloseKey(key);
             return deleted == ERROR_SUCCESS;
         },
         "\xEF\xBB\xBF; written by hand\r\n\r\n[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]  \r\n"
         "@=\"/srv/data\"\r\n\"Country\"=\"ESP\"\r\n\"Odd\"=hex:01,02\r\n"
         "# a note\r\n\r\n[SOFTWARE\\Tarnwick\\Vellicor\\R2.0]\r\n\"Flags\"=dword:00000001\r\n"},
        {"a new key at the end",
         [&] { return RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Other", L"", L"x"); },
         before + "\r\n[SOFTWARE\\Other]\r\n@=\"x\"\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(path, before);
        ASSERT_TRUE(c.write());
        EXPECT_EQ(HiveText(), c.after);
    }
}

// What a damaged file says of itself: the file and its first line not understood. Values after
// a header not understood belong to no key, not to the key above it.
TEST_F(RegistryTest, FindsTheFirstLineNotUnderstood)
{
    const std::string path = m_folder + "/HKEY_LOCAL_MACHINE.reg";
    const struct
    {
        const char* name;
        std::string text;
        int line;              // 0: none
        const wchar_t* shown;  // the line's text
    } cases[] = {
        {"clean", "[A]\n@=\"x\"\n", 0, L""},
        {"a header without its bracket", "[A]\n@=\"x\"\n[SOFTWARE\\Tarnwick\\Vellicor\\D2.0\n\"Country\"=\"ESP\"\n",
         3, L"[SOFTWARE\\Tarnwick\\Vellicor\\D2.0"},
        {"a value before any key", "\"Country\"=\"ESP\"\n[A]\n", 1, L"\"Country\"=\"ESP\""},
        {"a text without its closing quote", "[A]\n\"Country\"=\"ESP\n", 2, L"\"Country\"=\"ESP"},
        {"a number that is not hexadecimal", "[A]\n\"Flags\"=dword:0000000g\n", 2,
         L"\"Flags\"=dword:0000000g"},
        {"text after the value", "[A]\n@=\"x\" y\n", 2, L"@=\"x\" y"},
        {"a garbled file", std::string("\x00\x01\x02[A]\n", 7), 1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.text);
        CString file, text;
        int line = 0;
        EXPECT_EQ(RegFindUnreadLine(HKEY_LOCAL_MACHINE, file, line, text), c.line != 0);
        EXPECT_EQ(line, c.line);
        if (c.line != 0)
        {
            EXPECT_EQ(file, FromUtf8(path));
        }
        if (c.line != 0 && c.shown)
        {
            EXPECT_EQ(text, c.shown);
        }
    }
    LONG status = 0;
    WriteBytes(path, cases[1].text);
    ReadString(HKEY_LOCAL_MACHINE, L"A", L"Country", &status);
    EXPECT_EQ(status, ERROR_FILE_NOT_FOUND) << "a value merged into the key above";

    // No file: nothing to report. A file that cannot be read is reported and never written over.
    std::filesystem::remove(path);
    CString file, text;
    int line = -1;
    EXPECT_FALSE(RegFindUnreadLine(HKEY_LOCAL_MACHINE, file, line, text));
    std::filesystem::create_directory(path);
    EXPECT_TRUE(RegFindUnreadLine(HKEY_LOCAL_MACHINE, file, line, text));
    EXPECT_EQ(line, 0);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, m_key, &key), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

namespace
{
// Where a file stands on disk and when it was last written.
struct FileStamp
{
    ino_t inode = 0;
    timespec modified = {};
};

FileStamp StampOf(const std::string& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {info.st_ino, info.st_mtim};
}

// Gives the file a modification time far in the past, which any write replaces.
void AgeFile(const std::string& path)
{
    const timespec old[2] = {{978307200, 0}, {978307200, 0}}; // 2001-01-01
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
}
} // namespace

// Values are answered from the file as last read while it stays the same; every kind of change
// to it is seen by the very next call, also one made within the same clock step that leaves
// its size, inode and times as they were.
TEST_F(RegistryTest, EveryChangeToTheFileIsSeenByTheNextCall)
{
    const std::string path = m_folder + "/HKEY_LOCAL_MACHINE.reg";
    const std::string header = "[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]\n";
    const std::string spain = header + "\"Country\"=\"ESP\"\n";
    const std::string france = header + "\"Country\"=\"FRA\"\n";
    const struct
    {
        const char* name;
        std::function<void()> change;
        const wchar_t* country; // null: no value
        LONG status;
    } cases[] = {
        {"rewritten in place, same size", [&] { WriteBytes(path, france); }, L"FRA", ERROR_SUCCESS},
        {"rewritten in place, same size and times",
         [&]
         {
             const FileStamp before = StampOf(path);
             WriteBytes(path, france);
             const timespec times[2] = {before.modified, before.modified};
             utimensat(AT_FDCWD, path.c_str(), times, 0);
         },
         L"FRA", ERROR_SUCCESS},
        {"grown", [&] { WriteBytes(path, spain + "\"User\"=\"me\"\n"); }, L"ESP", ERROR_SUCCESS},
        {"replaced by another file",
         [&]
         {
             WriteBytes(path + ".new", france);
             std::filesystem::rename(path + ".new", path);
         },
         L"FRA", ERROR_SUCCESS},
        {"value removed", [&] { WriteBytes(path, header); }, nullptr, ERROR_FILE_NOT_FOUND},
        {"file removed", [&] { std::filesystem::remove(path); }, nullptr, ERROR_FILE_NOT_FOUND},
        {"written by the program",
         [&] { ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Country", L"FRA")); }, L"FRA",
         ERROR_SUCCESS},
        {"written by the program, then by hand at once",
         [&]
         {
             ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Country", L"FRA"));
             ASSERT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"FRA");
             const std::string written = HiveText();
             WriteBytes(path, written.substr(0, written.find("FRA")) + "ITA" +
                                  written.substr(written.find("FRA") + 3));
         },
         L"ITA", ERROR_SUCCESS},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        WriteBytes(path, spain);
        // Read twice: the second answer comes from what the first read kept.
        ASSERT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"ESP");
        ASSERT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"ESP");
        c.change();
        LONG status = 0;
        const CString country = ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country", &status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(country, c.country ? c.country : L"");
    }

    // A file that cannot be read is reported as such, also after it was read.
    WriteBytes(path, spain);
    ASSERT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"ESP");
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, m_key, &key), ERROR_ACCESS_DENIED);
    LONG status = 0;
    ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country", &status);
    EXPECT_EQ(status, ERROR_FILE_NOT_FOUND);
    // Another folder is another file: what was read from the first is not answered for it.
    std::filesystem::remove(path);
    WriteBytes(path, spain);
    ASSERT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"ESP");
    const std::string other = m_folder + "/other";
    std::filesystem::create_directory(other);
    WriteBytes(other + "/HKEY_LOCAL_MACHINE.reg", france);
    setenv("VELLICOR_REGISTRY_DIR", other.c_str(), 1);
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"FRA");
}

// Setting a value to what it already holds writes nothing: the file keeps its bytes, its inode
// and its modification time (no temporary file, no flush to disk). Any real change is written.
TEST_F(RegistryTest, SettingAValueToWhatItHoldsLeavesTheFileUntouched)
{
    const std::string path = m_folder + "/HKEY_LOCAL_MACHINE.reg";
    // A hand-written file: a short number and a value name in another case.
    const std::string before = "[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]\n"
                               "\"country\"=\"ESP\"\n"
                               "\"Flags\"=dword:2\n"
                               "@=\"/srv/data\"\n";
    const auto setText = [&](const wchar_t* name, const std::wstring& bytes)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, m_key, &key), ERROR_SUCCESS);
        const LONG result = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                                           static_cast<DWORD>(bytes.size() * sizeof(wchar_t)));
        RegCloseKey(key);
        return result == ERROR_SUCCESS;
    };
    const struct
    {
        const char* name;
        std::function<bool()> write;
        bool changes;
    } cases[] = {
        {"the same text", [&] { return RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Country", L"ESP"); },
         false},
        {"the same text, zeros after it", [&] { return setText(L"COUNTRY", std::wstring(L"ESP\0\0x", 6)); },
         false},
        {"the same default value", [&] { return RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"", L"/srv/data"); },
         false},
        {"the same number", [&] { return RegWriteDword(HKEY_LOCAL_MACHINE, m_key, L"Flags", 2); }, false},
        {"another text", [&] { return RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Country", L"ESQ"); }, true},
        {"a text cut shorter", [&] { return RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Country", L"ES"); },
         true},
        {"another number", [&] { return RegWriteDword(HKEY_LOCAL_MACHINE, m_key, L"Flags", 1); }, true},
        {"the number as text", [&] { return RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Flags", L"2"); }, true},
        {"an empty text for a missing value", [&] { return RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"New", L""); },
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        WriteBytes(path, before);
        AgeFile(path);
        const FileStamp aged = StampOf(path);
        ASSERT_TRUE(c.write());
        const FileStamp after = StampOf(path);
        const bool untouched = HiveText() == before && after.inode == aged.inode &&
                               after.modified.tv_sec == aged.modified.tv_sec &&
                               after.modified.tv_nsec == aged.modified.tv_nsec;
        EXPECT_EQ(untouched, !c.changes);
    }
    // The written values read back.
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"ESP");
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, m_key, L"Country", L"FRA"));
    EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, m_key, L"Country"), L"FRA");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
        ++files;
    EXPECT_EQ(files, 1) << "a temporary file was left behind";
}
