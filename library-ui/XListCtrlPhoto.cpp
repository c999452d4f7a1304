/*
 * Shows XML items as a photo list whose pictures are painted by custom draw from a cache, not
 * taken from the list's images. A fill collects the admitted items, stores their pointers as entry
 * data, sorts and restores the selection; painting, dragging and the photo view get from that
 * pointer to the photo name. FindOrAddPhoto joins list and cache: the first paint of an entry
 * loads its photo and later ones reuse it. List and cache each hold the two folder names, which
 * must agree. The XML items must outlive the entries that point to them.
 */
#include "XListCtrlPhoto.h"

#include "ControlGeometry.h"
#include "DlgShowPhoto.h"
#include "ItemFill.h"
#include "PictureFiles.h"
#include "XPhoto.h"
#include "ui/Display.h"
#include "ui/Menu.h"

#include <algorithm>

// Entries for photos that were not found are returned as well, which keeps a missing file from
// being looked up at each paint.
CXListCtrlPhoto::CDRListCtrlPhotos*
CXListCtrlPhoto::CDLListCtrlPhotos::FindPhoto(const CString& key) const
{
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        auto* entry = dynamic_cast<CDRListCtrlPhotos*>(GetNext(pos));
        if (entry && entry->MatchesKey(key))
            return entry;
    }
    return nullptr;
}

CXListCtrlPhoto::CDRListCtrlPhotos*
CXListCtrlPhoto::CDLListCtrlPhotos::AddPhoto(const CXMLItem& item)
{
    auto* entry = new CDRListCtrlPhotos;
    const CString photo = item.GetPhoto();
    entry->m_strKey = m_strFolder1 + photo;
    if (!photo.IsEmpty())
    {
        bool found = false;
        // The load's own result counts, not the found flag: a file that exists but cannot be
        // loaded sends the search on to the second folder.
        entry->m_bFound =
            LoadArchivePicture(entry->m_holder, ResolveArchivePicture(entry->m_strKey, found));
        if (!entry->m_bFound && !m_strFolder2.IsEmpty())
        {
            // A photo found nowhere stays under the first folder's name: the list's folders
            // change with the catalog shown, and another first folder may have it.
            const CString second = m_strFolder2 + photo;
            entry->m_bFound =
                LoadArchivePicture(entry->m_holder, ResolveArchivePicture(second, found));
            if (entry->m_bFound)
                entry->m_strKey = second;
        }
    }
    AddItemToList(entry, this);
    return entry;
}

CXListCtrlPhoto::CXListCtrlPhoto() = default;
CXListCtrlPhoto::~CXListCtrlPhoto() = default;

void CXListCtrlPhoto::ClearItems()
{
    DeleteAllItems();
    m_nTallest = 0;
}

// The image list just gives the cells their size; entries are inserted with image -1. By the
// header's formula a 1280 x 1024 screen gives f = 1024 / 1280 / 0.8 = 1 and leaves the width as it
// is.
void CXListCtrlPhoto::SetImageSize(int width, int height)
{
    const CSize screen = AfxGetScreenSize();
    m_images.Create(PhotoCellWidth(width, screen.cx, screen.cy), height, ILC_COLOR24, 0, 1);
    SetImageList(&m_images, LVSIL_NORMAL);
}

// FindOrAddPhoto searches with the list's folders while AddPhoto files under the cache's. Set the
// cache before this call, or a photo could be filed under a key that the next search does not try.
void CXListCtrlPhoto::SetPhotoFolders(const CString& primary, const CString& alternative)
{
    m_strFolder1 = primary;
    m_strFolder2 = alternative;
    if (m_pCache)
    {
        m_pCache->m_strFolder1 = primary;
        m_pCache->m_strFolder2 = alternative;
    }
}

CXMLItem* CXListCtrlPhoto::GetItemAt(int index) const
{
    if (index == -1)
        index = GetNextItem(-1, LVNI_SELECTED);
    return index < 0 ? nullptr : reinterpret_cast<CXMLItem*>(GetItemData(index));
}

