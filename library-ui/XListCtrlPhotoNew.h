// CXListCtrlPhotoNew: an icon-view list of real thumbnails: each item's photo scaled to fit a
// cell on white (bicubic) and kept in the list's image list, optionally shared through a
// thumbnail cache the owner keeps, so a photo shared by several items is decoded once.
#pragma once

#include "ImageHolder.h"
#include "ItemFill.h"
#include "PhotoListDrag.h"
#include "ui/Controls.h"
#include "ui/ListCtrl.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <memory>

class CXListCtrlPhotoNew : public CPhotoDragList
{
public:
    // One cached thumbnail: "Photo" holds the resolved picture path.
    class CXMLItemListCtrlPhotos : public CXMLItem
    {
    public:
        CBitmap m_bitmap;
    };

    virtual void SetItemList(CXMLDataList* list);
    virtual void SetItemListWhere(CXMLDataList* list, const wchar_t* attribute,
                                  const wchar_t* value);

    void SetImageSize(int width, int height);
    // The thumbnail of the picture at a resolved path into the bitmap and the image list's
    // place; a picture that cannot be decoded gets the missing-photo icon.
    void MakeThumbnail(const CString& path, CBitmap& bitmap, int index);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    CXMLDataList* m_pCache = nullptr;
    CString m_strFolder1;
    CString m_strFolder2;
    bool m_bDrag = true;
    bool m_bPhotoView = true;
    int m_nTallest = 0;
    CImageList m_images;
    CSize m_thumbnailSize{64, 64};

private:
    void Fill(CXMLDataList* list, const ItemAdmission& admit, bool report);
    void MissingPhotoImage(CBitmap& bitmap);
};

// The thumbnail list of the material dialogs: an entry dropped on a CXListBoxPhotos of the same
// dialog is posted to the dialog as that list box's command with code 61.
class CXListCtrlPhotoMaterial : public CXListCtrlPhotoNew
{
public:
    void OnDrop(CWnd* target, int x, int y) override;
    static constexpr UINT kDropCode = 61;
};

// The list box a material drop is aimed at; no behaviour of its own.
class CXListBoxPhotos : public CListBox
{
};

// The selected entry's place (-1 clears it as the list sees fit: nothing changes when no entry
// is selected), shown and repainted at once.
void SelectListItem(int index, CListCtrl* list);
int SelectListItemByData(CListCtrl* list, void* item);
// The item data of an entry, -1: the selected one; null when none is selected.
void* GetListItemData(int index, CListCtrl* list);
