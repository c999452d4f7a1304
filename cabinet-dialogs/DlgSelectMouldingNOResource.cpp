/*
 * Builds two modal dialogs control by control, fills their model lists from the catalog's
 * references and copies the picks into members that the caller reads after OK. Each kind's box,
 * photo and list travel together as one SMouldingKindControls, so the same helpers create, link,
 * show and enable every kind. OnInitDialog fills and preselects, the click handlers decide which
 * of two kinds sharing a place is visible, and OnOK gathers the result. The chosen entries are not
 * owned here, so the reference list has to outlive them.
 */
#include "DlgSelectMouldingNOResource.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/KitchenCatalog.h"
#include "labels/XLabels.h"
#include "xml/XMLItem.h"

namespace
{
// The two dialogs number their controls separately and the numbers overlap: 115 is both the
// counter photo and the front photo, 116 the light rail photo and the front list, 117 the
// baseboard photo and the backsplash list. An id has a meaning only together with its dialog.
enum : UINT
{
    IDC_NR_CROWN_PHOTO = 114,
    IDC_NR_COUNTER_PHOTO = 115,
    IDC_NR_LIGHTRAIL_PHOTO = 116,
    IDC_NR_BASEBOARD_PHOTO = 117,
    IDC_NR_CROWN_COMBO = 118,
    IDC_NR_COUNTER_COMBO = 119,
    IDC_NR_LIGHTRAIL_COMBO = 120,
    IDC_NR_BASEBOARD_COMBO = 121,
    IDC_NR_CROWN_CHECK = 122,
    IDC_NR_COUNTER_CHECK = 123,
    IDC_NR_LIGHTRAIL_CHECK = 124,
    IDC_NR_BASEBOARD_CHECK = 125,
    IDC_NR_COUNTER_BUTTON = 126,
    // The counter dialog.
    IDC_NR_BACKSPLASH_CHECK = 110,
    IDC_NR_FRONT_CHECK = 111,
    IDC_NR_BACKSPLASH_PHOTO = 113,
    IDC_NR_FRONT_PHOTO = 115,
    IDC_NR_FRONT_COMBO = 116,
    IDC_NR_BACKSPLASH_COMBO = 117,
};

// An auto check box flips its mark before it sends BN_CLICKED, so the click handlers read the new
// state.
constexpr DWORD kCheckStyle = 0x50000003;  // child, visible, auto check box
constexpr DWORD kPhotoStyle = 0x50800100;  // child, visible, border, notify static
constexpr DWORD kComboStyle = 0x50210103;  // child, visible, vertical scroll, sorted drop-down list
constexpr DWORD kButtonStyle = 0x5000000B; // child, visible, owner-drawn
constexpr DWORD kFrameStyle = 0x50000007;  // child, visible, group box
// The height of a drop-down list's field: the rest of its rectangle is its list.
constexpr int kComboFieldHeight = 24;

// A box's text: the mouldings dialogs' label for the key, else the given text.
CString BoxText(const wchar_t* key, const wchar_t* fallback)
{
    XLabels::CGroup group;
    group.Attach(XLabels::GetGroup(&theLabels, L"DlgSelectMoldings", false));
    // An empty group skips the lookup, and an empty text from either branch leads to the fallback.
    const CString text = group.IsEmpty() ? CString() : group.GetLabel(key);
    return text.IsEmpty() ? CString(fallback) : text;
}

// Shows the photo of the kind's current entry: its catalog item's "Photo", else its "ID".
void ShowEntryPhoto(SMouldingKindControls& kind)
{
    CXMLItem* entry = CXComboBox::GetItemAt(-1, &kind.combo);
    if (!entry)
    {
        kind.slide.ShowPhoto(CString());
        return;
    }
    CBw7CatalogA::CReference reference;
    reference.Attach(entry);
    const CXMLItem* item = reference.GetCatalogItem();
    const CString photo = item ? item->GetAttribute(L"Photo") : CString();
    kind.slide.ShowPhoto(photo.IsEmpty() ? entry->GetAttribute(L"ID") : photo);
}

// The inherited variables of the entry's catalog item (nothing without one).
void TakeVars(CXMLItem* entry, CXMLDataList& vars)
{
    CBw7CatalogA::CReference reference;
    reference.Attach(entry);
    if (CXMLItem* item = reference.GetCatalogItem())
        CollectInheritedVars(item, &vars);
}

bool IsChecked(CButton& box)
{
    return box.GetSafeHwnd() && box.GetCheck() == BST_CHECKED;
}

void ShowKind(SMouldingKindControls& kind, bool show)
{
    // The check box stays visible: if the partner's box were hidden too, the user could not switch
    // the group to the other kind.
    kind.combo.ShowWindow(show ? SW_SHOW : SW_HIDE);
    kind.photo.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void EnableKind(SMouldingKindControls& kind, bool enable)
{
    // The box itself is not disabled, since ticking it is what enables these two again.
    kind.combo.EnableWindow(enable);
    kind.photo.EnableWindow(enable);
}
// Where one kind's controls go and what they are called.
struct SKindPlace
{
    SMouldingKindControls& kind;
    const wchar_t* key;  // the box's text in the group "DlgSelectMoldings"
    const wchar_t* text; // else this text
    UINT check, photo, combo;
    CRect checkRect;
    int left, right, photoTop, photoBottom;
};

// The kind's box, photo and model list, the dialog's rectangle grown around them (the list
// only by its field: the rest of its rectangle is its drop-down list).
void CreateKind(CDlgDynamic& dialog, const SKindPlace& p)
{
    p.kind.check.Create(BoxText(p.key, p.text).Str().c_str(), kCheckStyle, p.checkRect, &dialog,
                        p.check);
    p.kind.photo.Create(L"", kPhotoStyle, CRect(p.left, p.photoTop, p.right, p.photoBottom),
                        &dialog, p.photo);
    // The 250 covers the field and the opened list together. With photoBottom 219 this rectangle
    // ends at 469, while the one included below ends at 219 + 24 = 243.
    p.kind.combo.Create(kComboStyle, CRect(p.left, p.photoBottom, p.right, p.photoBottom + 250),
                        &dialog, p.combo);
    dialog.IncludeRect(CRect(p.left, p.checkRect.top, p.right, p.photoBottom + kComboFieldHeight));
}

// The photo shows the kind's pictures and answers for its model list.
void LinkPhoto(SMouldingKindControls& kind, const CString& photoFolder)
{
    kind.slide.m_pPhoto = &kind.photo;
    kind.slide.SetFolder(photoFolder + L"\\photos\\molding");
    kind.photo.m_pLinkedCombo = &kind.combo;
}
} // namespace

// Counter dialog.

CDlgSelectCounterNOResource::CDlgSelectCounterNOResource()
{
    m_nButtonTop = 279;
}

void CDlgSelectCounterNOResource::CreateControls()
{
    // These three give the dialog the extent 10 to 335 across and 1 to 279 down, and everything
    // created below lies inside it. The 279 is also m_nButtonTop, so the two change together.
    IncludeRect(CRect(10, 1, 170, 270));
    IncludeRect(CRect(175, 1, 335, 270));
    IncludeRect(CRect(10, 10, 115, 279));
    // The counter front's box is as wide as its photo: its text is longer than 92 pixels.
    const SKindPlace kinds[] = {
        {m_backsplash, L"IDC_CHECK_BACKSPLASH", L"Backsplash", IDC_NR_BACKSPLASH_CHECK,
         IDC_NR_BACKSPLASH_PHOTO, IDC_NR_BACKSPLASH_COMBO, CRect(18, 18, 160, 34), 18, 160, 39,
         219},
        {m_counterFront, L"IDC_CHECK_COUNTERFRONT", L"Counterfront", IDC_NR_FRONT_CHECK,
         IDC_NR_FRONT_PHOTO, IDC_NR_FRONT_COMBO, CRect(183, 18, 325, 34), 183, 325, 39, 219},
    };
    for (const SKindPlace& place : kinds)
        CreateKind(*this, place);
    // The frames end at 245, two pixels below the list fields, which end at 243.
    m_frameLeft.Create(L"", kFrameStyle, CRect(10, 1, 170, 245), this, static_cast<UINT>(-1));
    m_frameRight.Create(L"", kFrameStyle, CRect(175, 1, 335, 245), this, static_cast<UINT>(-1));
    CDlgDynamic::CreateControls();
}

BOOL CDlgSelectCounterNOResource::OnInitDialog()
{
    CDlgDynamic::OnInitDialog();
    for (SMouldingKindControls* kind : {&m_backsplash, &m_counterFront})
    {
        UseDialogFont(kind->combo);
        UseDialogFont(kind->check);
        LinkPhoto(*kind, m_strPhotoFolder);
        // Both boxes start clear, because earlier choices are not handed to this dialog.
        // Confirming with both still clear gives false and null for both.
        kind->check.SetCheck(BST_UNCHECKED);
    }
    if (m_pReferences)
    {
        CXComboBox::SetItemListWhere(m_pReferences, &m_counterFront.combo, L"K", L"kCounterfront");
        // Windows sends no CBN_SELCHANGE for a selection made by code, so the handler is called
        // directly to bring up the photo.
        OnSelchangeCounterFront();
        CXComboBox::SetItemListWhere(m_pReferences, &m_backsplash.combo, L"K", L"kBacksplash");
        OnSelchangeBacksplash();
    }
    return TRUE;
}

void CDlgSelectCounterNOResource::OnSelchangeCounterFront()
{
    ShowEntryPhoto(m_counterFront);
}

void CDlgSelectCounterNOResource::OnSelchangeBacksplash()
{
    ShowEntryPhoto(m_backsplash);
}

void CDlgSelectCounterNOResource::OnOK()
{
    // The choices are read while the controls still exist; once DoModal has returned, their
    // windows are gone. A ticked box with nothing selected gives true with a null entry, so a
    // caller has to test both.
    m_bBacksplash = IsChecked(m_backsplash.check);
    m_pBacksplash = m_bBacksplash ? CXComboBox::GetItemAt(-1, &m_backsplash.combo) : nullptr;
    m_bCounterFront = IsChecked(m_counterFront.check);
    m_pCounterFront = m_bCounterFront ? CXComboBox::GetItemAt(-1, &m_counterFront.combo) : nullptr;
    EndDialog(IDOK);
}

BOOL CDlgSelectCounterNOResource::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_NR_FRONT_COMBO)
        return OnSelchangeCounterFront(), TRUE;
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_NR_BACKSPLASH_COMBO)
        return OnSelchangeBacksplash(), TRUE;
    return CDlgDynamic::OnCommand(wParam, lParam);
}

