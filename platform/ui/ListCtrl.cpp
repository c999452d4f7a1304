/*
 * Implements a list of icons with labels that does its own layout, painting, scrolling and
 * selection, together with the image list it draws from and the small window that follows a drag.
 * Cell positions are not stored: they are worked out from the entry's index, the view's width and
 * m_scrollY whenever something paints, scrolls or looks for the entry under the mouse. Changes of
 * state go through ChangeState, which tells the parent by SendNotify. The toolkit's scroll bar
 * sends its moves to the list as messages, and ScrollTo clamps them, stores the position and lays
 * the list out again.
 */
#include "ui/ListCtrl.h"

#include "ui/ModalDriver.h"
#include "ui/Picture.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/scrolbar.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>

namespace
{
constexpr int kCellMargin = 7;   // each side of the image
constexpr int kIconTop = 2;      // the image's distance from the cell's top
constexpr int kLabelGap = 3;     // between the image and the label
constexpr int kLabelRows = 3;    // a label's rows: longer ones end in an ellipsis
// Used for measuring and for drawing alike, so that the highlight and LabelShowing agree with the
// text on the screen.
constexpr UINT kLabelFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr int kDragDistance = 4; // pixels the mouse moves with the button down before a drag
constexpr COLORREF kHighlightText = RGB(255, 255, 255);

// The list's vertical scroll bar: the toolkit's, a child of the list's window. It never takes
// the focus (the keys stay with the list) and tells its moves to the list as WM_VSCROLL.
class CListScrollBar : public wxScrollBar
{
public:
    explicit CListScrollBar(wxWindow* list)
        : wxScrollBar(list, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL)
    {
        const std::pair<wxEventTypeTag<wxScrollEvent>, UINT> kCodes[] = {
            {wxEVT_SCROLL_TOP, SB_TOP},           {wxEVT_SCROLL_BOTTOM, SB_BOTTOM},
            {wxEVT_SCROLL_LINEUP, SB_LINEUP},     {wxEVT_SCROLL_LINEDOWN, SB_LINEDOWN},
            {wxEVT_SCROLL_PAGEUP, SB_PAGEUP},     {wxEVT_SCROLL_PAGEDOWN, SB_PAGEDOWN},
            {wxEVT_SCROLL_THUMBTRACK, SB_THUMBTRACK}, {wxEVT_SCROLL_THUMBRELEASE, SB_THUMBPOSITION}};
        for (const auto& [type, code] : kCodes)
        {
            // A lambda cannot capture a structured binding before C++20, so the code is copied to
            // a plain variable first.
            const UINT told = code;
            Bind(type,
                 [this, told](wxScrollEvent& event)
                 {
                     // Looked up at each event, as the bar knows its parent only as a toolkit
                     // window; without a CWnd behind that window the move is dropped.
                     CWnd* list = WndOf(GetParent());
                     if (list)
                         list->SendMessage(WM_VSCROLL,
                                           MAKEWPARAM(told, std::max(0, event.GetPosition())), 0);
                 });
        }
    }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

// The bar is searched for among the window's children each time. No pointer to it is kept that
// could outlive it when the toolkit destroys the window.
CListScrollBar* ScrollBarOf(const wxWindow* list)
{
    if (!list)
        return nullptr;
    for (wxWindow* child : list->GetChildren())
        if (auto* bar = dynamic_cast<CListScrollBar*>(child))
            return bar;
    return nullptr;
}

// The list's scroll bar, made (hidden) when it has none yet.
CListScrollBar* MakeScrollBar(wxWindow* list)
{
    CListScrollBar* bar = ScrollBarOf(list);
    if (!bar && list)
    {
        // The parent window owns the bar and deletes it along with itself.
        bar = new CListScrollBar(list);
        bar->Hide();
    }
    return bar;
}

// The width the toolkit gives a vertical scroll bar (asked once, of the first list's bar).
int ScrollBarWidth(wxWindow* list)
{
    static int width = 0;
    // Asking for the width makes the list's bar, still hidden. The answer is shared by all lists;
    // the 16 below stands in while there is no window to ask and is not stored, so a later call
    // asks again.
    if (width <= 0 && list)
        width = std::max(8, MakeScrollBar(list)->GetBestSize().x);
    return width > 0 ? width : 16;
}
} // namespace

// --- image list ------------------------------------------------------------------------------

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT, int initial, int)
{
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_size = CSize(cx, cy);
    (void)initial; // the list starts empty and grows as images come
    m_images.clear();
    m_created = true;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    m_images.clear();
    m_created = false;
    return TRUE;
}

