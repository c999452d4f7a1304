/*
 * Draws a flat button that gains a filled frame while hot or pressed. The first mouse move sets
 * m_bHot and starts a repeating timer, which compares the cursor with the window rectangle and
 * clears the flag once the cursor is outside. DrawItem only translates the item state into the two
 * flags Paint takes.
 */
#include "WinXPButton.h"

#include "ui/CursorPosition.h"
#include "ui/Gdi.h"

CWinXPButtonST::~CWinXPButtonST()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

BOOL CWinXPButtonST::SetIcon(UINT iconId)
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
    // The result replaces the destroyed handle even when it is null, so the destructor never meets
    // a stale one.
    m_hIcon = AfxLoadIcon(iconId, 32, 32);
    if (GetSafeHwnd())
        Invalidate();
    return m_hIcon != nullptr;
}

void CWinXPButtonST::SetHot(bool hot)
{
    // No timer is started here: a button made hot by a direct call stays so until SetHot(false),
    // unless a hover timer is already running.
    m_bHot = hot;
    if (GetSafeHwnd())
        Invalidate();
}

void CWinXPButtonST::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_bHot)
    {
        SetHot(true);
        // The flat look comes back once the mouse has left (checked every 125 ms).
        SetTimer(kHotTimer, 125);
    }
    CButton::OnMouseMove(flags, point);
}

void CWinXPButtonST::OnTimer(UINT_PTR id)
{
    if (id != kHotTimer)
    {
        CButton::OnTimer(id);
        return;
    }
    POINT cursor{};
    CRect window;
    GetWindowRect(&window);
    // A cursor position that cannot be read counts as having left, so the button cannot stay hot
    // for that reason.
    if (!AfxGetCursorScreenPos(&cursor) || !window.PtInRect(CPoint(cursor.x, cursor.y)))
    {
        KillTimer(kHotTimer);
        SetHot(false);
    }
}

void CWinXPButtonST::Paint(CDC* dc, const CRect& client, bool pressed, bool disabled)
{
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if ((m_bHot || pressed) && !disabled)
    {
        CPen pen(PS_SOLID, 1, m_crFramePen);
        CBrush brush(m_crFrameFill);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        if (m_bRounded)
            dc->RoundRect(client.left, client.top, client.right, client.bottom, 8, 8);
        else
            dc->Rectangle(&client);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    const int shift = pressed ? 1 : 0;
    int textLeft = client.left + 6;
    if (m_hIcon)
    {
        const CSize size = AfxGetIconSize(m_hIcon);
        // With a 48 pixel high client and a 32 pixel icon, y is 8, or 9 while pressed. The text
        // then starts at 4 + 32 + 6 = 42, plus the same shift.
        const int y = client.top + (client.Height() - size.cy) / 2 + shift;
        dc->DrawState(CPoint(client.left + 4 + shift, y), size, m_hIcon,
                      disabled ? DSS_DISABLED : DSS_NORMAL);
        textLeft = client.left + 4 + size.cx + 6;
    }
    CString text;
    GetWindowText(text);
    CRect textRect(textLeft + shift, client.top + shift, client.right - 4, client.bottom + shift);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(disabled ? GetSysColor(COLOR_GRAYTEXT) : GetSysColor(COLOR_BTNTEXT));
    if (CFont* font = GetFont())
        dc->SelectObject(font);
    dc->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CWinXPButtonST::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (!draw || !draw->pDC)
        return;
    Paint(draw->pDC, draw->rcItem, (draw->itemState & ODS_SELECTED) != 0,
          (draw->itemState & ODS_DISABLED) != 0);
}