void CXListCtrlPhoto::Fill(CXMLDataList* list, const ItemAdmission& admit, bool selectFirst,
                           const CString* remembered)
{
    int selected = -1;
    for (const SFillEntry& entry : CollectEntries(list, admit, DisplayNameText()))
    {
        const int index = InsertItem(GetItemCount(), entry.text.Str().c_str(), -1);
        SetItemData(index, reinterpret_cast<DWORD_PTR>(entry.item));
        if (remembered && selected < 0 && entry.text.CompareNoCase(remembered->Str().c_str()) == 0)
            selected = index;
    }
    // The compare functions receive the entries' item data, so the pointers must be stored before
    // sorting.
    if (m_nSortMode == 1)
        SortItems(CompareAscending, 0);
    else if (m_nSortMode == 2)
        SortItems(CompareDescending, 0);
    if (selected >= 0)
    {
        // Sorting moved the entries: find the remembered one by its text again.
        for (int i = 0; i < GetItemCount(); ++i)
        {
            if (GetItemText(i, 0).CompareNoCase(remembered->Str().c_str()) == 0)
            {
                selected = i;
                break;
            }
        }
    }
    else if (selectFirst && GetItemCount() > 0)
        selected = 0;
    if (selected >= 0)
    {
        SetItemState(selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EnsureVisible(selected, FALSE);
    }
}

void CXListCtrlPhoto::Refill(CXMLDataList* list, const ItemAdmission& admit, bool reset,
                             bool selectFirst)
{
    // A null list leaves the entries as they are, even with reset.
    if (!list)
        return;
    const int previous = GetNextItem(-1, LVNI_SELECTED);
    // Taken before ClearItems, which removes the entry; the text is kept because a refill may give
    // the entry another index.
    const CString remembered = previous >= 0 ? GetItemText(previous, 0) : CString();
    if (reset)
        ClearItems();
    Fill(list, admit, selectFirst, previous >= 0 ? &remembered : nullptr);
}

void CXListCtrlPhoto::SetItemList(CXMLDataList* list, bool reset)
{
    Refill(list, AdmitAll(), reset, true);
}

void CXListCtrlPhoto::SetItemListWhere(CXMLDataList* list, const wchar_t* attribute,
                                       const wchar_t* value)
{
    // Nothing selected when the remembered entry does not come back.
    Refill(list, AdmitWhere(attribute, value), true, false);
}

int CXListCtrlPhoto::CompareAscending(LPARAM item1, LPARAM item2, LPARAM)
{
    const auto* a = reinterpret_cast<const CXMLItem*>(item1);
    const auto* b = reinterpret_cast<const CXMLItem*>(item2);
    if (!a || !b)
        return 0;
    return a->GetDisplayName().CompareNoCase(b->GetDisplayName().Str().c_str());
}

int CXListCtrlPhoto::CompareDescending(LPARAM item1, LPARAM item2, LPARAM data)
{
    return CompareAscending(item2, item1, data);
}

void CXListCtrlPhoto::OnMouseMove(UINT flags, CPoint point)
{
    CPhotoDragList::OnMouseMove(flags, point);
    const int index = HitTest(point);
    const CString text = index >= 0 ? GetItemText(index, 0) : CString();
    // The tip is created at the first mouse move and then changed just when the text differs; away
    // from the entries the text is empty.
    if (!m_tip.GetSafeHwnd())
    {
        m_tip.Create(this);
        m_tip.AddTool(this, text.Str().c_str());
    }
    else if (m_tip.GetText(this) != text)
        m_tip.UpdateTipText(text.Str().c_str(), this);
}

CXListCtrlPhoto::CDRListCtrlPhotos* CXListCtrlPhoto::FindOrAddPhoto(const CXMLItem& item)
{
    if (!m_pCache)
        return nullptr;
    const CString photo = item.GetPhoto();
    CDRListCtrlPhotos* entry = m_pCache->FindPhoto(m_strFolder1 + photo);
    // AddPhoto may have filed the photo under either folder. Without this second search, one found
    // in the second folder would be loaded and added again at each paint.
    if (!entry && !m_strFolder2.IsEmpty())
        entry = m_pCache->FindPhoto(m_strFolder2 + photo);
    return entry ? entry : m_pCache->AddPhoto(item);
}

CXListCtrlPhoto::CDRListCtrlPhotos* CXListCtrlPhoto::GetPhotoEntry(int index)
{
    const CXMLItem* item = GetItemAt(index);
    return item ? FindOrAddPhoto(*item) : nullptr;
}

LRESULT CXListCtrlPhoto::OnCustomDraw(NMLVCUSTOMDRAW* draw)
{
    // Without this answer the control sends no notifications for single items, and the stage
    // handled below is never reached.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    CDC* dc = draw->nmcd.pDC;
    const CRect bounds = EntryBackground(draw->nmcd.rc, m_nTallest);
    const bool marked = (draw->nmcd.uItemState & (CDIS_SELECTED | CDIS_FOCUS)) != 0;
    dc->FillSolidRect(&bounds, marked ? GetSysColor(COLOR_HIGHLIGHT) : GetBkColor());
    const CRect& icon = draw->rcIcon;
    // Centres the photo across the icon area, 2 pixels below its top: with left 10, width 100 and
    // a photo 42 wide, it starts at 10 + 58 / 2 = 39.
    const CRect photo(CPoint(icon.left + (icon.Width() - m_photoSize.cx) / 2, icon.top + 2),
                      m_photoSize);
    const auto* item = reinterpret_cast<const CXMLItem*>(draw->nmcd.lItemlParam);
    if (item && m_pCache)
    {
        CDRListCtrlPhotos* entry = FindOrAddPhoto(*item);
        if (entry && entry->m_bFound)
        {
            entry->m_holder.m_crBackground = GetBkColor();
            entry->m_holder.m_bFit = false;
            entry->m_holder.Draw(dc, photo.TopLeft(), photo.Size(), true);
        }
    }
    // The control's default drawing goes on from here and adds the label over the background.
    return CDRF_DODEFAULT;
}

BOOL CXListCtrlPhoto::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY)
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == NM_CUSTOMDRAW)
        {
            *result = OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            return TRUE;
        }
        if (header->code == LVN_BEGINDRAG)
        {
            if (m_bDrag)
                BeginDrag(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            *result = 0;
            return TRUE;
        }
        // With the photo view on, a double click is the list's own: it opens the view.
        if (header->code == NM_DBLCLK && m_bPhotoView)
        {
            *result = 0;
            if (const CXMLItem* item = GetItemAt(-1))
            {
                bool found = false;
                const CString photo = item->GetPhoto();
                const CString path =
                    ResolveFirstPicture(found, m_strFolder1 + photo, m_strFolder2 + photo);
                if (!path.IsEmpty())
                {
                    CDlgShowPhoto view;
                    view.m_strPath = path;
                    view.DoModal();
                }
            }
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

void CXListCtrlPhoto::BeginDrag(const NMLISTVIEW& start)
{
    m_dragImages.DeleteImageList();
    m_dragImages.Create(32, 32, ILC_COLOR24, 0, 1);
    CBitmap picture;
    picture.CreateBitmap(32, 32, 1, 32, nullptr);
    if (CDRListCtrlPhotos* entry = GetPhotoEntry(start.iItem); entry && entry->m_bFound)
    {
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        memory.SelectObject(&picture);
        entry->m_holder.m_crBackground = GetBkColor();
        entry->m_holder.Draw(&memory, CPoint(0, 0), CSize(32, 32), true);
        // GDI needs the bitmap released from the DC before the image list can read it.
        memory.DeleteDC();
    }
    m_dragImages.Add(&picture);
    m_drag.Begin(*this, m_dragImages, 0, start.ptAction);
}

void CXListCtrlPhoto::OnRButtonDown(UINT flags, CPoint point)
{
    CListCtrl::OnRButtonDown(flags, point);
    m_bMenuShown = false;
    if (!m_nMenuId || !m_pMenuReceiver)
        return;
    CMenu menu;
    if (!menu.LoadMenu(m_nMenuId))
        return;
    m_bMenuShown = true;
    // A menu resource without a drop-down has nothing to show.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // TrackPopupMenu takes screen coordinates, while the mouse message gives client ones.
    CPoint screen = point;
    ClientToScreen(&screen);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, m_pMenuReceiver);
}
