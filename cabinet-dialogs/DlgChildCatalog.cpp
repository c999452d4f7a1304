/*
 * Joins a level browser to a list of variant widths, once for cabinets and once for appliances.
 * Control runs both ways: a newly filled or selected last level rebuilds the width list from that
 * entry, while a pick in the list can move the last level to a sibling entry and then raises the
 * last-level selection again. The list box rows and m_flags are parallel sequences, so they are
 * emptied and filled together. The cabinet panel also keeps two swing buttons in step with the
 * entry and marks, by two flags, which user action caused a selection.
 */
#include "DlgChildCatalog.h"

#include "LabelTargets.h"
#include "PanelIds.h"
#include "XTabInsertCabinet.h"
#include "catalogs/KitchenCatalog.h"
#include "OrvexLabelTables.h"
#include "table/TabCabinet.h"
#include "xml/XMLItem.h"

#include <algorithm>
#include <cwchar>

// Variant list.

CXMLItem* CChildCatalog::GetSelection() const
{
    // The last level holds the actual entry, the levels before it only lead there. The check comes
    // first because without levels the index would be -1.
    const int levels = m_pOwner->GetLevelCount();
    return levels > 0 ? m_pOwner->GetLevelItem(levels - 1, -1) : nullptr;
}

CString CChildCatalog::GetSelectedWidth() const
{
    // Stays empty when no row is selected, since GetCurSel then returns a negative value.
    CString text;
    const int selected = m_listVariants.GetCurSel();
    if (selected >= 0)
        m_listVariants.GetText(selected, text);
    return text;
}

void CChildCatalog::RefreshVariants(VariantPanel panel, bool emptyWithout)
{
    // An entry without a parent has no siblings to take widths from, so it counts as no selection.
    // The cabinet panel then empties its list, while the appliance panel passes false and keeps
    // the rows it had.
    const CXMLItem* selection = GetSelection();
    if (!selection || !selection->GetParentItem())
    {
        if (emptyWithout)
        {
            m_listVariants.ResetContent();
            m_listVariants.m_flags.clear();
        }
        return;
    }
    int selected = -1;
    // The selected text has to be read before ResetContent drops it. The call hands back in
    // selected the row to select again, or leaves -1 for none.
    const std::vector<SVariantWidth> widths =
        BuildVariantWidths(selection, panel, GetSelectedWidth(), selected);
    m_listVariants.ResetContent();
    m_listVariants.m_flags.clear();
    for (const SVariantWidth& width : widths)
    {
        m_listVariants.AddString(width.text.Str().c_str());
        // Flag n belongs to row n. That holds only while AddString appends, so a sorting style on
        // the list box would break the pairing.
        m_listVariants.m_flags.push_back(width.enabled ? 1 : 0);
    }
    // SetCurSel sends no LBN_SELCHANGE, so restoring the row does not run OnVariantPicked again.
    if (selected >= 0)
        m_listVariants.SetCurSel(selected);
    m_listVariants.Invalidate();
}

CXMLItem* CChildCatalog::SelectVariant(const CString& width, VariantPanel panel)
{
    const int levels = m_pOwner->GetLevelCount();
    CXMLItem* sibling = FindVariantSibling(GetSelection(), width);
    if (!sibling || levels == 0)
        return nullptr;
    // The selection moves without a notification, which is why the width list is refreshed by hand
    // on the next line.
    m_pOwner->SelectInLevel(sibling, levels - 1, false);
    RefreshVariants(panel, false);
    // The refresh keeps the previously selected text if it is still on offer, so the requested
    // width must be selected after it.
    m_listVariants.SelectString(-1, width.Str().c_str());
    return sibling;
}

