#include "Startup.h"

#include "Paths.h"
#include "ProgramState.h"
#include "archive/ArchiveDocuments.h"
#include "archive/ArchiveFileSystem.h"
#include "colors/ColorTable2D.h"
#include "OrvexExports.h"
#include "exports/PathlumeExports.h"
#include "labels/ArchiveDamageReport.h"
#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "registry/Registry.h"
#include "services/FrameworkTexts.h"
#include "services/MessageService.h"
#include "settings/DriverChoice.h"
#include "settings/Key.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"
#include "ui/Toolkit.h"
#include "xml/XMLItem.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <iterator>
#include <system_error>
#include <vector>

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

bool IsFolder(const CString& path)
{
    struct stat info
    {
    };
    return !path.IsEmpty() && ::stat(ToNativePath(path).c_str(), &info) == 0 &&
           S_ISDIR(info.st_mode);
}

bool Exists(const CString& path)
{
    struct stat info
    {
    };
    return !path.IsEmpty() && ::stat(ToNativePath(path).c_str(), &info) == 0;
}

// True when the settings key names a data folder (its default value).
bool SettingsNameADataFolder()
{
    CKey key;
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE,
                    SettingsKeyPath(CString(kProductName), CString(kProductVersion)),
                    &key.m_hKey) != ERROR_SUCCESS)
        return false;
    CString value;
    return key.ReadString(CString(), value) && !value.IsEmpty();
}

const wchar_t* const kChooseWithSetup = L"Choose the data folder with VlcrSetup.";

// The archive's own name without its folder: "data.dll".
CString FileName(const CString& path)
{
    const int slash = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
    return path.Mid(slash + 1);
}

// In the program's language once the texts are read; in English before.
CString RestoreDataFolder()
{
    return L"\n" + MessageLabel(L"MSG_RESTORE_DATA_FOLDER",
                                L"Restore the data folder (install Vellicor's data again), or "
                                L"choose another one with VlcrSetup.");
}

// After the boxes of the archives that are missing: which they are, where they were looked
// for and what to do. Without one, the start would show windows without their texts (the
// texts are in data.dll) or pictures with nothing said.
void ReportMissingArchives(const std::vector<CString>& missing)
{
    if (missing.empty())
        return;
    CString names;
    for (const CString& name : missing)
        names += (names.IsEmpty() ? L"" : L", ") + name;
    AfxMessageBox((missing.size() == 1 ? L"Vellicor's data file " + names + L" is missing"
                                       : L"Vellicor's data files " + names + L" are missing") +
                      L" from its data folder " + g_strDataFolder + L"." +
                      (std::find(missing.begin(), missing.end(), CString(L"data.dll")) != missing.end()
                           ? L" Without data.dll, windows show without their texts."
                           : L"") +
                      RestoreDataFolder(),
                  MB_OK | MB_ICONERROR);
}

// True when an archive of that name is in the data folder and whole, so a mount already had
// nothing to say about it.
bool IsWholeArchiveThere(const wchar_t* archive)
{
    const CString found = FindPathNoCase(g_strDataFolder + archive);
    return !found.IsEmpty() && IsWholeZipFile(found);
}

