// Opening and saving a project as the user asks for it: with the messages, and without losing
// what is there when the file cannot be read or written.
#pragma once

#include "CString.h"

struct CProjectScene;

// Reads and checks the file into a tree of its own before anything of the scene is touched;
// when it cannot be read, "Could not read file: " with the path and the reason, false, and
// the scene as it was. Otherwise the scene is emptied and rebuilt from it (loading is true
// meanwhile) and whatever was left out (room parts, views, lights, colours with numbers that
// are not finite) is listed in one message.
bool OpenProjectFile(CProjectScene& scene, const CString& path, bool& loading);
// Writes the scene as a project to path, replacing the file only once the new one is complete;
// on failure a message with the path and the reason, and false.
bool SaveProjectFile(CProjectScene& scene, const CString& path);
