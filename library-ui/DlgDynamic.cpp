/*
 * Runs a modal dialog from a template built in memory and creates its controls in code. DoModal
 * turns the size, style and title members into the template, OnCreate settles the font and creates
 * the controls, and OnInitDialog gives the window its final size. Controls created on the way
 * enlarge the template rectangle through IncludeRect, so the size is known only after
 * CreateControls. From then on OnSize keeps the buttons at the bottom edge.
 */
#include "DlgDynamic.h"

#include "BuiltInIcons.h"

#include <algorithm>
#include <cwchar>

CDlgDynamic::CDlgDynamic()
    : m_dwStyle(WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_CENTER | DS_SETFONT),
      m_dwExStyle(WS_EX_DLGMODALFRAME)
{
}

CDlgDynamic::~CDlgDynamic() = default;

int CDlgDynamic::DoModal()
{
    CDialogTemplate t;
    t.style = m_dwStyle | WS_POPUP;
    t.exStyle = m_dwExStyle;
    t.x = m_x, t.y = m_y, t.cx = m_cx, t.cy = m_cy;
    t.caption = m_strTitle;
    // Only described in the template: the window's controls get the dialog font of OnCreate.
    t.fontName =
        m_pFont ? CString(m_pFont->m_logFont.lfFaceName) : CString(L"Microsoft Sans Serif");
    // A Windows template holds a point size here; the desktop's GUI font at its normal size
    // stands for any face and size.
    t.pointSize = m_nPointSize ? m_nPointSize : 8;
    if (!InitModalIndirect(t, nullptr))
        return -1;
    return CDialog::DoModal();
}

int CDlgDynamic::OnCreate(CREATESTRUCT* create)
{
    if (CDialog::OnCreate(create) == -1)
        return -1;
    // A font given by the caller is used but not owned. Otherwise m_ownFont keeps the default one
    // alive as long as the dialog object, since the controls go on using it. It must be settled
    // before CreateControls.
    if (!m_pFont)
    {
        LOGFONT font;
        font.lfHeight = -13;
        std::wcsncpy(font.lfFaceName, L"Microsoft Sans Serif", 31);
        m_ownFont = std::make_unique<CFont>();
        m_ownFont->CreateFontIndirect(&font);
        m_pFont = m_ownFont.get();
    }
    CreateControls();
    return 0;
}

void CDlgDynamic::UseDialogFont(CWnd& control)
{
    if (m_pFont && control.GetSafeHwnd())
        control.SetFont(m_pFont);
}

void CDlgDynamic::CreateControls()
{
    if (m_bWithButtons)
        CreateButtons();
}

void CDlgDynamic::CreateButtons()
{
    m_nButtonTop += 6;
    const int y = m_nButtonTop;
    constexpr DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
    const CRect ok(10, y, 80, y + 24);
    m_btnOK.Create(L"", style, ok, this, IDOK);
    UseDialogFont(m_btnOK);
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    // Comes before the Cancel rectangle is worked out, because it may widen m_cx. With m_cx at
    // 300, Cancel then runs from 221 to 291.
    IncludeRect(ok);
    const CRect cancel(m_cx - 79, y, m_cx - 9, y + 24);
    m_btnCancel.Create(L"", style, cancel, this, IDCANCEL);
    UseDialogFont(m_btnCancel);
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    IncludeRect(cancel);
}

CRect CDlgDynamic::GetTemplateRect() const
{
    return CRect(m_x, m_y, m_x + m_cx, m_y + m_cy);
}

void CDlgDynamic::IncludeRect(const CRect& r)
{
    const CRect t = GetTemplateRect();
    const int left = std::min(t.left, r.left);
    const int top = std::min(t.top, r.top);
    // In a template from 0 to 200, a control ending at 250 moves the right edge to 259; one ending
    // at 195 leaves it at 200.
    const int right = r.right > t.right ? r.right + 9 : t.right;
    const int bottom = std::max(t.bottom, r.bottom);
    SetTemplateRect(CRect(left, top, right, bottom));
}

void CDlgDynamic::SetTemplateRect(const CRect& r)
{
    m_x = static_cast<short>(r.left);
    m_y = static_cast<short>(r.top);
    m_cx = static_cast<short>(r.Width());
    m_cy = static_cast<short>(r.Height());
    // A window not yet visible only gets new numbers here; OnInitDialog moves it to them later.
    if (m_hWnd && IsWindowVisible())
        MoveWindow(m_x, m_y, m_cx, m_cy);
}

BOOL CDlgDynamic::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Room for the frame and the caption, as on the system the layout was made for.
    MoveWindow(m_x, m_y, m_cx + 10, m_cy + 37);
    CenterWindow();
    return TRUE;
}

void CDlgDynamic::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    LayoutControls(cx, cy);
}

void CDlgDynamic::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CDialog::OnGetMinMaxInfo(info);
    info->ptMinTrackSize.x = std::max<int>(info->ptMinTrackSize.x, m_nMinTrackWidth);
    info->ptMinTrackSize.y = std::max<int>(info->ptMinTrackSize.y, m_nMinTrackHeight);
}

void CDlgDynamic::LayoutControls(int cx, int cy)
{
    // Size messages can arrive before the buttons exist, so their windows are checked first.
    if (!m_hWnd || !m_bWithButtons || !m_btnOK.GetSafeHwnd() || !m_btnCancel.GetSafeHwnd())
        return;
    CRect ok;
    m_btnOK.GetWindowRect(&ok);
    ScreenToClient(&ok);
    // OK keeps its left edge and width. In a client area 200 high its top is at 166, which leaves
    // 10 pixels below the button.
    m_btnOK.MoveWindow(ok.left, cy - 34, ok.Width(), 24);
    m_btnCancel.MoveWindow(cx - 79, cy - 34, 70, 24);
    m_btnCancel.Invalidate();
}

BOOL CDlgDynamic::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Decided by the id alone, so Enter and Esc, which arrive as IDOK and IDCANCEL, take the same
    // way as the buttons.
    switch (LOWORD(wParam))
    {
    case IDOK:
        OnOK();
        return TRUE;
    case IDCANCEL:
        OnCancel();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CDlgDynamic::OnOK()
{
    CDialog::OnOK();
}

void CDlgDynamic::OnCancel()
{
    CDialog::OnCancel();
}
