// The cabinet insertion dialog: the placement buttons of the pad and the distances panel, the
// fit check of the arrows against the free length beside the base unit, and what is written
// into the table when the dialog closes.
#include "DlgTabInsertCabinet.h"

#include "DlgYesNoModification.h"
#include "InsertResult.h"

std::vector<CXMLItem*> CDlgTabInsertCabinet::StripItems() const
{
    std::vector<CXMLItem*> items;
    for (int position = 0; position < m_tabs.GetState().GetCount(); ++position)
        items.push_back(m_tabs.GetState().GetItem(position));
    return items;
}

void CDlgTabInsertCabinet::SwitchToTab(int position)
{
    if (position >= m_tabs.GetState().GetCount())
        return;
    m_tabs.SetCurSel(position);
    m_tabs.GetState().SetCurrent(position);
    ShowCurrentTab();
}

bool CDlgTabInsertCabinet::FitsOrAsked(CXMLItem* tab, const CString& limit, const wchar_t* message,
                                       int position)
{
    if (!IsWiderThanLimit(GetCabinetWidth(m_pTable, tab), limit))
        return true;
    SwitchToTab(position);
    return AskInsertAnyway(message);
}

void CDlgTabInsertCabinet::OnPadSide(bool left)
{
    m_nStatus = left ? EInsertionStatus::kLeft : EInsertionStatus::kRight;
    const CString& limit = left ? m_strLimitLeft : m_strLimitRight;
    // Nothing to place until the first cabinet has a chosen reference with its catalog item.
    if (!m_pTable || !ReferencedCatalogItem(m_pTable->GetFirstTab()))
        return;
    if (!limit.IsEmpty())
    {
        if (!FitsOrAsked(m_pTable->GetFirstTab(), limit, L"50489", 0))
            return;
        // A strip of one tab has no second cabinet to check.
        const CTabStripState& state = m_tabs.GetState();
        if (state.GetCount() > 1 && state.IsTabSelectable(1) && state.IsTabOn(1) &&
            !FitsOrAsked(m_pTable->GetSecondTab(), limit, L"50490", 1))
            return;
    }
    Finish();
}

void CDlgTabInsertCabinet::Place(EInsertionStatus status)
{
    m_nStatus = status;
    // The pad places the chosen cabinet; the distances panel's buttons need none.
    if (InsertionProtocol::PlacesChosenItem(status) &&
        (!m_pTable || !ReferencedCatalogItem(m_pTable->GetFirstTab())))
        return;
    Finish();
}

void CDlgTabInsertCabinet::Finish()
{
    // A distance that is not a length keeps the dialog open on it.
    if (!m_pad.GetDistances(m_dDistanceBack, m_dDistanceLast))
        return;
    CDialog::OnOK();
    GetWindowRect(&s_rcWindow);
    m_bMultiple = m_pad.IsMultiple();
    if (!m_pTable)
        return;
    WriteModels(m_pTable, m_pCatalogs);
    const CTabStripState& state = m_tabs.GetState();
    WriteTabUse(m_pTable, m_pCatalogs, StripItems(),
                [&state](int position)
                { return state.IsTabSelectable(position) && state.IsTabOn(position); });
    WriteAppliances(m_pTable);
}
