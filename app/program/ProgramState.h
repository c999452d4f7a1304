// The objects that exist once for the whole program run, owned by the application object:
// the engine wrapper, the room, the plan editor, the program's lists and the start-up
// documents, and the few settings the bars and commands share.
//
// Members are made in the order declared and freed in the reverse order: the pending file, the
// report options, views, lights and on/off lists, then the data archives and their hidden
// device, the plan editor, the room and last the view manager with both engine devices.
#pragma once

#include "PlanEditor.h"
#include "ProjectScene.h"
#include "arch/Architecture.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

class CProgramState
{
public:
    CProgramState() = default;
    CProgramState(const CProgramState&) = delete;
    CProgramState& operator=(const CProgramState&) = delete;

    // The project's part of the state, for the document's steps.
    CProjectScene GetProjectScene();

    CViewManager m_ViewManager;
    CArchitecture m_Architecture;
    CPlanEditor m_PlanEditor;

private:
    // Closes the data archives when the program's lists are gone and before the plan editor,
    // the room and the view manager are.
    struct CArchiveCloser
    {
        ~CArchiveCloser();
    } m_ArchiveCloser;

public:
    CXMLDataList m_OnOffList;       // "O": the hidden layers of the open project
    CXMLDataList m_LightsList;      // "L": the project's lights or the default lights
    CXMLDataList m_ViewsList;       // "View": the saved viewpoints
    CXMLDataList m_ReportOptions;   // "Option": the estimate report's options
    CString m_strPendingFile;       // a project named on the command line, opened by the view
    irr::core::vector3df m_InsertionPoint{0, 0, 0};
    bool m_bLighting = true;        // the "lit" display flag
    bool m_bLights = false;         // the built-in lights display flag
    int m_nPrintKind = 0;           // 0 photo page, 1 estimate report
    double m_dSpeedFactor = 1.0;    // camera step and zoom multiplier
    bool m_bLoading = false;        // true while a project is being opened

    // The start-up documents kept for the whole run: the default lights, the saved views and
    // the report options (the UI texts, preferences and 2D colours have their own homes).
    CXMLFileGenericNew m_DefaultLights;
    CXMLFileGenericNew m_ViewsDocument;
    CXMLFileGenericNew m_ReportOptionsDocument;
};
