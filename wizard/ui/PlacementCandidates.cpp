// The candidates of the step: the catalogue units of the element type the rules allow, and the
// positions an element can take (furnished walls, or inward corners between them).
#include "ui/PlacementPage.h"

#include "model/ElementPlacement.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "resources/PlacementResourceIds.h"
#include "services/MessageService.h"
#include "xml/XMLLists.h"

// Rebuilds the units and positions the step offers and sets the controls for its kind of element.
// The rules go to the engine first, the boxes are emptied before their lists, and the new lists
// are then attached with their first position selected. False means that no unit was found or that
// there are no walls.
bool CDlgChildPage7_Irr::FillCandidates()
{
    const bool corner = IsCornerStep();
    // On the corner step the upper button decides which list is shown. On the others the type
    // does: hoods, tall units and refrigerators are looked up as wall units, the rest as base
    // units.
    const bool wallUnit = corner ? m_Upper.m_bChosen
                                 : (m_strType == L"Hood" || m_strType == L"TallUnit" ||
                                    m_strType == L"Refrigerator");
    m_Engine.SetRules(m_pRules);
    // The boxes hold pointers into the lists rebuilt below.
    m_Units.ClearItems();
    m_Sizes.ResetContent();
    m_Positions.ResetContent();
    m_WallCandidates.RemoveAll();
    m_BaseCandidates.RemoveAll();
    bool found = false;
    if (corner)
    {
        m_Engine.BuildElementUnitList(&m_WallCandidates, L"WallUnit", true, L"Corner");
        m_Engine.BuildElementUnitList(&m_BaseCandidates, L"WallUnit", false, L"Corner");
        m_Units.SetItemList(wallUnit ? &m_WallCandidates : &m_BaseCandidates, true);
        // Both lists must hold something, because the upper and lower buttons switch between them:
        // five upper units and no lower one still count as nothing found.
        found = !m_WallCandidates.IsEmpty() && !m_BaseCandidates.IsEmpty();
    }
    else
    {
        // The other steps have a single list, so this one also holds the wall units of a hood
        // step.
        m_Engine.BuildElementUnitList(&m_BaseCandidates, L"WallUnit", wallUnit, m_strType);
        m_Units.SetItemList(&m_BaseCandidates, true);
        found = !m_BaseCandidates.IsEmpty();
    }
    if (!found)
    {
        AfxMessageBox(WizardText(L"ID_NOOBJECT", L"No existe ningun elemento del tipo ") +
                          WizardText(L"ID_" + m_strType, m_strType) +
                          WizardText(L"ID_INCATALOG",
                                     L" en el catalogo que cumpla las reglas seleccionadas"),
                      MB_OK);
        return false;
    }
    if (!m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false))
        return false;
    if (corner)
    {
        ShowControls({IDC_PLC_APPLIANCE1, IDC_PLC_APPLIANCE2, IDC_PLC_LEFT_CAPTION, IDC_PLC_LEFT,
                      IDC_PLC_UNITS, IDC_PLC_UPPER, IDC_PLC_LOWER, IDC_PLC_CENTRE_CAPTION,
                      IDC_PLC_CENTRE},
                     false);
        m_bSecondAppliance = false;
        BuildCornerPositions(*m_pBuffer, m_Engine.IsOutlineClosed(),
                             WizardText(L"ID_BETWEEN", L"Entre "), WizardText(L"ID_AND", L" y "),
                             m_PositionList);
        m_Positions.SetItemList(&m_PositionList, L"LongName", true);
        // A room without a usable corner is no failure: the controls are disabled and the step
        // still opens.
        const bool any = m_Positions.GetCount() > 0;
        if (any)
            m_Positions.SetCurSel(0);
        EnableControls({IDC_PLC_UNITS, IDC_PLC_SIZE, IDC_PLC_LEFT, IDC_PLC_CENTRE}, any);
        EnableControls({IDC_PLC_POSITION}, any);
        ShowControls({IDC_PLC_MENU}, true);
        return true;
    }
    EnableControls({IDC_PLC_POSITION, IDC_PLC_UNITS, IDC_PLC_SIZE, IDC_PLC_LEFT, IDC_PLC_CENTRE},
                   true);
    BuildWallPositions(*m_pBuffer, m_PositionList);
    m_Positions.SetItemList(&m_PositionList, L"Id", true);
    if (m_Positions.GetCount() > 0)
        m_Positions.SetCurSel(0);
    ShowControls({IDC_PLC_MENU}, false);
    return true;
}
