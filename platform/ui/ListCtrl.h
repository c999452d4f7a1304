// CImageList and CListCtrl in icon view, drawn by the layer. The list lays its entries out in
// rows of cells (an image above a label), paints only the cells in view, scrolls with the
// wheel, the keys and its vertical scroll bar (the toolkit's own, at the list's right edge while
// the entries need more rows than the list shows; the cells keep clear of it; its moves arrive
// as WM_VSCROLL with the SB_ codes, the position in pixels), and tells of the user's actions
// through WM_NOTIFY records: first to the
// control itself (OnChildNotify, so a derived list handles its own custom drawing and drags),
// then to the parent.
//
// Custom drawing: a paint cycle starts with CDDS_PREPAINT; when that answers
// CDRF_NOTIFYITEMDRAW, each entry in view gets CDDS_ITEMPREPAINT with its cell (rc) and icon
// rectangle (rcIcon); CDRF_SKIPDEFAULT leaves the entry to the handler.
#pragma once

#include "ui/ShownTexts.h"
#include "ui/Wnd.h"

#include <memory>
#include <vector>

enum : DWORD
{
    LVS_ICON = 0x0000,
    LVS_SINGLESEL = 0x0004,
    LVS_AUTOARRANGE = 0x0100,
    LVS_EX_FULLROWSELECT = 0x0020,
    LVS_EX_HEADERDRAGDROP = 0x0010,
    LVS_EX_ONECLICKACTIVATE = 0x0040,
};
enum : UINT
{
    LVIS_FOCUSED = 0x1,
    LVIS_SELECTED = 0x2,
    LVNI_ALL = 0x0,
    LVNI_SELECTED = 0x2,
    LVIR_BOUNDS = 0,
    LVIR_ICON = 1,
    LVIR_LABEL = 2,
    LVSIL_NORMAL = 0,
    LVIF_STATE = 0x8,
    ILC_COLOR24 = 0x18,
};
enum : UINT
{
    NM_CLICK = static_cast<UINT>(-2),
    NM_DBLCLK = static_cast<UINT>(-3),
    NM_RCLICK = static_cast<UINT>(-5),
    NM_CUSTOMDRAW = static_cast<UINT>(-12),
    LVN_ITEMCHANGED = static_cast<UINT>(-101),
    LVN_BEGINDRAG = static_cast<UINT>(-109),
};
enum : DWORD
{
    CDDS_PREPAINT = 0x1,
    CDDS_ITEM = 0x10000,
    CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT,
    CDRF_DODEFAULT = 0x0,
    CDRF_SKIPDEFAULT = 0x4,
    CDRF_NOTIFYITEMDRAW = 0x20,
    CDIS_SELECTED = 0x1,
    CDIS_FOCUS = 0x10,
};

struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    CPoint ptAction;
    LPARAM lParam = 0;
};

struct NMCUSTOMDRAW
{
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    CDC* pDC = nullptr; // valid during the call only
    CRect rc;
    DWORD_PTR dwItemSpec = 0;
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};

struct NMLVCUSTOMDRAW
{
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = 0;
    COLORREF clrTextBk = 0;
    CRect rcIcon; // the entry's image place
};

// A row of equal images; an index may hold no image (drawn as nothing).
class VLCR_PLATFORM_API CImageList
{
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // A strip from the "BITMAP" resource (or a bitmap) cut into images cx pixels wide and as
    // high as the strip; they are drawn leaving out the pixels of the mask colour. False when
    // the bitmap is missing or narrower than one image.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF maskColor);
    BOOL CreateFromStrip(const CBitmap& strip, int cx, COLORREF maskColor);
    BOOL DeleteImageList();
    bool IsCreated() const { return m_created; }
    CSize GetImageSize() const { return m_size; }
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    // Grows or shrinks the list; new places hold no image.
    BOOL SetImageCount(int count);
    // Appends a copy of the bitmap; its index.
    int Add(const CBitmap* bitmap);
    // A copy of the bitmap at the index (drawn at the list's size); false for a bad index.
    BOOL Replace(int index, const CBitmap* bitmap);
    BOOL Remove(int index); // -1: all
    bool HasImage(int index) const;
    // The image at the list's size, its top-left corner at the point.
    BOOL Draw(CDC* dc, int index, CPoint point) const;

private:
    bool m_created = false;
    CSize m_size;
    std::vector<std::unique_ptr<CBitmap>> m_images;
    bool m_bMasked = false;
    COLORREF m_crMask = 0;
    // Draws a bitmap leaving out the pixels of the key colour.
    static BOOL DrawMasked(CDC& dc, const CBitmap& image, CPoint point, COLORREF key);
};

