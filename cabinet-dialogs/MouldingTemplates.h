// The templates of the mouldings dialog and its counter front dialog, added to the
// deliverable's resources.
#pragma once

class CResourceModule;

void AddMouldingTemplates(CResourceModule& module);