BOOL CImageList::SetImageCount(int count)
{
    if (!m_created || count < 0)
        return FALSE;
    // New slots are empty, and HasImage denies them until Replace fills them; a smaller count
    // drops the images at the end.
    m_images.resize(static_cast<std::size_t>(count));
    return TRUE;
}

int CImageList::Add(const CBitmap* bitmap)
{
    if (!m_created)
        return -1;
    // The slot comes first and Replace fills it, so a null bitmap takes up an index too and the
    // images after it keep the numbers their callers expect.
    m_images.emplace_back();
    const int index = GetImageCount() - 1;
    Replace(index, bitmap);
    return index;
}

BOOL CImageList::Replace(int index, const CBitmap* bitmap)
{
    if (!m_created || index < 0 || index >= GetImageCount())
        return FALSE;
    if (!bitmap || !bitmap->IsCreated())
    {
        m_images[index].reset();
        return TRUE;
    }
    // Copied into a new bitmap before the slot is touched: when the copy fails, the old image
    // stays.
    auto copy = std::make_unique<CBitmap>();
    if (!AfxCopyBitmap(*bitmap, *copy))
        return FALSE;
    m_images[index] = std::move(copy);
    return TRUE;
}

BOOL CImageList::Remove(int index)
{
    // An index of -1 empties the list, which stays created and can be added to again.
    if (index == -1)
    {
        m_images.clear();
        return TRUE;
    }
    if (index < 0 || index >= GetImageCount())
        return FALSE;
    // The images behind this one move down by one, but the image numbers held by list entries are
    // not adjusted.
    m_images.erase(m_images.begin() + index);
    return TRUE;
}

bool CImageList::HasImage(int index) const
{
    return index >= 0 && index < GetImageCount() && m_images[index];
}

BOOL CImageList::Draw(CDC* dc, int index, CPoint point) const
{
    if (!dc || !HasImage(index))
        return FALSE;
    if (m_bMasked)
        return DrawMasked(*dc, *m_images[index], point, m_crMask);
    return dc->DrawState(point, m_size, m_images[index].get(), DSS_NORMAL);
}

// --- list -----------------------------------------------------------------------------------

COLORREF CListCtrl::GetBkColor() const
{
    // Without a colour of its own the list asks for the system's at each paint, so it follows a
    // change of that colour.
    return m_background == kNoColour ? GetSysColor(COLOR_WINDOW) : m_background;
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"VlcrListView", L"", style, rect, parent, id);
}

DWORD CListCtrl::SetExtendedStyle(DWORD style)
{
    const DWORD old = m_extendedStyle;
    m_extendedStyle = style;
    return old;
}

// Only the pointer is kept, so the images must live as long as the list uses them. The cell size
// comes from the image size, hence the new layout; the previous pointer goes back to the caller.
CImageList* CListCtrl::SetImageList(CImageList* images, int)
{
    CImageList* old = m_pImages;
    m_pImages = images;
    Relayout();
    return old;
}

CImageList* CListCtrl::GetImageList(int) const
{
    return m_pImages;
}

BOOL CListCtrl::SetBkColor(COLORREF colour)
{
    m_background = colour;
    if (m_hWnd && m_redraw)
        Invalidate();
    return TRUE;
}

int CListCtrl::InsertItem(int index, const wchar_t* text, int image)
{
    // An index out of range is moved to the nearest end: 99 in a list of 3 entries appends at 3.
    // Callers need the returned index, not the one they passed.
    index = std::clamp(index, 0, GetItemCount());
    SItem item;
    item.text = text ? text : L"";
    item.image = image;
    m_items.insert(m_items.begin() + index, item);
    Relayout();
    return index;
}

