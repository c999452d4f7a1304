// The templates of the appliance insertion and appliance modification dialogs, added to the
// deliverable's resources.
#pragma once

class CResourceModule;

void AddApplianceTemplates(CResourceModule& module);
