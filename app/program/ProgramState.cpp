/*
 * Ties closing the data archives to a member's destructor and gathers the project's objects into
 * one scene.
 */
#include "ProgramState.h"

#include "archive/ArchiveFileSystem.h"

CProgramState::CArchiveCloser::~CArchiveCloser()
{
    CloseArchiveFileSystem();
}

CProjectScene CProgramState::GetProjectScene()
{
    // The scene only borrows addresses of members, so it must not outlive this object.
    CProjectScene scene;
    scene.viewManager = &m_ViewManager;
    scene.architecture = &m_Architecture;
    scene.plan = &m_PlanEditor;
    scene.views = &m_ViewsList;
    scene.lights = &m_LightsList;
    scene.onOff = &m_OnOffList;
    scene.viewsDocument = &m_ViewsDocument;
    scene.defaultLightsDocument = &m_DefaultLights;
    return scene;
}