BOOL CListCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items.erase(m_items.begin() + index);
    ScrollTo(m_scrollY); // fewer rows may reach less far
    // ScrollTo lays out only when the position changes; the entries behind the deleted one have
    // moved in any case.
    Relayout();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    m_items.clear();
    m_scrollY = 0;
    Relayout();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int index, int, const wchar_t* text)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items[index].text = text ? text : L"";
    if (m_hWnd && m_redraw)
        Invalidate();
    return TRUE;
}

CString CListCtrl::GetItemText(int index, int) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].text : CString();
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items[index].data = data;
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].data : 0;
}

int CListCtrl::GetItemImage(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].image : -1;
}

// Changes only the bits in the mask: an old state of 3 with state 0 and mask 1 becomes 2. The
// parent is told only when the result differs, with both the old and the new state. The index must
// be valid, as it is not checked here.
void CListCtrl::ChangeState(int index, UINT state, UINT mask)
{
    SItem& item = m_items[index];
    const UINT old = item.state;
    item.state = (old & ~mask) | (state & mask);
    if (item.state == old)
        return;
    NMLISTVIEW record;
    record.hdr.code = LVN_ITEMCHANGED;
    record.iItem = index;
    record.uNewState = item.state;
    record.uOldState = old;
    record.uChanged = LVIF_STATE;
    record.lParam = static_cast<LPARAM>(item.data);
    SendNotify(record.hdr);
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    if (index < -1 || index >= GetItemCount())
        return FALSE;
    // An index of -1 means every entry, each with its own notification; the rule of one selected
    // entry is not applied then.
    if (index == -1)
    {
        for (int i = 0; i < GetItemCount(); ++i)
            ChangeState(i, state, mask);
    }
    else
    {
        // One selected and one focused entry at a time: the others lose what this one gains.
        const UINT exclusive = state & mask & (LVIS_SELECTED | LVIS_FOCUSED);
        // Only bits being set are exclusive, so clearing a state leaves the other entries alone.
        // The others lose the bit first: the parent hears of the old selection's end before the
        // new one's start.
        for (int i = 0; exclusive && i < GetItemCount(); ++i)
        {
            if (i != index && (m_items[i].state & exclusive))
                ChangeState(i, 0, exclusive);
        }
        ChangeState(index, state, mask);
    }
    if (m_hWnd && m_redraw)
        Invalidate();
    return TRUE;
}

UINT CListCtrl::GetItemState(int index, UINT mask) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].state & mask : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    // The search begins behind start, so -1 begins at the first entry and passing each result back
    // in walks through all matches until -1 comes. Flags other than LVNI_SELECTED have no effect.
    for (int i = start + 1; i < GetItemCount(); ++i)
    {
        if ((flags & LVNI_SELECTED) == 0 || (m_items[i].state & LVIS_SELECTED))
            return i;
    }
    return -1;
}

int CListCtrl::LineHeight() const
{
    // Measured with the current font at each call, so a new font changes the cells without any
    // stored height to refresh.
    CClientDC dc(const_cast<CListCtrl*>(this));
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    return dc.GetTextExtent(L"Ag").cy;
}

CSize CListCtrl::GetCellSize() const
{
    const CSize image = m_pImages ? m_pImages->GetImageSize() : CSize(32, 32);
    return CSize(image.cx + 2 * kCellMargin,
                 kIconTop + image.cy + kLabelGap + kLabelRows * LineHeight() + 4);
}

int CListCtrl::ColumnsIn(int width) const
{
    // At least one column even in a window narrower than a cell, because callers divide by the
    // result. A width of 200 holds 4 cells of 46.
    return std::max(1, width / std::max(1, GetCellSize().cx));
}

int CListCtrl::ColumnCount() const
{
    return ColumnsIn(ViewRect().Width());
}

int CListCtrl::ContentHeightIn(int width) const
{
    const int columns = ColumnsIn(width);
    // Rounded up to whole rows: 9 entries in 4 columns take (9 + 3) / 4 = 3 rows, 258 pixels at a
    // cell height of 86.
    return (GetItemCount() + columns - 1) / columns * GetCellSize().cy;
}

