/*
 * Builds the dialog from a label table and owns the icon it loads until the dialog is destroyed.
 */
#include "AboutDlg.h"

#include "LabelTargets.h"
#include "MainWindowIds.h"
#include "VellicorResourceIds.h"
#include "labels/DlgLabelTable.h"
#include "ui/Controls.h"

namespace
{
// kKeys and kIds are matched by position and the 3 below counts their entries, so a new label
// changes all three.
const wchar_t* const kKeys[] = {L"IDL_VERSION", L"IDL_COPYRIGHT", L"IDL_OK"};
const int kIds[] = {IDC_ABOUT_VERSION, IDC_ABOUT_COPYRIGHT, IDOK};
CDlgLabelTable g_AboutLabels(3, L"DlgAbout", kKeys, kIds, L"IDD_ABOUTBOX");
} // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg()
{
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

void CAboutDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDOK, m_OK);
    DDX_Control(dx, IDC_ABOUT_ICON, m_Icon);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_AboutLabels.Apply(&texts);
    // The base call runs the data exchange that binds m_OK and m_Icon, so their icons are set
    // after it.
    CDialog::OnInitDialog();
    m_OK.SetIcon(IDI_OK, 16, 16);
    m_hIcon = AfxLoadIcon(IDR_MAINFRAME, 32, 32);
    m_Icon.SetIcon(m_hIcon);
    return TRUE;
}
