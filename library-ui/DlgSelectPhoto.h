// CDlgSelectPhoto: a list of items as 64 x 64 thumbnails; the caller gives the items (and the
// one to preselect), the user picks one.
#pragma once

#include "SXButton.h"
#include "XListCtrlPhotoNew.h"
#include "ui/Dialog.h"

class CDlgSelectPhoto : public CDialog
{
public:
    CDlgSelectPhoto();

    CXMLDataList* m_pItems = nullptr;
    CString m_strPhotoFolder;
    // In: the item to preselect (or null); out after OK: the chosen item (null when none).
    CXMLItem* m_pSelected = nullptr;
    CString m_strFilterAttribute;
    CString m_strFilterValue;

    CXListCtrlPhotoNew m_list;
    CSXButton m_btnOK, m_btnCancel;
    CXMLDataList m_thumbnails;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