// Reads the client area itself: ViewRect calls this method, so using ViewRect here would recurse
// without end.
bool CListCtrl::NeedsScrollBar() const
{
    // Decided at the full width: entries that do not fit there fit still less beside the bar.
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    return m_hWnd && client.Height() > 0 && ContentHeightIn(client.Width()) > client.Height();
}

CRect CListCtrl::ViewRect() const
{
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    // The bar's width is taken off as soon as the bar is needed, even before UpdateScrollBar has
    // shown it, so columns and bar are reckoned from the same rule.
    if (NeedsScrollBar())
        client.right = std::max(client.left, client.right - ScrollBarWidth(WindowOf(this)));
    return client;
}

// Tells what is on the screen, while NeedsScrollBar tells what the entries call for. The two can
// differ while redrawing is switched off.
bool CListCtrl::HasVerticalScrollBar() const
{
    const CListScrollBar* bar = ScrollBarOf(WindowOf(this));
    return bar && bar->IsShown();
}

CRect CListCtrl::GetVerticalScrollBarRect() const
{
    const CListScrollBar* bar = ScrollBarOf(WindowOf(this));
    return bar && bar->IsShown() ? FromWx(bar->GetRect()) : CRect();
}

int CListCtrl::GetScrollPos(int bar) const
{
    return bar == SB_VERT ? m_scrollY : 0;
}

void CListCtrl::UpdateScrollBar()
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return;
    CListScrollBar* bar = ScrollBarOf(window);
    if (!NeedsScrollBar())
    {
        // Hidden and not destroyed, so that the same bar serves when the entries outgrow the
        // window again.
        if (bar && bar->IsShown())
            bar->Hide();
        return;
    }
    const int width = ScrollBarWidth(window);
    bar = MakeScrollBar(window);
    // Inside the border the layer draws round the client area.
    const int inset = (GetStyle() & WS_BORDER) ? 1 : 0;
    const wxSize size = window->GetClientSize();
    const wxRect place(size.x - width - inset, inset, width, std::max(1, size.y - 2 * inset));
    if (bar->GetRect() != place)
        bar->SetSize(place);
    const int view = ViewRect().Height();
    const int content = ContentHeight();
    // Compared before SetScrollbar, which would make the values equal.
    const bool changed = bar->GetThumbPosition() != m_scrollY || bar->GetRange() != content ||
                         bar->GetThumbSize() != view;
    // With the view as the thumb's size, the furthest thumb position is the content less the view,
    // the same limit that ScrollTo uses.
    bar->SetScrollbar(m_scrollY, view, content, view);
    // The toolkit draws the thumb where it was laid out last, and a bar whose value or range
    // alone changes is not laid out again (the list moved by the wheel or the keys would leave
    // it behind): shown anew, it is. A move the bar made itself leaves it as it is, so a drag
    // of its thumb goes on.
    if (changed && bar->IsShown())
        bar->Hide();
    if (!bar->IsShown())
        bar->Show();
}

void CListCtrl::Relayout()
{
    // While redrawing is off, changes pile up without being shown; SetRedraw comes here when it is
    // switched on again and catches up with all of them at once.
    if (!m_hWnd || !m_redraw)
        return;
    UpdateScrollBar();
    Invalidate();
}

CRect CListCtrl::CellRect(int index) const
{
    // In client coordinates, scrolled. With 4 columns of 46 by 86 cells and a scroll position of
    // 100, entry 9 is in column 1 of row 2: x is 46 and y is 172 - 100 = 72.
    const CSize cell = GetCellSize();
    const int columns = ColumnCount();
    const int x = (index % columns) * cell.cx;
    const int y = (index / columns) * cell.cy - m_scrollY;
    return CRect(CPoint(x, y), cell);
}

CRect CListCtrl::IconRect(const CRect& cell) const
{
    const CSize image = m_pImages ? m_pImages->GetImageSize() : CSize(32, 32);
    return CRect(CPoint(cell.left + (cell.Width() - image.cx) / 2, cell.top + kIconTop), image);
}

