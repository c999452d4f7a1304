#include "ProjectCommands.h"

#include "ProjectFile.h"
#include "ProjectScene.h"
#include "arch/Architecture.h"
#include "labels/ArchiveDamageReport.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "xml/XMLFile.h"

bool OpenProjectFile(CProjectScene& scene, const CString& path, bool& loading)
{
    CStringArray notes;
    // A data file that the project needs and that cannot be read is named in the loading message.
    CArchiveDamageCollector damage;
    {
        // The read tree (the whole project's text) goes as soon as the scene is built from it:
        // nothing built keeps a part of it, and the notes below may wait on the user.
        CXMLFileGenericNew project;
        CString reason;
        if (!ReadProjectFile(path, project, reason))
        {
            AfxMessageBox(CouldNotReadFileText(path) + L"\n" + reason, MB_OK | MB_ICONERROR);
            return false;
        }
        if (project.ReadForeignBytes())
            notes.Add(MessageLabel(L"MSG_LOAD_NOT_UTF8",
                                   L"%1: names or values hold bytes that are not UTF-8; each was "
                                   L"read as its own single-byte (windows-1252) character and is "
                                   L"saved as UTF-8.",
                                   {path}));
        CheckOpenedProject(project.FindRoot(), notes);

        loading = true;
        ResetScene(scene);
        RebuildScene(scene, project);
        loading = false;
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
    CXMLFileGenericNew project;
    WriteProject(scene, project);
    CString reason;
    if (WriteProjectFile(path, project, reason))
        return true;
    AfxMessageBox(SaveFailedText() + path + L"\n" + reason, MB_OK | MB_ICONERROR);
    return false;
}
