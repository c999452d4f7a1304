// The generated projects of units the plan's benchmarks open (make-unit-project writes them at
// build time into the build's bench folder, "<count>-units.vlp"), on the demo data's archives
// with the catalog library's materials.
#pragma once

#include "BuildFolders.h"
#include "DemoProject.h"
#include "HeadlessProjectScene.h"
#include "ProjectFile.h"

#include <string>

namespace bench
{
// The generated project of count units.
inline CString UnitProjectOf(int count)
{
    return CString(buildfolders::Build()) + L"/bench/" + CString(std::to_string(count)) +
           L"-units.vlp";
}

inline demo_project::CDemoData& DemoData()
{
    static demo_project::CDemoData data(buildfolders::DemoData());
    return data;
}

// A scene ready to take units: its plan on its own devices with the catalog's materials.
struct CUnitScene
{
    explicit CUnitScene(int unitCount = 100,
                        irr::video::E_DRIVER_TYPE driver = irr::video::EDT_NULL)
        : count(unitCount), scene(driver)
    {
        demo_project::PreparePlan(scene, materials);
    }
    ~CUnitScene()
    {
        scene.m_Plan.Clear();
        scene.m_Room.Clear();
    }
    CUnitScene(const CUnitScene&) = delete;
    CUnitScene& operator=(const CUnitScene&) = delete;
    // The project read, checked and rebuilt into the scene; true when every unit came back.
    bool Open()
    {
        CXMLFileGenericNew project;
        CString reason;
        if (!ReadProjectFile(UnitProjectOf(count), project, reason))
            return false;
        CStringArray notes;
        CheckOpenedProject(project.FindRoot(), notes);
        ResetScene(scene.m_Scene);
        RebuildScene(scene.m_Scene, project);
        return scene.m_Plan.GetUnits().size() == static_cast<size_t>(count);
    }
    int count;
    demo_project::COrvexMaterials materials;
    CHeadlessProjectScene scene;
};
} // namespace bench
