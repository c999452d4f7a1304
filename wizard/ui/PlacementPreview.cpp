// The footprint of the current element in the plan preview: replaced at every change, kept at
// its last position that passed the silent placement check.
#include "ui/PlacementPage.h"

#include "model/ElementPlacement.h"
#include "model/WizardBuffer.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

// Swaps the footprint by handle: the element's "Unit2D" attribute names the one to remove and then
// receives the new one's handle. Nothing happens without a current element, a buffer or profile
// points.
void CDlgChildPage7_Irr::UpdatePreviewUnit()
{
    CXMLItem* element = CurrentElement();
    if (!element || !m_pBuffer || !m_pBuffer->GetProfilePoints(false))
        return;
    const CXMLDataList* furnitureItems =
        m_pBuffer->GetPageItems(EWizardBufferPage::kFurniture, false);
    const CXMLItem* catalogue = furnitureItems ? furnitureItems->GetFirstItem() : nullptr;
    const CString path = catalogue ? catalogue->GetAttribute(L"Path") : CString();
    const CString file = catalogue ? catalogue->GetAttribute(L"File") : CString();
    const bool corner = IsCornerStep();
    double x = 0, y = 0, vx = 0, vy = 0;
    // Both tests come before the removal, so a refused position leaves the old footprint and its
    // handle untouched. The validity check runs only if a plan position was found.
    if (ElementPlanPosition(*m_pBuffer, *element, corner, x, y, vx, vy) &&
        (corner ? IsCornerElementValid(element) : IsElementPositionValid(element)))
    {
        RemoveFootprint(m_Footprints, ReadLeadingInt(element->GetAttribute(L"Unit2D").Str()));
        // The engine's axes, y up: the plan's x is the engine's z, the plan's y its −x.
        const irr::core::vector3df position(static_cast<float>(-y), 0.0f, static_cast<float>(x));
        // The direction turns like the position: plan (1, 0) becomes (0, 0, 1), just as point
        // (300, 120) becomes (-120, 0, 300).
        const irr::core::vector3df direction(static_cast<float>(-vy), 0.0f, static_cast<float>(vx));
        const bool wallUnit = element->GetAttribute(L"WallUnit") == L"1";
        const long handle =
            corner ? AddCabinetFootprint(m_Footprints, path, file, element->GetAttribute(L"ID"),
                                         position, direction, wallUnit, m_CabinetTables)
                   : AddApplianceFootprint(m_Footprints, path, file, element->GetAttribute(L"ID"),
                                           position, direction, wallUnit, m_ApplianceTables);
        // Overwrites the old handle, so the removal above has to come first.
        element->SetAttribute(L"Unit2D", IntToString(static_cast<std::int32_t>(handle)));
    }
    m_Preview.Invalidate();
}

// The unit is synchronised before the size is handled, and the preview is drawn last from the
// result.
void CDlgChildPage7_Irr::OnUnitPhotoChanged()
{
    const int selected = m_Units.GetNextItem(-1, LVNI_SELECTED);
    if (selected < 0 || !m_Units.GetItemAt(selected) || !CurrentElement())
        return;
    SyncCatalogUnit();
    OnSizeChanged();
    // While Refresh is filling, its closing loop updates the preview for each tab itself.
    if (!m_bFilling)
        UpdatePreviewUnit();
}
