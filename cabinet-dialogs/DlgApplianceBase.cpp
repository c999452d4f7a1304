/*
 * Drives the controls the appliance dialogs share as a chain: the kind fills the catalogs, the
 * catalog fills the references and the browser panel, and the chosen reference is bound to m_pTab
 * and shown. OnKindSelChange ends in OnCatalogChange, which ends in FillKindReferences, whose
 * announcement leads to OnReferenceSelChange; a pick in the panel enters through OnNotify and
 * OnLevelSelected instead. DoDataExchange must have attached the controls before
 * InitSharedControls runs, and that call sets m_pCurrentPanel, without which the reference and
 * panel handlers do nothing. Measures are edited on a working copy, and WriteAppliance passes the
 * finished tab on to the table.
 */
#include "DlgApplianceBase.h"

#include "ApplianceIds.h"
#include "BuiltInIcons.h"
#include "CabinetTabDialogs.h"
#include "DlgMeasures.h"
#include "IconPainter.h"
#include "InsertionPictures.h"
#include "ModifyResult.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "labels/XLabels.h"
#include "library/LibraryDocuments.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

namespace
{
constexpr COLORREF kInk = RGB(17, 54, 102);
constexpr COLORREF kFill = RGB(196, 222, 240);

// The right and bottom edges are excluded, so a box from 20 to 23 is three pixels wide (20, 21,
// 22) and boxes that share an edge do not overlap.
bool Box(int x, int y, int l, int t, int r, int b)
{
    return x >= l && x < r && y >= t && y < b;
}

// A door leaf with its handle: the doors button.
const std::string& DoorsIcon()
{
    // Painted on the first call and kept, so the returned reference stays valid for later callers.
    static const std::string image =
        PaintIconImage(32, 8,
                       [](int x, int y)
                       {
                           // The handle is tested first because it lies inside the leaf's fill (9
                           // to 24 across) and would otherwise be painted over.
                           if (Box(x, y, 20, 14, 23, 20))
                               return kInk;
                           // The outer box less the inner one leaves a frame two pixels wide on
                           // each side.
                           if (Box(x, y, 7, 3, 26, 29) && !Box(x, y, 9, 5, 24, 27))
                               return kInk;
                           return Box(x, y, 9, 5, 24, 27) ? kFill : kClearPixel;
                       });
    return image;
}

// A moulding's profile, stepped and curved: the mouldings button.
const std::string& MouldingsIcon()
{
    static const std::string image = PaintIconImage(
        32, 8,
        [](int x, int y)
        {
            // Right of x = 16 the top edge drops along a parabola in whole-number steps: at x = 22
            // it is 8 + 36 / 12 = 11, and at x = 27 it is 8 + 121 / 12 = 18.
            const bool body =
                Box(x, y, 4, 8, 28, 24) && !(x > 16 && y < 8 + (x - 16) * (x - 16) / 12);
            // The ink is two pixels deep on the left, bottom and top and follows the curve: at x =
            // 27 rows 18 and 19 are ink. The right side gets no outline of its own.
            const bool edge = body && (x < 6 || y > 21 || y < 10 ||
                                       (x > 16 && y < 10 + (x - 16) * (x - 16) / 12));
            return edge ? kInk : body ? kFill : kClearPixel;
        });
    return image;
}

// The reference of that kind and ID; null when none.
CXMLItem* FindKindReference(const CXMLDataList* references, const CString& kind, const CString& id)
{
    // A null list gives a null start position, so the loop is skipped and null is returned.
    for (POSITION pos = references ? references->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* reference = references->GetNext(pos);
        if (reference && reference->GetAttribute(L"K") == kind &&
            reference->GetAttribute(L"ID") == id)
            return reference;
    }
    return nullptr;
}

CXMLItem* ItemOf(CListBox& box)
{
    // Index -1 asks for the selected entry. Callers must be ready for null.
    return CXListBox::GetItemAt(-1, &box);
}

// Selects the entry whose text is exactly the text (no case); none: the selection is cleared.
// Nothing is told.
int SelectExactText(CComboBox& combo, const CString& text)
{
    // An empty text is never searched for; it goes straight to -1, which clears the selection.
    // Callers read a negative result as not found.
    const int index = text.IsEmpty() ? -1 : combo.FindStringExact(-1, text.Str().c_str());
    combo.SetCurSel(index);
    return index;
}
} // namespace

