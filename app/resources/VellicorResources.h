// Vellicor's resource module: the templates of its dialogs and their icons. The program makes it
// current at start-up.
#pragma once

#include "Resources.h"

// The module, filled on first use.
CResourceModule& VellicorResourceModule();
