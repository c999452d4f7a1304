/*
 * Shows a tree of catalog items as a chain of controls, one per level, where the selection in one
 * level supplies the list of the next. BuildLevels turns a description into level objects,
 * CreateLevelWindows gives them windows and LayoutLevels places them, in that order. A changed
 * selection arrives through OnCommand or OnNotify and runs down the chain by CascadeFrom, ending
 * in OnLastLevelSelected. While the code itself fills or selects, m_bFilling keeps the photo
 * lists' change messages from starting another cascade. The panel variant creates its level
 * windows when placed and reports to its parent.
 */
#include "DlgLevels.h"

#include "ChildDialog.h"
#include "LibraryLog.h"
#include "library/LibraryDocuments.h"
#include "settings/Settings.h"
#include "text/NumberText.h"
#include "ui/TabCtrl.h"
#include "xml/XMLItem.h"

namespace
{
// Window styles of the level controls.
constexpr DWORD kListStyle = 0x50A10101;
constexpr DWORD kListExStyle = 0x200;
constexpr DWORD kComboStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_GROUP | WS_TABSTOP | CBS_DROPDOWNLIST | 0x50;
constexpr DWORD kTabStyle = 0x50010000;
constexpr DWORD kTabExStyle = 0x22020;
constexpr DWORD kPhotoStyle = 0x50010100;

int PositiveOr(const CString& text, int fallback)
{
    // A size of 0 or less counts as not given: "80" gives 80, "-5" gives the fallback.
    const int value = ReadLeadingInt(text.Str());
    return value > 0 ? value : fallback;
}
} // namespace

// --- one level -----------------------------------------------------------------------------

CWnd* CDlgLevelItem::GetControl() const
{
    // AddLevel creates just the one control that belongs to m_nKind. For any other kind there is
    // none, so callers have to test for null.
    switch (m_nKind)
    {
    case kCombo:
        return m_pCombo.get();
    case kList:
        return m_pList.get();
    case kTab:
        return m_pTab.get();
    case kPhoto:
        return m_pPhoto.get();
    default:
        return nullptr;
    }
}

// A null list is allowed and comes from a level above without a selection. The photo list has a
// separate call for it.
void CDlgLevelItem::SetItemList(CXMLDataList* list)
{
    switch (m_nKind)
    {
    case kCombo:
        m_pCombo->SetItemList(list, nullptr, true);
        break;
    case kList:
        m_pList->SetItemList(list);
        break;
    case kTab:
        m_pTab->SetItemList(list, nullptr);
        break;
    case kPhoto:
        if (list)
            m_pPhoto->SetItemList(list, true);
        else
            m_pPhoto->ClearItems();
        break;
    default:
        break;
    }
}

void CDlgLevelItem::SetItemListWhere(CXMLDataList* list, const wchar_t* attribute,
                                     const wchar_t* value)
{
    switch (m_nKind)
    {
    case kCombo:
        CXComboBox::SetItemListWhere(list, m_pCombo.get(), attribute, value);
        break;
    case kList:
        CXListBox::SetItemListWhere(list, m_pList.get(), attribute, value);
        break;
    case kTab:
        CXTabCtrl::SetItemListWhere(list, m_pTab.get(), attribute, value);
        break;
    case kPhoto:
        m_pPhoto->SetItemListWhere(list, attribute, value);
        break;
    default:
        break;
    }
}

CXMLItem* CDlgLevelItem::GetItem(int position) const
{
    // Before its window is created a level has no items to give. Position -1 asks for the selected
    // item.
    if (!GetControl() || !GetControl()->GetSafeHwnd())
        return nullptr;
    switch (m_nKind)
    {
    case kCombo:
        return CXComboBox::GetItemAt(position, m_pCombo.get());
    case kList:
        return CXListBox::GetItemAt(position, m_pList.get());
    case kTab:
        return CXTabCtrl::GetTabItem(position, m_pTab.get());
    case kPhoto:
        return m_pPhoto->GetItemAt(position);
    default:
        return nullptr;
    }
}

