/*
 * Changes the models and catalogs of an existing cabinet's tabs and reports whether anything
 * differs from the state at opening. A tab or catalog change refills the search box and the
 * matching browser panel. After that a choice can start at either end: the search box moves the
 * panel, and the panel selects in the search box, both ending in ShowSelectedModel and
 * ChangeTabModel. The quiet flag keeps the dialog's own selections from being taken for the
 * user's. OK compares with the snapshot and then confirms the table.
 */
#include "DlgTabCabinetModification.h"

#include "BoxFill.h"
#include "BuiltInIcons.h"
#include "CabinetTabDialogs.h"
#include "InsertCabinetIds.h"
#include "InsertChoice.h"
#include "ModifyResult.h"
#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

namespace
{
// Compares without regard to case.
bool Is(const CString& a, const wchar_t* b)
{
    return a.CompareNoCase(b) == 0;
}

// A tab of the strip is used when it can be chosen and is switched on.
bool IsTabUsed(const CTabStripState& state, int position)
{
    return state.IsTabSelectable(position) && state.IsTabOn(position);
}
} // namespace

CDlgTabCabinetModification::CDlgTabCabinetModification()
    : CDlgTabCabinetBase(IDD_DLG_TAB_CABINET_MODIFICATION)
{
}

CDlgTabCabinetModification::~CDlgTabCabinetModification() = default;

void CDlgTabCabinetModification::DoDataExchange(CDataExchange* dx)
{
    CDlgTabCabinetBase::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOK);
}

BOOL CDlgTabCabinetModification::OnInitDialog()
{
    CDlgTabCabinetBase::OnInitDialog();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());

    m_panelCabinet.m_strPanelNumber = L"1";
    m_panelCabinet.m_pTabs = &m_tabs;
    SetUpPanel(m_panelCabinet, m_panelCabinet, IDC_INSERT_PANEL_PLACE);
    // Both panels lie over the same placeholder, so one is shown and the other hidden;
    // FillModelList swaps them.
    m_panelCabinet.ShowWindow(SW_SHOW);
    SetUpPanel(m_panelAppliance, m_panelAppliance, IDC_INSERT_APPLIANCE_PANEL);
    m_panelAppliance.ShowWindow(SW_HIDE);

    // Comes after the panels are created, because it sizes them only once their windows exist.
    LayoutControls();
    BindTable(false);
    if (m_pTable && m_tabs.GetState().GetCount() > 0)
        m_tabs.SetCurSel(0);
    // Selecting a tab by code sends no TCN_SELCHANGE, so the lists are filled by a direct call.
    FillCatalogCombo();
    // The snapshot is taken after the first fill, which can itself write to the table: a default
    // reference, the tab's name, the swing. Taken earlier, those writes would count as changes by
    // the user.
    if (m_pTable)
        m_pTable->GetXMLText(m_strOpenedTable);
    const CTabStripState& state = m_tabs.GetState();
    // Keyed by the tab item and not by its position.
    for (int position = 0; position < state.GetCount(); ++position)
        m_OpenedUse[state.GetItem(position)] = IsTabUsed(state, position);
    return TRUE;
}

