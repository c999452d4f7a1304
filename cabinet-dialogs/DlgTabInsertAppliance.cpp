/*
 * Chooses a free-standing appliance and ends the dialog by placing it. Notifications from the pad
 * and the distances panel become an insertion status in StatusOf; left and right pass through the
 * width check of OnPadSide, the other statuses go straight to Place, which reads the distances,
 * closes the dialog and writes the appliance. The methods share m_pTab, the tab that carries the
 * chosen reference. OnInitDialog has to create both child panels before LayoutControls runs,
 * because the layout starts from their present rectangles.
 */
#include "DlgTabInsertAppliance.h"

#include "ApplianceIds.h"
#include "DlgSelectMouldingNOResource.h"
#include "DlgYesNoModification.h"
#include "InsertResult.h"
#include "LabelTargets.h"
#include "OrvexLabelTables.h"
#include "PanelIds.h"
#include "ScreenPlacement.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogQueries.h"
#include "settings/Settings.h"
#include "ui/Display.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

// The top is 234, not the -1 that OnInitDialog tests for, so the very first opening already moves
// to this rectangle, 499 wide and 454 high.
CRect CDlgTabInsertAppliance::s_rcWindow(382, 234, 881, 688);

CDlgTabInsertAppliance::CDlgTabInsertAppliance() : CDlgApplianceBase(IDD_DLG_TAB_INSERT_APPLIANCE)
{
}

BOOL CDlgTabInsertAppliance::OnInitDialog()
{
    // The child controls exist once WM_INITDIALOG arrives, so their texts can be set before the
    // inherited initialisation.
    CDialogLabelTarget texts(*this);
    g_DlgTabInsertApplianceLabels.Apply(&texts);
    CDialog::OnInitDialog();
    InitSharedControls();

    // Both flags are set before the panel is created, so that they already hold while its window
    // is being set up.
    m_pad.m_bClickable = false;
    m_pad.m_bShown = false;
    m_pad.CreateOverPlaceholder(IDC_APPL_PAD_PLACE, this, IDC_APPL_PAD_PLACE);
    m_distances.CreateOverPlaceholder(IDC_APPL_DISTANCES_PLACE, this, IDC_APPL_DISTANCES_PLACE);
    m_pad.EnableControls(m_bHasBase);
    if (m_pad.m_chkMultiple.GetSafeHwnd())
        m_pad.m_chkMultiple.SetCheck(0);
    // One handle stands for both arrows. They are hidden here, although StatusOf keeps a status
    // for each of their codes.
    if (m_pad.m_btnUp.GetSafeHwnd())
    {
        m_pad.m_btnUp.ShowWindow(SW_HIDE);
        m_pad.m_btnDown.ShowWindow(SW_HIDE);
    }
    m_distances.SetDlgItemText(IDC_DIST_LEFT, m_strLimitLeft.Str().c_str());
    m_distances.SetDlgItemText(IDC_DIST_RIGHT, m_strLimitRight.Str().c_str());

    if (s_rcWindow.top != -1)
        MoveToRemembered(*this, s_rcWindow);

    FillKinds();
    // A negative result means that no kind in the list matches the tab's Kind, and the first kind
    // is taken instead. Without a tab or with an empty list the selection is left alone.
    if (m_pTab && m_listKinds.GetCount() > 0 &&
        CXListBox::SelectByAttribute(&m_listKinds, L"Kind",
                                     m_pTab->GetAttribute(L"Kind").Str().c_str(), false) < 0)
        m_listKinds.SetCurSel(0);
    LayoutControls();
    // Selecting in a list box by code sends no LBN_SELCHANGE, so the handler is called by hand to
    // bring the rest of the dialog in line with the kind.
    OnKindSelChange();
    return TRUE;
}

void CDlgTabInsertAppliance::OnOK() {}

// Without a tab a null reference is attached, which ends in false; a reference that leads to no
// catalog item counts as no choice too.
bool CDlgTabInsertAppliance::HasChosenAppliance() const
{
    CBw7CatalogA::CReference reference;
    reference.Attach(m_pTab ? m_pTab->GetReference() : nullptr);
    return reference.GetCatalogItem() != nullptr;
}

void CDlgTabInsertAppliance::OnPadSide(bool left)
{
    // A wall or a unit within the limit on that side: the appliance would stand in it.
    const CString& limit = left ? m_strLimitLeft : m_strLimitRight;
    // The order of the tests matters: without an appliance there is no width to compare, and the
    // question is put only when the width exceeds the limit.
    if (!HasChosenAppliance() ||
        (IsWiderThanLimit(GetApplianceWidth(m_pTab), limit) && !AskInsertAnyway(L"50489")))
        return;
    Place(left ? EInsertionStatus::kLeft : EInsertionStatus::kRight);
}