// Returns the item's position, or -1 if it is not listed. The notify flag reaches only the combo
// box and the list box.
int CDlgLevelItem::SelectItem(CXMLItem* item, bool notify)
{
    if (!item || !GetControl())
        return -1;
    switch (m_nKind)
    {
    case kCombo:
        return CXComboBox::SelectItem(m_pCombo.get(), item, notify);
    case kList:
        return CXListBox::SelectItem(m_pList.get(), item, notify);
    case kTab:
        return CXTabCtrl::SelectTabItem(m_pTab.get(), item);
    case kPhoto:
        // Finds the item by the pointer stored as item data, from the end, so the last of several
        // equal entries wins. Setting the state makes the control send LVN_ITEMCHANGED, which
        // SelectInLevel mutes through m_bFilling.
        for (int i = m_pPhoto->GetItemCount() - 1; i >= 0; --i)
        {
            if (m_pPhoto->GetItemData(i) == reinterpret_cast<DWORD_PTR>(item))
            {
                m_pPhoto->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED,
                                       LVIS_SELECTED | LVIS_FOCUSED);
                m_pPhoto->EnsureVisible(i, FALSE);
                return i;
            }
        }
        return -1;
    default:
        return -1;
    }
}

void CDlgLevelItem::MoveInto(const RECT& rect)
{
    // Remembered even without a window, because CreateLevelWindows uses it as the first position.
    m_rcArea = rect;
    CWnd* control = GetControl();
    if (!control || !control->GetSafeHwnd())
        return;
    CRect inner = rect;
    // An area of 200 by 100 with margins 4 and 3 leaves the control 192 by 94.
    inner.DeflateRect(m_nMarginX, m_nMarginY);
    if (m_nKind == kCombo)
    {
        // The toolkit's combo box draws its list apart: the window keeps its own height
        // instead of the list's.
        CRect own;
        control->GetWindowRect(&own);
        control->MoveWindow(inner.left, inner.top, inner.Width(), own.Height());
    }
    else
        control->MoveWindow(&inner);
}

// --- browser -------------------------------------------------------------------------------

CDlgLevels::CDlgLevels()
{
    m_strPhotoFolder1 = g_strDataFolder + L"\\Photos\\";
}

CDlgLevels::~CDlgLevels()
{
    DeleteLevels();
}

void CDlgLevels::DescribeExtraControl(const CString&, CXMLItem*) {}

// Records one level of the description, column by column, for BuildLevels to read. Negative levels
// are ignored.
void CDlgLevels::DescribeLevel(int level, const CString& control, CXMLItem* divide)
{
    if (level < 0)
        return;
    const auto put = [level](std::vector<CString>& column, const CString& value)
    {
        // Levels may come in any order: if level 2 comes first, the column grows to three entries,
        // with 0 and 1 empty until they are described.
        if (static_cast<int>(column.size()) <= level)
            column.resize(level + 1);
        column[level] = value;
    };
    put(m_kinds, control);
    put(m_imageX, divide->GetAttribute(L"ImageSizeX"));
    put(m_imageY, divide->GetAttribute(L"ImageSizeY"));
    put(m_bitmapX, divide->GetAttribute(L"BitmapSizeX"));
    put(m_bitmapY, divide->GetAttribute(L"BitmapSizeY"));
    // Only photo levels write this column, so it can be shorter than the others; BuildLevels
    // checks the length before reading.
    if (control.CompareNoCase(L"ListCtrlPhoto") == 0)
        put(m_dblClick, divide->GetAttribute(L"SetUseDblClick"));
}

