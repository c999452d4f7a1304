#include "MaterialTabs.h"

#include "XListCtrlPhotoNew.h"
#include "XTabCtrl.h"
#include "materials/Materials.h"

void FillMaterialsOfCurrentTab(CXTabCtrl& tabs, CXListCtrlPhotoNew& list)
{
    if (CXMLItem* kind = CXTabCtrl::GetTabItem(-1, &tabs))
        list.SetItemList(MaterialsOfKind(kind));
}

void ShowMaterialInTabs(CXTabCtrl& tabs, CXListCtrlPhotoNew& list, CXMLDataList* kinds,
                        CXMLItem* material)
{
    if (!material || !kinds)
        return;
    // Tabs are made for the non-null kinds only, so only those are counted.
    int position = 0;
    for (POSITION pos = kinds->GetHeadPosition(); pos;)
    {
        CXMLItem* kind = kinds->GetNext(pos);
        if (!kind)
            continue;
        CXMLDataList* materials = MaterialsOfKind(kind);
        if (materials && materials->Find(material))
        {
            if (tabs.GetCurSel() != position)
            {
                tabs.SetCurSel(position);
                FillMaterialsOfCurrentTab(tabs, list);
            }
            SelectListItemByData(&list, material);
            return;
        }
        ++position;
    }
}
