// The templates of the library's dialogs, added to the resource module of the deliverable that
// compiles the dialogs in.
#pragma once

class CResourceModule;

void AddLibraryDialogTemplates(CResourceModule& module);