namespace
{
// The picked entry of the variant list; false without levels, selection or pick.
bool TakePick(CChildCatalog& panel, CString& text, bool& enabled)
{
    // text and enabled are written only when all three conditions hold, so callers must not use
    // them after false.
    const int picked = panel.m_listVariants.GetCurSel();
    if (panel.m_pOwner->GetLevelCount() == 0 || !panel.GetSelection() || picked < 0)
        return false;
    panel.m_listVariants.GetText(picked, text);
    enabled = CXListBoxConditional::IsEntryEnabled(picked, &panel.m_listVariants);
    return true;
}

// Takes the left and top edges from the placeholder and the other two from the caller.
// GetWindowRect gives screen coordinates, hence the conversion before client values are mixed in.
void PlaceLevels(CDlgLevels& panel, const CStatic& placeholder, int right, int bottom)
{
    if (!placeholder.GetSafeHwnd())
        return;
    CRect area;
    placeholder.GetWindowRect(&area);
    panel.ScreenToClient(&area);
    area.right = right;
    area.bottom = bottom;
    panel.LayoutLevels(area);
}
} // namespace

// Cabinet panel.

CDlgChildCabinet::CDlgChildCabinet() : CChildCatalog(this)
{
    m_pListWidthWindow = &m_listVariants;
}

UINT CDlgChildCabinet::GetTemplateID() const
{
    return IDD_DLGCHILD_CABINET;
}

void CDlgChildCabinet::DoDataExchange(CDataExchange* dx)
{
    CDlgChildLevels::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHILD_CABINET_PLACE, m_placeholder);
    DDX_Control(dx, IDC_CHILD_VARIANTS, m_listVariants);
    DDX_Control(dx, IDC_CHILD_LEFT_SWING, m_radioLeft);
    DDX_Control(dx, IDC_CHILD_RIGHT_SWING, m_radioRight);
}

BOOL CDlgChildCabinet::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgChildCabinetLabels.Apply(&texts);
    CDlgLevels::OnInitDialog();
    // Right swing is the starting state until SetSwingButtons applies an entry's own side.
    m_radioRight.SetCheck(1);
    CRect client;
    GetClientRect(&client);
    PlaceLevels(*this, m_placeholder, client.right, client.bottom);
    return TRUE;
}

void CDlgChildCabinet::OnLastLevelFilled()
{
    RefreshVariants(VariantPanel::kCabinet, true);
}

void CDlgChildCabinet::OnLastLevelSelected()
{
    // The widths are rebuilt before the base class acts, so what it sets off finds the list
    // already matching the new selection.
    RefreshVariants(VariantPanel::kCabinet, true);
    CDlgChildLevels::OnLastLevelSelected();
}

void CDlgChildCabinet::FillLevel(int level, CXMLDataList* list, bool cascade, bool notify)
{
    if (level != 0 || m_levels.empty())
        return CDlgLevels::FillLevel(level, list, cascade, notify);
    // The old widths belong to the previous selection and must not outlive the first level's
    // content.
    m_listVariants.ResetContent();
    m_listVariants.m_flags.clear();
    // The second cabinet offers only the groups marked for it.
    m_bFilling = true;
    // An empty panel number is not "1" either, so it gets the filtered list too.
    if (m_strPanelNumber != L"1")
        m_levels[0]->SetItemListWhere(list, L"Second", L"1");
    else
        m_levels[0]->SetItemList(list);
    m_bFilling = false;
    const bool last = GetLevelCount() == 1;
    // With one level, level 0 is also the last: nothing is cascaded and the selection is raised
    // here. With more, the call for level 1 goes to the base class, which handles the deeper
    // levels.
    if (cascade && !last)
        FillLevel(1, ChildListOfSelection(0), true, notify);
    if (last && notify)
        OnLastLevelSelected();
}

// Entries that come in one swing only disable both buttons but still show their side. With "RL" =
// "1" and "L" empty, both are enabled and the right one is checked.
void CDlgChildCabinet::SetSwingButtons(bool hasBoth, bool left)
{
    m_radioLeft.EnableWindow(hasBoth);
    m_radioRight.EnableWindow(hasBoth);
    m_radioLeft.SetCheck(left ? 1 : 0);
    m_radioRight.SetCheck(left ? 0 : 1);
}

void CDlgChildCabinet::FillApplianceTabs(CCatalogs* index)
{
    if (!m_pTabs)
        return;
    CXMLItem* cabinet = nullptr;
    if (m_pReferenceCombo)
    {
        CBw7CatalogA::CReference reference;
        reference.Attach(CXComboBox::GetItemAt(-1, m_pReferenceCombo));
        cabinet = reference.GetCatalogItem();
    }
    if (!cabinet)
        cabinet = GetSelection();
    // The parts live only until this method returns, so SetTabs has to take what it needs during
    // the call.
    CXMLDataList parts;
    CollectCabinetParts(m_pCatalog, cabinet, index, &parts);
    m_pTabs->SetTabs(m_strPanelNumber, &parts);
}

