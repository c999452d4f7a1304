/*
 * Edits four moulding kinds that form two either-or groups: crown or counter, and light rail or
 * baseboard. The partners of a group share one place in the window, so each click handler shows
 * its own controls, hides the partner's, and then updates the boxes and m_choice. Opening the
 * dialog drives these same handlers from the stored items, so the first display follows the rules
 * of a click. Changes gather in m_choice, including those brought back from the counter front
 * dialog, and reach the cabinet's items only in OnOK.
 */
#include "DlgSelectMoldings.h"

#include "BuiltInIcons.h"
#include "DlgSelectCounterFront.h"
#include "LabelTargets.h"
#include "MouldingIds.h"
#include "OrvexLabelTables.h"
#include "table/TabCabinet.h"
#include "xml/XMLItem.h"

// The rows must stand in the order of the Kind enum, since the table is indexed by kind. The last
// column names the other kind of the same group and must be mutual: crown names counter and
// counter names crown.
const CDlgSelectMoldings::SKindControls CDlgSelectMoldings::kKinds[kKindCount] = {
    {L"kCrown", IDC_MOLD_CROWN_CHECK, IDC_MOLD_CROWN_COMBO, IDC_MOLD_CROWN_PHOTO, kCounter},
    {L"kLightRail", IDC_MOLD_LIGHTRAIL_CHECK, IDC_MOLD_LIGHTRAIL_COMBO, IDC_MOLD_LIGHTRAIL_PHOTO,
     kBaseBoard},
    {L"kBaseBoard", IDC_MOLD_BASEBOARD_CHECK, IDC_MOLD_BASEBOARD_COMBO, IDC_MOLD_BASEBOARD_PHOTO,
     kLightRail},
    {L"kCounter", IDC_MOLD_COUNTER_CHECK, IDC_MOLD_COUNTER_COMBO, IDC_MOLD_COUNTER_PHOTO, kCrown}};

CDlgSelectMoldings::CDlgSelectMoldings() : CDialog(IDD_DLG_DOOM_MOLDINGS) {}

CDlgSelectMoldings::~CDlgSelectMoldings() = default;

void CDlgSelectMoldings::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_MOLD_COUNTER_FRONT, m_btnCounterFront);
    for (int kind = 0; kind < kKindCount; ++kind)
    {
        DDX_Control(dx, kKinds[kind].check, m_check[kind]);
        DDX_Control(dx, kKinds[kind].combo, m_combo[kind]);
        DDX_Control(dx, kKinds[kind].photo, m_photo[kind]);
    }
}

BOOL CDlgSelectMoldings::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgDoomMoldingsLabels.Apply(&texts);
    CDialog::OnInitDialog();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    m_btnCounterFront.SetWindowText(L"...");

    // A list given by the opener takes precedence; the table is asked only when there is none.
    // OnOK commits to whichever list is held here.
    if (!m_pItems && m_pTable && m_pTab)
        m_pItems = m_pTable->GetMoldingItems(m_pTab);
    // Made even without items, because the click handlers and ShowItemsInUse use it without
    // testing for null.
    m_choice = std::make_unique<CMouldingChoice>(m_pItems);

    const CString folder = m_strPhotoFolder + L"\\photos\\molding";
    for (int kind = 0; kind < kKindCount; ++kind)
    {
        // Linked before the combo boxes are filled, as the OnSelchange calls below already show
        // photos through these slides.
        m_slide[kind].m_pPhoto = &m_photo[kind];
        m_slide[kind].SetFolder(folder);
        m_photo[kind].m_pLinkedCombo = &m_combo[kind];
    }
    if (m_pReferences && m_pItems)
        for (int kind = 0; kind < kKindCount; ++kind)
        {
            CXComboBox::SetItemListWhere(m_pReferences, &m_combo[kind], L"K", kKinds[kind].k);
            // The last argument is false here, unlike in the counter front dialog: a model found
            // neither by its ID nor through the index leaves the combo box unselected, and
            // OnSelchange then writes nothing.
            if (const CXMLItem* item = m_choice->Find(kKinds[kind].k))
                SelectMouldingModel(m_combo[kind], item->GetAttribute(L"ID"), m_pCatalogs,
                                    m_strCatalogPath, m_strCatalogFile, kKinds[kind].k, false);
            OnSelchange(Kind(kind));
        }
    ShowItemsInUse();
    return TRUE;
}