void CDlgTabInsertAppliance::Place(EInsertionStatus status)
{
    // Tested again although OnPadSide has done so, because OnNotify calls this directly for the
    // other statuses.
    if (!HasChosenAppliance())
        return;
    // A distance that is not a length keeps the dialog open on it.
    if (!m_pad.GetDistances(m_dDistanceBack, m_dDistanceLast))
        return;
    // Set only after both early returns, so a refused placement does not touch the status.
    m_nStatus = status;
    // Called by its class name because this dialog's own OnOK is empty. Ending a modal dialog does
    // not destroy its window until DoModal unwinds, so the rectangle and the Multiple box can
    // still be read below.
    CDialog::OnOK();
    GetWindowRect(&s_rcWindow);
    m_bMultiple = m_pad.IsMultiple();
    WriteAppliance(CString());
}

void CDlgTabInsertAppliance::OnMouldings()
{
    CBw7CatalogA* catalog = m_pTab ? m_pTab->GetCatalog() : nullptr;
    if (!catalog || !m_pTable)
        return;
    CDlgSelectMouldingNOResource dialog;
    dialog.m_strPhotoFolder = g_strDataFolder + L"\\catalog\\" + m_pTab->GetAttribute(L"Path");
    dialog.m_pReferences = catalog->GetCategoryReferences(L"MoldingCatalog");
    CBw7CatalogA::CReference reference;
    reference.Attach(m_pTab->GetReference());
    // The housing cabinet is reached in steps: the tab's reference, its catalog item, that item's
    // own or inherited IDC, then the "Cabinet" item with that ID. If a step yields nothing, all
    // six defaults below are false.
    const CXMLItem* appliance = reference.GetCatalogItem();
    const CXMLItem* cabinet =
        appliance
            ? FindReferencedItem(catalog, L"Cabinet", GetAttributeInherited(appliance, L"IDC"))
            : nullptr;
    const auto uses = [cabinet](const wchar_t* name)
    { return cabinet && GetAttributeInherited(cabinet, name) == L"1"; };
    dialog.m_bUseCrown = uses(L"UseCrown");
    dialog.m_bUseCounter = uses(L"UseCounter");
    dialog.m_bUseLightrail = uses(L"UseLightrail");
    dialog.m_bUseBaseboard = uses(L"UseBaseboard");
    dialog.m_bUseBacksplash = uses(L"UseBacksplash");
    dialog.m_bUseCounterfront = uses(L"UseCounterfront");
    if (dialog.DoModal() != IDOK)
        return;

    // Built after DoModal, so the use flags are now the user's answers and no longer the defaults.
    // The vars members are references into the dialog, which must therefore outlive the loop.
    const struct
    {
        bool use;
        CXMLItem* entry;
        const CXMLDataList& vars;
        const wchar_t* kind;
    } kinds[] = {
        {dialog.m_bUseBacksplash, dialog.m_pBacksplash, dialog.m_varsBacksplash, L"kBackSplash"},
        {dialog.m_bUseBaseboard, dialog.m_pBaseboard, dialog.m_varsBaseboard, L"kBaseBoard"},
        {dialog.m_bUseLightrail, dialog.m_pLightrail, dialog.m_varsLightrail, L"kLightRail"},
        {dialog.m_bUseCrown, dialog.m_pCrown, dialog.m_varsCrown, L"kCrown"},
        {dialog.m_bUseCounter, dialog.m_pCounter, dialog.m_varsCounter, L"kCounter"},
        {dialog.m_bUseCounterfront, dialog.m_pCounterfront, dialog.m_varsCounterfront,
         L"kCounterFront"}};
    CBw7CatalogBufferA buffer;
    CXMLDataList* items = m_pTable->GetMoldingItems(m_pTab);
    for (const auto& kind : kinds)
    {
        CXMLItem* item = kind.use
                             ? BuildMoldingBufferItem(
                                   dynamic_cast<const CBw7CatalogA::CItemReference*>(kind.entry),
                                   &buffer, catalog, &kind.vars)
                             : nullptr;
        // A kind that is not in use or builds no item is passed over before the removal below, so
        // its earlier items stay in the list.
        if (!item)
            continue;
        // The kind the reference entry does not carry is the slot's.
        if (item->GetAttribute(L"K").IsEmpty())
            item->SetAttribute(L"K", kind.kind);
        item->SetAttribute(L"bUse", L"1");
        // One item per kind: choosing again replaces the kind's earlier item.
        for (CXMLItem* earlier =
                 FindItemByAttribute(items, L"K", item->GetAttribute(L"K").Str().c_str());
             earlier;
             earlier = FindItemByAttribute(items, L"K", item->GetAttribute(L"K").Str().c_str()))
            RemoveItemFromList(earlier, items);
        // Added after the removal loop, since the search by K would otherwise find this item as
        // well. With two earlier kCrown items, the loop removes both, the third search finds none,
        // and one kCrown remains.
        AddItemToList(item, items);
    }
}

