// CDlgLevels: the catalog browser: a chain of levels, one control each (list box, combo box,
// tab strip or photo list), built from a browser description of "data/MediaLevels.xml".
// Selecting an entry in one level fills the next with the children of the selected item that
// bear its element name, down to the last level, whose selection is what the browser is for.
// CDlgChildLevels is the browser as a panel over a placeholder of a parent dialog, telling the
// parent of the last level's selection (-101) and of double clicks (-108).
#pragma once

#include "MediaLevelLayout.h"
#include "XComboBox.h"
#include "XListBox.h"
#include "XListCtrlPhoto.h"
#include "XTabCtrl.h"
#include "ui/Dialog.h"

#include <memory>
#include <vector>

class CDlgLevelItem
{
public:
    enum EKind
    {
        kCombo = 1,
        kList = 2,
        kTab = 3,
        kPhoto = 4,
    };

    CWnd* GetControl() const;
    void SetItemList(CXMLDataList* list);
    void SetItemListWhere(CXMLDataList* list, const wchar_t* attribute, const wchar_t* value);
    // The item at a position of the control, -1: its selection; null when none.
    CXMLItem* GetItem(int position) const;
    int SelectItem(CXMLItem* item, bool notify);
    // Keeps the area and moves the control into it, inset by the margins (a combo box gets
    // the height of its drop-down list).
    void MoveInto(const RECT& rect);

    CString m_strPhotoFolder1;
    CString m_strPhotoFolder2;
    std::unique_ptr<CXComboBoxHighlighted> m_pCombo;
    std::unique_ptr<CXListBox> m_pList;
    std::unique_ptr<CXTabCtrl> m_pTab;
    std::unique_ptr<CXListCtrlPhoto> m_pPhoto;
    CXListCtrlPhoto::CDLListCtrlPhotos m_photoCache;
    int m_nKind = 0;
    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    CRect m_rcArea;
    int m_nImageX = 69, m_nImageY = 69, m_nBitmapX = 64, m_nBitmapY = 64;
    int m_nMarginX = 0, m_nMarginY = 0;
    bool m_bDblClick = false;
};

class CDlgLevels : public CDialog, public ILevelBrowser
{
public:
    CDlgLevels();
    ~CDlgLevels() override;

    virtual void OnLastLevelSelected() {}
    virtual void OnLastLevelDblClk() {}
    virtual void OnLastLevelFilled() {}
    void DescribeExtraControl(const CString& control, CXMLItem* divide) override;
    void DescribeLevel(int level, const CString& control, CXMLItem* divide) override;
    virtual void FillLevel(int level, CXMLDataList* list, bool cascade, bool notify);
    virtual void LayoutLevels(const RECT& rect);
    virtual void CreateLevelWindows();

    void BuildLevels();
    // The two folders the photo lists look for their pictures in (each with a trailing
    // separator), given to the levels already built and their lists.
    void SetPhotoFolders(const CString& first, const CString& second);
    UINT AddLevel(int kind, DWORD style, DWORD exStyle, const RECT& rect);
    void DeleteLevels();
    // The item at a position of a level (-1: its selection); null without it. A level the
    // browser does not have is logged once and gives null.
    CXMLItem* GetLevelItem(int level, int position);
    int SelectInLevel(CXMLItem* item, int level, bool notify);
    // Selects the item in the level, showing its ancestors in the levels above first; the
    // level where the highest ancestor was found listed, -1 when none was.
    int SelectItemPath(CXMLItem* item, int level, bool notify);
    CDlgLevelItem* FindLevelByControlId(int id, int* level = nullptr) const;
    int GetLevelCount() const override { return static_cast<int>(m_levels.size()); }
    void MoveLevelInto(int level, const RECT& rect) override;
    void PlaceListWidthWindow(const CString& control, const RECT& rect) override;
    int GetLevelMinimumHeight(int level) const override;
    CDlgLevelItem* GetLevel(int level) const;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(CREATESTRUCT* create) override;

    CXMLItem* m_pDescription = nullptr;
    CXMLDataList* m_pFirstList = nullptr;
    CString m_strPhotoFolder1;
    CString m_strPhotoFolder2;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
    UINT m_nNextID = 1024;
    CWnd* m_pListWidthWindow = nullptr;

protected:
    // Refills the levels after n from the selections above them.
    void CascadeFrom(int level);
    CXMLDataList* ChildListOfSelection(int level);

    std::vector<std::unique_ptr<CDlgLevelItem>> m_levels;
    // The descriptions by level number: kind, image and picture sizes, double click.
    std::vector<CString> m_kinds, m_imageX, m_imageY, m_bitmapX, m_bitmapY, m_dblClick;
    // While the browser fills a level itself, the photo lists' selection changes are not the
    // user's and start no cascade.
    bool m_bFilling = false;
};

class CDlgChildLevels : public CDlgLevels
{
public:
    virtual void LayoutInWindow();
    virtual void UpdateFromSelection() {}
    virtual UINT GetTemplateID() const = 0;

    void CreateOverPlaceholder(int ownId, CWnd* parent, int placeholderId);
    LRESULT NotifyParent(void* object, UINT code);
    void OnLastLevelSelected() override;
    void OnLastLevelDblClk() override;
    int OnCreate(CREATESTRUCT* create) override;

    CWnd* m_pPanelParent = nullptr;
    int m_nPlaceholderId = 0;
    int m_nOwnId = 0;
};

// Notification codes of the browser panels.
enum : UINT
{
    kLevelsLastSelected = static_cast<UINT>(-101),
    kLevelsDblClk = static_cast<UINT>(-108),
};

// The decoration browser panel (template 1019).
class CDlgChildLevelsInsert : public CDlgChildLevels
{
public:
    UINT GetTemplateID() const override;
};
