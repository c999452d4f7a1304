// The cabinet insertion dialog: choosing the reference of the current tab (search combo,
// browser, width and swing), what is shown for it, the second part of a two-part cabinet
// following the first, and the measures, doors and mouldings dialogs.
#include "DlgTabInsertCabinet.h"

#include "CabinetTabDialogs.h"
#include "InsertChoice.h"
#include "catalogs/CatalogQueries.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
// Values are compared as text, ignoring case, so "60" and "60.0" count as different widths.
bool Is(const CString& a, const wchar_t* b)
{
    return a.CompareNoCase(b) == 0;
}
} // namespace

CChildCatalog* CDlgTabInsertCabinet::CurrentCatalogPanel() const
{
    if (m_pActivePanel == &m_panelAppliance)
        return const_cast<CDlgChildAppliance*>(&m_panelAppliance);
    return CurrentCabinetPanel();
}

// Null for the appliance panel as well as for no panel; callers use that to tell a cabinet tab
// from an appliance tab. The const_cast lets a const method hand out a member that the callers
// change.
CDlgChildCabinet* CDlgTabInsertCabinet::CurrentCabinetPanel() const
{
    if (m_pActivePanel == &m_panelFirst)
        return const_cast<CDlgChildCabinet*>(&m_panelFirst);
    if (m_pActivePanel == &m_panelSecond)
        return const_cast<CDlgChildCabinet*>(&m_panelSecond);
    return nullptr;
}

// The panel's own number picks the tab, not the tab strip: "1" gives the first cabinet's tab, any
// other number the second's.
CXMLTabCabinet::CItemTab* CDlgTabInsertCabinet::PanelTab(const CDlgChildCabinet* panel) const
{
    if (!m_pTable || !panel)
        return nullptr;
    return panel->m_strPanelNumber == L"1" ? m_pTable->GetFirstTab() : m_pTable->GetSecondTab();
}

// Writes the entry selected in the search combo into the current tab. On false the table is
// untouched, and callers that go on to use m_pActivePanel rely on true meaning that it is set.
bool CDlgTabInsertCabinet::ChooseSearchEntry()
{
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_search);
    if (!m_pActivePanel || !tab || !entry)
        return false;
    ChooseTabReference(m_pTable, tab, entry);
    return true;
}

// Carries a choice from the search combo to the browser, the opposite way to OnLevelSelected. The
// table is written first, because ShowSelection and SyncSecondCabinet read the tab's attributes
// and reference.
void CDlgTabInsertCabinet::OnSearchSelChange()
{
    if (!ChooseSearchEntry())
        return;
    ShowSelection();
    CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_search);
    // The last level is the count less one: with 3 levels the item is selected at index 2. A panel
    // without levels has nothing to select.
    if (m_pActivePanel->GetLevelCount() > 0)
        m_pActivePanel->SelectItemPath(CatalogItemOf(entry), m_pActivePanel->GetLevelCount() - 1,
                                        false);
    m_pActivePanel->OnLastLevelFilled();
    SyncSecondCabinet();
}

void CDlgTabInsertCabinet::OnSearchEditChange()
{
    if (const CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_search))
    {
        m_strLastMatch = entry->GetAttribute(L"ID");
        OnSearchSelChange();
        return;
    }
    CString typed;
    m_search.GetWindowText(typed);
    m_search.SelectByAttribute(L"ID", typed.Str().c_str(), false);
    m_search.SetEditSel(m_strLastMatch.GetLength(), -1);
    if (const CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_search))
    {
        m_strLastMatch = entry->GetAttribute(L"ID");
        OnSearchSelChange();
    }
    else
        m_strLastMatch.Empty();
}

