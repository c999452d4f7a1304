// Opening and saving a project as the user asks for it: with the messages, and without losing
// what is there when the file cannot be read or written.
#pragma once

#include "CString.h"

struct CProjectScene;

// What an open knows of the project shown, and tells of it after a failure.
struct SShownProject
{
    // The file the scene shows without a change since it was read or written, which a failed
    // open reads again; empty when the scene has changes or no file: the open then writes the
    // scene to a tree of its own before emptying it (as long as half the open of a large
    // project, so only when needed).
    CString unchangedFile;
    // Set by a failed open when the project shown could not be built again either.
    bool leftEmpty = false;
};

// Reads and checks the file into a tree of its own before anything of the scene is touched;
// when it cannot be read, "Could not read file: " with the path and the reason, false, and
// the scene as it was. Otherwise the scene is emptied and rebuilt from it (loading is true
// meanwhile, false again on every way out) and whatever was left out (room parts, views,
// lights, colours with numbers that are not finite) is listed in one message.
// All or nothing: when memory runs out while the new project is built, the project shown is
// built again (SShownProject) and the message gives memory as the reason (false). Should that
// fail too, the scene is left empty, the message says the project that was open is closed, and
// shown->leftEmpty becomes true: the document must then leave that project's file.
bool OpenProjectFile(CProjectScene& scene, const CString& path, bool& loading,
                     SShownProject* shown = nullptr);
// Writes the scene as a project to path, replacing the file only once the new one is complete;
// on failure (memory running out included) a message with the path and the reason, and false.
bool SaveProjectFile(CProjectScene& scene, const CString& path);