// Mouldings dialog.

CDlgSelectMouldingNOResource::CDlgSelectMouldingNOResource()
{
    m_nButtonTop = 300;
}

void CDlgSelectMouldingNOResource::CreateControls()
{
    IncludeRect(CRect(10, 1, 170, 270));
    IncludeRect(CRect(175, 1, 335, 270));
    IncludeRect(CRect(10, 10, 115, 300));
    // The two kinds of a group share one place; the click handlers show one of them.
    const SKindPlace kinds[] = {
        {m_lightrail, L"IDC_RADIO_LIGHTRAIL", L"Lightrail", IDC_NR_LIGHTRAIL_CHECK,
         IDC_NR_LIGHTRAIL_PHOTO, IDC_NR_LIGHTRAIL_COMBO, CRect(18, 18, 160, 34), 18, 160, 60, 240},
        {m_baseboard, L"IDC_RADIO_BASEBOARD", L"BaseBoard", IDC_NR_BASEBOARD_CHECK,
         IDC_NR_BASEBOARD_PHOTO, IDC_NR_BASEBOARD_COMBO, CRect(18, 34, 160, 50), 18, 160, 60, 240},
        {m_crown, L"IDC_RADIO_CROWN", L"Crown", IDC_NR_CROWN_CHECK, IDC_NR_CROWN_PHOTO,
         IDC_NR_CROWN_COMBO, CRect(183, 18, 275, 34), 183, 325, 60, 240},
        {m_counter, L"IDC_RADIO_COUNTER", L"Counter", IDC_NR_COUNTER_CHECK, IDC_NR_COUNTER_PHOTO,
         IDC_NR_COUNTER_COMBO, CRect(183, 34, 275, 50), 183, 325, 60, 240},
    };
    for (const SKindPlace& place : kinds)
        CreateKind(*this, place);
    // Sits right of the counter's box, which ends at 275, and stops at 58, above the photos that
    // start at 60.
    m_btnCounter.Create(L"...", kButtonStyle, CRect(277, 34, 312, 58), this, IDC_NR_COUNTER_BUTTON);
    CDlgDynamic::CreateControls();
}