void CDlgLevels::BuildLevels()
{
    // Clearing this column is enough, as its length sets the number of levels and each described
    // level overwrites its own entries in the others.
    m_kinds.clear();
    DeleteLevels();
    if (!m_pDescription)
        return;
    RegisterLevelDivides(m_pDescription, *this);
    // A provisional area for every level until LayoutLevels gives the real one.
    const CRect initial(0, 0, 500, 500);
    for (std::size_t level = 0; level < m_kinds.size(); ++level)
    {
        const CString& kind = m_kinds[level];
        if (kind.CompareNoCase(L"ListBox") == 0)
            AddLevel(CDlgLevelItem::kList, kListStyle, kListExStyle, initial);
        else if (kind.CompareNoCase(L"ComboBox") == 0)
            AddLevel(CDlgLevelItem::kCombo, kComboStyle, 0, initial);
        else if (kind.CompareNoCase(L"TabCtrl") == 0)
            AddLevel(CDlgLevelItem::kTab, kTabStyle, kTabExStyle, initial);
        else if (kind.CompareNoCase(L"ListCtrlPhoto") == 0)
        {
            AddLevel(CDlgLevelItem::kPhoto, kPhotoStyle, 0, initial);
            // AddLevel has just appended this level, so it is the last one.
            CDlgLevelItem& photo = *m_levels.back();
            const auto at = [level](const std::vector<CString>& column)
            { return level < column.size() ? column[level] : CString(); };
            photo.m_nImageX = PositiveOr(at(m_imageX), 69);
            photo.m_nImageY = PositiveOr(at(m_imageY), 69);
            photo.m_nBitmapX = PositiveOr(at(m_bitmapX), 64);
            photo.m_nBitmapY = PositiveOr(at(m_bitmapY), 64);
            photo.m_strPhotoFolder1 = m_strPhotoFolder1;
            photo.m_strPhotoFolder2 = m_strPhotoFolder2;
            photo.m_bDblClick = at(m_dblClick) == L"1";
        }
    }
}

// Only a combo box with a window has a minimum, its own height plus both margins: 24 pixels with a
// margin of 3 give 30. Any other level answers 0.
int CDlgLevels::GetLevelMinimumHeight(int level) const
{
    const CDlgLevelItem* item = GetLevel(level);
    if (!item || item->m_nKind != CDlgLevelItem::kCombo || !item->m_pCombo ||
        !item->m_pCombo->GetSafeHwnd())
        return 0;
    CRect own;
    item->m_pCombo->GetWindowRect(&own);
    return own.Height() + 2 * item->m_nMarginY;
}

void CDlgLevels::SetPhotoFolders(const CString& first, const CString& second)
{
    // The folders are kept in three places: here for levels built later, in each photo level for a
    // window still to be created, and in the control if it already has one.
    m_strPhotoFolder1 = first;
    m_strPhotoFolder2 = second;
    for (auto& level : m_levels)
    {
        if (level->m_nKind != CDlgLevelItem::kPhoto)
            continue;
        level->m_strPhotoFolder1 = first;
        level->m_strPhotoFolder2 = second;
        if (level->m_pPhoto && level->m_pPhoto->GetSafeHwnd())
        {
            level->m_pPhoto->SetPhotoFolders(first, second);
            level->m_pPhoto->Invalidate();
        }
    }
}

// Creates the control object but no window, and returns the control id by which OnCommand and
// OnNotify find the level again.
UINT CDlgLevels::AddLevel(int kind, DWORD style, DWORD exStyle, const RECT& rect)
{
    auto level = std::make_unique<CDlgLevelItem>();
    level->m_nKind = kind;
    level->m_nID = m_nNextID++;
    level->m_dwStyle = style;
    level->m_dwExStyle = exStyle;
    level->m_rcArea = rect;
    level->m_nMarginX = m_nMarginX;
    level->m_nMarginY = m_nMarginY;
    switch (kind)
    {
    case CDlgLevelItem::kCombo:
        level->m_pCombo = std::make_unique<CXComboBoxHighlighted>();
        break;
    case CDlgLevelItem::kList:
        level->m_pList = std::make_unique<CXListBox>();
        break;
    case CDlgLevelItem::kTab:
        level->m_pTab = std::make_unique<CXTabCtrl>();
        break;
    case CDlgLevelItem::kPhoto:
        level->m_pPhoto = std::make_unique<CXListCtrlPhoto>();
        break;
    default:
        break;
    }
    // Copied before the move, after which level no longer points to anything.
    const UINT id = level->m_nID;
    m_levels.push_back(std::move(level));
    return id;
}