BOOL CListCtrl::GetItemRect(int index, RECT* rect, UINT code) const
{
    // The rectangle may lie outside the window when the entry is scrolled away. The label's part
    // takes the cell's full width below the image, not just the width of its text.
    if (!rect || index < 0 || index >= GetItemCount())
        return FALSE;
    const CRect cell = CellRect(index);
    const CRect icon = IconRect(cell);
    switch (code)
    {
    case LVIR_ICON:
        *rect = icon;
        break;
    case LVIR_LABEL:
        *rect = CRect(cell.left, icon.bottom + kLabelGap, cell.right, cell.bottom);
        break;
    default:
        *rect = cell;
        break;
    }
    return TRUE;
}

int CListCtrl::ContentHeight() const
{
    return ContentHeightIn(ViewRect().Width());
}

void CListCtrl::ScrollTo(int y)
{
    // Content 258 high in a view of 200 can scroll by 58, so a request for 80 ends at 58. Content
    // that fits has the limit 0, which brings the list back to its top.
    const int limit = std::max(0, ContentHeight() - ViewRect().Height());
    const int clamped = std::clamp(y, 0, limit);
    if (clamped == m_scrollY)
        return;
    m_scrollY = clamped;
    Relayout();
}

void CListCtrl::OnVScroll(UINT code, UINT position, CWnd*)
{
    const int row = GetCellSize().cy;
    // At least one row, so that a page step still moves the list in a window lower than a cell.
    const int page = std::max(row, ViewRect().Height());
    switch (code)
    {
    case SB_LINEUP:
        ScrollTo(m_scrollY - row);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_scrollY + row);
        break;
    case SB_PAGEUP:
        ScrollTo(m_scrollY - page);
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_scrollY + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(static_cast<int>(position));
        break;
    case SB_TOP:
        ScrollTo(0);
        break;
    case SB_BOTTOM:
        // Past the end on purpose: ScrollTo cuts it down to the last position.
        ScrollTo(ContentHeight());
        break;
    default:
        return;
    }
    // The bar shows where the list is, also when the move was refused at an end.
    UpdateScrollBar();
}

BOOL CListCtrl::EnsureVisible(int index, BOOL)
{
    if (index < 0 || index >= GetItemCount() || !m_hWnd)
        return FALSE;
    const CRect client = ViewRect();
    const CRect cell = CellRect(index);
    // The cell is already relative to the view, so the part sticking out is the distance to
    // scroll. A cell from 172 to 258 in a view 200 high moves the list by 58, just enough to show
    // it.
    if (cell.top < 0)
        ScrollTo(m_scrollY + cell.top);
    else if (cell.bottom > client.bottom)
        ScrollTo(m_scrollY + cell.bottom - client.bottom);
    return TRUE;
}

int CListCtrl::HitTest(CPoint point) const
{
    const CSize cell = GetCellSize();
    // Tested before dividing, since division rounds towards zero: -5 / 46 is 0 and would hit the
    // first column.
    if (point.x < 0 || point.y < 0)
        return -1;
    const int column = point.x / cell.cx;
    // The strip to the right of the last column belongs to no entry; without this test it would
    // count as the start of the next row.
    if (column >= ColumnCount())
        return -1;
    // With 4 columns of 46 by 86 cells and a scroll position of 100, the point (60, 80) is in
    // column 1 and row 180 / 86 = 2: entry 9.
    const int index = ((point.y + m_scrollY) / cell.cy) * ColumnCount() + column;
    return index < GetItemCount() ? index : -1;
}

int CListCtrl::GetTopIndex() const
{
    // The first entry of the row at the view's top edge, even when that row is partly scrolled
    // out.
    return (m_scrollY / std::max(1, GetCellSize().cy)) * ColumnCount();
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, LPARAM data)
{
    if (!compare)
        return FALSE;
    // The comparison gets the entries' data values, not their indexes, and equal entries keep
    // their order. Whole entries move, so selection and image go with them and no state change is
    // notified.
    std::stable_sort(
        m_items.begin(), m_items.end(),
        [&](const SItem& a, const SItem& b)
        { return compare(static_cast<LPARAM>(a.data), static_cast<LPARAM>(b.data), data) < 0; });
    if (m_hWnd && m_redraw)
        Invalidate();
    return TRUE;
}

void CListCtrl::SetRedraw(BOOL redraw)
{
    m_redraw = redraw != FALSE;
    Relayout();
}

