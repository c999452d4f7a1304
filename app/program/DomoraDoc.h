// CDomoraDoc: the project document. The scene itself lives in the application (room, plan,
// lists); the document resets it for New, rebuilds it from an opened file and writes it back
// on Save. Every change marks it modified, so New, Open, a recent file and closing ask first.
#pragma once

#include "ui/Document.h"

class CDomoraDoc : public CDocument
{
    DECLARE_DYNCREATE(CDomoraDoc)

public:
    CDomoraDoc() = default;

    // The framework's new document, then the scene emptied for a new project.
    BOOL OnNewDocument() override;
    // Reads the file into a tree of its own first; a file that cannot be read, or a project
    // that memory does not suffice to build, is reported and leaves scene, path and title as
    // they were (FALSE). When memory runs out even for the project that was open, the document
    // becomes unnamed over the emptied scene.
    BOOL OnOpenDocument(const wchar_t* pathName) override;
    // Writes the project; a failed save is reported and the document stays modified.
    BOOL OnSaveDocument(const wchar_t* pathName) override;

    // The title, shown at once in the main window's caption ("<title> - Vellicor").
    void SetTitle(const wchar_t* title) override;

    // The project was replaced in place (the room wizard): no file, the default title, and
    // changes to save.
    void BecomeUnnamed();

    // File Open (command 57601): asks to save changes, then a file dialog in the data folder's
    // "\Docs\"; the chosen file is opened and becomes the document's path.
    void OnFileOpen();
    // The file dialog of File Open; true with the chosen path.
    static bool ShowFileDialog(const CString& initialFolder, CString& path);
    // Where projects are opened and first saved: the data folder's "Docs", found without regard
    // to case; the data folder without it.
    static CString ProjectsFolder();

protected:
    BOOL HasCommandHandler(UINT nID) const override;
    void OnCommandHandler(UINT nID) override;

private:
    // After the scene was emptied outside of an open: the window updated and, in the 3D view,
    // the switch to the plan.
    void ShowEmptyProject();
};
