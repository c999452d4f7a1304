#include "ProjectCommands.h"

#include "ProjectFile.h"
#include "ProjectNumbers.h"
#include "ProjectScene.h"
#include "arch/Architecture.h"
#include "labels/ArchiveDamageReport.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "xml/XMLFile.h"

#include <new>

namespace
{
// The loading flag is true while the scene is replaced, and false again on every way out of
// the open, a failed one included: left true, no later edit would mark the project modified.
class CLoadingFlag
{
public:
    explicit CLoadingFlag(bool& loading) : m_loading(loading) { m_loading = true; }
    ~CLoadingFlag() { m_loading = false; }
    CLoadingFlag(const CLoadingFlag&) = delete;
    CLoadingFlag& operator=(const CLoadingFlag&) = delete;

private:
    bool& m_loading;
};

// Shows no message: the project built again after a failed open said what it had to say when
// it was opened first.
class CQuietMessages : public IMessageService
{
public:
    CQuietMessages() : m_previous(SetMessageService(this)) {}
    ~CQuietMessages() override { SetMessageService(m_previous); }
    CQuietMessages(const CQuietMessages&) = delete;
    CQuietMessages& operator=(const CQuietMessages&) = delete;
    int Show(const CString&, const CString&, unsigned int style) override
    {
        const unsigned int buttons = style & MB_TYPEMASK;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDOK;
    }

private:
    IMessageService* m_previous;
};

// How the scene came out of an open.
enum class EOpenEnd
{
    kOpened,
    kNotRead,     // the file was not read, or memory ran out before the scene was touched
    kKept,        // memory ran out while the new project was built: the one before is back
    kLeftEmpty,   // ... and while the one before was built again: the scene is empty
};

// The file of the project shown read again, and checked as its open checked it.
bool ReadShownFile(const CString& file, CXMLFileGenericNew& project)
{
    CString unread;
    if (!ReadProjectFile(file, project, unread))
        return false;
    CStringArray notes;
    CheckOpenedProject(project.FindRoot(), notes);
    return true;
}

// Builds the scene again from the project it showed before a failed open: from the tree kept
// of it, or from its file read again (unchangedFile). False when that fails too (memory, a file
// gone meanwhile); the scene is then emptied as far as memory allows.
bool RestoreScene(CProjectScene& scene, CXMLFileGenericNew& kept, const CString& unchangedFile)
{
    const CQuietMessages quiet;
    try
    {
        // The failed project's part of the scene goes first.
        ResetScene(scene);
        if (unchangedFile.IsEmpty() || ReadShownFile(unchangedFile, kept))
        {
            RebuildScene(scene, kept);
            return true;
        }
    }
    catch (const std::bad_alloc&)
    {
    }
    kept.Clear();
    try
    {
        ResetScene(scene);
    }
    catch (const std::bad_alloc&)
    {
    }
    return false;
}

// Reads the file and replaces the scene by its project, all or nothing: when memory runs out
// while the new one is built, the project shown is built again, from its file when the scene
// is that file's unchanged, else from a tree written of it before the scene was emptied
// (writing it costs as much as half the open of a large project: done only when needed).
EOpenEnd ReplaceScene(CProjectScene& scene, const CString& path, bool& loading,
                      const CString& unchangedFile, CStringArray& notes, CString& reason)
{
    // The read tree (the whole project's text) goes as soon as the scene is built from it:
    // nothing built keeps a part of it, and the notes may wait on the user.
    CXMLFileGenericNew project;
    if (!ReadProjectFile(path, project, reason))
        return EOpenEnd::kNotRead;
    const CLoadingFlag flag(loading);
    CXMLFileGenericNew kept;
    try
    {
        if (project.ReadForeignBytes())
            notes.Add(MessageLabel(L"MSG_LOAD_NOT_UTF8",
                                   L"%1: names or values hold bytes that are not UTF-8; each was "
                                   L"read as its own single-byte (windows-1252) character and is "
                                   L"saved as UTF-8.",
                                   {path}));
        CheckOpenedProject(project.FindRoot(), notes);
        if (unchangedFile.IsEmpty())
            WriteProject(scene, kept);
    }
    catch (const std::bad_alloc&)
    {
        reason = OutOfMemoryText();
        return EOpenEnd::kNotRead;
    }
    try
    {
        ResetScene(scene);
        RebuildScene(scene, project);
        return EOpenEnd::kOpened;
    }
    catch (const std::bad_alloc&)
    {
    }
    // What the failed project took goes before the one shown is built again.
    project.Clear();
    notes.RemoveAll();
    reason = OutOfMemoryText();
    return RestoreScene(scene, kept, unchangedFile) ? EOpenEnd::kKept : EOpenEnd::kLeftEmpty;
}

void ReportNotOpened(const CString& path, const CString& reason, bool leftEmpty)
{
    CString text = CouldNotReadFileText(path) + L"\n" + reason;
    if (leftEmpty)
        text += L"\n\n" + MessageLabel(L"MSG_PROJECT_PREVIOUS_CLOSED",
                                      L"The project that was open could not be shown again "
                                      L"either: it is closed, and its file is as it was last "
                                      L"saved.");
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}
} // namespace

bool OpenProjectFile(CProjectScene& scene, const CString& path, bool& loading,
                     SShownProject* shown)
{
    if (shown)
        shown->leftEmpty = false;
    CStringArray notes;
    // A data file that the project needs and that cannot be read is named in the loading message.
    CArchiveDamageCollector damage;
    CString reason;
    const EOpenEnd end =
        ReplaceScene(scene, path, loading, shown ? shown->unchangedFile : CString(), notes, reason);
    if (end != EOpenEnd::kOpened)
    {
        if (shown)
            shown->leftEmpty = end == EOpenEnd::kLeftEmpty;
        ReportNotOpened(path, reason, end == EOpenEnd::kLeftEmpty);
        return false;
    }

    damage.TakeLines(notes);
    if (scene.architecture)
    {
        for (int i = 0; i < notes.GetSize(); ++i)
            scene.architecture->AddLoadNote(notes[i]);
        scene.architecture->ReportLoadNotes(path);
    }
    return true;
}

bool SaveProjectFile(CProjectScene& scene, const CString& path)
{
    CString reason;
    try
    {
        CXMLFileGenericNew project;
        WriteProject(scene, project);
        if (WriteProjectFile(path, project, reason))
            return true;
    }
    catch (const std::bad_alloc&)
    {
        reason = OutOfMemoryText();
    }
    AfxMessageBox(SaveFailedText() + path + L"\n" + reason, MB_OK | MB_ICONERROR);
    return false;
}
