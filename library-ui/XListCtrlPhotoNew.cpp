/*
 * Fills a photo list whose thumbnails are made during the fill, into an image list where image i
 * belongs to entry i. Fill resolves each item's photo in the two folders, takes the thumbnail from
 * the cache or makes it, and falls back to a built-in picture. SetImageSize has to come before a
 * fill, because it creates the image list and fixes the size the pictures are made at. Custom draw
 * paints just the background here and leaves picture and label to the control. The free functions
 * at the end select and read list entries for callers.
 */
#include "XListCtrlPhotoNew.h"

#include "ControlGeometry.h"
#include "InsertionPictures.h"
#include "PictureFiles.h"
#include "XPhoto.h"
#include "services/MessageService.h"
#include "ui/Picture.h"

void CXListCtrlPhotoNew::SetImageSize(int width, int height)
{
    m_images.Create(width, height, ILC_COLOR24, 0, 1);
    m_thumbnailSize = CSize(width, height);
    SetImageList(&m_images, LVSIL_NORMAL);
}

void CXListCtrlPhotoNew::MissingPhotoImage(CBitmap& bitmap)
{
    // The built-in picture of a missing photo, centred on white.
    std::vector<DWORD> white(static_cast<std::size_t>(m_thumbnailSize.cx) * m_thumbnailSize.cy,
                             0x00FFFFFF);
    bitmap.CreateBitmap(m_thumbnailSize.cx, m_thumbnailSize.cy, 1, 32, white.data());
    const std::string& image = MissingPhotoIcon();
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(image.data()),
                                          static_cast<DWORD>(image.size()), TRUE, 0x30000, 0, 0, 0);
    // Without the icon the bitmap stays plain white.
    if (!icon)
        return;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SelectObject(&bitmap);
    const CSize size = AfxGetIconSize(icon);
    // Centres the icon: with a thumbnail 100 wide and an icon 32 wide, it starts at (100 - 32) / 2
    // = 34.
    memory.DrawIcon((m_thumbnailSize.cx - size.cx) / 2, (m_thumbnailSize.cy - size.cy) / 2, icon);
    memory.DeleteDC();
    DestroyIcon(icon);
}

// Puts the thumbnail both in the image list and in the caller's bitmap, which Fill keeps in the
// cache if there is one. A photo that cannot be loaded, fitted or drawn gives the missing-photo
// picture, and that too is cached, so the file is not read again for this path.
void CXListCtrlPhotoNew::MakeThumbnail(const CString& path, CBitmap& bitmap, int index)
{
    if (!m_images.IsCreated() || index < 0 || path.IsEmpty())
        return;
    CImageHolder holder;
    std::unique_ptr<CBitmap> source;
    if (LoadArchivePicture(holder, path))
        source = holder.CopyBitmap();
    const CSize size = source ? source->GetSize() : CSize();
    const CRect place = FitThumbnail(size.cx, size.cy, m_thumbnailSize.cx, m_thumbnailSize.cy);
    // The null test comes first because the drawing call dereferences source.
    if (!source || place.Width() <= 0 || place.Height() <= 0 ||
        !AfxDrawPictureFitted(*source, m_thumbnailSize.cx, m_thumbnailSize.cy, place,
                              RGB(255, 255, 255), bitmap))
        MissingPhotoImage(bitmap);
    m_images.Replace(index, &bitmap);
}

void CXListCtrlPhotoNew::Fill(CXMLDataList* list, const ItemAdmission& admit, bool report)
{
    DeleteAllItems();
    m_images.Remove(-1);
    // Reached after the clearing, so a null or empty list leaves the control empty.
    if (!list || list->IsEmpty())
        return;
    const std::vector<SFillEntry> entries = CollectEntries(list, admit, DisplayNameText());
    // Replace works on images that exist already, so one is reserved per entry: 5 entries get
    // images 0 to 4.
    m_images.SetImageCount(static_cast<int>(entries.size()));
    // Drawing stays off until it is switched on again after the loop; a return from inside the
    // loop would keep the list from repainting.
    SetRedraw(FALSE);
    CString missing;
    for (const SFillEntry& entry : entries)
    {
        const int index = InsertItem(GetItemCount(), entry.text.Str().c_str(), GetItemCount());
        SetItemData(index, reinterpret_cast<DWORD_PTR>(entry.item));
        const CString photo = entry.item->GetPhoto();
        bool found = false;
        const CString path = ResolveFirstPicture(found, m_strFolder1 + photo, m_strFolder2 + photo);
        if (!found)
        {
            if (report)
                missing += L"\n" + m_strFolder1 + photo + L" , " + m_strFolder2 + photo;
            CBitmap placeholder;
            MissingPhotoImage(placeholder);
            m_images.Replace(index, &placeholder);
            // The placeholder is not cached, so the next fill looks for the photo again.
            continue;
        }
        if (m_pCache)
        {
            CXMLItem* cached = nullptr;
            // The cache is searched by resolved path, ignoring case.
            for (POSITION pos = m_pCache->GetHeadPosition(); pos && !cached;)
            {
                CXMLItem* candidate = m_pCache->GetNext(pos);
                if (candidate->GetAttribute(L"Photo").CompareNoCase(path.Str().c_str()) == 0)
                    cached = candidate;
            }
            if (auto* thumbnail = dynamic_cast<CXMLItemListCtrlPhotos*>(cached))
            {
                m_images.Replace(index, &thumbnail->m_bitmap);
                continue;
            }
            auto* thumbnail = new CXMLItemListCtrlPhotos;
            thumbnail->SetAttribute(L"Photo", path.Str().c_str());
            MakeThumbnail(path, thumbnail->m_bitmap, index);
            AddItemToList(thumbnail, m_pCache);
        }
        else
        {
            // The image list keeps its own copy of the picture, so a local bitmap is enough.
            CBitmap temporary;
            MakeThumbnail(path, temporary, index);
        }
    }
    SetRedraw(TRUE);
    // One message per fill names every photo that was not found.
    if (!missing.IsEmpty())
        AfxMessageBox(L"Material not found: " + missing, MB_OK);
    SelectListItem(0, this);
}

