// CXListCtrlPhoto: the catalog browser's photo list: one entry per XML item, its photo drawn
// above its display name. Photos are read once into a cache the owner keeps (one per browser
// level), found missing ones included, and only when a cell is painted.
#pragma once

#include "ImageHolder.h"
#include "ItemFill.h"
#include "PhotoListDrag.h"
#include "ui/ListCtrl.h"
#include "ui/ToolTip.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

class CXListCtrlPhoto : public CPhotoDragList
{
public:
    // One cached photo: where it was looked for last, its picture, whether it was found.
    class CDRListCtrlPhotos : public CXMLItem
    {
    public:
        bool MatchesKey(const CString& key) const override
        {
            return m_strKey.CompareNoCase(key.Str().c_str()) == 0;
        }
        CString m_strKey;
        CImageHolder m_holder;
        bool m_bFound = false;
    };
    // The photo cache: owns its entries.
    class CDLListCtrlPhotos : public CXMLDataList
    {
    public:
        CDRListCtrlPhotos* FindPhoto(const CString& key) const;
        // Looks the item's photo up in the folders and keeps what was found (or that nothing
        // was).
        CDRListCtrlPhotos* AddPhoto(const CXMLItem& item);
        CString m_strFolder1;
        CString m_strFolder2;
    };

    // The photo view a double click opens (DlgShowPhoto.h).
    class CDlgShowPhoto;

    CXListCtrlPhoto();
    ~CXListCtrlPhoto() override;

    virtual void ClearItems();
    virtual void SetItemList(CXMLDataList* list, bool reset);
    virtual void SetItemListWhere(CXMLDataList* list, const wchar_t* attribute,
                                  const wchar_t* value);

    // Cells of width x f by height, f the screen's height / width / 0.8.
    void SetImageSize(int width, int height);
    void SetPhotoFolders(const CString& primary, const CString& alternative);
    CXMLItem* GetItemAt(int index) const;
    CDRListCtrlPhotos* GetPhotoEntry(int index);

    static int CompareAscending(LPARAM item1, LPARAM item2, LPARAM);
    static int CompareDescending(LPARAM item1, LPARAM item2, LPARAM);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // After the standard handling (the entry under the point selected), the context menu.
    void OnRButtonDown(UINT flags, CPoint point) override;
    // The tooltip follows the entry under the mouse: its whole name, which the two label lines
    // under the photo may cut.
    void OnMouseMove(UINT flags, CPoint point) override;
    CString GetTipText() const { return m_tip.GetText(const_cast<CXListCtrlPhoto*>(this)); }

    CImageList m_images;
    CSize m_photoSize{42, 42};
    int m_nTallest = 0;
    int m_nSortMode = 0; // 0 none, 1 ascending, 2 descending
    bool m_bPhotoView = true;
    bool m_bDrag = true;
    CDLListCtrlPhotos* m_pCache = nullptr;
    // The context menu: the first drop-down of that menu resource, shown on a right click when
    // a receiver is set; its commands go to the receiver.
    UINT m_nMenuId = 0;
    CWnd* m_pMenuReceiver = nullptr;
    bool m_bMenuShown = false; // the last right click showed the menu
    CString m_strFolder1;
    CString m_strFolder2;
    // The drag's own picture: the dragged entry's photo at 32 x 32.
    CImageList m_dragImages;

private:
    CToolTipCtrl m_tip;
    void Fill(CXMLDataList* list, const ItemAdmission& admit, bool selectFirst,
              const CString* remembered);
    void Refill(CXMLDataList* list, const ItemAdmission& admit, bool reset, bool selectFirst);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
    void BeginDrag(const NMLISTVIEW& start);
    CDRListCtrlPhotos* FindOrAddPhoto(const CXMLItem& item);
};
