// Leaving an element step: every element checked (going forward) and written back into the
// chosen-element list with its own appliances; the first failure undoes the step's writing.
#include "ui/PlacementPage.h"

#include "model/ElementPlacement.h"
#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

bool CDlgChildPage7_Irr::CheckStep(bool goingBack)
{
    if (!m_pBuffer)
        return false;
    if (m_bStepFlags[kEmptyStep] && !goingBack)
        return false;
    auto clearTypeFlags = [this] {
        for (int i = kSinkStep; i < kStepFlags; ++i)
            m_bStepFlags[i] = false;
    };
    CXMLDataList* chosen = m_pBuffer->GetFurnitureChildList(L"A", false);
    if (!chosen || m_Elements.IsEmpty())
    {
        clearTypeFlags();
        return true;
    }
    for (CXMLItem* element : furnish::Items(&m_Elements))
    {
        if (IsCornerStep())
        {
            if (!goingBack && !CheckCornerElement(element))
            {
                RemoveElementsOfType(chosen, m_strType);
                return false;
            }
            // A corner unit keeps no appliances.
            CXMLItem* copy = AppendElementCopy(*m_pBuffer, *chosen, *element);
            if (CXMLDataList* children = copy->FindChildList(L"I"))
                furnish::Clear(children);
            continue;
        }
        if (element == m_pWithoutRoom)
        {
            // No room on the furnished walls: Next goes on without it, so neither the
            // furnishing nor the program builds it. Going back it is kept with its unit and
            // size but without the place it was refused, which blocks nothing and is proposed
            // afresh on the next visit.
            if (!goingBack)
                continue;
            element->SetAttribute(L"Wall", L"");
            element->SetAttribute(L"Left", L"");
        }
        element->SetAttribute(L"IsValid", goingBack ? L"0" : L"1");
        if (!goingBack && !CheckElementPosition(element))
        {
            RemoveElementsOfType(chosen, m_strType);
            return false;
        }
        const CXMLItem* copy = AppendElementCopy(*m_pBuffer, *chosen, *element);
        if (goingBack)
            m_DefaultPosition = COrnelUnit(L"0cm");
        else
        {
            // Right behind it; where the check refuses that, the display finds the next free
            // place.
            m_DefaultPosition = COrnelUnit(FormatDrawingLength(
                furnish::Length(copy, L"Left") + furnish::Length(copy, L"Width"), m_nDecimals));
            m_strDefaultWall = copy->GetAttribute(L"Wall");
        }
    }
    clearTypeFlags();
    return true;
}
