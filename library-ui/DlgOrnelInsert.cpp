/*
 * Lets the user choose a decoration from a catalog and the way to insert it, then writes the
 * choice into the m_pTab item. The choice can be made in the browser, the reference combo box or
 * the photo chooser; the last two move the browser's selection, and ShowSelectedItem then brings
 * description and photo in line with it. The pad and the distances panel report through OnNotify,
 * which leads to CommitSelection with m_nStatus set. The window rectangle, the elevation and the
 * combo's follow flag are static and so shared by all instances.
 */
#include "DlgOrnelInsert.h"

#include "BuiltInIcons.h"
#include "DlgOrnelMeasures.h"
#include "DlgSelectPhoto.h"
#include "DlgYesNoModification.h"
#include "InsertionPictures.h"
#include "LabelTargets.h"
#include "LibraryResourceIds.h"
#include "PanelIds.h"
#include "PictureFiles.h"
#include "ScreenPlacement.h"
#include "catalogs/DecorationCatalog.h"
#include "labels/XLabels.h"
#include "OrvexLabelTables.h"
#include "ui/Display.h"
#include "ui/Picture.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

namespace
{
// The browser's levels that hold the items and their variants.
constexpr int kItemLevel = 3;
// Levels count from 0, so the items sit in the fourth level and their variants in the fifth.
constexpr int kVariantLevel = 4;

} // namespace

// A left edge of -1 means that no rectangle is stored yet; CommitSelection stores it.
CRect CDlgOrnelInsert::s_rcWindow(-1, -1, -1, -1);
// Emptied at each opening, taken from the InputE variable when a decoration is being modified, and
// handed to the measure functions by OnMeasures.
CString CDlgOrnelInsert::s_strElevation;
// False only while OnReferenceTyped moves the browser, so that a selection report arriving
// meanwhile leaves the text being typed alone.
bool CDlgOrnelInsert::s_bComboFollow = true;

CDlgOrnelInsert::CDlgOrnelInsert() : CDialog(IDD_DLG_ORNEL_INSERT) {}

CDlgOrnelInsert::~CDlgOrnelInsert() = default;

void CDlgOrnelInsert::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_ORNEL_DESCRIPTION, m_editDescription);
    DDX_Control(dx, IDC_ORNEL_PHOTO, m_photo);
    DDX_Control(dx, IDC_ORNEL_MEASURES, m_btnMeasures);
    DDX_Control(dx, IDC_ORNEL_SEARCH, m_search);
}

// Callers test item first: a browser without levels, or without a selected item, gives an empty
// result. Even with an item, variant can be null.
SDecorationSelection CDlgOrnelInsert::GetSelection()
{
    if (m_browser.GetLevelCount() == 0)
        return {};
    SDecorationSelection selection;
    selection.item = m_browser.GetLevelItem(kItemLevel, -1);
    if (selection.item)
        selection.variant = m_browser.GetLevelItem(kVariantLevel, -1);
    return selection;
}