// Carries a choice from the browser to the search combo. The entry of the last level, together
// with the swing and width, is resolved to one reference ID, and that ID is selected in the combo
// and written into the tab. An ID the combo does not hold clears the selection, so ShowSelection
// then takes its empty branch.
void CDlgTabInsertCabinet::OnLevelSelected()
{
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    CChildCatalog* panel = CurrentCatalogPanel();
    if (!m_pActivePanel || !panel || !tab || !tab->GetCatalog() ||
        m_pActivePanel->GetLevelCount() == 0)
        return;
    CXMLItem* entry = m_pActivePanel->GetLevelItem(m_pActivePanel->GetLevelCount() - 1, -1);
    if (!entry)
        return;
    // An appliance has no cabinet panel, so its reference is resolved with left as false.
    const CDlgChildCabinet* cabinet = CurrentCabinetPanel();
    const bool left = cabinet && cabinet->IsLeftSwing();
    const CString id = ResolveEntryReference(entry, tab->GetCatalog(), left, panel->GetSelectedWidth());
    if (m_search.SelectByAttribute(L"ID", id.Str().c_str(), false) >= 0)
        ChooseSearchEntry();
    else
        m_search.SetCurSel(-1);
    ShowSelection();
    SyncSecondCabinet();
}

void CDlgTabInsertCabinet::EnablePlacement(bool enable)
{
    if (m_pad.GetSafeHwnd())
        EnableChildWindows(&m_pad, enable);
    m_btnMeasures.EnableWindow(enable);
}

// Shows what belongs to the search combo's selected entry, so the combo must be set before this is
// called. It also writes: the swing attribute "H" of a cabinet tab is set here.
void CDlgTabInsertCabinet::ShowSelection()
{
    CDlgChildCabinet* cabinet = CurrentCabinetPanel();
    CXMLTabCabinet::CItemTab* tab = cabinet ? PanelTab(cabinet) : GetCurrentTab();
    CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_search);
    CXMLItem* item = CatalogItemOf(entry);
    const bool first = cabinet && cabinet->m_strPanelNumber == L"1";
    // With nothing chosen, the text and picture are cleared and the swing keeps its side. An empty
    // first cabinet also bars the second one.
    if (!tab || !item)
    {
        m_longText.SetWindowText(L"");
        m_slide.ShowPicture(L"");
        if (cabinet)
        {
            cabinet->SetSwingButtons(false, cabinet->IsLeftSwing());
            cabinet->FillApplianceTabs(m_pCatalogs);
            if (first)
                m_tabs.SetSecondCabinetAllowed(false);
        }
        return;
    }
    m_slide.ShowPhotos(item->GetAttribute(L"Photo"), entry->GetAttribute(L"ID"));
    m_longText.SetWindowText(item->GetLocalizedAttribute(L"LongText").Str().c_str());
    CXMLItem* tabVar = nullptr;
    if (cabinet)
    {
        // "RL" at "1" marks a reference with a swing, and "L" tells the side. RL=1 with L=1 stores
        // H="L", RL=1 with any other L stores H="R", and without RL=1 H is emptied.
        if (entry->GetAttribute(L"RL") == L"1")
        {
            const bool left = entry->GetAttribute(L"L") == L"1";
            cabinet->SetSwingButtons(true, left);
            tab->SetAttribute(L"H", left ? L"L" : L"R");
        }
        else
        {
            tab->SetAttribute(L"H", L"");
            cabinet->SetSwingButtons(false, cabinet->IsLeftSwing());
        }
        cabinet->m_listVariants.SelectString(-1, entry->GetAttribute(L"Width").Str().c_str());
        cabinet->FillApplianceTabs(m_pCatalogs);
        if (first)
        {
            // A first cabinet with "Sh2" at "1" allows the second tab and loses the pad's up and
            // down; any other value does the reverse.
            const bool allowed = entry->GetAttribute(L"Sh2") == L"1";
            m_tabs.SetSecondCabinetAllowed(allowed);
            m_pad.EnableUpDown(!allowed);
        }
        else
            m_pad.EnableUpDown(FALSE);
        tabVar = m_pTable->GetCabinetTabVar(tab);
        const CXMLDataList* cabinets =
            tab->GetCatalog() ? tab->GetCatalog()->GetCategoryReferences(L"Cabinet") : nullptr;
        // "IDC" leads from the entry to its body in the "Cabinet" category, whose own or inherited
        // "DisableManual" decides on multiple placement. If no body is found, the pad keeps its
        // previous setting.
        if (const CXMLItem* body = CatalogItemOf(
                FindItemByAttribute(cabinets, L"ID", entry->GetAttribute(L"IDC").Str().c_str())))
            m_pad.EnableMultiple(GetAttributeInherited(body, L"DisableManual") != L"1");
    }
    else
    {
        m_panelAppliance.m_listVariants.SelectString(-1,
                                                     entry->GetAttribute(L"Width").Str().c_str());
        tabVar = m_pTable->GetApplianceTabVar(tab);
    }
    ShowMeasuresPicture(tabVar && tabVar->GetAttribute(L"IsModified") == L"1");
}

