#include "DlgEntry.h"

#include "BwDialogBar.h"
#include "MainWindowIds.h"
#include "ShellSettings.h"

namespace
{
const struct
{
    UINT icon;
    const wchar_t* titleKey;
    const wchar_t* textKey;
} kEntries[] = {
    {IDR_MAINFRAME, L"ID_TITLE1", L"ID_TITLETEXT1"},
    {IDI_FILM, L"ID_TITLE2", L"ID_TITLETEXT2"},
    {IDI_QUESTION, L"ID_TITLE3", L"ID_TITLETEXT3"},
    {IDI_CART, L"ID_TITLE4", L"ID_TITLETEXT4"},
};
} // namespace

CDlgEntry::CDlgEntry() : CDialog(IDD_DLG_ENTRY) {}
CDlgEntry::~CDlgEntry() = default;

void CDlgEntry::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ENTRY_FRAME, m_Frame);
    for (int i = 0; i < 8; ++i)
        DDX_Control(dx, IDC_ENTRY_TITLE1 + i, m_Texts[i]);
}

BOOL CDlgEntry::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The dialog font's face for all eight texts.
    CString face = L"MS Shell Dlg";
    if (CFont* font = m_Texts[1].GetFont())
    {
        LOGFONT description;
        if (font->GetLogFont(&description))
            face = description.lfFaceName;
    }
    const XLabels::CGroup group = LabelGroup(L"DlgEntry");
    m_Frame.SetBkColor(RGB(255, 255, 255));
    for (int i = 0; i < 4; ++i)
    {
        CStaticColor& title = m_Texts[2 * i];
        CStaticColor& text = m_Texts[2 * i + 1];
        title.SetTextFont(110, face, true);
        text.SetTextFont(80, face, false);
        title.SetBkColor(RGB(255, 255, 255));
        text.SetBkColor(RGB(255, 255, 255));
        title.m_nDrawFlags = DT_WORDBREAK;
        text.m_nDrawFlags = DT_WORDBREAK;
        // A missing group or key leaves the static empty.
        title.SetWindowText(GetLabelText(kEntries[i].titleKey, group));
        text.SetWindowText(GetLabelText(kEntries[i].textKey, group));

        CVlButton& button = m_Buttons[i];
        if (button.CreateOverControl(this, IDC_ENTRY_BUTTON1 + i, WS_CHILD | WS_VISIBLE))
        {
            button.m_bFillBackground = false;
            button.m_bToggle = false;
            button.SetIcon(kEntries[i].icon);
            button.m_bRoundFrame = true;
            button.m_crFrameFill = RGB(245, 245, 255);
            button.m_crFramePen = RGB(17, 54, 202);
        }
    }
    // The white area is the first control of the template, so it would lie over the texts and
    // the buttons made over their places: it goes below them all.
    m_Frame.SetWindowPos(&wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

BOOL CDlgEntry::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id >= IDC_ENTRY_BUTTON1 && id < IDC_ENTRY_BUTTON1 + 4 && HIWORD(wParam) == BN_CLICKED)
    {
        // A missing page is not reported, one that nothing can show (no browser) is; the
        // dialog closes all the same.
        switch (id - IDC_ENTRY_BUTTON1)
        {
        case 1:
            OpenHelpFile(GetHelpFilePath(L"videos"), false);
            break;
        case 2:
            OpenHelpFile(GetLanguageHelpFilePath(L"Vlcr"), false);
            break;
        case 3:
            OpenPage(GetProductWebPage());
            break;
        default:
            break;
        }
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