// The start-up files that did not load: one that an archive lists but cannot be read tells
// that the archive is damaged inside; texts that are in no archive although data.dll is there
// whole tell that data.dll is not Vellicor's. Missing and cut archives were named when they
// were mounted, and a data folder that cannot be used was explained then.
void ReportUnreadableStartupFiles(const std::vector<const wchar_t*>& notLoaded)
{
    if (notLoaded.empty() || !DescribeDataFolderProblem().IsEmpty())
        return;
    std::vector<CString> archives;
    CString files;
    bool textsLost = false;
    for (const wchar_t* name : notLoaded)
    {
        const CString archive = GetArchiveHolding(name);
        if (archive.IsEmpty())
        {
            textsLost = textsLost || CString(name) == kLabelArchiveFile;
            continue;
        }
        files += CString(files.IsEmpty() ? L"" : L", ") + name;
        if (std::find(archives.begin(), archives.end(), archive) == archives.end())
            archives.push_back(archive);
    }
    if (!archives.empty())
    {
        CString names;
        for (const CString& archive : archives)
            names += (names.IsEmpty() ? L"" : L", ") + FileName(archive);
        // The texts may be read from a whole entry of a damaged archive: then in the
        // program's language.
        const std::initializer_list<CString> named = {names, g_strDataFolder, files};
        AfxMessageBox((archives.size() == 1
                           ? MessageLabel(L"MSG_STARTUP_ARCHIVE_DAMAGED",
                                          L"Vellicor's data file %1 in its data folder %2 is "
                                          L"damaged: the files it holds (%3) cannot be read, so "
                                          L"windows may show without their texts.",
                                          named)
                           : MessageLabel(L"MSG_STARTUP_ARCHIVES_DAMAGED",
                                          L"Vellicor's data files %1 in its data folder %2 are "
                                          L"damaged: the files they hold (%3) cannot be read, so "
                                          L"windows may show without their texts.",
                                          named)) +
                          RestoreDataFolder(),
                      MB_OK | MB_ICONERROR);
    }
    else if (textsLost && IsWholeArchiveThere(L"/data.dll"))
        AfxMessageBox(L"The data file " + FindPathNoCase(g_strDataFolder + L"/data.dll") +
                          L" does not hold Vellicor's texts (" + kLabelArchiveFile +
                          L"), so windows show without them." + RestoreDataFolder(),
                      MB_OK | MB_ICONERROR);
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

const char* ToolkitLanguageOf(const CString& code)
{
    static const struct
    {
        const wchar_t* code;
        const char* toolkit;
    } kLanguages[] = {{L"ESP", "es"},    {L"ENU", "en_US:en"}, {L"ENG", "en_GB:en"},
                      {L"FRA", "fr"},    {L"DEU", "de"},       {L"PTG", "pt"},
                      {L"ITA", "it"},    {L"CHS", "zh_CN"}};
    for (const auto& language : kLanguages)
        if (code.CompareNoCase(language.code) == 0)
            return language.toolkit;
    return "en_US:en";
}

void UseProgramLanguageInToolkit()
{
    // Reading the settings key sets the language global ("Country"), which the toolkit must
    // know before it starts; the key is read again with the rest of the settings later.
    {
        CKeyBw2000 settings{CString(kProductName), CString(kProductVersion)};
    }
    AfxSetToolkitLanguage(ToolkitLanguageOf(GetLanguageCode()));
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

CString GetSettingsFilePath()
{
    return GetRegistryFolder() + L"/HKEY_LOCAL_MACHINE.reg";
}

CString DescribeDataFolderProblem()
{
    const CString folder = g_strDataFolder;
    bool anyArchive = false;
    for (const wchar_t* archive : kVellicorArchives)
        anyArchive = anyArchive || !FindPathNoCase(folder + archive).IsEmpty();
    if (anyArchive && IsFolder(folder))
        return CString();

    const CString settings = GetSettingsFilePath();
    if (!SettingsNameADataFolder())
    {
        if (!Exists(settings))
            return L"The settings file " + settings +
                   L" is missing, so Vellicor does not know where its data folder is.\n" +
                   kChooseWithSetup;
        return L"The settings file " + settings +
               L" does not name Vellicor's data folder: it may be damaged or cut short.\n" +
               kChooseWithSetup + L" If you have a copy of the settings file, restore it.";
    }
    if (!IsFolder(folder))
        return L"The data folder " + folder + L", named in the settings file " + settings +
               L", does not exist.\nRestore the data folder, or choose another one with "
               L"VlcrSetup.";
    return L"The folder " + folder + L", named in the settings file " + settings +
           L" as Vellicor's data folder, holds none of its data files (data.dll, Vlcr.dll, "
           L"common.dll, lib.dll).\nRestore the data folder, or choose another one with "
           L"VlcrSetup.";
}

int MountProgramArchives()
{
    OpenArchiveFileSystem();
    // Without settings or a data folder every archive would fail with a message that names
    // nothing: one message says which file or folder it is and what to do instead.
    const CString problem = DescribeDataFolderProblem();
    if (!problem.IsEmpty())
    {
        AfxMessageBox(problem, MB_OK | MB_ICONERROR);
        return static_cast<int>(std::size(kVellicorArchives));
    }
    // A missing archive keeps its message of old, once for each; those that are there but
    // damaged (cut short, not a zip archive, laid out so that the engine would misread it and
    // so not mounted) are named in one message. Whatever mounts is used.
    int unusable = 0;
    CString damaged;
    std::vector<CString> missing;
    for (const wchar_t* archive : kVellicorArchives)
    {
        const CString path = g_strDataFolder + archive;
        const CString found = FindPathNoCase(path);
        const bool mounted = AddDataArchive(path);
        if (found.IsEmpty())
        {
            AfxMessageBox(L"ERROR: File System 0001.", MB_OK);
            missing.push_back(FileName(path));
        }
        else if (!mounted || !IsWholeZipFile(found))
            damaged += L"\n" + found;
        else
            continue;
        ++unusable;
    }
    ReportMissingArchives(missing);
    if (!damaged.IsEmpty())
        AfxMessageBox(L"These data files of Vellicor are damaged or incomplete:" + damaged +
                          L"\nRestore the data folder " + g_strDataFolder +
                          L" (install Vellicor's data again).",
                      MB_OK | MB_ICONERROR);
    return unusable;
}

void LoadProgramData(CProgramState& state)
{
    // The start-up's own damaged files are named together below, once; a report installed by an
    // earlier read (the program's data read again) would name each a second time first.
    SetArchiveDamageHandler(nullptr);
    // A reload of the UI texts from disk reads the table the archives hold.
    g_strLabelFile = L"\\data\\XLabels.xml";
    std::vector<const wchar_t*> notLoaded;
    const auto loaded = [&notLoaded](const wchar_t* name, bool done)
    {
        if (!done)
            notLoaded.push_back(name);
    };
    loaded(kLabelArchiveFile, LoadArchiveLabelTable());
    // The framework's own texts (the save question, "Untitled", the message boxes' buttons)
    // come from the same table, in the program's language.
    SetFrameworkTextLookup([](const CString& key) { return GetLabelText(key, theMessageLabelsGroup); });
    loaded(kPreferencesFile, LoadPreferences());

    loaded(L"data/DefaultLights.xml",
           LoadArchiveEncodedXML(L"data/DefaultLights.xml", &state.m_DefaultLights));
    Refill(state.m_LightsList, StartupItems(state.m_DefaultLights, L"Lights", L"L"));

    loaded(L"data/views.xml", LoadArchiveEncodedXML(L"data/views.xml", &state.m_ViewsDocument));
    Refill(state.m_ViewsList, StartupItems(state.m_ViewsDocument, nullptr, L"View"));

    loaded(L"data/ReportList.xml",
           LoadArchiveXML(L"data/ReportList.xml", &state.m_ReportOptionsDocument, false));
    Refill(state.m_ReportOptions,
           StartupItems(state.m_ReportOptionsDocument, L"Report", L"Option"));

    loaded(L"data/2DColors.xml", Load2DColorTable());
    ReportUnreadableStartupFiles(notLoaded);
    // From here on a damaged entry met is named when it is met (the start-up's own were above).
    InstallArchiveDamageReport();
}

bool CheckColorDepth(int bitsPerPixel)
{
    if (bitsPerPixel >= 32)
        return true;
    AfxMessageBox(L"The System colors depth MUST BE 32bits depth. \n\nExiting...",
                  MB_OK | MB_ICONERROR);
    return false;
}