void CDlgTabCabinetModification::LayoutControls()
{
    // A size message can come before the controls are bound; there is nothing to place then.
    if (!m_photo.GetSafeHwnd())
        return;
    // The client size stands for the window less its frame.
    CRect client;
    GetClientRect(&client);
    const int c = client.Width();
    const int b = client.Height();
    const int right = PlacePhotoColumn(c, {&m_longText, &m_search});
    const CRect cancel = ChildRect(*this, m_btnCancel);
    // In a client area of 600 by 400 with a Cancel button of 80 by 25, both buttons start at 400 -
    // 25 - 7 = 368 down, Cancel at 512 and OK at 428 across, 4 pixels apart.
    const int buttonsTop = b - cancel.Height() - 7;
    MoveChild(m_btnCancel, c - cancel.Width() - 8, buttonsTop, cancel.Width(), cancel.Height());
    MoveChild(m_btnOK, c - 2 * cancel.Width() - 12, buttonsTop, cancel.Width(), cancel.Height());

    // The strip, the catalog combo and the panels end 6 px left of the photo (reaching to
    // c - pw - 4 would put them 4 px under it).
    const int listRight = right - 6;
    const CRect strip = ChildRect(*this, m_tabs);
    MoveChild(m_tabs, strip.left, strip.top, listRight - strip.left, strip.Height());
    const CRect combo = ChildRect(*this, m_comboCatalogs);
    MoveChild(m_comboCatalogs, combo.left, combo.top, listRight - combo.left, combo.Height());
    if (m_panelCabinet.GetSafeHwnd())
    {
        const CRect list = ChildRect(*this, m_panelCabinet);
        // The bottom is never above the top, so a very low window gives an empty panel area and
        // not a negative height.
        const CRect area(list.left, list.top, listRight,
                         std::max<int>(list.top, buttonsTop - 4));
        // The hidden panel gets the same area, so swapping panels needs no new layout.
        for (CWnd* panel : {static_cast<CWnd*>(&m_panelCabinet), static_cast<CWnd*>(&m_panelAppliance)})
            if (panel->GetSafeHwnd())
                panel->MoveWindow(&area);
        m_panelCabinet.LayoutPanel();
        m_panelAppliance.LayoutPanel();
    }
    Invalidate();
}

void CDlgTabCabinetModification::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // These limits hold while the controls do not exist yet. Afterwards the height is replaced,
    // not just raised: a long text ending at 300 and a Cancel button 25 high give 300 + 25 + 36 =
    // 361.
    info->ptMinTrackSize = {500, 400};
    if (m_photo.GetSafeHwnd() && m_longText.GetSafeHwnd())
        info->ptMinTrackSize.y = ChildRect(*this, m_longText).bottom +
                                 ChildRect(*this, m_btnCancel).Height() + 36;
}

void CDlgTabCabinetModification::FillCatalogCombo()
{
    const CXMLTabCabinet::CItemTab* tab = ShowTabCatalogs();
    if (!tab)
        return;
    // The catalog of a cabinet tab cannot be changed.
    m_comboCatalogs.EnableWindow(!IsCabinetTab(tab));
    FillModelList();
}

void CDlgTabCabinetModification::FillModelList()
{
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    if (!tab || !m_pTable)
        return;
    m_slide.SetFolder(m_pTable->GetTabPhotoFolder(tab));
    CBw7CatalogA* catalog = EnsureTabCatalog(m_pTable, tab);
    const CString category = tab->GetAttribute(L"Category");
    const CString kind = tab->GetAttribute(L"Kind");
    CDlgLevels* panel = nullptr;
    if (Is(category, L"CabinetCatalog"))
    {
        m_panelAppliance.ShowWindow(SW_HIDE);
        m_panelCabinet.ShowWindow(SW_SHOW);
        m_panelCabinet.m_pCatalog = catalog;
        panel = &m_panelCabinet;
    }
    else
    {
        m_panelCabinet.ShowWindow(SW_HIDE);
        m_panelAppliance.ShowWindow(SW_SHOW);
        m_panelAppliance.m_pCatalog = catalog;
        panel = &m_panelAppliance;
    }
    SetTabPhotoFolders(*panel, *m_pTable, tab);
    const bool panelChanged = panel != m_pActivePanel;
    m_pActivePanel = panel;
    // The remembered groups were shown in the other panel; forgetting them makes the comparison
    // below fill this one.
    if (panelChanged)
        m_pShownGroups = nullptr;

    {
        CQuietSearch quiet(m_bQuietSearch);
        // Without a catalog both the search box and the panel are emptied, and the return skips
        // the notification at the end. The quiet flag is still lowered, by the destructor.
        if (!catalog)
        {
            m_search.ResetContent();
            m_pActivePanel->FillLevel(0, nullptr, true, false);
            m_pShownGroups = nullptr;
            return;
        }
        CXMLDataList* groups = catalog->GetCategoryGroupItems(category, kind);
        CXComboBox::SetItemListWhereAttr(catalog->GetCategoryReferences(category), &m_search, L"K",
                                         kind.Str().c_str(), L"ID");
        if (CXMLItem* bound = tab->GetReference())
        {
            // A bound reference that is not in this list is replaced by the first entry, and the
            // tab is bound to that one. In an empty list there is no first entry, so the tab keeps
            // its reference.
            if (CXComboBox::SelectItem(&m_search, bound, false) < 0)
            {
                m_search.SetCurSel(m_search.GetCount() > 0 ? 0 : -1);
                if (CXMLItem* first = CXComboBox::GetItemAt(0, &m_search))
                    m_pTable->SetTabReference(first, tab);
            }
        }
        else
            BindDefaultReference(m_pTable, m_pCatalogs, tab);

        // SelectString matches the start of an entry and searches the whole list from -1. No match
        // gives the first entry, and an empty list gives no selection.
        const auto selectByReferenceText = [this, tab]
        {
            const CString reference = tab->GetAttribute(L"Reference");
            if (reference.IsEmpty() || m_search.SelectString(-1, reference.Str().c_str()) < 0)
                m_search.SetCurSel(m_search.GetCount() > 0 ? 0 : -1);
        };
        // The first level is refilled only when the group list is a different one. For the same
        // list it is enough to move the panel to the bound item, which keeps the levels already
        // shown.
        if (groups != m_pShownGroups)
        {
            m_pActivePanel->FillLevel(0, groups, true, false);
            m_pShownGroups = groups;
            selectByReferenceText();
        }
        else if (CXMLItem* bound = tab->GetReference())
        {
            CXComboBox::SelectItem(&m_search, bound, false);
            m_pActivePanel->SelectItemPath(CatalogItemOf(bound), m_pActivePanel->GetLevelCount() - 1,
                                           false);
        }
        else
            selectByReferenceText();
    }
    // Runs outside the block above, when the quiet flag is down again, so that OnCommand does not
    // discard the selection change.
    NotifySelChange(&m_search);
}

