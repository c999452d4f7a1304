// Orvex's resource module: the templates of its dialogs, their icons and bitmaps. The dialog
// entry points make it current while their dialogs run.
#pragma once

#include "Resources.h"

// The module, filled on first use.
CResourceModule& OrvexResourceModule();
