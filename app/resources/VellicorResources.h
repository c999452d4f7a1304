// Vellicor's resource module: the templates of its dialogs and their icons. The program makes it
// current at start-up.
#pragma once

#include "Resources.h"

// The module, listed when first asked for; each resource is made when first read.
CResourceModule& VellicorResourceModule();
// Adds every resource to a module, each with the maker that makes it when first read.
void ListVellicorResources(CResourceModule& module);
