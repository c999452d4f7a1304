#include "Startup.h"

#include "ProgramState.h"
#include "archive/ArchiveDocuments.h"
#include "archive/ArchiveFileSystem.h"
#include "colors/ColorTable2D.h"
#include "OrvexExports.h"
#include "exports/PathlumeExports.h"
#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "registry/Registry.h"
#include "services/MessageService.h"
#include "settings/DriverChoice.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"

#include <filesystem>
#include <system_error>

namespace
{
// The "children" of the root's first "group" element (the root itself for an empty group).
const CXMLDataList* StartupItems(CXMLFileGenericNew& document, const wchar_t* group,
                                 const wchar_t* children)
{
    CXMLItem* parent = document.FindRoot();
    if (parent && group)
    {
        const CXMLDataList* groups = parent->FindChildList(group);
        parent = groups ? groups->GetFirstItem() : nullptr;
    }
    return parent ? parent->FindChildList(children) : nullptr;
}

void Refill(CXMLDataList& list, const CXMLDataList* source)
{
    list.RemoveAll();
    CopyItemList(source, &list);
}
} // namespace

void ReadSettingsAndSetUpLibraries()
{
    const CString product(kProductName);
    const CString version(kProductVersion);
    {
        CKeyBw2000 settings(product, version);
    }
    SetKeyBw2000Orvex(product, version);
    SetKeyBw2000Pathlume(product, version);
}

irr::video::E_DRIVER_TYPE ReadDriverChoice()
{
    return ReadDriverChoice(CString(kProductName), CString(kProductVersion));
}

bool EnterDataFolder()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    const CString folder = g_strDataFolder;
    if (folder.IsEmpty())
        return false;
    if (!error && CString(current.string()).CompareNoCase(folder) == 0)
        return true;
    std::filesystem::current_path(std::filesystem::path(ToUtf8(folder.Str())), error);
    return !error;
}

int MountProgramArchives()
{
    OpenArchiveFileSystem();
    const int failed =
        static_cast<int>(MountDataArchives(g_strDataFolder, kVellicorArchives).size());
    for (int i = 0; i < failed; ++i)
        AfxMessageBox(L"ERROR: File System 0001.", MB_OK);
    return failed;
}

void LoadProgramData(CProgramState& state)
{
    // A reload of the UI texts from disk reads the table the archives hold.
    g_strLabelFile = L"\\data\\XLabels.xml";
    LoadArchiveLabelTable();
    LoadPreferences();

    LoadArchiveEncodedXML(L"data/DefaultLights.xml", &state.m_DefaultLights);
    Refill(state.m_LightsList, StartupItems(state.m_DefaultLights, L"Lights", L"L"));

    LoadArchiveEncodedXML(L"data/views.xml", &state.m_ViewsDocument);
    Refill(state.m_ViewsList, StartupItems(state.m_ViewsDocument, nullptr, L"View"));

    LoadArchiveXML(L"data/ReportList.xml", &state.m_ReportOptionsDocument, false);
    Refill(state.m_ReportOptions,
           StartupItems(state.m_ReportOptionsDocument, L"Report", L"Option"));

    Load2DColorTable();
}

bool CheckColorDepth(int bitsPerPixel)
{
    if (bitsPerPixel >= 32)
        return true;
    AfxMessageBox(L"The System colors depth MUST BE 32bits depth. \n\nExiting...",
                  MB_OK | MB_ICONERROR);
    return false;
}