void CDlgChildCabinet::UpdateFromSelection()
{
    if (const CXMLItem* selection = GetSelection())
        SetSwingButtons(selection->GetAttribute(L"RL") == L"1",
                        selection->GetAttribute(L"L") == L"1");
}

// An enabled pick leaves the level's selection where it is; a disabled one moves it to the sibling
// of that width. Either way the selection is raised at the end, unless the tab strip has no tab
// for this panel.
void CDlgChildCabinet::OnVariantPicked()
{
    CString text;
    bool enabled = false;
    if (!TakePick(*this, text, enabled))
        return;
    if (!enabled)
    {
        if (!GetSelection()->GetParentItem())
            return;
        if (CXMLItem* sibling = FindVariantSibling(GetSelection(), text))
            SelectInLevel(sibling, GetLevelCount() - 1, false);
    }
    // The selection is read again because it may just have moved. Whether both swings exist comes
    // from the new entry, but the side stays the one the user had chosen.
    const CXMLItem* entry = GetSelection();
    SetSwingButtons(entry && entry->GetAttribute(L"RL") == L"1", IsLeftSwing());
    if (m_pTabs)
    {
        // Panel numbers count from 1 and tabs from 0: "1" gives tab 0, "2" gives tab 1. An empty
        // number passes -1.
        CXMLItem* tab = m_pTabs->GetTabItem(m_strPanelNumber.IsEmpty()
                                                ? -1
                                                : std::wcstol(m_strPanelNumber.Str().c_str(),
                                                              nullptr, 10) -
                                                      1);
        if (!tab)
            return;
        CXMLTabCabinet table;
        if (CXMLItem* vars = table.GetCabinetTabVar(tab))
            vars->SetAttribute(L"IsModified", L"");
    }
    // Code that runs inside the call can see the flag; anything deferred until later would find it
    // false again.
    m_bVariantChange = true;
    OnLastLevelSelected();
    m_bVariantChange = false;
}

void CDlgChildCabinet::OnSwing(bool leftClicked)
{
    // The other button gets the opposite of the clicked one's state, so exactly one is checked:
    // left at 1 sets right to 0.
    if (leftClicked)
        m_radioRight.SetCheck(m_radioLeft.GetCheck() == 1 ? 0 : 1);
    else
        m_radioLeft.SetCheck(m_radioRight.GetCheck() == 1 ? 0 : 1);
    m_bSwingChange = true;
    OnLastLevelSelected();
    m_bSwingChange = false;
}

// Aligns both buttons to a bottom edge in client coordinates, keeping their heights and left
// edges.
void CDlgChildCabinet::PlaceSwingButtons(int bottom)
{
    CRect left, right;
    m_radioLeft.GetWindowRect(&left);
    ScreenToClient(&left);
    m_radioRight.GetWindowRect(&right);
    ScreenToClient(&right);
    // The left button takes the room up to the right one: a longer text than the template's
    // width holds keeps more of its letters.
    const int leftWidth = std::max<int>(left.Width(), right.left - left.left - 2);
    m_radioLeft.MoveWindow(left.left, bottom - left.Height(), leftWidth, left.Height());
    m_radioRight.MoveWindow(right.left, bottom - right.Height(), right.Width(), right.Height());
}

void CDlgChildCabinet::LayoutPanel()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The buttons are placed first because the levels' lower edge is measured from their new
    // position.
    PlaceSwingButtons(client.bottom - 10);
    // The levels end 25 pixels above the bottom, or above the swing buttons where this font
    // makes them taller than that leaves room for.
    CRect radio;
    m_radioLeft.GetWindowRect(&radio);
    ScreenToClient(&radio);
    // In a client 400 high, buttons 20 high have their top at 370, so the levels end at min(375,
    // 368) = 368. Up to a height of 13 the limit of 375 applies.
    PlaceLevels(*this, m_placeholder, client.Width() - 2,
                std::min(client.Height() - 25, static_cast<int>(radio.top) - 2));
}