BOOL CDlgOrnelInsert::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDialogLabelTarget texts(*this);
    ApplyDialogItemTexts(kDecorationInsertItemTexts, &texts);
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    m_btnMeasures.SetIconFromBits(MeasuresIcon());

    m_pad.m_bClickable = false;
    // The placeholder's id is also given to the panel as its own id, and OnNotify tells the panels
    // apart by it.
    m_pad.CreateOverPlaceholder(IDC_ORNEL_PAD_PLACE, this, IDC_ORNEL_PAD_PLACE);
    m_pad.EnableControls(m_bHasBase);
    if (m_bPhotoStatus)
        m_pad.m_btnManual.SetIconFromBits(PhotoModeIcon());
    if (m_pad.m_btnManual.GetSafeHwnd())
        m_pad.m_btnManual.Invalidate();
    if (m_pad.m_btnUp.GetSafeHwnd())
    {
        m_pad.m_btnUp.ShowWindow(SW_HIDE);
        m_pad.m_btnDown.ShowWindow(SW_HIDE);
    }

    m_distances.CreateOverPlaceholder(IDC_ORNEL_DISTANCES_PLACE, this, IDC_ORNEL_DISTANCES_PLACE);
    m_distances.SetDlgItemText(IDC_DIST_LEFT, m_strLimitLeft.Str().c_str());
    m_distances.SetDlgItemText(IDC_DIST_RIGHT, m_strLimitRight.Str().c_str());
    m_distances.EnableControls(m_bModify);

    // The description has to be in place before BuildLevels, which makes the levels from it.
    m_browser.m_pDescription = m_pLayout;
    m_browser.m_strPhotoFolder1 = GetDecorationPhotoFolder(m_strCatalogFolder);
    m_browser.m_strPhotoFolder2.Empty();
    m_browser.BuildLevels();
    m_browser.CreateOverPlaceholder(IDC_ORNEL_BROWSER_PLACE, this, IDC_ORNEL_BROWSER_PLACE);
    m_browser.LayoutInWindow();

    m_references.RemoveAll();
    if (m_pCatalog)
        m_pCatalog->BuildReferenceList(&m_references);
    // The combo box works on a member list rather than a local one, because the entries are read
    // back through GetItemDataPtr for as long as the dialog is open.
    m_search.SetItemList(&m_references, L"ID", true);
    m_search.SetCurSel(-1);

    s_strElevation.Empty();
    // The levels under the first one are filled from its first entry too: a browser showing a
    // catalog in its combo over empty lists would make the user pick that catalog again.
    if (m_pCatalog)
        m_browser.FillLevel(0, m_pCatalog->GetFirstGroupItems(), true, false);

    if (m_pTab)
    {
        // m_bModify still has its opening value here, so a selection report that reaches
        // OnLevelSelected keeps the measures stored in m_pTab.
        if (m_pCatalog)
            m_browser.SelectItemPath(m_pCatalog->FindReference(m_pTab->GetAttribute(L"Reference")),
                                     LastLevel(), true);
        if (m_bModify)
        {
            const CXMLItem* elevation =
                FindItemByAttribute(m_pTab->FindChildList(L"Var"), L"Type", L"InputE");
            if (elevation)
                s_strElevation = elevation->GetAttribute(L"Value");
        }
    }
    // For a new insertion keep is false, so measures already in m_pTab are cleared at opening; for
    // a modification they stay.
    ShowSelectedItem(m_bModify, true);
    UpdateMeasuresButton();
    if (m_bModify && m_pTab && m_browser.GetLevelCount() > 0)
    {
        if (CXMLItem* variant = m_browser.GetLevelItem(kVariantLevel, -1))
            variant->SetAttribute(L"bExport", m_pTab->GetAttribute(L"bExport").Str().c_str());
    }
    // From here on a change of selection counts as a new choice: ShowSelectedItem gets keep as
    // false and clears the measures of the previous item.
    m_bModify = false;

    // Comes after the panels are created, because OnSize returns early without the pad and would
    // not lay out the remembered size.
    if (s_rcWindow.left != -1)
        MoveToRemembered(*this, s_rcWindow);

    m_photo.SetCornerMarker();
    m_photo.m_nFitMode = 1;
    m_photo.m_bFill = 1;
    m_photo.m_holder.m_crBackground = RGB(255, 255, 255);
    m_photo.SetPicture(m_photo.GetPicturePath());
    return TRUE;
}

// With keep, the measures in m_pTab survive and its export mark is copied to the selected variant.
// With follow, the combo box jumps to the composed reference, or loses its selection if the list
// lacks it. Without a selected item nothing is touched, so the previous description and photo stay
// visible.
void CDlgOrnelInsert::ShowSelectedItem(bool keep, bool follow)
{
    const SDecorationSelection selection = GetSelection();
    if (!selection.item)
        return;
    const CString reference = ComposeDecorationReference(selection);
    if (keep && selection.variant && m_pTab)
        selection.variant->SetAttribute(L"bExport", m_pTab->GetAttribute(L"bExport").Str().c_str());
    if (follow && m_search.SelectString(-1, reference.Str().c_str()) < 0)
        m_search.SetCurSel(-1);
    m_editDescription.SetWindowText(
        selection.variant ? selection.variant->GetLocalizedAttribute(L"LongText").Str().c_str()
                          : L"");
    m_photo.SetPicture(FindDecorationPhoto(m_strCatalogFolder, selection));
    if (!keep && m_pTab)
    {
        ClearDecorationVars(m_pTab);
        m_btnMeasures.SetIconFromBits(MeasuresIcon());
    }
}