// Replays the stored use as if the user had clicked it: the boxes are set first, then the kind's
// click handler runs, because that handler takes its state from the box.
void CDlgSelectMoldings::ShowItemsInUse()
{
    bool shown[kKindCount] = {};
    for (POSITION pos = m_choice->GetItems()->GetHeadPosition(); pos;)
    {
        const CXMLItem* item = m_choice->GetItems()->GetNext(pos);
        if (item->GetAttribute(L"bUse") != L"1")
            continue;
        const CString k = item->GetAttribute(L"K");
        // Counter front and backsplash items match no row and so pass without effect; they have no
        // box in this dialog.
        for (int kind = 0; kind < kKindCount; ++kind)
        {
            if (k.CompareNoCase(kKinds[kind].k) != 0)
                continue;
            m_check[kind].SetCheck(1);
            // Clearing the partner keeps the two boxes of a group from both being checked.
            m_check[kKinds[kind].partner].SetCheck(0);
            // An ID the combo box does not know falls back to the first entry. Here that is only a
            // selection; storing it is left to the click handler.
            if (m_combo[kind].SelectByAttribute(L"ID", item->GetAttribute(L"ID").Str().c_str(),
                                                false) >= 0)
                OnSelchange(Kind(kind));
            else if (m_combo[kind].GetCount() > 0)
                m_combo[kind].SetCurSel(0);
            OnClick(Kind(kind));
            // Marks the whole group as done. With a counter in use, the crown counts as shown too,
            // so the loop below does not click the crown and cover the counter again.
            shown[kind] = shown[kKinds[kind].partner] = true;
        }
    }
    // A group with nothing in use shows its first kind, unchecked, so the two kinds' controls
    // never lie on top of each other.
    for (const Kind first : {kCrown, kLightRail})
        if (!shown[first])
            OnClick(first);
}

// Both user selections and the click handlers come through here, so the photo and the stored model
// change together. No selection leaves the model as it was.
void CDlgSelectMoldings::OnSelchange(Kind kind)
{
    const CString id = ShowSelectedMoulding(m_combo[kind], m_slide[kind]);
    if (!id.IsEmpty())
        m_choice->SetModel(kKinds[kind].k, id);
}

void CDlgSelectMoldings::Show(Kind kind, bool combo, bool photo)
{
    m_combo[kind].ShowWindow(combo ? SW_SHOW : SW_HIDE);
    m_photo[kind].ShowWindow(photo ? SW_SHOW : SW_HIDE);
}

void CDlgSelectMoldings::Enable(Kind kind, bool on)
{
    m_combo[kind].EnableWindow(on);
    m_photo[kind].EnableWindow(on);
}

// kKindCount is listed only to cover the whole enum; the callers pass real kinds.
void CDlgSelectMoldings::OnClick(Kind kind)
{
    switch (kind)
    {
    case kCrown:
        return OnClickCrown();
    case kCounter:
        return OnClickCounter();
    case kLightRail:
        return OnClickLightRail();
    case kBaseBoard:
    case kKindCount:
        return OnClickBaseBoard();
    }
}

void CDlgSelectMoldings::OnClickCrown()
{
    // Switching the visible controls comes before the check for the items, so the crown's controls
    // appear even when the choice lacks one of the two kinds and nothing can be stored.
    Show(kCrown, true, true);
    Show(kCounter, false, false);
    m_btnCounterFront.ShowWindow(SW_HIDE);
    if (!m_choice->Find(L"kCrown") || !m_choice->Find(L"kCounter"))
        return;
    const bool on = IsChecked(kCrown);
    Enable(kCrown, on);
    // Only checking clears the partner. Unchecking the crown does not turn the counter on, so a
    // group may have nothing in use.
    if (on)
        m_check[kCounter].SetCheck(0);
    // Checking the crown also ends the counter's front and backsplash.
    m_choice->SetCrown(on);
    if (on && m_choice->Find(L"kCounterFront") && m_choice->Find(L"kBackSplash"))
        OnSelchange(kCrown);
}

