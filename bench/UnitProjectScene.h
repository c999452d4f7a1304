// The generated projects of units the plan's benchmarks open (make-unit-project writes them at
// build time into the build's bench folder, "<count>-units.vlp"), on the demo data's archives
// with the catalog library's materials.
#pragma once

#include "BuildFolders.h"
#include "DemoProject.h"
#include "HeadlessProjectScene.h"
#include "ProjectCommands.h"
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
        : dataOpen(DemoData().IsOpen()), count(unitCount), scene(driver)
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
    // The project opened as the program opens it (read, checked, the scene rebuilt), the scene
    // being its file's unchanged from the second open on; true when every unit came back.
    bool Open()
    {
        bool loading = false;
        SShownProject shown;
        shown.unchangedFile = opened;
        if (!OpenProjectFile(scene.m_Scene, UnitProjectOf(count), loading, &shown))
            return false;
        opened = UnitProjectOf(count);
        return scene.m_Plan.GetUnits().size() == static_cast<size_t>(count);
    }
    // The demo data folder opened before the devices are made: a device mounts the data
    // archives of the folder set when it is made (the first scene of a process, made before,
    // read no molding profile and built its units without moldings).
    bool dataOpen;
    int count;
    demo_project::COrvexMaterials materials;
    CHeadlessProjectScene scene;
    CString opened; // the file the scene shows unchanged (none before the first open)
};
} // namespace bench
