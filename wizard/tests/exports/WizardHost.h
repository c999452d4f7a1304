// What the tests of the entry points share: a registry of their own with the demo data folder
// of the build, both libraries set up as Vellicor sets them up, the message boxes recorded,
// and the page the wizard frame shows now.
#pragma once

#include "BuildFolders.h"
#include "OrvexExports.h"
#include "exports/PathlumeExports.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "ui/Dialog.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The page the frame shows now (a panel with a title), null when none.
inline CDialog* VisiblePage(CDialog& frame)
{
    for (CWnd* child = frame.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    {
        auto* page = dynamic_cast<CDialog*>(child);
        if (page && page->IsWindowVisible() && page->GetDlgItem(7057))
            return page;
    }
    return nullptr;
}

class CWizardHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        std::string pattern = (fs::temp_directory_path() / "vlcr-wizard-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_registry = pattern;
        setenv("VELLICOR_REGISTRY_DIR", m_registry.c_str(), 1);
        SetLanguage(L"ENU");
    }
    void TearDown() override
    {
        unsetenv("VELLICOR_REGISTRY_DIR");
        std::filesystem::remove_all(m_registry);
    }
    // Writes the settings key in that language (and data folder) and sets both libraries up
    // again.
    static void SetLanguage(const wchar_t* language,
                            const CString& folder = CString(buildfolders::DemoData()))
    {
        const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
        RegWriteString(HKEY_LOCAL_MACHINE, key, L"", folder);
        RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
        RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", language);
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
        SetKeyBw2000Pathlume(L"Vellicor", L"D2.0");
    }

    std::string m_registry;
    CMessageRecorder m_messages;
};