void CDlgTabCabinetModification::OnSelchangeTab()
{
    // TCN_SELCHANGE comes after the strip has switched, so the current tab is already the new one.
    FillCatalogCombo();
}

void CDlgTabCabinetModification::OnSelchangeCatalog()
{
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    const CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_comboCatalogs);
    // The catalog of a cabinet tab cannot be changed.
    if (!entry || !tab || !m_pTable || Is(tab->GetAttribute(L"Category"), L"CabinetCatalog"))
        return;
    // The tab's catalog attributes have to be in place before LoadTabCatalog, which is given
    // nothing but the tab.
    tab->SetAttribute(L"File", entry->GetAttribute(L"File"));
    tab->SetAttribute(L"Path", entry->GetAttribute(L"Path"));
    tab->SetAttribute(L"S", entry->GetAttribute(L"S"));
    m_pTable->LoadTabCatalog(tab);
    // These entries date from the former catalog's model, so they are dropped before a model of
    // the new one is selected.
    if (CXMLDataList* tabVars = tab->FindChildList(L"TabVar"))
        tabVars->DeleteAll();
    FillModelList();
}

// Compares with each concrete panel, because m_pActivePanel points to the levels base while the
// caller needs the catalog base. The casts remove the const that this method adds to its members.
CChildCatalog* CDlgTabCabinetModification::ActiveCatalogPanel() const
{
    if (m_pActivePanel == &m_panelCabinet)
        return const_cast<CDlgChildCabinet*>(&m_panelCabinet);
    if (m_pActivePanel == &m_panelAppliance)
        return const_cast<CDlgChildAppliance*>(&m_panelAppliance);
    return nullptr;
}

void CDlgTabCabinetModification::SetTabCaption(int position, const CString& caption)
{
    // TCITEM wants a writable pointer, so the caption is copied to a string that lives until
    // SetItem returns. The mask names the text alone, and the fields left unset are not read.
    std::wstring text = caption.Str();
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    m_tabs.SetItem(position, &item);
}

