// The material dialogs' pair of controls: one tab per material kind and, under them, the
// current kind's materials as thumbnails (a kind's own "Material" list, or that of its first
// "DLMaterial" in the older layout).
#pragma once

#include "CString.h"

class CListCtrl;
class CXListCtrlPhotoNew;
class CXMLDataList;
class CXMLItem;
class CXTabCtrl;

// Refills the list from the current tab's kind; nothing changes without a current tab.
void FillMaterialsOfCurrentTab(CXTabCtrl& tabs, CXListCtrlPhotoNew& list);
// Makes the tab of the first kind holding the material (by pointer) current, refilling the
// list when the tab changes, and selects the material's entry. Nothing without both; false
// when no kind holds it.
bool ShowMaterialInTabs(CXTabCtrl& tabs, CXListCtrlPhotoNew& list, CXMLDataList* kinds,
                        CXMLItem* material);
// Makes the tab of the first kind of that "Name" (without regard to case) current, refilling
// the list when the tab changes. Nothing for an empty name or none of it.
void ShowKindInTabs(CXTabCtrl& tabs, CXListCtrlPhotoNew& list, CXMLDataList* kinds,
                    const CString& name);
