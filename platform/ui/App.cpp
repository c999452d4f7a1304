/*
 * Runs the application from start to exit and routes its file commands to the first document
 * template. AfxWinMain starts the toolkit, then the application object, then the event loop, and
 * stops the toolkit last. Settings and the recent file list are kept in the registry under the
 * current user, and are neither read nor written until a registry key has been set. The running
 * application, its loop and the requested exit code are shared through three variables at the top,
 * so free functions can reach them from anywhere.
 */
#include "ui/App.h"
#include "services/FrameworkTexts.h"

#include "registry/Registry.h"
#include "ui/DocTemplate.h"
#include "ui/Document.h"
#include "ui/FileDialog.h"
#include "ui/Frame.h"
#include "ui/Toolkit.h"
#include "services/MessageService.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

namespace
{
CWinApp* g_app = nullptr;
// Set only while Run is inside the loop; null at other times, so a quit request never reaches a
// deleted loop.
wxEventLoopBase* g_runLoop = nullptr;
// Empty until somebody asks to quit. A request made before the loop starts is kept here and makes
// Run skip the loop.
std::optional<int> g_quitCode;

// Returns the value as text whatever its stored type, and the stored type through `type`. A
// missing key or value, or a type other than REG_SZ and REG_DWORD, gives nullopt.
std::optional<CString> ReadProfileValue(const CString& keyPath, const wchar_t* name, DWORD& type)
{
    HKEY key = nullptr;
    if (RegOpenKeyW(HKEY_CURRENT_USER, keyPath, &key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD size = 0;
    std::optional<CString> result;
    // The first query asks only for the size in bytes, the second fetches the data into a buffer
    // of that size.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS)
    {
        // The extra zeroed character ends the string even when the value was stored without a
        // terminator.
        std::vector<BYTE> data(size + sizeof(wchar_t), 0);
        if (RegQueryValueExW(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
        {
            if (type == REG_SZ)
                result = CString(reinterpret_cast<const wchar_t*>(data.data()));
            else if (type == REG_DWORD && size >= sizeof(DWORD))
            {
                // Copied bytewise because the byte buffer holds no DWORD object; a stored 42
                // becomes the text "42".
                DWORD value = 0;
                std::memcpy(&value, data.data(), sizeof(DWORD));
                CString text;
                text.Format(L"%u", value);
                result = text;
            }
        }
    }
    RegCloseKey(key);
    return result;
}
} // namespace

// Flags are ignored here. The first plain argument becomes the file to open, and later ones are
// dropped because the name is then no longer empty.
void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL)
{
    if (flag || !param)
        return;
    if (m_strFileName.IsEmpty())
    {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
}

CRecentFileList::CRecentFileList(UINT, const wchar_t* section, const wchar_t* entryFormat,
                                 int size)
    : m_strSectionName(section), m_strEntryFormat(entryFormat), m_nSize(size > 0 ? size : 1)
{
}

// Puts the path first. An entry differing only in case is removed beforehand, so a path is moved
// rather than listed twice: adding "B" to a, b, c gives B, a, c. The oldest entry falls off when
// the list exceeds its size.
void CRecentFileList::Add(const wchar_t* path)
{
    if (!path || !*path)
        return;
    const CString added(path);
    for (auto it = m_files.begin(); it != m_files.end(); ++it)
        if (it->CompareNoCase(added) == 0)
        {
            m_files.erase(it);
            break;
        }
    m_files.insert(m_files.begin(), added);
    if (static_cast<int>(m_files.size()) > m_nSize)
        m_files.resize(m_nSize);
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_files.erase(m_files.begin() + index);
}

// Missing or empty entries are skipped and the rest close up: with only File1 and File3 stored,
// they become indexes 0 and 1.
void CRecentFileList::ReadList()
{
    m_files.clear();
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < m_nSize; ++i)
    {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        const CString path = app->GetProfileString(m_strSectionName, entry);
        if (!path.IsEmpty())
            m_files.push_back(path);
    }
}

void CRecentFileList::WriteList() const
{
    CWinApp* app = AfxGetApp();
    if (!app || app->GetAppRegistryKey().IsEmpty())
        return;
    const CString keyPath = app->GetAppRegistryKey() + L"\\" + m_strSectionName;
    HKEY key = nullptr;
    if (RegCreateKeyW(HKEY_CURRENT_USER, keyPath, &key) != ERROR_SUCCESS)
        return;
    // Goes through every slot, not just the used ones: with two files and a size of four, File1
    // and File2 are written while File3 and File4 are deleted, so removed entries don't return at
    // the next start.
    for (int i = 0; i < m_nSize; ++i)
    {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        if (i < GetCount())
        {
            const CString& path = m_files[i];
            // The registry counts bytes including the terminator, so five characters take 6 *
            // sizeof(wchar_t).
            RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.GetString()),
                           static_cast<DWORD>((path.GetLength() + 1) * sizeof(wchar_t)));
        }
        else
            RegDeleteValueW(key, entry);
    }
    RegCloseKey(key);
}

CWinApp::CWinApp(const wchar_t* appName) : m_strAppName(appName ? appName : L"")
{
    g_app = this;
}

// The application owns the templates added to it and the recent file list; callers must not delete
// them.
CWinApp::~CWinApp()
{
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
    delete m_pRecentFileList;
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

// ExitInstance runs on every path, so the recent files are saved even when no loop ran. A
// requested quit code wins over what an overridden ExitInstance returns.
int CWinApp::Run()
{
    if (!AfxIsToolkitRunning() || !wxTheApp)
        return ExitInstance();
    if (!g_quitCode)
    {
        wxEventLoopBase* previous = wxEventLoopBase::GetActive();
        wxEventLoopBase* loop = wxTheApp->GetTraits()->CreateEventLoop();
        g_runLoop = loop;
        loop->Run();
        g_runLoop = nullptr;
        delete loop;
        // Whatever loop was active before is made active again once this one is deleted.
        wxEventLoopBase::SetActive(previous);
    }
    const int code = ExitInstance();
    return g_quitCode.value_or(code);
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return g_quitCode.value_or(0);
}

void CWinApp::SetRegistryKey(const wchar_t* company)
{
    m_strRegistryKey = company ? company : L"";
}

CString CWinApp::GetAppRegistryKey() const
{
    if (m_strRegistryKey.IsEmpty())
        return CString();
    return CString(L"Software\\") + m_strRegistryKey + L"\\" + m_strAppName;
}

// SetRegistryKey must come first, otherwise the list starts empty. Calling this again replaces the
// list without saving the old one, and 0 leaves the program with no list.
void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (maxMRU == 0)
        return;
    m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d",
                                            static_cast<int>(maxMRU));
    m_pRecentFileList->ReadList();
}

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry,
                                  const wchar_t* defaultValue)
{
    const CString fallback(defaultValue ? defaultValue : L"");
    if (GetAppRegistryKey().IsEmpty())
        return fallback;
    DWORD type = REG_NONE;
    auto value = ReadProfileValue(GetAppRegistryKey() + L"\\" + section, entry, type);
    // A number stored under this name is not converted: it gives the default.
    return value && type == REG_SZ ? *value : fallback;
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry,
                                 const wchar_t* value)
{
    if (GetAppRegistryKey().IsEmpty())
        return FALSE;
    return RegWriteString(HKEY_CURRENT_USER, GetAppRegistryKey() + L"\\" + section, entry,
                          value ? value : L"");
}

UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    if (GetAppRegistryKey().IsEmpty())
        return static_cast<UINT>(defaultValue);
    DWORD type = REG_NONE;
    auto value = ReadProfileValue(GetAppRegistryKey() + L"\\" + section, entry, type);
    if (!value)
        return static_cast<UINT>(defaultValue);
    // Text is accepted as well as a number. Only a missing value gives the default; text that
    // doesn't start with a number gives 0, and "12abc" gives 12.
    return static_cast<UINT>(std::wcstol(value->GetString(), nullptr, 10));
}

BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value)
{
    if (GetAppRegistryKey().IsEmpty())
        return FALSE;
    return RegWriteDword(HKEY_CURRENT_USER, GetAppRegistryKey() + L"\\" + section, entry,
                         static_cast<DWORD>(value));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    // The first argument is the program.
    for (std::size_t i = 1; i < m_arguments.size(); ++i)
    {
        const CString& argument = m_arguments[i];
        // A second slash marks a path, so "/s" is a flag but "/home/plan" is a file name. A lone
        // "-" also counts as a file name.
        const bool flag = !argument.IsEmpty() && (argument[0] == L'-' || argument[0] == L'/') &&
                          argument.GetLength() > 1 && argument.Find(L'/', 1) < 0;
        const bool last = i + 1 == m_arguments.size();
        if (flag)
            info.ParseParam(argument.Mid(1), TRUE, last);
        else
            info.ParseParam(argument, FALSE, last);
    }
}

