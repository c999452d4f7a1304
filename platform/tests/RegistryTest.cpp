#include "registry/Registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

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