BOOL CDlgTabInsertAppliance::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_APPL_MOULDINGS && HIWORD(wParam) == BN_CLICKED)
        return OnMouldings(), TRUE;
    return CDlgApplianceBase::OnCommand(wParam, lParam);
}

EInsertionStatus CDlgTabInsertAppliance::StatusOf(int panel, UINT code)
{
    // The panel is tested before the code, so a code counts only when it comes from the panel it
    // belongs to.
    if (panel == IDC_APPL_PAD_PLACE)
    {
        switch (code)
        {
        case kPadLeft:
            return EInsertionStatus::kLeft;
        case kPadRight:
            return EInsertionStatus::kRight;
        case kPadUp:
            return EInsertionStatus::kAbove;
        case kPadDown:
            return EInsertionStatus::kBelow;
        case kPadManual:
            return EInsertionStatus::kByMouse;
        default:
            break;
        }
    }
    else if (panel == IDC_APPL_DISTANCES_PLACE)
    {
        switch (code)
        {
        case kDistancesTakeBack:
            return EInsertionStatus::kTakeBack;
        case kDistancesLimit:
            return EInsertionStatus::kLimit;
        case kDistancesPickBase:
            return EInsertionStatus::kPickBase;
        default:
            break;
        }
    }
    return EInsertionStatus::kUnknown;
}

BOOL CDlgTabInsertAppliance::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const EInsertionStatus status = StatusOf(static_cast<int>(wParam), header->code);
    if (status == EInsertionStatus::kUnknown)
        return CDlgApplianceBase::OnNotify(wParam, lParam, result);
    // OnPadSide knows two sides and takes whatever is not kLeft as right: kPadRight becomes
    // kRight, then OnPadSide(false), then Place(kRight).
    if (InsertionProtocol::IsAtJoint(status))
        OnPadSide(status == EInsertionStatus::kLeft);
    else
        Place(status);
    *result = 0;
    return TRUE;
}

void CDlgTabInsertAppliance::LayoutControls()
{
    // Size messages can arrive before the controls exist; the photo's handle tells whether there
    // is anything to lay out.
    if (!m_photo.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const CRect cancel = ClientRectOf(m_btnCancel);
    MoveKeepingSize(m_btnCancel, w - cancel.Width() - 8, h - cancel.Height() - 8);
    int padTop = h;
    if (m_pad.GetSafeHwnd())
    {
        const CRect pad = ClientRectOf(m_pad);
        // Stacks the pad over Cancel. With a client height of 500, Cancel 23 high and the pad 100,
        // the pad starts at 367 and ends at 467, 2 pixels above Cancel at 469. Without a pad,
        // padTop stays at the client height.
        padTop = h - cancel.Height() - pad.Height() - 10;
        MoveKeepingSize(m_pad, pad.left, padTop);
        m_pad.Invalidate();
    }
    const CRect kinds = ClientRectOf(m_listKinds);
    // The panel ends above the pad.
    const int right =
        LayoutShared(w, w - kinds.left - ClientRectOf(m_photo).Width() - 4, padTop - 4);
    if (m_distances.GetSafeHwnd())
        MoveKeepingSize(m_distances, right, ClientRectOf(m_distances).top);
    Invalidate();
}

// The tab's own variables (typed before) go with the appliance's into the measures.
void CDlgTabInsertAppliance::BeforeGatheringMeasures(CXMLItem* tabVar)
{
    // The "I" entries left in the TabVar are dropped first. m_pTab is used without a test, so the
    // tab has to be set whenever this hook runs.
    tabVar->GetChildList(L"I")->RemoveAll();
    CopyItemList(m_pTab->FindChildList(L"Var"), tabVar->GetChildList(L"Var"));
}

void CDlgTabInsertAppliance::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    LayoutControls();
}

void CDlgTabInsertAppliance::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // Windows asks for the limits while the window is still being created, so a fixed minimum
    // serves until the panels exist.
    info->ptMinTrackSize = {420, 400};
    if (m_photo.GetSafeHwnd() && m_distances.GetSafeHwnd() && m_pad.GetSafeHwnd())
    {
        const CRect distances = ClientRectOf(m_distances);
        const CRect pad = ClientRectOf(m_pad);
        const CRect cancel = ClientRectOf(m_btnCancel);
        // Keeps the pad and the distances panel side by side: a distances width of 150 and a pad
        // ending at 200 give a minimum width of 450.
        info->ptMinTrackSize = {distances.Width() + pad.right + 100,
                                distances.bottom + cancel.Height() + 92};
    }
}
