// The templates of the model dialogs, added to the resource module of the deliverable that
// compiles the dialogs in.
#pragma once

class CResourceModule;

void AddModelDialogTemplates(CResourceModule& module);
