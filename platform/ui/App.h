// CWinApp: the program object. One per process (AfxGetApp); the program derives its own and
// starts it with AfxWinMain(argc, argv), which starts the toolkit and runs InitInstance, the
// message loop (Run) and ExitInstance.
//
// The application is the last target of command routing: it handles ID_FILE_NEW,
// ID_FILE_OPEN, the recent files (ID_FILE_MRU_FILE1 + n) and ID_APP_EXIT itself.
//
// Profile: after SetRegistryKey(L"Tarnwick"), settings live in HKEY_CURRENT_USER under
// "Software\Tarnwick\<application name>\<section>" (the registry stand-in); the recent-file
// list is the section "Recent File List" with the values "File1" to "FileN".
#pragma once

#include "CString.h"
#include "ui/CmdTarget.h"

#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

// The program's command line: a file to open, or nothing.
class VLCR_PLATFORM_API CCommandLineInfo
{
public:
    enum { FileNew = 0, FileOpen = 1, FileNothing = 5 };
    virtual ~CCommandLineInfo() = default;
    // One argument: a flag ("-x", "/x") or a parameter; the first parameter is the file.
    virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
};

// The most recently used files, newest first, at most m_nSize, without doubles (paths
// compared without regard to case).
class VLCR_PLATFORM_API CRecentFileList
{
public:
    CRecentFileList(UINT start, const wchar_t* section, const wchar_t* entryFormat, int size);
    int GetSize() const { return m_nSize; }
    int GetCount() const { return static_cast<int>(m_files.size()); }
    const CString& operator[](int index) const { return m_files.at(index); }
    // Moves or adds the path to the front, dropping the oldest beyond the size.
    void Add(const wchar_t* path);
    void Remove(int index);
    // Profile section of the application (the registry stand-in).
    void ReadList();
    void WriteList() const;

    CString m_strSectionName;
    CString m_strEntryFormat; // "File%d"

private:
    std::vector<CString> m_files;
    int m_nSize;
};

class VLCR_PLATFORM_API CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    // The program's start-up: FALSE ends the program at once (ExitInstance still runs).
    virtual BOOL InitInstance();
    // The message loop, until the main window is destroyed or ID_APP_EXIT; then ExitInstance.
    virtual int Run();
    // Returns the program's exit code.
    virtual int ExitInstance();

    // The profile key of the maker (HKCU\Software\<company>\<application name>).
    void SetRegistryKey(const wchar_t* company);
    // Reads the recent-file list of maxMRU entries from the profile.
    void LoadStdProfileSettings(UINT maxMRU = 4);
    CString GetProfileString(const wchar_t* section, const wchar_t* entry,
                             const wchar_t* defaultValue = nullptr);
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
    // "Software\<company>\<application name>"; empty before SetRegistryKey.
    CString GetAppRegistryKey() const;

    // The program's arguments (AfxWinMain sets them; tests may too), then the parser.
    void SetCommandLine(const std::vector<CString>& arguments) { m_arguments = arguments; }
    void ParseCommandLine(CCommandLineInfo& info);
    // FileNew: OnFileNew; FileOpen: OpenDocumentFile (FALSE when it failed).
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    void AddDocTemplate(CDocTemplate* docTemplate); // owned by the application
    CDocTemplate* GetFirstDocTemplate() const;

    // Opens a file in the (single) template's document: null when it could not be opened
    // (the current document is kept). Adds the file to the recent files.
    virtual CDocument* OpenDocumentFile(const wchar_t* fileName);
    virtual void AddToRecentFileList(const wchar_t* pathName);
    // The file dialog of Open and Save As, filtered by the template's file type; fileName
    // is the proposed name in and the chosen path out. FALSE: cancelled.
    virtual BOOL DoPromptFileName(CString& fileName, const wchar_t* title, DWORD flags,
                                  BOOL openFileDialog, CDocTemplate* docTemplate);
    // Asks every document to save its changes; FALSE when one was cancelled.
    virtual BOOL SaveAllModified();

    virtual void OnFileNew();
    virtual void OnFileOpen();
    virtual void OnAppExit();
    // Opens recent file n (0 = newest); a file that cannot be opened leaves the list.
    virtual BOOL OnOpenRecentFile(UINT nID);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    CString m_strRegistryKey;
    int m_nCmdShow = 5; // SW_SHOW
    CRecentFileList* m_pRecentFileList = nullptr;

protected:
    BOOL HasCommandHandler(UINT nID) const override;
    void OnCommandHandler(UINT nID) override;

    std::vector<CDocTemplate*> m_templates;
    std::vector<CString> m_arguments;
    bool m_quitRequested = false;
};

VLCR_PLATFORM_API CWinApp* AfxGetApp();
VLCR_PLATFORM_API CWnd* AfxGetMainWnd();
// Starts the toolkit and runs the application object's InitInstance, Run and ExitInstance;
// returns the exit code (1 when InitInstance failed or there is no display).
VLCR_PLATFORM_API int AfxWinMain(int argc, char** argv);
// The application's InitInstance, guarded: the start runs outside every event handler, so
// memory running out there (a project named on the command line, the view's first devices)
// would end the process without a word. It is said instead ("There is not enough memory to
// start the program; it ends."), the main window made so far is destroyed, and the result is
// FALSE, so the program ends through ExitInstance.
VLCR_PLATFORM_API BOOL AfxInitInstanceGuarded(CWinApp& app);
// Ends the message loop at its next turn (WM_QUIT).
VLCR_PLATFORM_API void AfxPostQuitMessage(int exitCode);
