// A project's scene on null-driver devices: the room, the plan editor, the program's lists and the start-up documents from the demo data sources, and a
// temporary folder for project files.
#pragma once

#include "BuildFolders.h"
#include "HeadlessProjectScene.h"
#include "arch/Architecture.h"
#include "archive/ArchiveFileSystem.h"
#include "codec/EncodedFile.h"
#include "colors/ColorTable2D.h"
#include "settings/Settings.h"
#include "services/MessageRecorder.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace project_test
{
namespace fs = std::filesystem;

inline fs::path SourceDir()
{
    const char* dir = std::getenv("VLCR_SOURCE_DIR");
    return dir ? fs::path(dir)
               : fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The children of a project's root as text: the tree below the root, whatever its name and
// the layout of the file it came from.
inline std::wstring TreeBelowRoot(CXMLFileGenericNew& project)
{
    CString text;
    if (CXMLItem* root = project.FindRoot())
        root->WriteChildrenXMLString(text);
    return text.Str();
}

// Every message shown, one after the other.
inline CString AllTexts(const CMessageRecorder& messages)
{
    CString text;
    for (const auto& record : messages.GetRecords())
        text += record.text + L"\n";
    return text;
}
} // namespace project_test

class CProjectSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace project_test;
        ASSERT_NE(m_View.m_p2DDevice, nullptr);
        m_Room.SetHost(&m_Host);
        ASSERT_TRUE(m_ViewsDocument.LoadPlain(
            CString((SourceDir() / "demo-data/data.dll/data/views.xml").string())));
        ASSERT_TRUE(m_LightsDocument.LoadPlain(
            CString((SourceDir() / "demo-data/data.dll/data/DefaultLights.xml").string())));
        ASSERT_TRUE(Get2DColorTable().LoadPlain(
            CString((SourceDir() / "demo-data/data.dll/data/2DColors.xml").string())));

        std::string folder = (fs::temp_directory_path() / "vlcr-project-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        m_Folder = folder;
    }
    void TearDown() override
    {
        Get2DColorTable().Clear();
        std::filesystem::remove_all(m_Folder);
    }

    // A project file in the temporary folder holding the encoded XML text.
    CString EncodedProject(const char* name, const std::string& xml) const
    {
        const std::filesystem::path path = m_Folder / name;
        project_test::WriteBytes(path, EncodeXmlFile(xml));
        return CString(path.string());
    }
    CString Path(const char* name) const { return CString((m_Folder / name).string()); }

    struct CNoHost : IArchitectureHost
    {
        void SetInsertionPoint(const irr::core::vector3df&) override {}
        void SetDocumentModified() override {}
        bool HasActiveView() const override { return false; }
        void RedrawView() override {}
    } m_Host;
    CHeadlessProjectScene m_Headless;
    CViewManager& m_View = m_Headless.m_View;
    CArchitecture& m_Room = m_Headless.m_Room;
    CPlanEditor& m_Plan = m_Headless.m_Plan;
    CXMLDataList &m_Views = m_Headless.m_Views, &m_Lights = m_Headless.m_Lights,
                 &m_OnOff = m_Headless.m_OnOff;
    CXMLFileGenericNew &m_ViewsDocument = m_Headless.m_ViewsDocument,
                       &m_LightsDocument = m_Headless.m_LightsDocument;
    CProjectScene& m_Scene = m_Headless.m_Scene;
    std::filesystem::path m_Folder;
};

// The same with the built demo data's archives mounted, so units are built from their blocks and
// pictures as in the program.
class CDemoArchivesProjectTest : public CProjectSceneTest
{
protected:
    void SetUp() override
    {
        CProjectSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        m_settings.DataFolder(CString(buildfolders::DemoData()));
        m_settings.MeterToUnit(100);
        ASSERT_TRUE(OpenArchiveFileSystem());
        MountDataArchives(g_strDataFolder, kVellicorArchives);
        m_Plan.SetViewManager(&m_View);
    }
    void TearDown() override
    {
        m_Plan.Clear();
        m_Room.Clear();
        CloseArchiveFileSystem();
        CProjectSceneTest::TearDown();
    }
    CSettingsScope m_settings;
};