void CDlgSelectMoldings::OnClickCounter()
{
    Show(kCrown, false, false);
    Show(kCounter, true, true);
    // The counter is stored only when all four related kinds exist. If even one is missing, the
    // button to the counter front dialog is hidden and the choice stays untouched.
    for (const wchar_t* k : {L"kCrown", L"kCounter", L"kCounterFront", L"kBackSplash"})
        if (!m_choice->Find(k))
        {
            m_btnCounterFront.ShowWindow(SW_HIDE);
            return;
        }
    const bool on = IsChecked(kCounter);
    if (on)
        m_check[kCrown].SetCheck(0);
    m_btnCounterFront.ShowWindow(SW_SHOW);
    // The button stays visible but greyed while the counter is unchecked, since its front and
    // backsplash can be chosen only with a counter in use.
    m_btnCounterFront.EnableWindow(on);
    Enable(kCounter, on);
    m_choice->SetCounter(on);
    if (on)
        OnSelchange(kCounter);
}

void CDlgSelectMoldings::OnClickLightRail()
{
    Show(kLightRail, true, true);
    Show(kBaseBoard, false, false);
    // Both kinds of the group must exist before either the boxes or the choice are changed.
    if (!m_choice->Find(L"kLightRail") || !m_choice->Find(L"kBaseBoard"))
        return;
    const bool on = IsChecked(kLightRail);
    if (on)
        m_check[kBaseBoard].SetCheck(0);
    Enable(kLightRail, on);
    m_choice->SetLightRail(on);
    // Storing the model after switching on makes the choice hold what the combo box shows, even if
    // the user never touched it.
    if (on)
        OnSelchange(kLightRail);
}

void CDlgSelectMoldings::OnClickBaseBoard()
{
    Show(kBaseBoard, true, true);
    Show(kLightRail, false, false);
    // Needs only its own item, whereas the light rail handler asks for both kinds of the group.
    if (!m_choice->Find(L"kBaseBoard"))
        return;
    const bool on = IsChecked(kBaseBoard);
    if (on)
        m_check[kLightRail].SetCheck(0);
    Enable(kBaseBoard, on);
    m_choice->SetBaseBoard(on);
    if (on)
        OnSelchange(kBaseBoard);
}

void CDlgSelectMoldings::OnCounterFront()
{
    // A second copy, taken from the working copy and not from the cabinet, so the sub-dialog sees
    // the clicks made so far and its Cancel loses nothing but its own changes.
    CMouldingChoice copy(m_choice->GetItems());
    CDlgSelectCounterFront dialog;
    dialog.m_strPhotoFolder = m_strPhotoFolder;
    dialog.m_pReferences = m_pReferences;
    dialog.m_pChoice = &copy;
    dialog.m_pCatalogs = m_pCatalogs;
    dialog.m_strCatalogPath = m_strCatalogPath;
    dialog.m_strCatalogFile = m_strCatalogFile;
    if (dialog.DoModal() != IDOK)
        return;
    // Only these two kinds are taken back, and only by attributes: the items in m_choice stay the
    // same objects. A kind missing on either side is skipped.
    for (const wchar_t* k : {L"kCounterFront", L"kBackSplash"})
    {
        CXMLItem* own = m_choice->Find(k);
        const CXMLItem* chosen = copy.Find(k);
        if (own && chosen)
            own->SetAttributes(chosen);
    }
}

void CDlgSelectMoldings::OnOK()
{
    // Committed first, so that the accessory use below is settled on the new items and not on the
    // old ones.
    m_choice->CommitTo(m_pItems);
    if (m_pTable && m_pTab)
    {
        CXMLItem* moldings = m_pTable->GetMoldingsTabVar(m_pTab);
        // Settling the use needs the cabinet's entry together with its catalog; with only one of
        // them the committed items stand as they are.
        if (m_pCatalog && m_pCabinetEntry)
            m_pTable->ApplyAccessoryUse(m_pCabinetEntry, m_pCatalog, moldings, false);
    }
    CDialog::OnOK();
}

BOOL CDlgSelectMoldings::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_MOLD_COUNTER_FRONT && code == BN_CLICKED)
        return OnCounterFront(), TRUE;
    // The control IDs come from kKinds, so a kind's commands follow its table row. Checking the
    // notification code as well leaves other messages of these controls to the base class.
    for (int kind = 0; kind < kKindCount; ++kind)
    {
        if (id == kKinds[kind].combo && code == CBN_SELCHANGE)
            return OnSelchange(Kind(kind)), TRUE;
        if (id == kKinds[kind].check && code == BN_CLICKED)
            return OnClick(Kind(kind)), TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
