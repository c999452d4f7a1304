// The placement checks of the page: the rules are the model's (model/ElementPlacement); the
// reporting form shows the first failure's text, the silent form shows nothing.
#include "ui/PlacementPage.h"

#include "model/ElementPlacement.h"
#include "model/WizardBuffer.h"
#include "services/MessageService.h"

bool CDlgChildPage7_Irr::RunCheck(const CXMLItem* element, bool corner, bool report)
{
    if (!m_pBuffer)
        return false;
    const bool hasPosition = CXComboBox::GetItemAt(-1, &m_Positions) != nullptr;
    const SPlacementCheck check =
        corner ? ::CheckCornerElement(*m_pBuffer, element, hasPosition)
               : ::CheckElementPosition(*m_pBuffer, m_Engine, element, m_strType, hasPosition,
                                        m_nDecimals);
    if (!check.passed && report && !check.message.IsEmpty())
        AfxMessageBox(check.message, MB_OK);
    return check.passed;
}

bool CDlgChildPage7_Irr::CheckCornerElement(const CXMLItem* element)
{
    return RunCheck(element, true, true);
}

bool CDlgChildPage7_Irr::IsCornerElementValid(const CXMLItem* element)
{
    return RunCheck(element, true, false);
}

bool CDlgChildPage7_Irr::CheckElementPosition(const CXMLItem* element)
{
    return RunCheck(element, false, true);
}

bool CDlgChildPage7_Irr::IsElementPositionValid(const CXMLItem* element)
{
    return RunCheck(element, false, false);
}