BOOL CDlgSelectMouldingNOResource::OnInitDialog()
{
    CDlgDynamic::OnInitDialog();
    for (SMouldingKindControls* kind : {&m_crown, &m_counter, &m_lightrail, &m_baseboard})
    {
        UseDialogFont(kind->combo);
        UseDialogFont(kind->check);
        LinkPhoto(*kind, m_strPhotoFolder);
    }
    UseDialogFont(m_btnCounter);
    if (m_pReferences)
    {
        CXComboBox::SetItemListWhere(m_pReferences, &m_crown.combo, L"K", L"kCrown");
        OnSelchangeCrown();
        CXComboBox::SetItemListWhere(m_pReferences, &m_lightrail.combo, L"K", L"kLightrail");
        OnSelchangeLightrail();
        CXComboBox::SetItemListWhere(m_pReferences, &m_baseboard.combo, L"K", L"kBaseboard");
        OnSelchangeBaseBoard();
        CXComboBox::SetItemListWhere(m_pReferences, &m_counter.combo, L"K", L"kCounter");
        OnSelchangeCounter();
    }
    // Needs the filled lists, because it selects entries by ID. It also runs without references,
    // since it decides which kind of each group is visible.
    ApplyPreselection();
    // A list that still has no selection takes its first entry, so ticking its box later finds a
    // model. This follows the preselection so that entries chosen there are kept.
    for (SMouldingKindControls* kind : {&m_crown, &m_counter, &m_lightrail, &m_baseboard})
        if (kind->combo.GetCurSel() < 0 && kind->combo.GetCount() > 0)
            kind->combo.SetCurSel(0);
    return TRUE;
}

