// Shared by VlcrSetup's tests: the toolkit, VlcrSetup's resource module current, a registry
// stand-in of the test's own (empty at the start), a message recorder and the gallery folder.
#pragma once

#include "DlgIrrTest.h"
#include "VlcrSetupResources.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

class SetupTest : public ::testing::Test
{
protected:
    static constexpr const wchar_t* kSettingsKey = L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0";
    static constexpr const wchar_t* kTwinKey = L"SOFTWARE\\Tarnwick\\Vellicor\\R2.0";

    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        m_previous = AfxSetResourceHandle(&VlcrSetupResourceModule());
        char pattern[] = "/tmp/vlcr-setup-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_registry = pattern;
        setenv("VELLICOR_REGISTRY_DIR", pattern, 1);
    }
    void TearDown() override
    {
        CDlgIrrTest::s_pCreateDevice = CreateOffscreenDevice;
        unsetenv("VELLICOR_REGISTRY_DIR");
        std::filesystem::remove_all(m_registry);
        AfxSetResourceHandle(m_previous);
    }

    // "Flags" of a key: empty when the key or the value is missing.
    static std::optional<DWORD> ReadFlags(const wchar_t* keyPath)
    {
        HKEY key = nullptr;
        if (RegOpenKeyW(HKEY_LOCAL_MACHINE, keyPath, &key) != ERROR_SUCCESS)
            return std::nullopt;
        DWORD type = REG_NONE, value = 0, size = sizeof(value);
        const LONG read = RegQueryValueExW(key, L"Flags", nullptr, &type,
                                           reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
        if (read != ERROR_SUCCESS || type != REG_DWORD)
            return std::nullopt;
        return value;
    }
    static bool KeyExists(const wchar_t* keyPath)
    {
        HKEY key = nullptr;
        if (RegOpenKeyW(HKEY_LOCAL_MACHINE, keyPath, &key) != ERROR_SUCCESS)
            return false;
        RegCloseKey(key);
        return true;
    }

    // Lets the event loop run for about that long (timers fire, windows paint).
    static void RunFor(std::chrono::milliseconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end)
        {
            AfxPumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        AfxPumpMessages();
    }

    static std::filesystem::path GalleryFolder()
    {
        const char* folder = std::getenv("VLCR_BINARY_DIR");
        const auto gallery = std::filesystem::path(folder ? folder : "/tmp") / "gallery";
        std::filesystem::create_directories(gallery);
        return gallery;
    }

    std::filesystem::path m_registry;
    CResourceModule* m_previous = nullptr;
    CMessageRecorder m_messages;
};