CDlgApplianceBase::CDlgApplianceBase(UINT templateId) : CDialog(templateId) {}

void CDlgApplianceBase::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // Only controls present in both templates are attached here. IDCANCEL is one of them, while
    // IDOK exists in the modification template alone.
    DDX_Control(dx, IDC_APPL_KINDS, m_listKinds);
    DDX_Control(dx, IDC_APPL_CATALOGS, m_comboCatalogs);
    DDX_Control(dx, IDC_APPL_REFERENCE, m_comboReference);
    DDX_Control(dx, IDC_APPL_PHOTO, m_photo);
    DDX_Control(dx, IDC_APPL_LONG_TEXT, m_editLongText);
    DDX_Control(dx, IDC_APPL_MEASURES, m_btnMeasures);
    DDX_Control(dx, IDC_APPL_DOORS, m_btnDoors);
    DDX_Control(dx, IDC_APPL_MOULDINGS, m_btnMouldings);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

CBw7CatalogA* CDlgApplianceBase::OpenCatalog(const CString& file, const CString& folder)
{
    if (file.IsEmpty() || !m_pCatalogCache)
        return nullptr;
    // The cache takes the folder first and the file second, the reverse of this method. Both are
    // strings, so a swap would still compile.
    return m_pCatalogCache->GetCatalog(folder, file);
}

CXMLItem* CDlgApplianceBase::GetSelectedReference()
{
    return CXComboBox::GetItemAt(-1, &m_comboReference);
}