// Compares addresses, so kind has to be one of this dialog's four members; the last return serves
// the baseboard.
SMouldingKindControls& CDlgSelectMouldingNOResource::PartnerOf(SMouldingKindControls& kind)
{
    if (&kind == &m_crown)
        return m_counter;
    if (&kind == &m_counter)
        return m_crown;
    if (&kind == &m_lightrail)
        return m_baseboard;
    return m_lightrail;
}

// Goes through the named handlers instead of ClickKind, because those of crown and counter also
// look after the counter button.
void CDlgSelectMouldingNOResource::RunClickHandler(SMouldingKindControls& kind)
{
    if (&kind == &m_crown)
        OnClickCrown();
    else if (&kind == &m_counter)
        OnClickCounter();
    else if (&kind == &m_lightrail)
        OnClickLightrail();
    else
        OnClickBaseBoard();
}

// Moulding items are applied first and the use flags second, and each step unticks the partner, so
// the last one in a group wins. An item of kind kCounter ticks the counter; if m_bUseCrown is set
// and m_bUseCounter is not, the crown is then ticked and the counter cleared. With both flags set
// the counter wins, as its row comes later.
void CDlgSelectMouldingNOResource::ApplyPreselection()
{
    for (POSITION pos = m_pCurrentMouldings ? m_pCurrentMouldings->GetHeadPosition() : nullptr;
         pos;)
    {
        // GetNext moves pos on at once, so the continue statements below cannot stall the loop.
        const CXMLItem* moulding = m_pCurrentMouldings->GetNext(pos);
        const CString id = moulding ? moulding->GetAttribute(L"ID") : CString();
        if (id.IsEmpty())
            continue;
        const CString k = moulding->GetAttribute(L"K");
        // Case is ignored. A kind without controls here, such as kBacksplash, gives null and is
        // passed over.
        SMouldingKindControls* kind = k.CompareNoCase(L"kLightrail") == 0   ? &m_lightrail
                                      : k.CompareNoCase(L"kBaseboard") == 0 ? &m_baseboard
                                      : k.CompareNoCase(L"kCrown") == 0     ? &m_crown
                                      : k.CompareNoCase(L"kCounter") == 0   ? &m_counter
                                                                            : nullptr;
        if (!kind)
            continue;
        kind->check.SetCheck(BST_CHECKED);
        PartnerOf(*kind).check.SetCheck(BST_UNCHECKED);
        if (kind->combo.SelectByAttribute(L"ID", id.Str().c_str(), true) < 0 &&
            kind->combo.GetCount() > 0)
            kind->combo.SetCurSel(0);
        // SetCheck raises no BN_CLICKED, so the handler is run by hand, after the selection,
        // because it shows the photo of the entry selected at that moment.
        RunClickHandler(*kind);
    }
    const struct
    {
        bool use;
        SMouldingKindControls& kind;
    } flags[] = {{m_bUseCrown, m_crown},
                 {m_bUseCounter, m_counter},
                 {m_bUseLightrail, m_lightrail},
                 {m_bUseBaseboard, m_baseboard}};
    for (const auto& flag : flags)
    {
        if (!flag.use)
            continue;
        flag.kind.check.SetCheck(BST_CHECKED);
        PartnerOf(flag.kind).check.SetCheck(BST_UNCHECKED);
        RunClickHandler(flag.kind);
    }
    // A group with neither kind in use shows its first kind, unchecked, so the two never lie
    // on top of each other.
    for (SMouldingKindControls* first : {&m_crown, &m_lightrail})
        if (!IsChecked(first->check) && !IsChecked(PartnerOf(*first).check))
            RunClickHandler(*first);
}