void CDlgLevels::DeleteLevels()
{
    // Removes the levels from last to first. Pointers obtained from GetLevel are invalid
    // afterwards.
    while (!m_levels.empty())
        m_levels.pop_back();
}

// Needs the dialog's own window as parent and the levels already built; it does nothing for an
// empty browser.
void CDlgLevels::CreateLevelWindows()
{
    for (auto& level : m_levels)
    {
        BOOL made = FALSE;
        const RECT& area = level->m_rcArea;
        switch (level->m_nKind)
        {
        case CDlgLevelItem::kList:
            made = level->m_pList->CreateEx(level->m_dwExStyle, L"LISTBOX", L"Hi", level->m_dwStyle,
                                            area, this, level->m_nID);
            break;
        case CDlgLevelItem::kCombo:
            made = level->m_pCombo->Create(level->m_dwStyle, area, this, level->m_nID);
            break;
        case CDlgLevelItem::kTab:
            made = level->m_pTab->Create(level->m_dwStyle, area, this, level->m_nID);
            break;
        case CDlgLevelItem::kPhoto:
            made = level->m_pPhoto->Create(level->m_dwStyle, area, this, level->m_nID);
            if (made)
            {
                CXListCtrlPhoto& photo = *level->m_pPhoto;
                photo.SetImageSize(level->m_nImageX, level->m_nImageY);
                photo.SetExtendedStyle(0x70);
                // The control borrows the cache of its level. Levels are held by pointer, so this
                // address stays valid when m_levels grows.
                photo.m_pCache = &level->m_photoCache;
                photo.m_photoSize = CSize(level->m_nBitmapX, level->m_nBitmapY);
                photo.m_bPhotoView = level->m_bDblClick;
                photo.SetPhotoFolders(level->m_strPhotoFolder1, level->m_strPhotoFolder2);
            }
            break;
        default:
            break;
        }
        if (!made)
        {
            // A failed control does not stop the others; its level stays in the chain without a
            // window.
            AfxMessageBox(L"Failed to create DlgItem.", MB_OK);
            continue;
        }
        level->GetControl()->SetFont(GetFont());
    }
}

void CDlgLevels::LayoutLevels(const RECT& rect)
{
    // The browser passes itself along to take the results: MoveLevelInto for the levels and
    // PlaceListWidthWindow for the extra window.
    if (m_pDescription)
        LayoutLevelDivides(m_pDescription->FindChildList(L"Divide"), rect, this);
}

void CDlgLevels::MoveLevelInto(int level, const RECT& rect)
{
    if (CDlgLevelItem* item = GetLevel(level))
        item->MoveInto(rect);
}

void CDlgLevels::PlaceListWidthWindow(const CString& control, const RECT& rect)
{
    if (control.CompareNoCase(L"ListWidth") != 0 || !m_pListWidthWindow ||
        !m_pListWidthWindow->GetSafeHwnd())
        return;
    m_pListWidthWindow->MoveWindow(&rect, TRUE);
}

CDlgLevelItem* CDlgLevels::GetLevel(int level) const
{
    // Out-of-range levels give null, so callers may pass an unchecked number but must test the
    // result.
    return level >= 0 && level < GetLevelCount() ? m_levels[level].get() : nullptr;
}

