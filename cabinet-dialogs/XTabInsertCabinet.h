// CXTabInsertCabinet: the tab strip of a cabinet's parts in the cabinet insertion and
// modification dialogs: owner-drawn tabs with a use tick (none on the first cabinet), a click
// on the tick switching the part on or off, and tabs that may not be shown refused. The rules
// are CTabStripState's; this class keeps the tabs in line with it and draws them. The window
// is made (or the template's control given) with TCS_OWNERDRAWFIXED.
#pragma once

#include "TabStripState.h"
#include "XTabCtrl.h"

class CXTabInsertCabinet : public CXTabCtrl
{
public:
    CTabStripState& GetState() { return m_state; }
    const CTabStripState& GetState() const { return m_state; }

    void SetItemList(CXMLDataList* list, const wchar_t* attributeName) override;
    void SetItemList(CXMLDataList* list) { SetItemList(list, nullptr); }
    // The tabs again from the state (after SetTabs and the other changes of the state).
    void SyncTabs();
    void SetTabs(const CString& cabinet, const CXMLDataList* candidates);
    void SetSecondCabinetAllowed(bool allowed);

    // The tick's place: the first pixels of a tab from its left edge.
    static constexpr int kTickWidth = 15;
    // The tick box's rectangle of a tab (client coordinates); empty for a tab without one.
    CRect GetTickRect(int position) const;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    void DrawTick(CDC* dc, const CRect& box, int image) const;

    CTabStripState m_state;
};