void CDlgSelectMouldingNOResource::ClickKind(SMouldingKindControls& kind,
                                             SMouldingKindControls& partner)
{
    ShowKind(kind, true);
    ShowKind(partner, false);
    const bool checked = IsChecked(kind.check);
    // The partner is cleared only when this kind was ticked. Unticking leaves both clear, so a
    // group holds one kind or none.
    if (checked)
        partner.check.SetCheck(BST_UNCHECKED);
    // The hidden partner's enabled state is left alone; its own click handler sets it when it is
    // shown again.
    EnableKind(kind, checked);
    if (checked)
        ShowEntryPhoto(kind);
}

void CDlgSelectMouldingNOResource::OnClickCrown()
{
    ClickKind(m_crown, m_counter);
    m_counter.photo.ShowWindow(SW_HIDE);
    m_btnCounter.ShowWindow(SW_HIDE);
}

void CDlgSelectMouldingNOResource::OnClickCounter()
{
    ClickKind(m_counter, m_crown);
    const bool checked = IsChecked(m_counter.check);
    // Unticking the counter disables the button but does not hide it; hiding is left to
    // OnClickCrown.
    if (checked)
        m_btnCounter.ShowWindow(SW_SHOW);
    m_btnCounter.EnableWindow(checked);
}

void CDlgSelectMouldingNOResource::OnClickLightrail()
{
    ClickKind(m_lightrail, m_baseboard);
}

void CDlgSelectMouldingNOResource::OnClickBaseBoard()
{
    ClickKind(m_baseboard, m_lightrail);
}

void CDlgSelectMouldingNOResource::OnSelchangeCrown()
{
    ShowEntryPhoto(m_crown);
}

void CDlgSelectMouldingNOResource::OnSelchangeCounter()
{
    ShowEntryPhoto(m_counter);
}

void CDlgSelectMouldingNOResource::OnSelchangeLightrail()
{
    ShowEntryPhoto(m_lightrail);
}

void CDlgSelectMouldingNOResource::OnSelchangeBaseBoard()
{
    ShowEntryPhoto(m_baseboard);
}

