// The templates of the cabinet insertion dialog, the series dialog and its series panel, added
// to the deliverable's resources.
#pragma once

class CResourceModule;

void AddInsertCabinetTemplates(CResourceModule& module);