void CDlgTabCabinetModification::ShowSelectedModel()
{
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_search);
    CXMLItem* item = CatalogItemOf(entry);
    const bool cabinetPanel = m_pActivePanel == &m_panelCabinet;
    // If any link from tab to catalog item is missing, the text, picture and swing buttons are
    // cleared so that nothing of the previous model stays on view.
    if (!tab || !entry || !item || !m_pTable)
    {
        m_longText.SetWindowText(L"");
        m_slide.ShowPicture(L"");
        if (cabinetPanel)
        {
            m_panelCabinet.SetSwingButtons(false, false);
            m_panelCabinet.FillApplianceTabs(m_pCatalogs);
        }
        return;
    }
    m_slide.ShowPhotos(entry->GetAttribute(L"ID"), item->GetAttribute(L"Photo"));
    m_longText.SetWindowText(item->GetLocalizedAttribute(L"LongText").Str().c_str());
    if (IsCabinetTab(tab))
    {
        const CString name = item->GetDisplayName();
        tab->SetAttribute(L"Name", name);
        SetTabCaption(m_tabs.GetCurSel(), name);
    }
    const CXMLItem* tabVar = nullptr;
    if (cabinetPanel)
    {
        CXMLTabCabinet::CItemTab* first = m_pTable->GetFirstTab();
        // RL decides whether the model has a hand at all, and L which one. RL 1 with L 1 stores
        // "L", RL 1 without L stores "R", and without RL the hand is empty whatever L says.
        const bool bothHands = entry->GetAttribute(L"RL") == L"1";
        const bool left = entry->GetAttribute(L"L") == L"1";
        m_panelCabinet.SetSwingButtons(bothHands, bothHands && left);
        first->SetAttribute(L"H", bothHands ? (left ? L"L" : L"R") : L"");
        m_panelCabinet.m_listVariants.SelectString(-1, entry->GetAttribute(L"Width").Str().c_str());
        m_panelCabinet.FillApplianceTabs(m_pCatalogs);
        tabVar = m_pTable->GetCabinetTabVar(first);
    }
    else
    {
        m_panelAppliance.m_listVariants.SelectString(-1, entry->GetAttribute(L"Width").Str().c_str());
        // The appliance's own measures decide its picture.
        tabVar = m_pTable->GetApplianceTabVar(tab);
    }
    ShowMeasuresPicture(tabVar && tabVar->GetAttribute(L"IsModified") == L"1");
}

void CDlgTabCabinetModification::OnSelchangeModel()
{
    CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_search);
    CChildCatalog* panel = ActiveCatalogPanel();
    if (!entry || !panel)
        return;
    if (m_pActivePanel->GetLevelCount() > 0)
        m_pActivePanel->SelectItemPath(CatalogItemOf(entry), m_pActivePanel->GetLevelCount() - 1,
                                       false);
    const bool cabinetPanel = m_pActivePanel == &m_panelCabinet;
    // The list is refreshed first, because the entry's width is then looked up in it.
    panel->RefreshVariants(VariantPanel::kCabinet, true);
    panel->m_listVariants.SelectString(-1, entry->GetAttribute(L"Width").Str().c_str());
    if (cabinetPanel)
        m_panelCabinet.SetSwingButtons(entry->GetAttribute(L"RL") == L"1",
                                       entry->GetAttribute(L"L") == L"1");
    ShowSelectedModel();
    if (CXMLTabCabinet::CItemTab* tab = GetCurrentTab())
        ChangeTabModel(m_pTable, m_pCatalogs, tab, entry);
}