LRESULT CListCtrl::SendNotify(NMHDR& record)
{
    record.hwndFrom = m_hWnd;
    record.idFrom = static_cast<UINT_PTR>(m_hWnd ? GetDlgCtrlID() : 0);
    LRESULT result = 0;
    // The list's own class is offered the record first; when it takes it, the parent is not asked.
    // The result matters to OnPaint, which reads drawing flags from it, and 0 means the default
    // drawing.
    if (OnChildNotify(WM_NOTIFY, record.idFrom, reinterpret_cast<LPARAM>(&record), &result))
        return result;
    CWnd* parent = m_hWnd ? GetParent() : nullptr;
    return parent ? parent->SendMessage(WM_NOTIFY, record.idFrom, reinterpret_cast<LPARAM>(&record))
                  : 0;
}

BOOL CListCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE; // the paint fills the whole client area
}

void CListCtrl::DrawEntry(CDC* dc, int index, const CRect&, const CRect& icon)
{
    const SItem& item = m_items[index];
    // An entry without an image has a number that Draw refuses, and then shows its label alone.
    if (m_pImages)
        m_pImages->Draw(dc, item.image, icon.TopLeft());
    CRect label;
    GetItemRect(index, &label, LVIR_LABEL);
    const bool selected = (item.state & LVIS_SELECTED) != 0;
    // Measuring overwrites the rectangle, so it works on a copy and the label keeps its full width
    // for the drawing.
    CRect measured = label;
    dc->DrawText(item.text, &measured, kLabelFormat | DT_CALCRECT);
    // Centred behind the text with a pixel to spare on each side: in a label from 0 to 46, text 30
    // wide gets a highlight from 7 to 39. Its height stops at the label's.
    CRect back(label.left + (label.Width() - measured.Width()) / 2 - 1, label.top,
               label.left + (label.Width() + measured.Width()) / 2 + 1,
               label.top + std::min(measured.Height(), label.Height()));
    if (selected)
        dc->FillSolidRect(&back, GetSysColor(COLOR_HIGHLIGHT));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(selected ? kHighlightText : GetSysColor(COLOR_WINDOWTEXT));
    dc->DrawText(item.text, &label, kLabelFormat);
}

EShown CListCtrl::LabelShowing(int index) const
{
    CRect label;
    if (!GetItemRect(index, &label, LVIR_LABEL))
        return EShown::Whole;
    CClientDC dc(const_cast<CListCtrl*>(this));
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    const CString& text = m_items[index].text;
    CRect measured = label;
    dc.DrawText(text, &measured, kLabelFormat | DT_CALCRECT);
    CRect whole = label;
    whole.bottom = whole.top + 1000 * LineHeight();
    dc.DrawText(text, &whole, kLabelFormat | DT_CALCRECT);
    if (measured.Height() > label.Height())
        return EShown::Cut;
    return measured.Height() < whole.Height() ? EShown::Ellipsised : EShown::Whole;
}

void CListCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetBkColor());
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    NMLVCUSTOMDRAW draw;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.pDC = &dc;
    draw.nmcd.rc = client;
    // The parent is asked once for the whole list; only if it wants the single entries is it asked
    // again for each of them.
    const LRESULT wanted = SendNotify(draw.nmcd.hdr);
    m_lastPainted = 0;
    for (int i = 0; i < GetItemCount(); ++i)
    {
        const CRect cell = CellRect(i);
        // Entries outside the window are neither announced nor drawn. m_lastPainted therefore
        // counts the ones in view, including those the parent draws itself.
        if (cell.bottom <= client.top || cell.top >= client.bottom)
            continue;
        ++m_lastPainted;
        const CRect icon = IconRect(cell);
        if (wanted & CDRF_NOTIFYITEMDRAW)
        {
            NMLVCUSTOMDRAW item;
            item.nmcd.hdr.code = NM_CUSTOMDRAW;
            item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
            item.nmcd.pDC = &dc;
            item.nmcd.rc = cell;
            item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
            item.nmcd.uItemState = ((m_items[i].state & LVIS_SELECTED) ? CDIS_SELECTED : 0u) |
                                   ((m_items[i].state & LVIS_FOCUSED) ? CDIS_FOCUS : 0u);
            item.nmcd.lItemlParam = static_cast<LPARAM>(m_items[i].data);
            item.rcIcon = icon;
            // The parent may draw the entry in full and skip the default; otherwise the default
            // goes on top of whatever it drew.
            if (SendNotify(item.nmcd.hdr) & CDRF_SKIPDEFAULT)
                continue;
        }
        DrawEntry(&dc, i, cell, icon);
    }
}