void CXListCtrlPhotoNew::SetItemList(CXMLDataList* list)
{
    Fill(list, AdmitAll(), true);
}

void CXListCtrlPhotoNew::SetItemListWhere(CXMLDataList* list, const wchar_t* attribute,
                                          const wchar_t* value)
{
    // A null list returns before Fill and keeps the old entries, whereas SetItemList clears them.
    if (!list)
        return;
    Fill(list, AdmitWhere(attribute, value), false);
}

void CXListCtrlPhotoMaterial::OnDrop(CWnd* target, int, int)
{
    auto* box = dynamic_cast<CXListBoxPhotos*>(target);
    CWnd* parent = GetParent();
    if (!box || !parent || box->GetParent() != parent)
        return;
    // Posted, not sent, so OnDrop returns without waiting for the parent to handle it. The message
    // has the form of a control notification: ID and code in wParam, window handle in lParam.
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(box->GetDlgCtrlID(), kDropCode),
                        reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
}

BOOL CXListCtrlPhotoNew::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_NOTIFY)
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == LVN_BEGINDRAG)
        {
            // The list's own image at the selected entry is the drag picture.
            const int selected = GetNextItem(-1, LVNI_SELECTED);
            if (m_bDrag && selected >= 0)
                m_drag.Begin(*this, m_images, GetItemImage(selected),
                             reinterpret_cast<const NMLISTVIEW*>(lParam)->ptAction);
            *result = 0;
            return TRUE;
        }
        if (header->code == NM_CUSTOMDRAW)
        {
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
            *result = CDRF_DODEFAULT;
            if (draw->nmcd.dwDrawStage == CDDS_PREPAINT)
                *result = CDRF_NOTIFYITEMDRAW;
            else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            {
                const CRect bounds = EntryBackground(draw->nmcd.rc, m_nTallest);
                const bool marked = (draw->nmcd.uItemState & (CDIS_SELECTED | CDIS_FOCUS)) != 0;
                draw->nmcd.pDC->FillSolidRect(&bounds,
                                              marked ? GetSysColor(COLOR_HIGHLIGHT) : GetBkColor());
            }
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}

// A negative index changes no selection; the list is just repainted at once.
void SelectListItem(int index, CListCtrl* list)
{
    if (!list)
        return;
    if (index >= 0)
    {
        list->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->EnsureVisible(index, FALSE);
    }
    if (list->GetSafeHwnd())
        list->UpdateWindow();
}

int SelectListItemByData(CListCtrl* list, void* item)
{
    if (!list || !item)
    {
        SelectListItem(-1, list);
        return -1;
    }
    // Searches from the end, so of several entries with the same data the last wins: at 2 and 5,
    // the result is 5.
    for (int i = list->GetItemCount() - 1; i >= 0; --i)
    {
        if (list->GetItemData(i) == reinterpret_cast<DWORD_PTR>(item))
        {
            SelectListItem(i, list);
            return i;
        }
    }
    SelectListItem(-1, list);
    return -1;
}

void* GetListItemData(int index, CListCtrl* list)
{
    if (!list)
        return nullptr;
    // An index of -1 asks for the first selected entry; without one the result is null.
    if (index == -1)
        index = list->GetNextItem(-1, LVNI_SELECTED);
    if (index < 0)
    {
        SelectListItem(-1, list);
        return nullptr;
    }
    return reinterpret_cast<void*>(list->GetItemData(index));
}
