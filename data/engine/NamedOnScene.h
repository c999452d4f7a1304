// Records named on a scene. Whoever owns a device (the view manager) names on the device's scene
// the records that the scene's parts share (its polygon fills, its texture recipes); a part finds
// them through the scene it builds in. The name is a parameter of the scene (its attributes), so
// a later scene, even one at the same address, names nothing until its own owner names it. The
// owner names null on the scene before a record goes that the scene outlives.
#pragma once

#include "archive/EngineHeaders.h"

// Names object (may be null: none) on scene under name; nothing for no scene.
void NameOnScene(irr::scene::ISceneManager* scene, const char* name, void* object);
// The object named on scene under name; null when none is (or for no scene).
void* NamedOnScene(irr::scene::ISceneManager* scene, const char* name);