// Switches only to the changed icon; the plain one is set in OnInitDialog and ShowSelectedItem.
void CDlgOrnelInsert::UpdateMeasuresButton()
{
    if (MeasuresDifferFromCatalog(m_pTab, GetSelection().item))
        m_btnMeasures.SetIconFromBits(MeasuresChangedIcon());
}

void CDlgOrnelInsert::OnLevelSelected()
{
    ShowSelectedItem(m_bModify, s_bComboFollow);
}

// Follows the typing: if the combo box has no selection, an entry is looked up by the typed ID,
// and the browser moves to the matching catalog item. Text that matches nothing leaves the browser
// as it is.
void CDlgOrnelInsert::OnReferenceTyped()
{
    if (m_search.GetCurSel() < 0)
    {
        CString typed;
        m_search.GetWindowText(typed);
        m_search.SelectByAttribute(L"ID", typed.Str().c_str(), false);
        // Selects from the end of the typed characters to the end of the text. After 3 typed
        // characters the selection starts at position 3, so the next key replaces whatever the
        // lookup added.
        m_search.SetEditSel(typed.GetLength(), -1);
    }
    const int index = m_search.GetCurSel();
    if (index < 0 || !m_pCatalog)
        return;
    const auto* entry = static_cast<const CXMLItem*>(m_search.GetItemDataPtr(index));
    if (!entry)
        return;
    s_bComboFollow = false;
    m_browser.SelectItemPath(m_pCatalog->FindReference(entry->GetAttribute(L"ID")), LastLevel(),
                             false);
    s_bComboFollow = true;
    // The move above sends no notification, so the display is refreshed here, with follow off to
    // keep the combo box text.
    ShowSelectedItem(m_bModify, false);
}

void CDlgOrnelInsert::OnReferenceSelected()
{
    const int index = m_search.GetCurSel();
    // Ends up null both for no selection and for an entry that is not a CItemReference, and the
    // method then does nothing.
    const auto* entry = index >= 0 ? dynamic_cast<const CCatalogGeneric::CItemReference*>(
                                         static_cast<CXMLItem*>(m_search.GetItemDataPtr(index)))
                                   : nullptr;
    if (!entry)
        return;
    const CString id = entry->GetAttribute(L"ID");
    m_browser.SelectItemPath(entry->GetCatalogItem(), LastLevel(), false);
    if (m_search.SelectString(-1, id.Str().c_str()) < 0)
        m_search.SetCurSel(-1);
    ShowSelectedItem(m_bModify, true);
}

void CDlgOrnelInsert::OnPhotoClicked()
{
    if (!m_pCatalog)
        return;
    // A separate list, so the Photo and Name attributes written below do not end up in
    // m_references, which the combo box uses. It has to outlive DoModal, since the chooser and
    // preselected point into it.
    CXMLDataList references;
    m_pCatalog->BuildReferenceList(&references);
    const SDecorationSelection selection = GetSelection();
    if (!selection.item)
        return;
    const CString reference = ComposeDecorationReference(selection);
    const CString folder = GetDecorationPhotoFolder(m_strCatalogFolder);
    CXMLItem* preselected = nullptr;
    for (POSITION pos = references.GetHeadPosition(); pos;)
    {
        auto* entry = dynamic_cast<CCatalogGeneric::CItemReference*>(references.GetNext(pos));
        if (!entry || !entry->GetCatalogItem())
            continue;
        const CString id = entry->GetAttribute(L"ID");
        bool found = false;
        // The picture named by the item's Photo attribute is tried first, then one named after the
        // reference. With neither, the entry keeps its Photo value as built.
        CString photo =
            ResolveArchivePicture(folder + entry->GetCatalogItem()->GetAttribute(L"Photo"), found);
        if (!found)
            photo = ResolveArchivePicture(folder + id, found);
        if (found)
            entry->SetAttribute(L"Photo", photo.Str().c_str());
        entry->SetAttribute(L"Name", id.Str().c_str());
        if (id.CompareNoCase(reference.Str().c_str()) == 0)
            preselected = entry;
    }
    CDlgSelectPhoto chooser;
    chooser.m_pItems = &references;
    chooser.m_pSelected = preselected;
    // The chosen entry belongs to the local list, so its ID is looked up in the catalog to get an
    // item the browser can select. Notification is on here, and OnLevelSelected does the refresh.
    if (chooser.DoModal() == IDOK && chooser.m_pSelected)
        m_browser.SelectItemPath(
            m_pCatalog->FindReference(chooser.m_pSelected->GetAttribute(L"ID")), LastLevel(), true);
}