// Keeps the second cabinet at the first one's width and swing, whichever of the two panels is
// active. Does nothing on the appliance panel.
void CDlgTabInsertCabinet::SyncSecondCabinet()
{
    CDlgChildCabinet* cabinet = CurrentCabinetPanel();
    if (!cabinet || !m_pTable)
        return;
    CXMLTabCabinet::CItemTab* firstTab = m_pTable->GetFirstTab();
    CXMLTabCabinet::CItemTab* secondTab = m_pTable->GetSecondTab();
    CBw7CatalogA* catalog = firstTab->GetCatalog();
    const CString width = firstTab->GetAttribute(L"Width");
    const CXMLItem* firstReference = firstTab->GetReference();
    // If the search combo has no item with the resolved ID, the second tab keeps the reference it
    // had.
    const auto bindSecond = [&](CXMLItem* entry, bool left)
    {
        const CString id = ResolveEntryReference(entry, catalog, left, width);
        if (CXMLItem* reference = CXComboBox::FindItemByAttribute(&m_search, L"ID", id.Str().c_str()))
            m_pTable->SetTabReference(reference, secondTab);
    };
    if (cabinet == &m_panelFirst)
    {
        // The second part is chosen again only after a width or swing change, and only while its
        // tab is in use. The count is tested first because a strip of one tab has no position 1.
        if ((cabinet->m_bVariantChange || cabinet->m_bSwingChange) &&
            m_tabs.GetState().GetCount() > 1 && m_tabs.GetState().IsTabOn(1))
        {
            CXMLItem* entry = m_panelSecond.SelectVariant(width, VariantPanel::kCabinet);
            // Without a variant of this width, the pad and the measures button are disabled until
            // a later pass finds one.
            EnablePlacement(entry != nullptr);
            if (entry)
                bindSecond(entry, firstReference && firstReference->GetAttribute(L"L") == L"1");
        }
    }
    else
    {
        // The selection stays only if both tabs have the same width and one of its "X_" values
        // equals it. For width "60", values "45" and "60" match, while "45" and "90" cause a new
        // choice.
        CXMLItem* selected = m_panelSecond.GetSelection();
        bool matches = false;
        if (selected && Is(firstTab->GetAttribute(L"Width"), secondTab->GetAttribute(L"Width").Str().c_str()))
        {
            CXMLAttributeArray values;
            selected->CollectAttributes(L"X_", values);
            for (const auto& value : values)
                matches = matches || Is(value.value, width.Str().c_str());
        }
        if (!matches)
        {
            CXMLItem* entry = m_panelSecond.SelectVariant(width, VariantPanel::kCabinet);
            EnablePlacement(entry != nullptr);
            if (entry)
            {
                // The first cabinet's side is taken over before bindSecond runs, because that call
                // reads the swing from the second panel.
                if (firstReference && firstReference->GetAttribute(L"RL") == L"1")
                {
                    const bool left = firstReference->GetAttribute(L"L") == L"1";
                    m_panelSecond.SetSwingButtons(true, left);
                    if (CXMLItem* bound = secondTab->GetReference())
                    {
                        bound->SetAttribute(L"RL", firstReference->GetAttribute(L"RL"));
                        bound->SetAttribute(L"L", firstReference->GetAttribute(L"L"));
                    }
                }
                bindSecond(entry, m_panelSecond.IsLeftSwing());
            }
        }
    }
    // Shown again in every case, since the steps above may have changed the second tab's reference
    // or swing.
    ShowSelection();
}

