// What plan editing needs of the application around it: the objects that exist once per
// program run (the view manager, the room, the plan editor, the lights list), the settings the
// bars change (camera speed, lighting flags), the project to open once the view exists, and the
// main frame's part in a command (the window itself, the top bar's tools and flyouts, the 2D/3D
// switch). The application object implements it and installs it once at start-up; the view and
// the tools ask through GetEditingHost. Every call must be answerable at any time: a host
// without a frame answers null or false and the commands that need the frame do nothing.
#pragma once

#include "CString.h"

class CArchitecture;
class CPlanEditor;
class CViewManager;
class CWnd;
class CXMLDataList;
class IPillarInsertion;

class IEditingHost
{
public:
    virtual ~IEditingHost() = default;

    // --- objects of the program run (null while they do not exist) -------------------------
    virtual CViewManager* GetViewManager() = 0;
    virtual CArchitecture* GetArchitecture() = 0;
    virtual CPlanEditor* GetPlanEditor() = 0;
    // The lights of the project (data/DefaultLights.xml until a project brings its own).
    virtual CXMLDataList* GetLightsList() = 0;
    // The user side of the pillar command (dialog and placing); null when there is none.
    virtual IPillarInsertion* GetPillarInsertion() = 0;

    // --- settings -----------------------------------------------------------------------------
    // Camera speed factor: 1.0 at start, the bottom bar's slider position / 10.
    virtual double GetSpeedFactor() const = 0;
    // Stores both display flags and applies them to the marker, the room and the plan.
    virtual void SetLighting(bool lit, bool builtInLights) = 0;
    // Stores both display flags only (the display-mode commands apply the rest themselves).
    virtual void SetLightingFlags(bool lit, bool builtInLights) = 0;

    // --- project ------------------------------------------------------------------------------
    // The project file given on the command line, handed over once: the call empties it.
    virtual CString TakePendingFile() = 0;
    // True when a document exists to open a project into.
    virtual bool HasDocument() const = 0;
    // Opens the project into the document and makes it the document's path (recent files);
    // false, after its own message, when it could not be opened.
    virtual bool OpenProject(const CString& path) = 0;
    // True while a project is being read (the scene must not mark the document modified).
    virtual bool IsProjectLoading() const = 0;
    virtual void SetDocumentModified() = 0;
    // The room wizard and the import of the room it gives. With replaceRoom, the room and the
    // plan's units are emptied first, but only once the wizard has given a room. False when
    // nothing was imported (cancelled, an empty result, no room to import into): then nothing
    // has changed.
    virtual bool RunWizardImport(bool replaceRoom) = 0;
    // What printing prints: 0 the photo page, 1 the estimate report.
    virtual void SetPrintKind(int kind) = 0;

    // --- frame --------------------------------------------------------------------------------
    // The main window; null before it exists and after it is gone.
    virtual CWnd* GetMainWindow() = 0;
    // The active view of the main window (the window the tools take their input from); null
    // when there is none.
    virtual CWnd* GetActiveView() = 0;
    // Start of a command that runs a dialog or a tool: the top bar hides its flyouts and
    // disables its tools. False, doing nothing, without a main window.
    virtual bool BeginToolCommand() = 0;
    // End of such a command: the flyouts hidden again and the top bar's tools enabled.
    virtual void EndToolCommand() = 0;
    // Hides the top bar's flyouts only.
    virtual void HideFlyouts() = 0;
    // True while the top bar's tools are enabled (no command is running).
    virtual bool AreToolsEnabled() const = 0;
    // The top bar's 2D/3D button: switches the display to the 3D view (its buttons follow).
    virtual void SwitchTo3D() = 0;
};

// The host in use; null until the application installs one. The caller keeps ownership.
// Installing it also tells the tools where the active view is (GetActiveView).
IEditingHost* GetEditingHost();
void SetEditingHost(IEditingHost* host);
