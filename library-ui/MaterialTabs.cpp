#include "MaterialTabs.h"

#include "XListCtrlPhotoNew.h"
#include "XTabCtrl.h"
#include "materials/Materials.h"

void FillMaterialsOfCurrentTab(CXTabCtrl& tabs, CXListCtrlPhotoNew& list)
{
    if (CXMLItem* kind = CXTabCtrl::GetTabItem(-1, &tabs))
        list.SetItemList(MaterialsOfKind(kind));
}

namespace
{
// The tab of the first non-null kind that passes the test made current (the list refilled when
// the tab changes); false when none passes. Tabs are made for the non-null kinds only, so only
// those are counted.
template <class Test>
bool ShowKindWhere(CXTabCtrl& tabs, CXListCtrlPhotoNew& list, CXMLDataList* kinds, Test passes)
{
    int position = 0;
    for (POSITION pos = kinds ? kinds->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* kind = kinds->GetNext(pos);
        if (!kind)
            continue;
        if (passes(*kind))
        {
            if (tabs.GetCurSel() != position)
            {
                tabs.SetCurSel(position);
                FillMaterialsOfCurrentTab(tabs, list);
            }
            return true;
        }
        ++position;
    }
    return false;
}
} // namespace

bool ShowMaterialInTabs(CXTabCtrl& tabs, CXListCtrlPhotoNew& list, CXMLDataList* kinds,
                        CXMLItem* material)
{
    if (!material || !kinds)
        return false;
    const bool shown = ShowKindWhere(tabs, list, kinds,
                                     [material](const CXMLItem& kind)
                                     {
                                         CXMLDataList* materials = MaterialsOfKind(&kind);
                                         return materials && materials->Find(material);
                                     });
    if (shown)
        SelectListItemByData(&list, material);
    return shown;
}

void ShowKindInTabs(CXTabCtrl& tabs, CXListCtrlPhotoNew& list, CXMLDataList* kinds,
                    const CString& name)
{
    if (name.IsEmpty())
        return;
    ShowKindWhere(tabs, list, kinds,
                  [&name](const CXMLItem& kind)
                  { return EqualNoCase(kind.GetAttribute(L"Name").Str(), name.Str()); });
}
