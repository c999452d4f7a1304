// The appliances of the step's elements: the two catalogue buttons show the current element's
// own appliance IDs (the catalogs index's defaults for an element that has none yet), and a
// click lets the user pick another from the manufacturer's appliance catalogue.
#include "ui/PlacementPage.h"

#include "DlgSelectPhoto.h"
#include "model/ElementPlacement.h"
#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "PictureFiles.h"
#include "settings/Settings.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

void CDlgChildPage7_Irr::SetDefaultAppliances()
{
    // Every element of the step that has no appliances yet takes the defaults; the others keep
    // what they have. The buttons then show the current element's.
    for (CXMLItem* element : furnish::Items(&m_Elements))
    {
        if (IsCornerStep() || !ElementApplianceId(*element, 1).IsEmpty())
            continue;
        const CString kind = GetElementApplianceKind(m_strType, 1);
        const CString first =
            IsApplianceOfUnitWidth(m_strType)
                ? DefaultApplianceIdOfWidth(m_pCatalogDefaults, m_pApplianceReferences, kind,
                                            element->GetAttribute(L"Width"), m_ReferenceWidth)
                : DefaultApplianceId(m_pCatalogDefaults, m_pApplianceReferences, kind);
        const CString second =
            m_bSecondAppliance ? DefaultApplianceId(m_pCatalogDefaults, m_pApplianceReferences,
                                                    GetElementApplianceKind(m_strType, 2))
                               : CString();
        SetElementAppliances(*element, m_pApplianceReferences, first, second);
    }
    ShowElementAppliances(CurrentElement());
}

void CDlgChildPage7_Irr::ProposeApplianceOfWidth(CXMLItem& element, const CString& previousWidth)
{
    if (!IsApplianceOfUnitWidth(m_strType))
        return;
    // An appliance the user picked (other than the one proposed for the width before) stays.
    const CString kind = GetElementApplianceKind(m_strType, 1);
    const CString current = ElementApplianceId(element, 1);
    if (!current.IsEmpty() &&
        current.CompareNoCase(DefaultApplianceIdOfWidth(m_pCatalogDefaults, m_pApplianceReferences,
                                                        kind, previousWidth, m_ReferenceWidth)) != 0)
        return;
    SetElementAppliances(element, m_pApplianceReferences,
                         DefaultApplianceIdOfWidth(m_pCatalogDefaults, m_pApplianceReferences, kind,
                                                   element.GetAttribute(L"Width"), m_ReferenceWidth),
                         CString());
    ShowElementAppliances(&element);
}

void CDlgChildPage7_Irr::ShowElementAppliances(const CXMLItem* element)
{
    m_Appliance1.SetWindowText(element ? ElementApplianceId(*element, 1) : CString());
    m_Appliance2.SetWindowText(element && m_bSecondAppliance ? ElementApplianceId(*element, 2)
                                                             : CString());
}

void CDlgChildPage7_Irr::ChooseAppliance(int number)
{
    if (!m_pApplianceReferences || m_pApplianceReferences->IsEmpty() || !m_pRules)
        return;
    const CXMLItem* manufacturer = m_Engine.FindManufacturer();
    CXMLItem* element = CurrentElement();
    if (!manufacturer || !m_pBuffer->GetPageItems(EWizardBufferPage::kFurniture, false) || !element)
        return;
    const CString folder = CatalogPhotoFolder(manufacturer->GetAttribute(L"Path"), L"appliance");
    const CString kind = GetElementApplianceKind(m_strType, number);
    for (CXMLItem* reference : furnish::Items(m_pApplianceReferences))
    {
        if (!furnish::Is(reference, L"K", kind))
            continue;
        const CString photo =
            m_ReferencePhoto ? m_ReferencePhoto(*reference) : reference->GetAttribute(L"Photo");
        if (photo.IsEmpty() || folder.IsEmpty())
            continue;
        bool found = false;
        reference->SetAttribute(L"Photo", ResolveArchivePicture(folder + photo, found));
    }
    CDlgSelectPhoto picker;
    picker.m_pItems = m_pApplianceReferences;
    picker.m_strFilterAttribute = L"K";
    picker.m_strFilterValue = kind;
    if (picker.DoModal() != IDOK || !picker.m_pSelected)
        return;
    const CString chosen = picker.m_pSelected->GetAttribute(L"ID");
    const CString first = number == 1 ? chosen : ElementApplianceId(*element, 1);
    const CString second = number == 2 ? chosen : ElementApplianceId(*element, 2);
    SetElementAppliances(*element, m_pApplianceReferences, first, second);
    ShowElementAppliances(element);
}