namespace
{
// The menu bar is made anew with the recent files when the list changes, not when it drops down.
void ShowRecentFilesInMenu(CWnd* mainWindow)
{
    // The cast gives null for a null window too, so this does nothing before a main window exists.
    if (auto* frame = dynamic_cast<CFrameWnd*>(mainWindow))
        frame->DrawMenuBar();
}
} // namespace

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate)
        m_templates.push_back(docTemplate);
}

CDocTemplate* CWinApp::GetFirstDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front();
}

// Needs a name; a new, empty document goes through OnFileNew instead. The first document opened
// also supplies the main window when none is set yet.
CDocument* CWinApp::OpenDocumentFile(const wchar_t* fileName)
{
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    if (!docTemplate || !fileName || !*fileName)
        return nullptr;
    CDocument* doc = docTemplate->OpenDocumentFile(fileName);
    if (doc)
    {
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd); !frame && !m_pMainWnd)
            if (auto* single = dynamic_cast<CSingleDocTemplate*>(docTemplate))
                m_pMainWnd = single->GetFrame();
    }
    return doc;
}

void CWinApp::AddToRecentFileList(const wchar_t* pathName)
{
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(pathName);
    m_pRecentFileList->WriteList();
    ShowRecentFilesInMenu(m_pMainWnd);
}

BOOL CWinApp::DoPromptFileName(CString& fileName, const wchar_t* title, DWORD flags,
                               BOOL openFileDialog, CDocTemplate* docTemplate)
{
    CString filter;
    CString ext;
    if (docTemplate)
    {
        CString name;
        // A template named "Plan" with extension ".pln" gives "Plan|*.pln|", and the entry for all
        // files follows with the closing double bar.
        if (docTemplate->GetDocString(name, CDocTemplate::filterName) &&
            docTemplate->GetDocString(ext, CDocTemplate::filterExt))
            filter = name + L"|*" + ext + L"|";
    }
    filter += AfxFrameworkText(L"AFX_ALL_FILES") + L"|*.*||";
    // The default extension is passed without its leading dot, unlike in the filter.
    CFileDialog dialog(openFileDialog, ext.IsEmpty() ? nullptr : ext.Mid(ext[0] == L'.' ? 1 : 0).GetString(),
                       fileName, flags, filter, m_pMainWnd);
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

// Stops at the first document whose SaveModified refuses, leaving later templates unasked. Each
// template is asked only for its first document.
BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_templates)
        if (CDocument* doc = docTemplate->GetFirstDocument())
            if (!doc->SaveModified())
                return FALSE;
    return TRUE;
}

void CWinApp::OnFileNew()
{
    CDocTemplate* docTemplate = GetFirstDocTemplate();
    if (!docTemplate)
        return;
    docTemplate->OpenDocumentFile(nullptr);
    if (!m_pMainWnd)
        if (auto* single = dynamic_cast<CSingleDocTemplate*>(docTemplate))
            m_pMainWnd = single->GetFrame();
}

