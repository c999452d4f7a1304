/*
 * Runs a small modal dialog, built in memory, in which a colour is typed as three decimal channels
 * and previewed in a swatch. DoModal makes the template, OnInitDialog attaches the swatch and
 * fills the fields, and each change of a field recolours the swatch. Only OK copies the fields to
 * m_color, so after a cancel GetColor still returns the earlier colour.
 */
#include "ui/ColorDialog.h"

#include "services/FrameworkTexts.h"

#include <algorithm>
#include <cwchar>

class CColorDialog::CSwatch : public CWnd
{
public:
    COLORREF m_color = 0;
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, m_color);
    }
    // Reports the background as done, because OnPaint fills the whole client area anyway.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

namespace
{
CDialogTemplate ColorTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 150,
                                           96, {}, AfxFrameworkText(L"AFX_COLOR").GetString());
    const DWORD label = WS_CHILD | WS_VISIBLE;
    const DWORD field = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER;
    // The swatch (86 + 57) and the Cancel button (93 + 50) both end at 143, which leaves the left
    // side's margin of 7 in the width of 150.
    t.items = {
        DialogItem(L"Static", AfxFrameworkText(L"AFX_COLOR_RED").GetString(), -1, label, 7, 9, 30,
                   8),
        DialogItem(L"Edit", L"", COLOR_RED, field, 40, 7, 36, 14),
        DialogItem(L"Static", AfxFrameworkText(L"AFX_COLOR_GREEN").GetString(), -1, label, 7, 27,
                   30, 8),
        DialogItem(L"Edit", L"", COLOR_GREEN, field, 40, 25, 36, 14),
        DialogItem(L"Static", AfxFrameworkText(L"AFX_COLOR_BLUE").GetString(), -1, label, 7, 45, 30,
                   8),
        DialogItem(L"Edit", L"", COLOR_BLUE, field, 40, 43, 36, 14),
        DialogItem(L"ColorSwatch", L"", COLOR_SWATCH, WS_CHILD | WS_VISIBLE | WS_BORDER, 86, 7, 57,
                   50),
        DialogItem(L"Button", AfxFrameworkText(L"AFX_OK").GetString(), IDOK,
                   WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 36, 72, 50, 14),
        DialogItem(L"Button", AfxFrameworkText(L"AFX_CANCEL").GetString(), IDCANCEL,
                   WS_CHILD | WS_VISIBLE | WS_TABSTOP, 93, 72, 50, 14),
    };
    return t;
}

// An empty field reads as 0 and 300 becomes 255, so a half-typed number still gives a valid
// channel.
int ReadChannel(const CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return std::clamp(static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)), 0, 255);
}
} // namespace

CColorDialog::CColorDialog(COLORREF initial, DWORD, CWnd* parent)
    : m_color(initial & 0xFFFFFF), m_pParentWnd(parent)
{
}

CColorDialog::~CColorDialog() = default;

int CColorDialog::DoModal()
{
    InitModalIndirect(ColorTemplate(), m_pParentWnd);
    return CDialog::DoModal();
}

BOOL CColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pSwatch = std::make_unique<CSwatch>();
    m_pSwatch->SubclassDlgItem(COLOR_SWATCH, this);
    m_pSwatch->m_color = m_color;
    // All three channels are taken from m_color before the first field is written, so change
    // notices sent while filling cannot alter them.
    const int channels[] = {GetRValue(m_color), GetGValue(m_color), GetBValue(m_color)};
    const int ids[] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
    for (int i = 0; i < 3; ++i)
    {
        CString text;
        text.Format(L"%d", channels[i]);
        SetDlgItemText(ids[i], text);
    }
    return TRUE;
}

COLORREF CColorDialog::ReadFields() const
{
    return RGB(ReadChannel(*this, COLOR_RED), ReadChannel(*this, COLOR_GREEN),
               ReadChannel(*this, COLOR_BLUE));
}

void CColorDialog::OnOK()
{
    m_color = ReadFields();
    CDialog::OnOK();
}

BOOL CColorDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE && (id == COLOR_RED || id == COLOR_GREEN || id == COLOR_BLUE))
    {
        // EN_CHANGE may arrive before OnInitDialog has made the swatch and attached it to its
        // window.
        if (m_pSwatch && m_pSwatch->m_hWnd)
        {
            m_pSwatch->m_color = ReadFields();
            m_pSwatch->Invalidate(FALSE);
        }
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