class VLCR_PLATFORM_API CListCtrl : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const { return m_extendedStyle; }
    CImageList* SetImageList(CImageList* images, int kind);
    CImageList* GetImageList(int kind) const;
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF colour);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The new entry's index (at most the count), -1 on failure.
    int InsertItem(int index, const wchar_t* text, int image = -1);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL SetItemText(int index, int subItem, const wchar_t* text);
    CString GetItemText(int index, int subItem) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int GetItemImage(int index) const;
    // Selected and focused states; a single-selection list drops the selection elsewhere.
    // LVN_ITEMCHANGED tells the change (the layer's own changes as well as the user's).
    BOOL SetItemState(int index, UINT state, UINT mask);
    UINT GetItemState(int index, UINT mask) const;
    // From after start (-1: the first), the next entry with the flags; -1 when none.
    int GetNextItem(int start, UINT flags) const;
    BOOL GetItemRect(int index, RECT* rect, UINT code) const;
    // How the entry's label shows in its label rectangle: whole, in the rows the rectangle holds
    // ending in "…", or taller than the rectangle.
    EShown LabelShowing(int index) const;
    BOOL EnsureVisible(int index, BOOL partialOK);
    // The entry under a client point; -1 when none.
    int HitTest(CPoint point) const;
    BOOL SortItems(PFNLVCOMPARE compare, LPARAM data);
    BOOL Arrange(UINT)
    {
        Invalidate();
        return TRUE;
    }
    // While off, changes do not repaint.
    void SetRedraw(BOOL redraw);
    int GetTopIndex() const;
    // How many entries the last paint drew (those in view).
    int GetLastPaintedCount() const { return m_lastPainted; }
    // The size of one cell (the image place and three label rows).
    CSize GetCellSize() const;
    // The vertical scroll bar: whether it is shown, and where (client coordinates; empty when
    // hidden). The cells lie left of it.
    bool HasVerticalScrollBar() const;
    CRect GetVerticalScrollBarRect() const;
    // The pixel row of the entries shown at the top (what the scroll bar's thumb stands for).
    int GetScrollPos(int bar) const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // The entry under the point becomes selected and focused; the parent hears NM_RCLICK.
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    // The scroll bar's moves: a line is a row of cells, a page the rows in view.
    void OnVScroll(UINT code, UINT position, CWnd* scrollBar) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    UINT OnGetDlgCode() override;

    // Sends the record to the control itself, then to the parent; the answer.
    LRESULT SendNotify(NMHDR& record);
    // A button pressed at a point: focus, the entry there selected, the parent notified; the
    // entry's index or -1.
    int PressAt(CPoint point, UINT notification);

protected:
    // The default drawing of an entry (its image and label).
    void DrawEntry(CDC* dc, int index, const CRect& cell, const CRect& icon);

private:
    struct SItem
    {
        CString text;
        DWORD_PTR data = 0;
        int image = -1;
        UINT state = 0;
    };
    int ColumnCount() const;
    int ColumnsIn(int width) const;
    int ContentHeightIn(int width) const;
    // The client area less the scroll bar while it is shown: where the cells lie.
    CRect ViewRect() const;
    bool NeedsScrollBar() const;
    // Shows, places and sets the scroll bar as the entries and the size ask (hides it when
    // they fit); called wherever they change.
    void UpdateScrollBar();
    // A change of the entries, their images or the size: repaint and the scroll bar set again.
    void Relayout();
    CRect CellRect(int index) const;
    CRect IconRect(const CRect& cell) const;
    int LineHeight() const;
    void ScrollTo(int y);
    int ContentHeight() const;
    void ChangeState(int index, UINT state, UINT mask);

    std::vector<SItem> m_items;
    CImageList* m_pImages = nullptr;
    DWORD m_extendedStyle = 0;
    COLORREF m_background = kNoColour; // until set: the window colour
    static constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);
    int m_scrollY = 0;
    bool m_redraw = true;
    int m_lastPainted = 0;
    bool m_dragArmed = false;
    CPoint m_dragStart;
    int m_dragItem = -1;
};

// Clicks an entry of a list as the user does (press and release in its cell, twice for a
// double click); false when the entry is not there.
VLCR_PLATFORM_API bool AfxClickListItem(CListCtrl& list, int index, bool doubleClick = false);

// The layer's window under a point of the screen (the deepest one), null when none of ours.
VLCR_PLATFORM_API CWnd* AfxWindowFromPoint(CPoint screenPoint);

// The picture that follows the mouse during a drag: one image of an image list in a small
// window of its own that never takes the focus, its hot spot at the mouse.
class VLCR_PLATFORM_API CDragImage
{
public:
    CDragImage();
    ~CDragImage();
    CDragImage(const CDragImage&) = delete;
    CDragImage& operator=(const CDragImage&) = delete;

    BOOL Begin(const CImageList& images, int index, CPoint hotSpot);
    void Enter(CPoint screenPoint);
    void Move(CPoint screenPoint);
    // Hides (or shows again) the picture, so the window under the mouse can be asked.
    void Show(bool show);
    void End();
    bool IsDragging() const { return m_window != nullptr; }
    CWnd* GetWindow() const;

private:
    class CImageWnd;
    std::unique_ptr<CImageWnd> m_window;
    CPoint m_hotSpot;
};