void CDlgOrnelInsert::OnMeasures()
{
    const SDecorationSelection selection = GetSelection();
    if (!m_pTab || !selection.item)
        return;
    CDlgOrnelMeasures measures;
    measures.m_strReference = ComposeDecorationReference(selection);
    if (selection.variant)
        measures.m_bExport = selection.variant->GetAttribute(L"bExport").CompareNoCase(L"1") == 0;
    CompleteMeasureVars(m_pTab, selection.item, s_strElevation);
    // The measures dialog edits copies, so its changes reach m_pTab only through
    // ApplyEditedMeasures after IDOK.
    CXMLDataList copies;
    CopyEditableMeasureVars(m_pTab, selection.item, copies);
    measures.m_pVars = &copies;
    if (measures.DoModal() != IDOK)
        return;
    ApplyEditedMeasures(m_pTab, copies, selection.variant, measures.m_bExport, s_strElevation);
    m_btnMeasures.SetIconFromBits(MeasuresChangedIcon());
}

// Compares the decoration's width with the free space on the chosen side. If it does not fit and
// the user declines, the method returns before m_nStatus changes and the dialog stays open.
void CDlgOrnelInsert::OnPadSide(const CString& limit, EInsertionStatus status)
{
    if (ExceedsFreeSpace(limit, GetDecorationWidth(m_pTab, GetSelection())) &&
        !AskInsertAnyway(L"50489"))
        return;
    m_nStatus = status;
    CommitSelection();
}

// Expects m_nStatus to be set by the caller. Without m_pTab there is nothing to write, so the
// dialog closes with OK at once, reading no distances and storing no rectangle.
void CDlgOrnelInsert::CommitSelection()
{
    if (!m_pTab)
    {
        CDialog::OnOK();
        return;
    }
    const SDecorationSelection selection = GetSelection();
    // A distance that is not a length keeps the dialog open on it.
    if (!selection.item || !m_pad.GetDistances(m_dDistanceBack, m_dDistanceLast))
        return;
    WriteDecorationChoice(m_pTab, selection, m_strCatalogFolder);
    m_bMultiple = m_pad.IsMultiple();
    GetWindowRect(&s_rcWindow);
    CDialog::OnOK();
}

// A commit refused over a distance leaves m_nStatus set while the dialog stays open; the reset
// keeps that status from surviving a later cancel.
void CDlgOrnelInsert::OnCancel()
{
    m_nStatus = EInsertionStatus::kNone;
    CDialog::OnCancel();
}

BOOL CDlgOrnelInsert::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_ORNEL_MEASURES && code == BN_CLICKED)
        return OnMeasures(), TRUE;
    if (id == IDC_ORNEL_PHOTO && code == STN_CLICKED)
        return OnPhotoClicked(), TRUE;
    if (id == IDC_ORNEL_SEARCH && code == CBN_EDITCHANGE)
        return OnReferenceTyped(), TRUE;
    if (id == IDC_ORNEL_SEARCH && code == CBN_SELCHANGE)
        return OnReferenceSelected(), TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// Both the panel id and the code must match; anything else goes to the base class. The comma