CRect CDlgApplianceBase::ClientRectOf(const CWnd& wnd) const
{
    // The rectangle comes in screen coordinates and MoveWindow on a child wants the parent's
    // client coordinates, hence the conversion.
    CRect rect;
    wnd.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CDlgApplianceBase::MoveKeepingSize(CWnd& wnd, int left, int top)
{
    if (!wnd.GetSafeHwnd())
        return;
    const CRect rect = ClientRectOf(wnd);
    wnd.MoveWindow(left, top, rect.Width(), rect.Height());
}

// Keeps the right column at the right edge, stretches the lists up to listRight and returns the
// left edge of the right column. Tops and heights of the right column come from the current
// positions, so the call can be repeated on each resize.
int CDlgApplianceBase::LayoutShared(int width, int listRight, int panelBottom)
{
    const CRect photo = ClientRectOf(m_photo);
    // With a width of 340 and a photo 106 wide, the column starts at 340 - 106 - 8 = 226.
    const int right = width - photo.Width() - 8;
    MoveKeepingSize(m_photo, right, photo.top);
    for (CWnd* wnd : {static_cast<CWnd*>(&m_editLongText), static_cast<CWnd*>(&m_comboReference)})
        MoveKeepingSize(*wnd, right, ClientRectOf(*wnd).top);

    const CRect tool = ClientRectOf(m_btnMeasures);
    const int bw = tool.Width();
    // For a width of 600 and buttons 40 wide the three start at 448, 495 and 540, which leaves
    // gaps of 7 and 5 and a right margin of 20.
    MoveKeepingSize(m_btnMeasures, width - 3 * bw - 32, tool.top);
    MoveKeepingSize(m_btnDoors, width - 2 * bw - 25, tool.top);
    MoveKeepingSize(m_btnMouldings, width - bw - 20, tool.top);

    const CRect kinds = ClientRectOf(m_listKinds);
    m_listKinds.MoveWindow(kinds.left, kinds.top, listRight - kinds.left, kinds.Height());
    const CRect catalogs = ClientRectOf(m_comboCatalogs);
    // kinds was read before the list was moved, but the move keeps its top and height, so
    // kinds.bottom still holds.
    m_comboCatalogs.MoveWindow(kinds.left, kinds.bottom + 2, listRight - kinds.left,
                               catalogs.Height());
    if (m_panel.GetSafeHwnd())
    {
        const CRect panel = ClientRectOf(m_panel);
        // Read again after the move above, because the panel hangs below the combo box's new
        // position.
        const int top = ClientRectOf(m_comboCatalogs).bottom + 2;
        // The panel keeps a height of at least 40: with top 120 and panelBottom 130 it ends at
        // 160.
        const int bottom = std::max(top + 40, panelBottom);
        m_panel.MoveWindow(panel.left, top, listRight - panel.left, bottom - top);
        // Must follow the move, so that the levels are laid out for the new size.
        m_panel.LayoutPanel();
    }
    return right;
}

void CDlgApplianceBase::InitSharedControls()
{
    XLabels::CGroup labels;
    labels.Attach(XLabels::GetGroup(&theLabels, L"DlgLabels", false));
    const struct
    {
        CSXButton* button;
        const wchar_t* key;
    } tips[] = {{&m_btnMeasures, L"IDL_MEASURES"},
                {&m_btnDoors, L"IDL_DOORS"},
                {&m_btnMouldings, L"IDL_MOULDING"}};
    for (const auto& tip : tips)
    {
        const CString text = labels.GetLabel(tip.key);
        // A missing label leaves the tooltip alone instead of setting a blank one.
        if (!text.IsEmpty())
            tip.button->SetTooltipText(text.Str().c_str());
    }
    m_btnMeasures.SetIconFromBits(MeasuresIcon());
    m_btnDoors.SetIconFromBits(DoorsIcon());
    m_btnMouldings.SetIconFromBits(MouldingsIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());

    // These links have to be in place before the first ShowReference, which shows photos through
    // m_slide alone.
    m_slide.m_pPhoto = &m_photo;
    m_photo.m_pLinkedCombo = &m_comboReference;
    m_photo.m_nFitMode = 1;
    m_photo.m_bFill = 1;
    m_photo.m_holder.m_crBackground = RGB(255, 255, 255);

    m_panel.BuildLevels();
    // The placeholder static only supplies the place; the panel itself gets IDC_APPL_PANEL.
    m_panel.CreateOverPlaceholder(IDC_APPL_PANEL, this, IDC_APPL_PANEL_PLACE);
    m_panel.LayoutInWindow();
    m_panel.m_pReferenceCombo = &m_comboReference;
    m_panel.m_bCompact = true;
    if (m_panel.m_btnDefault.GetSafeHwnd())
        m_panel.m_btnDefault.ShowWindow(SW_HIDE);
    // Stays null if the panel got no window, and OnReferenceSelChange and OnLevelSelected then
    // return at once.
    m_pCurrentPanel = m_panel.GetSafeHwnd() ? &m_panel : nullptr;

    // Nothing enables them again: the appliance's doors and mouldings are not chosen here.
    m_btnDoors.EnableWindow(FALSE);
    m_btnMouldings.EnableWindow(FALSE);
}

void CDlgApplianceBase::FillKinds()
{
    if (!m_pCatalogs)
        return;
    CXMLItem* category = m_pCatalogs->FindCategory(L"ApplianceCatalog");
    m_listKinds.SetItemList(category ? category->FindChildList(L"Kind") : nullptr);
}

void CDlgApplianceBase::OnKindSelChange()
{
    CXMLItem* kind = ItemOf(m_listKinds);
    // With no kind selected the catalogs are emptied, while the tab keeps its attributes.
    if (!kind || !m_pCatalogs)
    {
        m_comboCatalogs.ResetContent();
        return;
    }
    // Has to come before the default catalog is looked up below, because that lookup reads the
    // Kind from the tab.
    if (m_pTab && m_bKindFollowsList)
        m_pTab->SetAttribute(L"Kind", kind->GetAttribute(L"Kind"));
    m_comboCatalogs.SetItemList(kind->FindChildList(L"Catalog"), nullptr, true);
    if (m_pTab)
    {
        int selected = m_comboCatalogs.SelectByAttributes(
            L"Path", m_pTab->GetAttribute(L"Path").Str().c_str(), L"File",
            m_pTab->GetAttribute(L"File").Str().c_str(), false);
        // The order is the tab's own catalog, the index's default for the kind, then the first
        // entry. Without m_bCatalogByDefault a miss chooses nothing here.
        if (selected < 0 && m_bCatalogByDefault)
        {
            const CXMLItem* fallback =
                m_pCatalogs->FindDefault(L"ApplianceCatalog", m_pTab->GetAttribute(L"Kind"));
            if (fallback)
                selected = m_comboCatalogs.SelectByAttributes(
                    L"Path", fallback->GetAttribute(L"Path").Str().c_str(), L"File",
                    fallback->GetAttribute(L"File").Str().c_str(), false);
            if (selected < 0 && m_comboCatalogs.GetCount() > 0)
                m_comboCatalogs.SetCurSel(0);
        }
    }
    // Called directly because setting a combo box's selection from code sends no CBN_SELCHANGE.
    OnCatalogChange();
}

void CDlgApplianceBase::OnCatalogChange()
{
    const CXMLItem* entry = CXComboBox::GetItemAt(-1, &m_comboCatalogs);
    if (!entry)
        return;
    const CString folder = entry->GetAttribute(L"Path");
    // May be null. The null is passed on to the tab and the panel, and FillKindReferences then
    // clears the lists.
    CBw7CatalogA* catalog = OpenCatalog(entry->GetAttribute(L"File"), folder);
    if (m_pTab)
    {
        m_pTab->SetAttribute(L"File", entry->GetAttribute(L"File"));
        m_pTab->SetAttribute(L"Path", folder);
        if (m_bCatalogByDefault)
            m_pTab->SetAttribute(L"S", entry->GetAttribute(L"S"));
        // SetTabCatalog is a member of the table, so a dialog without a table uses an empty local
        // one for this call. The photo folders need the real table.
        CXMLTabCabinet binder;
        (m_pTable ? *m_pTable : binder).SetTabCatalog(catalog, m_pTab);
        if (m_pTable)
        {
            m_slide.SetFolder(m_pTable->GetTabPhotoFolder(m_pTab));
            SetTabPhotoFolders(m_panel, *m_pTable, m_pTab);
        }
    }
    // Set before the references are filled, since that step also fills the panel.
    m_panel.m_pCatalog = catalog;
    FillKindReferences();
}

void CDlgApplianceBase::FillKindReferences()
{
    CXMLItem* kindItem = ItemOf(m_listKinds);
    if (!kindItem || !m_pTab)
        return;
    CString kind = kindItem->GetAttribute(L"Kind");
    CBw7CatalogA* catalog = m_pTab->GetCatalog();
    if (!catalog)
    {
        // Forgetting the last list and kind makes the next usable catalog refill the combo box,
        // even if it is the same one as before.
        m_pLastReferences = nullptr;
        m_strLastKind.Empty();
        m_comboReference.ResetContent();
        if (m_panel.GetSafeHwnd())
            m_panel.FillLevel(0, nullptr, true, false);
        m_panel.m_pFirstList = nullptr;
        return;
    }
    CXMLDataList* browserList = catalog->GetCategoryGroupItems(L"ApplianceCatalog", kind);
    CXMLDataList* references = catalog->GetCategoryReferences(L"ApplianceCatalog");
    // The list is compared by pointer. The combo box is refilled only for another list or kind, so
    // a repeated call keeps its selection.
    if (references != m_pLastReferences || kind != m_strLastKind)
    {
        CXComboBox::SetItemListWhereAttr(references, &m_comboReference, L"K", kind.Str().c_str(),
                                         L"ID");
        m_pLastReferences = references;
        m_strLastKind = kind;
    }

    // The combo box's selection is what the tab is bound to once the change is announced below;
    // after a refill it is the kind's first reference.
    const CString wanted = m_pTab->GetAttribute(L"Reference");
    // bound is the reference item itself, while wanted is only its ID as text. The tab can have
    // the ID without the item, and then the item is searched for below.
    CXMLItem* bound = m_pTab->GetReference();
    if (bound && CXComboBox::SelectItem(&m_comboReference, bound, false) < 0 &&
        m_comboReference.GetCount() > 0)
        // Bound to a reference of another kind: the listed one shown is the one bound, so a
        // placement never puts in an appliance the dialog does not show.
        m_comboReference.SetCurSel(0);
    else if (!bound && !wanted.IsEmpty() && SelectExactText(m_comboReference, wanted) < 0)
    {
        // A reference of another kind: the kind that lists it is chosen.
        for (int i = 0; i < m_listKinds.GetCount(); ++i)
        {
            const CXMLItem* other = CXListBox::GetItemAt(i, &m_listKinds);
            const CString otherKind = other ? other->GetAttribute(L"Kind") : CString();
            CXMLItem* found = FindKindReference(references, otherKind, wanted);
            if (!found)
                continue;
            // Binds the tab at once, as until now it held only the ID.
            m_pTable->SetTabReference(found, m_pTab);
            if (m_bKindFollowsList)
                m_pTab->SetAttribute(L"Kind", otherKind);
            kind = otherKind;
            browserList = catalog->GetCategoryGroupItems(L"ApplianceCatalog", kind);
            CXComboBox::SetItemListWhereAttr(references, &m_comboReference, L"K",
                                             kind.Str().c_str(), L"ID");
            // Must match what the combo box now lists, or the next call would decide wrongly
            // whether to refill it.
            m_strLastKind = kind;
            CXComboBox::SelectItem(&m_comboReference, found, false);
            // Setting the selection from code sends no LBN_SELCHANGE, so OnKindSelChange does not
            // start the chain again.
            m_listKinds.SetCurSel(i);
            break;
        }
    }

    // Filled only when the list is a different one. Without a panel window m_pFirstList stays
    // unchanged, so the filling is still due later.
    if (browserList != m_panel.m_pFirstList && m_panel.GetSafeHwnd())
    {
        m_panel.FillLevel(0, browserList, true, false);
        m_panel.m_pFirstList = browserList;
    }
    if (CXMLItem* reference = GetSelectedReference())
    {
        CBw7CatalogA::CReference view;
        view.Attach(reference);
        // A negative result means the panel has no entry for this reference's item, and the first
        // reference is taken instead.
        if (m_panel.SelectItemPath(view.GetCatalogItem(), m_panel.GetLevelCount() - 1, false) < 0 &&
            m_comboReference.GetCount() > 0)
            m_comboReference.SetCurSel(0);
    }
    else if (!wanted.IsEmpty())
        SelectExactText(m_comboReference, wanted);
    // SetCurSel is silent, so the final choice is announced here to get it bound and shown. With
    // nothing selected, OnReferenceSelChange returns early.
    NotifySelChange(&m_comboReference);
}

void CDlgApplianceBase::OnReferenceSelChange()
{
    CXMLItem* reference = GetSelectedReference();
    if (!m_pCurrentPanel || !reference || !m_pTab || !m_pTable)
        return;
    // The Vars belong to the previous reference and are dropped only if the reference really
    // changed. Announcing the same one again keeps them, and the Mods are kept in both cases.
    if (m_pTable->SetTabReference(reference, m_pTab))
        m_pTable->GetApplianceTabVar(m_pTab)->GetChildList(L"Var")->RemoveAll();
    ShowReference();
    CBw7CatalogA::CReference view;
    view.Attach(reference);
    // Brings the panel to the same item, so browser and combo box agree whichever of them the
    // choice came from.
    m_panel.SelectItemPath(view.GetCatalogItem(), m_panel.GetLevelCount() - 1, false);
    m_panel.OnLastLevelFilled();
}

void CDlgApplianceBase::OnLevelSelected()
{
    if (!m_pCurrentPanel || !m_pTab || !m_pTable || !m_pTab->GetCatalog())
        return;
    CXMLItem* selection = m_panel.GetSelection();
    if (!selection)
        return;
    CBw7CatalogA::CI entry;
    entry.Attach(selection);
    // The hand is always passed as not left; the width is the one selected in the panel.
    const CString id =
        entry.ResolveReferenceID(m_pTab->GetCatalog(), false, m_panel.GetSelectedWidth());
    // If the combo box does not list the ID, its selection is now cleared: the tab keeps its
    // reference, and ShowReference empties the photo and the text.
    if (SelectExactText(m_comboReference, id) >= 0)
    {
        const bool changed = m_pTable->SetTabReference(GetSelectedReference(), m_pTab);
        CXMLItem* tabVar = m_pTable->GetApplianceTabVar(m_pTab);
        // With this flag every pick clears Vars and Mods, even a pick of the reference already
        // bound. Without it only a real change clears the Vars.
        if (m_bPickClearsMods)
        {
            tabVar->GetChildList(L"Var")->RemoveAll();
            tabVar->GetChildList(L"Mod")->RemoveAll();
        }
        else if (changed)
            tabVar->GetChildList(L"Var")->RemoveAll();
    }
    ShowReference();
}

void CDlgApplianceBase::ShowReference()
{
    CXMLItem* reference = GetSelectedReference();
    CBw7CatalogA::CReference view;
    view.Attach(reference);
    if (const CXMLItem* item = view.GetCatalogItem())
    {
        m_slide.ShowPhotos(reference->GetAttribute(L"ID"), item->GetAttribute(L"Photo"));
        m_editLongText.SetWindowText(item->GetLocalizedAttribute(L"LongText").Str().c_str());
        const CString width = reference->GetAttribute(L"Width");
        if (!width.IsEmpty() && m_panel.m_listVariants.GetSafeHwnd())
            m_panel.m_listVariants.SelectString(-1, width.Str().c_str());
    }
    else
    {
        m_editLongText.SetWindowText(L"");
        m_slide.ShowPhoto(CString());
    }
    // Showing a reference puts the plain icon back; OnMeasures sets the changed one after OK.
    m_btnMeasures.SetIconFromBits(MeasuresIcon());
    m_btnMeasures.Invalidate();
}

void CDlgApplianceBase::OnMeasures()
{
    CBw7CatalogA* catalog = m_pTab ? m_pTab->GetCatalog() : nullptr;
    CBw7CatalogA::CReference view;
    view.Attach(m_pTab ? m_pTab->GetReference() : nullptr);
    // The measures need a catalog, a table and a bound reference with a catalog item; otherwise
    // the click does nothing.
    if (!catalog || !m_pTable || !view.GetCatalogItem())
        return;
    CXMLItem* tabVar = m_pTable->GetApplianceTabVar(m_pTab);
    for (const wchar_t* name : {L"Path", L"File", L"Units"})
        tabVar->SetAttribute(name, m_pTab->GetAttribute(name));
    // This hook runs with the catalog attributes already copied but before the item is inserted.
    // Its counterpart below runs after the gathering and before the working copy is made, so its
    // changes to tabVar show in the dialog.
    BeforeGatheringMeasures(tabVar);
    m_pTable->InsertReferenceItem(tabVar, m_pTab->GetAttribute(L"Kind"),
                                  m_pTab->GetAttribute(L"Reference"),
                                  catalog->GetCategoryReferences(L"ApplianceCatalog"),
                                  catalog->GetCategoryReferences(L"Appliance"), m_pTab);
    m_pTable->GatherItemVars(tabVar, false);
    m_pTable->GatherItemMods(tabVar, false);
    AfterGatheringMeasures(tabVar);

    CXMLDataList working;
    // Taken only now, so that it contains the gathered Vars and Mods. Cancel drops this copy, but
    // what was gathered into the tab above stays.
    CopyItemList(m_pTab->GetChildList(L"TabVar"), &working);
    CDlgMeasuresAppliances measures;
    measures.m_strKind = L"kAppliance";
    measures.m_pTabVars = &working;
    if (m_pGridLook)
        measures.m_pStyle = CXMLFileGrid::FindTable(m_pGridLook, L"Measures");
    if (measures.DoModal() != IDOK)
        return;
    m_btnMeasures.SetIconFromBits(MeasuresChangedIcon());
    m_btnMeasures.Invalidate();
    CXMLDataList* tabVars = m_pTab->GetChildList(L"TabVar");
    // The list is replaced by copies of the edited items, so tabVar from above must not be used
    // from here on.
    tabVars->RemoveAll();
    CopyItemList(&working, tabVars);
    // Runs last, when the tab already holds the new measures.
    MeasuresConfirmed();
}

bool CDlgApplianceBase::WriteAppliance(const CString& typedElevation)
{
    if (!m_pTab || !m_pTable || !m_pTab->GetCatalog())
        return false;
    // A refusal ends here, before the table's current catalog or its groups are changed.
    if (!ConfirmApplianceModification(m_pTable, m_pTab, typedElevation))
        return false;
    // The tab's catalog becomes the table's current one, whose material groups the table takes.
    m_pTable->SetCurrentCatalog(m_pTab->GetCatalog());
    // Takes no catalog argument, so it has to follow SetCurrentCatalog.
    m_pTable->MergeCatalogGroups();
    return true;
}

BOOL CDlgApplianceBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the control's id and the high word its notification code. Commands not
    // matched below, IDCANCEL among them, go on to CDialog.
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The handler returns nothing; the comma runs it and then returns TRUE to mark the message as
    // handled.
    if (id == IDC_APPL_KINDS && code == LBN_SELCHANGE)
        return OnKindSelChange(), TRUE;
    if (id == IDC_APPL_CATALOGS && code == CBN_SELCHANGE)
        return OnCatalogChange(), TRUE;
    if (id == IDC_APPL_REFERENCE && code == CBN_SELCHANGE)
        return OnReferenceSelChange(), TRUE;
    if (id == IDC_APPL_MEASURES && code == BN_CLICKED)
        return OnMeasures(), TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgApplianceBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const int id = static_cast<int>(wParam);
    // The three ids lead to the same handler, and the code decides whether it is a last-level
    // selection. Other notifications go to the base class.
    if ((id == IDC_APPL_PANEL_PLACE || id == IDC_APPL_PANEL || id == 1010) &&
        header->code == kLevelsLastSelected)
    {
        OnLevelSelected();
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
