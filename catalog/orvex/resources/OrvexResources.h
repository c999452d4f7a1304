// Orvex's resource module: the templates of its dialogs, their icons and bitmaps. The dialog
// entry points make it current while their dialogs run.
#pragma once

#include "Resources.h"

// The module, listed when first asked for; each resource is made when first read.
CResourceModule& OrvexResourceModule();
// Adds every resource to a module, each with the maker that makes it when first read.
void ListOrvexResources(CResourceModule& module);
