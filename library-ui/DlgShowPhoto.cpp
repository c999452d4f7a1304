/*
 * Sets up its window in code, from style and size members, and adds one picture control that
 * LayoutControls fits to the client area.
 */
#include "DlgShowPhoto.h"

CXListCtrlPhoto::CDlgShowPhoto::CDlgShowPhoto()
{
    m_dwStyle = WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
    m_dwExStyle = WS_EX_TOOLWINDOW;
    m_cx = 300;
    m_cy = 300;
}

BOOL CXListCtrlPhoto::CDlgShowPhoto::OnInitDialog()
{
    CDlgDynamic::OnInitDialog();
    // SS_NOTIFY makes the static control report clicks; without it OnCommand would get no
    // STN_CLICKED. The rectangle is provisional, as LayoutControls replaces it below.
    m_picture.Create(L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 100, 100), this,
                     kPictureId);
    UseDialogFont(m_picture);
    m_picture.m_nFitMode = 1;
    m_picture.m_bFill = 1;
    if (!m_strPath.IsEmpty())
        m_picture.SetPicture(m_strPath);
    CRect client;
    GetClientRect(&client);
    LayoutControls(client.Width(), client.Height());
    return TRUE;
}

void CXListCtrlPhoto::CDlgShowPhoto::LayoutControls(int cx, int cy)
{
    // The test skips layout until the picture window exists. A client area of 300 x 300 gives a
    // picture of 282 x 280.
    if (m_picture.GetSafeHwnd())
        m_picture.MoveWindow(9, 10, cx - 18, cy - 20);
}

void CXListCtrlPhoto::CDlgShowPhoto::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize = {256, 256};
}

BOOL CXListCtrlPhoto::CDlgShowPhoto::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kPictureId && HIWORD(wParam) == STN_CLICKED)
    {
        CDlgDynamic::OnOK();
        return TRUE;
    }
    return CDlgDynamic::OnCommand(wParam, lParam);
}
