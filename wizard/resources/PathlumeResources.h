// Pathlume's resource module: the wizard frame's and pages' dialog templates.
#pragma once

class CResourceModule;

CResourceModule& PathlumeResourceModule();
// Adds the templates to a module (tests host the pages in a module of their own).
void AddWizardTemplates(CResourceModule& module);
// The element placement page, its window picker and icon strip (and the photo picker).
void AddPlacementTemplates(CResourceModule& module);
