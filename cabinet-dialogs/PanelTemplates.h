// The templates of the pad and distances panels, added to the deliverable's resources.
#pragma once

class CResourceModule;

void AddPanelTemplates(CResourceModule& module);
