// resave-project: opens a project as the program opens it (read, unreadable items dropped,
// stray items placed at the origin, the scene rebuilt on null devices with the catalog's
// materials) and saves it again as the program saves (encoded). Two builds' outputs compared
// byte for byte show that a change to the open or to the units leaves saved files as they were.
// Usage: resave-project <built demo data folder> <project.vlp> <output.vlp>
#include "DemoProject.h"
#include "HeadlessProjectScene.h"
#include "ProjectFile.h"
#include "ProjectScene.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return demo_project::RunGenerator(
        argc, argv, 3, "<built demo data folder> <project.vlp> <output.vlp>",
        [&](CHeadlessProjectScene& scene)
        {
            CXMLFileGenericNew project;
            CString reason;
            if (!ReadProjectFile(CString(argv[2]), project, reason))
            {
                std::fprintf(stderr, "%s cannot be read: %s\n", argv[2], ToUtf8(reason.Str()).c_str());
                return false;
            }
            CStringArray notes;
            CheckOpenedProject(project.FindRoot(), notes);
            ResetScene(scene.m_Scene);
            RebuildScene(scene.m_Scene, project);
            return demo_project::SaveProject(scene, argv[3], true);
        });
}
