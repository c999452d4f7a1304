// VlcrSetup's resource module: its two dialog templates, the banner and its icons.
#pragma once

#include "Resources.h"

// The module, filled on first use.
CResourceModule& VlcrSetupResourceModule();