void CWinApp::OnFileOpen()
{
    CString fileName;
    if (!DoPromptFileName(fileName, AfxFrameworkText(L"AFX_OPEN_TITLE").GetString(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE,
                          GetFirstDocTemplate()))
        return;
    OpenDocumentFile(fileName);
}

void CWinApp::OnAppExit()
{
    // A frame is sent WM_CLOSE, so this command takes the same way as closing the window; without
    // a frame the loop is ended directly.
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->SendMessage(WM_CLOSE);
    else
        AfxPostQuitMessage(0);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    // An identifier below the range turns negative here and is refused by the next check.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetCount())
        return FALSE;
    // A copy, so the path stays valid if opening the document changes the list.
    const CString path = (*m_pRecentFileList)[index];
    if (OpenDocumentFile(path))
        return TRUE;
    // A file that can't be opened leaves the list, both in the registry and in the menu.
    m_pRecentFileList->Remove(index);
    m_pRecentFileList->WriteList();
    ShowRecentFilesInMenu(m_pMainWnd);
    return FALSE;
}

BOOL CWinApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Recent file items are enabled only while an entry stands behind them. Returning TRUE keeps
    // the request from the base class.
    if (nCode == CN_UPDATE_COMMAND_UI && nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST)
    {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
        cmdUI->Enable(m_pRecentFileList && index < m_pRecentFileList->GetCount());
        return TRUE;
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Must stay in step with OnCommandHandler, whose default branch takes any other identifier for a
// recent file.
BOOL CWinApp::HasCommandHandler(UINT nID) const
{
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST)
        return m_pRecentFileList &&
               static_cast<int>(nID - ID_FILE_MRU_FILE1) < m_pRecentFileList->GetCount();
    return nID == ID_FILE_NEW || nID == ID_FILE_OPEN || nID == ID_APP_EXIT;
}

void CWinApp::OnCommandHandler(UINT nID)
{
    switch (nID)
    {
    case ID_FILE_NEW:
        OnFileNew();
        break;
    case ID_FILE_OPEN:
        OnFileOpen();
        break;
    case ID_APP_EXIT:
        OnAppExit();
        break;
    default:
        OnOpenRecentFile(nID);
        break;
    }
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

void AfxPostQuitMessage(int exitCode)
{
    // Stored before the loop is told to exit, as Run takes the result from here and not from the
    // loop.
    g_quitCode = exitCode;
    if (g_runLoop)
        g_runLoop->Exit(exitCode);
}

// Only running out of memory is caught; other exceptions pass on to the caller. The main window,
// if already made, is destroyed before failure is reported.
BOOL AfxInitInstanceGuarded(CWinApp& app)
{
    try
    {
        return app.InitInstance();
    }
    catch (const std::bad_alloc& e)
    {
        const CString message = AfxFrameworkText(L"AFX_START_OUT_OF_MEMORY");
        std::fprintf(stderr, "%s: %s\n", ToUtf8(message.Str()).c_str(), e.what());
        AfxMessageBox(message, MB_OK | MB_ICONERROR);
    }
    if (CWnd* window = app.m_pMainWnd)
        window->DestroyWindow();
    return FALSE;
}

int AfxWinMain(int argc, char** argv)
{
    // The application object must be constructed before this is called, since its constructor
    // registers it.
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    std::vector<CString> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(FromUtf8(argv[i]));
    app->SetCommandLine(arguments);
    if (!AfxInitToolkit(argc, argv))
    {
        std::fprintf(stderr, "The program needs a display.\n");
        return 1;
    }
    if (!AfxInitInstanceGuarded(*app))
    {
        const int code = app->ExitInstance();
        AfxTermToolkit();
        // A failed start never reports success: an exit code of 0 becomes 1, while a requested 3
        // stays 3.
        return code ? code : 1;
    }
    const int code = app->Run();
    AfxTermToolkit();
    return code;
}