CXMLDataList* CDlgLevels::ChildListOfSelection(int level)
{
    // The child list is looked up under the selected item's own element name, so levels are nested
    // elements of the same name. Without a selection the result is null, which empties the level
    // below.
    CXMLItem* selection = GetLevelItem(level, -1);
    return selection ? selection->FindChildList(selection->GetElementName().Str().c_str())
                     : nullptr;
}

// Fills one level and, with cascade, all below it. For three levels, a start at 0 fills 0, then 1
// from the selection in 0, then 2 from that in 1. The last level alone reports, once, and notify
// decides whether as a selection or merely as filled.
void CDlgLevels::FillLevel(int level, CXMLDataList* list, bool cascade, bool notify)
{
    CDlgLevelItem* item = GetLevel(level);
    if (!item)
        return;
    m_bFilling = true;
    item->SetItemList(list);
    m_bFilling = false;
    const bool last = level == GetLevelCount() - 1;
    if (cascade && !last)
        FillLevel(level + 1, ChildListOfSelection(level), true, notify);
    if (last)
    {
        if (notify)
            OnLastLevelSelected();
        else
            OnLastLevelFilled();
    }
}

void CDlgLevels::CascadeFrom(int level)
{
    if (level == GetLevelCount() - 1)
    {
        OnLastLevelSelected();
        return;
    }
    // Goes downwards because each level needs the new selection of the one above. Cascade is off
    // since this loop already visits every level; only the last FillLevel reports.
    for (int k = level + 1; k < GetLevelCount(); ++k)
        FillLevel(k, ChildListOfSelection(k - 1), false, true);
}

CXMLItem* CDlgLevels::GetLevelItem(int level, int position)
{
    if (m_levels.empty())
        return nullptr;
    CDlgLevelItem* item = GetLevel(level);
    if (!item)
    {
        LogOnce(L"Catalog browser: level " + IntToString(level) + L" asked of a browser of " +
                IntToString(GetLevelCount()) + L" levels.");
        return nullptr;
    }
    return item->GetItem(position);
}

int CDlgLevels::SelectInLevel(CXMLItem* item, int level, bool notify)
{
    // A browser without levels answers 0 rather than -1, so SelectItemPath takes the item as
    // found.
    if (m_levels.empty())
        return 0;
    CDlgLevelItem* target = GetLevel(level);
    if (!item || !target || !target->GetControl())
        return -1;
    m_bFilling = true;
    const int position = target->SelectItem(item, notify);
    m_bFilling = false;
    return position;
}

// Selects an item even if its level does not list it yet. The parent is first selected one level
// up, by the same method, then this level is refilled with the parent's children. Returns the
// level at which the path was already listed: if an item of level 2 is missing but its parent
// stands in level 1, the result is 1. It is -1 if no ancestor was listed.
int CDlgLevels::SelectItemPath(CXMLItem* item, int level, bool notify)
{
    if (!item || level < 0)
        return -1;
    // Parents are selected silently, since only the last level may notify.
    const bool notifyHere = notify && level == GetLevelCount() - 1;
    if (SelectInLevel(item, level, notifyHere) >= 0)
        return level;
    CXMLItem* parent = item->GetParentItem();
    if (level == 0 || !parent)
        return -1;
    const int found = SelectItemPath(parent, level - 1, notify);
    if (CDlgLevelItem* target = GetLevel(level))
    {
        m_bFilling = true;
        target->SetItemList(parent->FindChildList(item->GetElementName().Str().c_str()));
        m_bFilling = false;
    }
    SelectInLevel(item, level, notifyHere);
    return found;
}

CDlgLevelItem* CDlgLevels::FindLevelByControlId(int id, int* level) const
{
    for (int i = 0; i < GetLevelCount(); ++i)
    {
        if (static_cast<int>(m_levels[i]->m_nID) == id)
        {
            if (level)
                *level = i;
            return m_levels[i].get();
        }
    }
    if (level)
        *level = -1;
    return nullptr;
}