void CDlgChildCabinet::LayoutInWindow()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    PlaceSwingButtons(client.bottom);
    CRect radio;
    m_radioLeft.GetWindowRect(&radio);
    // Unlike LayoutPanel, this ignores the placeholder and gives the levels the full client width
    // from the top left corner, down to the swing buttons.
    LayoutLevels(CRect(0, 0, client.right, client.bottom - radio.Height()));
}

BOOL CDlgChildCabinet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_CHILD_VARIANTS && code == LBN_SELCHANGE)
        return OnVariantPicked(), TRUE;
    if ((id == IDC_CHILD_LEFT_SWING || id == IDC_CHILD_RIGHT_SWING) && code == BN_CLICKED)
        return OnSwing(id == IDC_CHILD_LEFT_SWING), TRUE;
    return CDlgChildLevels::OnCommand(wParam, lParam);
}

// Appliance panel.

CDlgChildAppliance::CDlgChildAppliance() : CChildCatalog(this)
{
    m_pListWidthWindow = &m_listVariants;
}

UINT CDlgChildAppliance::GetTemplateID() const
{
    return IDD_DLGCHILD_APPLIANCE;
}

void CDlgChildAppliance::DoDataExchange(CDataExchange* dx)
{
    CDlgChildLevels::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHILD_APPLIANCE_PLACE, m_placeholder);
    DDX_Control(dx, IDC_CHILD_VARIANTS, m_listVariants);
    DDX_Control(dx, IDC_CHILD_SET_DEFAULT, m_btnDefault);
}

BOOL CDlgChildAppliance::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgChildApplianceLabels.Apply(&texts);
    CDlgLevels::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    PlaceLevels(*this, m_placeholder, client.right, client.bottom);
    // LayoutPanel moves this button but does not show it, so making it visible is a separate step.
    m_btnDefault.ShowWindow(SW_HIDE);
    return TRUE;
}

void CDlgChildAppliance::OnLastLevelFilled()
{
    RefreshVariants(VariantPanel::kAppliance, false);
}

void CDlgChildAppliance::OnLastLevelSelected()
{
    RefreshVariants(VariantPanel::kAppliance, false);
    CDlgChildLevels::OnLastLevelSelected();
}

// An enabled pick updates from the present selection, a disabled one moves to the sibling of that
// width. The selection is raised in both cases, even when no such sibling is found.
void CDlgChildAppliance::OnVariantPicked()
{
    CString text;
    bool enabled = false;
    if (!TakePick(*this, text, enabled))
        return;
    if (enabled)
        UpdateFromSelection();
    else
    {
        if (!GetSelection()->GetParentItem())
            return;
        if (CXMLItem* sibling = FindVariantSibling(GetSelection(), text))
            SelectInLevel(sibling, GetLevelCount() - 1, false);
    }
    OnLastLevelSelected();
}

void CDlgChildAppliance::LayoutPanel()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // Twice the margin stays free below the levels. At a client height of 300 they end at 270 and
    // the button starts at 273; in compact mode they end at 280 and the button is not placed.
    const int margin = m_bCompact ? 10 : 15;
    PlaceLevels(*this, m_placeholder, client.Width() - 2, client.Height() - 2 * margin);
    if (m_bCompact || !m_btnDefault.GetSafeHwnd())
        return;
    CRect button;
    m_btnDefault.GetWindowRect(&button);
    m_btnDefault.MoveWindow((client.Width() - button.Width()) / 2,
                            client.Height() - 2 * margin + 3, button.Width(), button.Height());
}

BOOL CDlgChildAppliance::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_CHILD_VARIANTS && code == LBN_SELCHANGE)
        return OnVariantPicked(), TRUE;
    if (id == IDC_CHILD_SET_DEFAULT && code == BN_CLICKED)
    {
        // Without a selection the parent is told nothing, yet the click still counts as handled.
        if (CXMLItem* selection = GetSelection())
            NotifyParent(selection, kLevelsSetDefault);
        return TRUE;
    }
    return CDlgChildLevels::OnCommand(wParam, lParam);
}