void CListCtrl::OnSize(UINT, int, int)
{
    // A wider window has more columns and fewer rows, so the old position may lie past the new
    // end. ScrollTo does nothing when the position still holds, yet the columns may have changed,
    // hence the second call.
    ScrollTo(m_scrollY);
    Relayout();
}

int CListCtrl::PressAt(CPoint point, UINT notification)
{
    SetFocus();
    const int index = HitTest(point);
    // Selected before the notification goes out, so the parent's handler finds the new selection.
    // A press beside the entries keeps the old one, and the parent is still told, with the index
    // -1.
    if (index >= 0)
        SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    NMLISTVIEW record;
    record.hdr.code = notification;
    record.iItem = index;
    record.ptAction = point;
    SendNotify(record.hdr);
    return index;
}

void CListCtrl::OnLButtonDown(UINT, CPoint point)
{
    // Armed before the parent hears the click, as the press itself is what a drag starts from.
    const int index = HitTest(point);
    m_dragArmed = index >= 0;
    m_dragItem = index;
    m_dragStart = point;
    PressAt(point, NM_CLICK);
}

void CListCtrl::OnRButtonDown(UINT, CPoint point)
{
    PressAt(point, NM_RCLICK);
}

void CListCtrl::OnLButtonUp(UINT, CPoint)
{
    m_dragArmed = false;
}

void CListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // The button is checked as well as the flag, because its release may have happened where the
    // list did not hear of it.
    if (!m_dragArmed || !(flags & MK_LBUTTON))
        return;
    // Either direction is enough: a move of (4, 0) starts a drag, one of (3, 3) does not.
    if (std::abs(point.x - m_dragStart.x) < kDragDistance &&
        std::abs(point.y - m_dragStart.y) < kDragDistance)
        return;
    // Disarmed before the parent is told, so one press starts one drag at most, even if moves
    // arrive while the handler runs.
    m_dragArmed = false;
    NMLISTVIEW record;
    record.hdr.code = LVN_BEGINDRAG;
    record.iItem = m_dragItem;
    // The point of the press, not the present one: that is where the entry was taken hold of.
    record.ptAction = m_dragStart;
    record.lParam = static_cast<LPARAM>(GetItemData(m_dragItem));
    SendNotify(record.hdr);
}

void CListCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    NMLISTVIEW record;
    record.hdr.code = NM_DBLCLK;
    record.iItem = HitTest(point);
    record.ptAction = point;
    SendNotify(record.hdr);
}

BOOL CListCtrl::OnMouseWheel(UINT, short delta, CPoint)
{
    // A positive delta scrolls up, hence the minus. A full notch of 120 moves one row, 86 pixels
    // at that cell height, and a delta of 60 moves 43; multiplying first keeps such small steps
    // from becoming 0.
    ScrollTo(m_scrollY - delta * GetCellSize().cy / WHEEL_DELTA);
    return TRUE;
}

UINT CListCtrl::OnGetDlgCode()
{
    return 0;
}

void CListCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    if (GetItemCount() == 0)
        return;
    // With nothing selected the keys count from the first entry, so the right arrow then selects
    // entry 1.
    const int current = std::max(GetNextItem(-1, LVNI_SELECTED), 0);
    int next = current;
    switch (key)
    {
    case VK_LEFT:
        next = current - 1;
        break;
    case VK_RIGHT:
        next = current + 1;
        break;
    case VK_UP:
        next = current - ColumnCount();
        break;
    case VK_DOWN:
        next = current + ColumnCount();
        break;
    case VK_HOME:
        next = 0;
        break;
    case VK_END:
        next = GetItemCount() - 1;
        break;
    default:
        return;
    }
    // Steps past an end stop at the last or first entry: with 9 entries in 4 columns, down from 6
    // asks for 10 and gets 8.
    next = std::clamp(next, 0, GetItemCount() - 1);
    SetItemState(next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(next, FALSE);
}

