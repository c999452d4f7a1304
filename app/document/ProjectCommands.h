// Opening and saving a project as the user asks for it: with the messages, and without losing
// what is there when the file cannot be read or written.
#pragma once

#include "CString.h"

struct CProjectScene;

// Reads and checks the file into a tree of its own before anything of the scene is touched;
// when it cannot be read, "Could not read file: " with the path and the reason, false, and
// the scene as it was. Otherwise the scene is emptied and rebuilt from it (loading is true
// meanwhile, false again on every way out) and whatever was left out (room parts, views,
// lights, colours with numbers that are not finite) is listed in one message.
// All or nothing: the project shown is kept as a tree before the scene is emptied, and when
// memory runs out while the new one is built the scene is built again from it and the message
// gives memory as the reason (false). Should memory run out for that too, the scene is left
// empty, the message says the project that was open is closed, and leftEmpty (when given)
// becomes true: the document must then leave that project's file.
bool OpenProjectFile(CProjectScene& scene, const CString& path, bool& loading,
                     bool* leftEmpty = nullptr);
// Writes the scene as a project to path, replacing the file only once the new one is complete;
// on failure (memory running out included) a message with the path and the reason, and false.
bool SaveProjectFile(CProjectScene& scene, const CString& path);
