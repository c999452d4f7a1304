// A room on null-driver devices: a view manager with both scenes, the architecture container
// bound to it and a host that records what the room asked of the application.
#pragma once

#include "SceneTestSupport.h"
#include "ViewTestSupport.h"

#include "arch/Architecture.h"
#include "arch/Wall.h"
#include "xml/XMLFile.h"

#include <string>

struct CRecordingHost : IArchitectureHost
{
    void SetInsertionPoint(const irr::core::vector3df& point) override
    {
        insertionPoint = point;
        ++insertionPointSet;
    }
    void SetDocumentModified() override { ++modified; }
    bool HasActiveView() const override { return activeView; }
    void RedrawView() override { ++redraws; }

    irr::core::vector3df insertionPoint{0, 0, 0};
    int insertionPointSet = 0;
    int modified = 0;
    int redraws = 0;
    bool activeView = true;
};

class CArchRoomTest : public CNullViewTest
{
protected:
    void SetUp() override
    {
        CNullViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_pArch = std::make_unique<CArchitecture>();
        m_pArch->SetViewManager(&m_View);
        m_pArch->SetHost(&m_Host);
    }
    void TearDown() override { m_pArch.reset(); }

    irr::scene::ISceneManager* Scene3D() const { return m_View.m_p3DSceneManager; }
    irr::scene::ISceneManager* Scene2D() const { return m_View.m_p2DSceneManager; }

    // Loads "A" from the XML text of a project (its root's first "A" child).
    bool LoadProject(const std::wstring& xml)
    {
        CXMLFileGenericNew project;
        if (!project.LoadFromString(CString(xml)))
            return false;
        CXMLItem* root = project.FindRoot();
        CXMLDataList* a = root ? root->FindChildList(L"A") : nullptr;
        m_pArch->LoadXML(a ? a->GetFirstItem() : nullptr);
        return true;
    }

    // The room written into a new project, as its text.
    std::wstring WriteProject()
    {
        CXMLFileGenericNew project;
        project.SetRootName(L"Project");
        m_pArch->WriteXML(project.GetRoot());
        CString text;
        project.GetXMLText(text);
        return text.Str();
    }

    void UpdateScenes()
    {
        Scene3D()->getRootSceneNode()->OnAnimate(0);
        Scene2D()->getRootSceneNode()->OnAnimate(0);
    }

    CRecordingHost m_Host;
    std::unique_ptr<CArchitecture> m_pArch;
};

// A wall's footprint along x from (x0, 0, z0), length long and thick deep.
inline void WallFootprint(float x0, float z0, float length, float thickness, CPointArray& points)
{
    points.RemoveAll();
    points.Add({x0, 0, z0});
    points.Add({x0 + length, 0, z0});
    points.Add({x0 + length, 0, z0 + thickness});
    points.Add({x0, 0, z0 + thickness});
}