BOOL CDlgLevels::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (auto& level : m_levels)
    {
        // The level windows were made in OnCreate, before the dialog had received its font, so the
        // font is handed out again.
        if (CWnd* control = level->GetControl(); control && control->GetSafeHwnd())
            control->SetFont(GetFont());
    }
    if (m_pDescription)
        SetWindowText(m_pDescription->GetDisplayName().Str().c_str());
    return TRUE;
}

int CDlgLevels::OnCreate(CREATESTRUCT* create)
{
    if (CDialog::OnCreate(create) == -1)
        return -1;
    CreateLevelWindows();
    return 0;
}

BOOL CDlgLevels::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    int level = -1;
    if (id >= 1024 && FindLevelByControlId(id, &level))
    {
        // List boxes and combo boxes share these codes: 1 for a changed selection, 2 for a double
        // click. The message goes on to the base class in either case.
        if (HIWORD(wParam) == 1)
            CascadeFrom(level);
        else if (HIWORD(wParam) == 2)
            OnLastLevelDblClk();
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgLevels::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    int level = -1;
    const BOOL handled = CDialog::OnNotify(wParam, lParam, result);
    if (!FindLevelByControlId(static_cast<int>(header->idFrom), &level))
        return handled;
    if (header->code == TCN_SELCHANGE)
        CascadeFrom(level);
    else if (header->code == LVN_ITEMCHANGED)
    {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // One click can send several of these messages, for the entry losing the selection as well
        // as the one gaining it. Only the change to selected and focused together starts a
        // cascade.
        if (!m_bFilling && change->uNewState == (LVIS_SELECTED | LVIS_FOCUSED))
            CascadeFrom(level);
    }
    else if (header->code == NM_DBLCLK)
        OnLastLevelDblClk();
    return handled;
}

// --- panel ---------------------------------------------------------------------------------

int CDlgChildLevels::OnCreate(CREATESTRUCT* create)
{
    // Panels make their level windows when they are placed.
    return CDialog::OnCreate(create);
}

// The levels must have been built before this call, as their windows are created here. If the
// panel itself cannot be created, nothing further is done. A placeholder id of 0 means that the
// panel's own id marks the place.
void CDlgChildLevels::CreateOverPlaceholder(int ownId, CWnd* parent, int placeholderId)
{
    m_pPanelParent = parent;
    m_nOwnId = ownId;
    m_nPlaceholderId = placeholderId;
    if (!Create(GetTemplateID(), parent))
        return;
    CreateLevelWindows();
    PlacePanelOverPlaceholder(*this, parent, placeholderId ? placeholderId : ownId);
}

void CDlgChildLevels::LayoutInWindow()
{
    if (!GetSafeHwnd())
        return;
    CRect rect;
    GetWindowRect(&rect);
    // The window's rectangle is in screen coordinates, while the levels are placed in client ones.
    ScreenToClient(&rect);
    LayoutLevels(rect);
}

LRESULT CDlgChildLevels::NotifyParent(void* object, UINT code)
{
    // Sent under the placeholder's id if there is one, so the parent handles the panel like the
    // control it covers.
    return SendPanelNotification(*this, m_pPanelParent,
                                 m_nPlaceholderId ? m_nPlaceholderId : m_nOwnId, code, object);
}

void CDlgChildLevels::OnLastLevelSelected()
{
    // The item is null when there are no levels or nothing is selected, so the parent has to allow
    // for that; the same goes for the double click below.
    NotifyParent(m_levels.empty() ? nullptr : GetLevelItem(GetLevelCount() - 1, -1),
                 kLevelsLastSelected);
}

void CDlgChildLevels::OnLastLevelDblClk()
{
    NotifyParent(m_levels.empty() ? nullptr : GetLevelItem(GetLevelCount() - 1, -1), kLevelsDblClk);
}

UINT CDlgChildLevelsInsert::GetTemplateID() const
{
    return 1019;
}
