// VlcrSetup's resource module: its two dialog templates, the banner and its icons.
#pragma once

#include "Resources.h"

// The module, listed when first asked for; each resource is made when first read.
CResourceModule& VlcrSetupResourceModule();
// Adds every resource to a module, each with the maker that makes it when first read.
void ListVlcrSetupResources(CResourceModule& module);