bool AfxClickListItem(CListCtrl& list, int index, bool doubleClick)
{
    if (index < 0 || index >= list.GetItemCount() || !list.GetSafeHwnd())
        return false;
    list.EnsureVisible(index, FALSE);
    CRect icon;
    // Asked for after EnsureVisible, as scrolling moves the rectangle. The click then takes the
    // same way as a real one, through the mouse messages.
    list.GetItemRect(index, &icon, LVIR_ICON);
    const CPoint point = icon.CenterPoint();
    AfxSimulateMouse(list, WM_LBUTTONDOWN, point, MK_LBUTTON);
    AfxSimulateMouse(list, WM_LBUTTONUP, point);
    if (doubleClick)
        AfxSimulateMouse(list, WM_LBUTTONDBLCLK, point, MK_LBUTTON);
    return true;
}

// --- dragging ------------------------------------------------------------------------------

CWnd* AfxWindowFromPoint(CPoint screenPoint)
{
    // Climbs from the innermost toolkit window, so a child without a CWnd of its own counts as the
    // nearest parent that has one.
    for (wxWindow* window = wxFindWindowAtPoint(wxPoint(screenPoint.x, screenPoint.y)); window;
         window = window->GetParent())
    {
        if (CWnd* wnd = WndOf(window))
            return wnd;
    }
    return nullptr;
}

class CDragImage::CImageWnd : public CWnd
{
public:
    void OnPaint() override
    {
        CPaintDC dc(this);
        if (!m_bitmap.IsCreated())
            return;
        dc.DrawState(CPoint(0, 0), m_bitmap.GetSize(), &m_bitmap, DSS_NORMAL);
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    // The window's own copy of the picture, so painting does not need the image list after Begin.
    CBitmap m_bitmap;
};

CDragImage::CDragImage() = default;

CWnd* CDragImage::GetWindow() const
{
    return m_window.get();
}

CDragImage::~CDragImage()
{
    End();
}

BOOL CDragImage::Begin(const CImageList& images, int index, CPoint hotSpot)
{
    // A drag image still up is removed first, so a Begin that fails leaves none behind.
    End();
    if (!images.HasImage(index))
        return FALSE;
    auto window = std::make_unique<CImageWnd>();
    const CSize size = images.GetImageSize();
    window->m_bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    {
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        memory.SelectObject(&window->m_bitmap);
        images.Draw(&memory, index, CPoint(0, 0));
        // The memory DC lets go of the bitmap here, before the window paints from it.
        memory.DeleteDC();
    }
    if (!window->CreateEx(WS_EX_TOOLWINDOW, L"VlcrDragImage", L"", WS_POPUP,
                          CRect(CPoint(0, 0), size), nullptr, 0))
        return FALSE;
    // Taken over only once the window exists; on failure the local pointer frees it.
    m_window = std::move(window);
    m_hotSpot = hotSpot;
    return TRUE;
}

void CDragImage::Enter(CPoint screenPoint)
{
    // Moved before it is shown, or it would appear for a moment at the screen's corner where Begin
    // made it.
    Move(screenPoint);
    Show(true);
}

void CDragImage::Move(CPoint screenPoint)
{
    if (!m_window)
        return;
    CRect rect;
    m_window->GetWindowRect(&rect);
    // The hot spot stays under the mouse: at (300, 200) with a hot spot of (10, 12) the window's
    // corner goes to (290, 188).
    m_window->MoveWindow(screenPoint.x - m_hotSpot.x, screenPoint.y - m_hotSpot.y, rect.Width(),
                         rect.Height(), FALSE);
}

void CDragImage::Show(bool show)
{
    // Shown without being activated, so the window in which the drag began stays the active one.
    if (m_window)
        m_window->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CDragImage::End()
{
    // Destroys the window with its picture; Move and Show do nothing from then on, and calling
    // this twice does no harm.
    m_window.reset();
}
