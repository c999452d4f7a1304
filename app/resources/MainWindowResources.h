// The resources of Vellicor's main window (menu and accelerators, bar, flyout, start dialog and
// About box templates, the pictures of their buttons), added to the program's module.
#pragma once

#include "Resources.h"

void AddMainWindowResources(CResourceModule& module);
// The drawn pictures, from the committed files of resources/art (generated at configure time).
void AddMainWindowArtwork(CResourceModule& module);