// expressions keep setting the status and committing under one condition, in that order, because
// CommitSelection can close the dialog.
BOOL CDlgOrnelInsert::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const int id = static_cast<int>(wParam);
    bool handled = true;
    if (id == IDC_ORNEL_BROWSER_PLACE && header->code == kLevelsLastSelected)
        OnLevelSelected();
    else if (id == IDC_ORNEL_PAD_PLACE && header->code == kPadLeft)
        OnPadSide(m_strLimitLeft, EInsertionStatus::kLeft);
    else if (id == IDC_ORNEL_PAD_PLACE && header->code == kPadRight)
        OnPadSide(m_strLimitRight, EInsertionStatus::kRight);
    else if (id == IDC_ORNEL_PAD_PLACE && header->code == kPadManual)
        m_nStatus = EInsertionStatus::kByMouse, CommitSelection();
    else if (id == IDC_ORNEL_DISTANCES_PLACE && header->code == kDistancesTakeBack)
        m_nStatus = EInsertionStatus::kTakeBack, CommitSelection();
    else if (id == IDC_ORNEL_DISTANCES_PLACE && header->code == kDistancesPickBase)
        m_nStatus = EInsertionStatus::kPickBase, CommitSelection();
    else
        handled = false;
    if (handled)
    {
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgOrnelInsert::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // Size messages can arrive while the dialog is being created, before the photo is attached and
    // the pad exists.
    if (!m_photo.GetSafeHwnd() || !m_pad.GetSafeHwnd())
        return;
    // GetWindowRect gives screen coordinates, while MoveWindow on a child expects those of the
    // parent's client area.
    const auto place = [this](CWnd& wnd)
    {
        CRect rect;
        wnd.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    };
    CRect pad = place(m_pad);
    // Keeps the pad 35 above the bottom edge: with cy 600 and a pad 120 high, padTop is 445.
    const int padTop = cy - pad.Height() - 35;
    m_pad.MoveWindow(pad.left, padTop, pad.Width(), pad.Height());
    CRect photo = place(m_photo);
    if (CWnd* browserPlace = GetDlgItem(IDC_ORNEL_BROWSER_PLACE);
        browserPlace && m_browser.GetSafeHwnd())
    {
        const CRect holder = place(*browserPlace);
        // The browser takes the space left of the photo and above the pad. With cx 900, a photo
        // 200 wide and holder.left 10, it is 670 wide and ends at 680; the photo starts at 692,
        // leaving a gap of 12.
        m_browser.MoveWindow(holder.left, holder.top, cx - photo.Width() - 20 - holder.left,
                             padTop - holder.top);
        m_browser.LayoutInWindow();
    }
    const int photoLeft = cx - photo.Width() - 8;
    m_photo.MoveWindow(photoLeft, photo.top, photo.Width(), photo.Height());
    const auto moveLeftTo = [&](CWnd* wnd, int left)
    {
        if (!wnd || !wnd->GetSafeHwnd())
            return;
        const CRect rect = place(*wnd);
        wnd->MoveWindow(left, rect.top, rect.Width(), rect.Height());
    };
    moveLeftTo(&m_search, photoLeft + 6);
    CWnd* frame = GetDlgItem(IDC_ORNEL_REFERENCE_FRAME);
    moveLeftTo(frame, photoLeft);
    // The frame has already been moved, so its new right edge places the button.
    if (frame)
        moveLeftTo(&m_btnMeasures, place(*frame).right + 8);
    moveLeftTo(&m_editDescription, photoLeft);
    moveLeftTo(&m_distances, photoLeft);
    const CRect cancel = place(m_btnCancel);
    m_btnCancel.MoveWindow(cx - cancel.Width() - 8, cy - cancel.Height() - 8, cancel.Width(),
                           cancel.Height());
    Invalidate();
}

// The fixed minimum serves the early calls, before the controls exist. Later it follows from the
// panels: a distances panel 200 wide and a pad ending at 300 give a width of 524; a distances
// bottom of 380 and a cancel button 30 high give a height of 446.
void CDlgOrnelInsert::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize = {370, 400};
    if (m_photo.GetSafeHwnd() && m_distances.GetSafeHwnd() && m_pad.GetSafeHwnd())
    {
        CRect distances, pad, cancel;
        m_distances.GetWindowRect(&distances);
        ScreenToClient(&distances);
        m_pad.GetWindowRect(&pad);
        ScreenToClient(&pad);
        // Left in screen coordinates, since only its height is used.
        m_btnCancel.GetWindowRect(&cancel);
        info->ptMinTrackSize = {distances.Width() + pad.right + 24,
                                distances.bottom + cancel.Height() + 36};
    }
}
