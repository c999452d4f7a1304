// The photo view of the photo lists: a resizable tool window with the picture filling it; a
// click on the picture closes it.
#pragma once

#include "DlgDynamic.h"
#include "XListCtrlPhoto.h"
#include "XPhoto.h"

class CXListCtrlPhoto::CDlgShowPhoto : public CDlgDynamic
{
public:
    CDlgShowPhoto();

    static constexpr int kPictureId = 1000;
    CString m_strPath;
    CXPhoto m_picture;

protected:
    BOOL OnInitDialog() override;
    void LayoutControls(int cx, int cy) override;
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