void CDlgTabCabinetModification::OnModelPicked()
{
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    CChildCatalog* panel = ActiveCatalogPanel();
    if (!panel || !tab || !tab->GetCatalog() || !m_pTable || m_pActivePanel->GetLevelCount() == 0)
        return;
    // The last level holds the models; -1 asks for its current item.
    CXMLItem* entry = m_pActivePanel->GetLevelItem(m_pActivePanel->GetLevelCount() - 1, -1);
    if (!entry)
        return;
    m_slide.SetFolder(m_pTable->GetTabPhotoFolder(tab));
    const CString width = panel->GetSelectedWidth();
    const bool cabinetPanel = m_pActivePanel == &m_panelCabinet;
    CString id;
    // A cabinet's reference depends on the chosen swing as well as the width, an appliance's on
    // the width.
    if (cabinetPanel)
        id = ResolveEntryReference(entry, tab->GetCatalog(), m_panelCabinet.IsLeftSwing(), width);
    else
    {
        CBw7CatalogA::CI view;
        view.Attach(entry);
        id = view.GetVariantID(width, false, false);
    }
    if (id.IsEmpty())
        return;
    {
        // Without the quiet flag, this selection could run OnSelchangeModel and move the panel the
        // user has just clicked in.
        CQuietSearch quiet(m_bQuietSearch);
        // With no matching reference the box is left without a selection. The tab then keeps its
        // model, and ShowSelectedModel clears the text and picture.
        if (m_search.SelectByAttribute(L"ID", id.Str().c_str(), false) < 0)
            m_search.SetCurSel(-1);
    }
    // The order matters: the model is changed first, and the accessories follow only if that
    // succeeded and the tab is a cabinet's.
    if (CXMLItem* reference = CXComboBox::GetItemAt(-1, &m_search);
        reference && ChangeTabModel(m_pTable, m_pCatalogs, tab, reference) &&
        Is(tab->GetAttribute(L"Category"), L"CabinetCatalog"))
    {
        // A new cabinet brings its own mouldings, counter and counter front.
        if (const CXMLItem* cabinetItem = ReferencedCatalogItem(tab))
            m_pTable->ApplyAccessoryUse(cabinetItem, tab->GetCatalog(),
                                        m_pTable->GetMoldingsTabVar(tab), true);
    }
    if (cabinetPanel)
        m_panelCabinet.SetSwingButtons(entry->GetAttribute(L"RL") == L"1",
                                       m_panelCabinet.IsLeftSwing());
    ShowSelectedModel();
}

void CDlgTabCabinetModification::OnClickOK()
{
    if (m_pTable)
    {
        const CTabStripState& state = m_tabs.GetState();
        // Holds one item for each strip position in order, so the position passed to the lambda
        // fits both this list and the strip.
        std::vector<CXMLItem*> tabs;
        for (int position = 0; position < state.GetCount(); ++position)
            tabs.push_back(state.GetItem(position));
        // Compared before ConfirmModification, which receives the table and could alter what is
        // compared.
        m_bChanged = ChangedSinceOpened();
        ConfirmModification(m_pTable, m_pCatalogs, tabs,
                            [&state](int position) { return IsTabUsed(state, position); });
    }
    CDialog::OnOK();
}

bool CDlgTabCabinetModification::ChangedSinceOpened() const
{
    CString table;
    if (m_pTable)
        m_pTable->GetXMLText(table);
    if (table != m_strOpenedTable)
        return true;
    const CTabStripState& state = m_tabs.GetState();
    for (int position = 0; position < state.GetCount(); ++position)
    {
        // A tab that was not there at opening counts as a change, as does one switched on or off
        // since.
        const auto opened = m_OpenedUse.find(state.GetItem(position));
        if (opened == m_OpenedUse.end() || opened->second != IsTabUsed(state, position))
            return true;
    }
    return false;
}

BOOL CDlgTabCabinetModification::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Everything the search box sends ends here, but only a selection change outside a quiet
    // stretch is acted on.
    if (id == IDC_INSERT_SEARCH)
    {
        if (code == CBN_SELCHANGE && !m_bQuietSearch)
            OnSelchangeModel();
        return TRUE;
    }
    if (id == IDC_INSERT_CATALOGS && code == CBN_SELCHANGE)
        return OnSelchangeCatalog(), TRUE;
    if (id == IDOK && code == BN_CLICKED)
        return OnClickOK(), TRUE;
    return CDlgTabCabinetBase::OnCommand(wParam, lParam);
}

BOOL CDlgTabCabinetModification::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const int id = static_cast<int>(wParam);
    if (id == IDC_INSERT_TABS && header->code == TCN_SELCHANGE)
    {
        OnSelchangeTab();
        *result = 0;
        return TRUE;
    }
    // The cabinet panel carries the placeholder's id and the appliance panel its own. Either one
    // reports a pick in its last level, and OnModelPicked finds out which from m_pActivePanel.
    if ((id == IDC_INSERT_PANEL_PLACE || id == IDC_INSERT_APPLIANCE_PANEL) &&
        header->code == kLevelsLastSelected)
    {
        OnModelPicked();
        *result = 0;
        return TRUE;
    }
    return CDlgTabCabinetBase::OnNotify(wParam, lParam, result);
}
