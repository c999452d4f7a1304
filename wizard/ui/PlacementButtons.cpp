// The pair of choice buttons: upper or lower corner unit on the corner step, left or right of
// the sink on the dishwasher step.
#include "ui/PlacementPage.h"

#include "XListCtrlPhotoNew.h"
#include "model/ElementPlacement.h"
#include "model/WizardBuffer.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

void CDlgChildPage7_Irr::OnUpperChoice()
{
    if (IsCornerStep())
        ChooseCornerLevel(true);
    else if (m_strType == L"Dishwasher")
        PlaceBesideSink(true);
}

void CDlgChildPage7_Irr::OnLowerChoice()
{
    if (IsCornerStep())
        ChooseCornerLevel(false);
    else if (m_strType == L"Dishwasher")
        PlaceBesideSink(false);
}

void CDlgChildPage7_Irr::ChooseCornerLevel(bool upper)
{
    m_Upper.m_bChosen = upper;
    m_Lower.m_bChosen = !upper;
    m_Upper.Invalidate();
    m_Lower.Invalidate();
    CXMLItem* element = CurrentElement();
    if (!element)
        return;
    const CString level = upper ? L"1" : L"0";
    if (element->GetAttribute(L"WallUnit") != level && !m_bFilling)
        element->SetAttribute(L"Edited", L"1");
    element->SetAttribute(L"WallUnit", level);
    m_Units.SetItemList(upper ? &m_WallCandidates : &m_BaseCandidates, true);
    const CString kind = element->GetAttribute(L"K");
    int entry = 0;
    for (int i = 0; i < m_Units.GetItemCount() && !kind.IsEmpty(); ++i)
    {
        const CXMLItem* unit = m_Units.GetItemAt(i);
        if (unit && unit->GetAttribute(L"K").CompareNoCase(kind) == 0)
        {
            entry = i;
            break;
        }
    }
    SelectListItem(entry, &m_Units);
    SyncCatalogUnit();
    Invalidate();
}

void CDlgChildPage7_Irr::PlaceBesideSink(bool leftOfSink)
{
    const CXMLDataList* chosen = m_pBuffer ? m_pBuffer->GetFurnitureChildList(L"A", false) : nullptr;
    if (!chosen)
        return;
    const CXMLItem* sink = FindItemByAttribute(chosen, L"Type", L"Sink");
    const CXMLItem* size = CXComboBox::GetItemAt(-1, &m_Sizes);
    if (!sink || (leftOfSink && !size))
    {
        m_Upper.m_bChosen = false;
        m_Lower.m_bChosen = false;
        m_Upper.Invalidate();
        m_Lower.Invalidate();
        return;
    }
    CXMLItem* element = CurrentElement();
    const CString formerLeft = element ? element->GetAttribute(L"Left") : CString();
    const CString formerWall = element ? element->GetAttribute(L"Wall") : CString();
    // Writing the position clears both buttons (the position was typed, as it were); the
    // clicked one is set after it.
    SetLeftText(BesideSinkStart(*sink, size ? size->GetAttribute(L"Width") : CString(),
                                leftOfSink, m_nDecimals));
    m_Upper.m_bChosen = leftOfSink;
    m_Lower.m_bChosen = !leftOfSink;
    m_Upper.Invalidate();
    m_Lower.Invalidate();
    if (!sink->GetAttribute(L"Wall").IsEmpty())
    {
        m_Positions.SelectByAttribute(L"Id", sink->GetAttribute(L"Wall"), false);
        OnPositionChanged();
        m_Positions.EnableWindow(FALSE);
    }
    // No room on that side (a door, a window or another element there): the button says so
    // with the step's own message and the dishwasher stays where it was, not where Next would
    // refuse it.
    if (element && !CheckElementPosition(element))
    {
        m_Positions.EnableWindow(TRUE);
        if (formerWall.CompareNoCase(element->GetAttribute(L"Wall")) != 0)
        {
            m_Positions.SelectByAttribute(L"Id", formerWall, false);
            OnPositionChanged();
        }
        SetLeftText(formerLeft);
    }
}