void CDlgSelectMouldingNOResource::OnCounterButton()
{
    CDlgSelectCounterNOResource counter;
    counter.m_pReferences = m_pReferences;
    counter.m_strPhotoFolder = m_strPhotoFolder;
    if (counter.DoModal() != IDOK)
        return;
    // The pointers refer to reference entries, which the local dialog does not own, so they
    // outlast it. Cancel returned above and left the earlier choices untouched.
    m_bUseBacksplash = counter.m_bBacksplash;
    m_pBacksplash = counter.m_pBacksplash;
    m_bUseCounterfront = counter.m_bCounterFront;
    m_pCounterfront = counter.m_pCounterFront;
}

void CDlgSelectMouldingNOResource::OnOK()
{
    // Emptied first for all kinds, so one that is no longer used keeps no variables from before.
    for (CXMLDataList* vars : {&m_varsCounter, &m_varsBaseboard, &m_varsBacksplash,
                               &m_varsLightrail, &m_varsCounterfront, &m_varsCrown})
        vars->DeleteAll();
    // Each row binds references to the dialog's output members. The array is const, yet assigning
    // through these references still writes the flags and entries.
    const struct
    {
        SMouldingKindControls& kind;
        bool& use;
        CXMLItem*& entry;
        CXMLDataList& vars;
    } kinds[] = {{m_lightrail, m_bUseLightrail, m_pLightrail, m_varsLightrail},
                 {m_baseboard, m_bUseBaseboard, m_pBaseboard, m_varsBaseboard},
                 {m_crown, m_bUseCrown, m_pCrown, m_varsCrown},
                 {m_counter, m_bUseCounter, m_pCounter, m_varsCounter}};
    for (const auto& k : kinds)
    {
        k.use = IsChecked(k.kind.check);
        // An unticked kind is skipped before its entry is set, so its pointer keeps its former
        // value and the use flag has to be read first.
        if (!k.use)
            continue;
        k.entry = CXComboBox::GetItemAt(-1, &k.kind.combo);
        TakeVars(k.entry, k.vars);
    }
    // Uses the flag the loop has just written, so it has to follow the loop. Without a counter,
    // the backsplash and counter front flags are turned off, whatever the counter dialog or the
    // cabinet's defaults said.
    if (m_bUseCounter)
    {
        // The flag may come from the cabinet's defaults with no entry chosen; the variables then
        // stay empty while the flag stays set.
        if (m_bUseBacksplash && m_pBacksplash)
            TakeVars(m_pBacksplash, m_varsBacksplash);
        if (m_bUseCounterfront && m_pCounterfront)
            TakeVars(m_pCounterfront, m_varsCounterfront);
    }
    else
        m_bUseBacksplash = m_bUseCounterfront = false;
    EndDialog(IDOK);
}

BOOL CDlgSelectMouldingNOResource::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // BN_CLICKED is 0, the value a notifying static also sends when clicked. Photo clicks can
    // therefore arrive here too; their ids are not listed, so they go on to the base.
    if (code == BN_CLICKED)
    {
        switch (id)
        {
        case IDC_NR_CROWN_CHECK:
            return OnClickCrown(), TRUE;
        case IDC_NR_COUNTER_CHECK:
            return OnClickCounter(), TRUE;
        case IDC_NR_LIGHTRAIL_CHECK:
            return OnClickLightrail(), TRUE;
        case IDC_NR_BASEBOARD_CHECK:
            return OnClickBaseBoard(), TRUE;
        case IDC_NR_COUNTER_BUTTON:
            return OnCounterButton(), TRUE;
        default:
            break;
        }
    }
    if (code == CBN_SELCHANGE)
    {
        switch (id)
        {
        case IDC_NR_CROWN_COMBO:
            return OnSelchangeCrown(), TRUE;
        case IDC_NR_COUNTER_COMBO:
            return OnSelchangeCounter(), TRUE;
        case IDC_NR_LIGHTRAIL_COMBO:
            return OnSelchangeLightrail(), TRUE;
        case IDC_NR_BASEBOARD_COMBO:
            return OnSelchangeBaseBoard(), TRUE;
        default:
            break;
        }
    }
    return CDlgDynamic::OnCommand(wParam, lParam);
}
