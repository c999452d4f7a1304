/*
 * Fills a thumbnail list from the caller's items, optionally only those that pass an attribute
 * filter, and returns the chosen one through m_pSelected. Without items the list stays empty and
 * OK returns no item.
 */
#include "DlgSelectPhoto.h"

#include "BuiltInIcons.h"
#include "LibraryResourceIds.h"

CDlgSelectPhoto::CDlgSelectPhoto() : CDialog(IDD_DLG_SELECT_PHOTO) {}

void CDlgSelectPhoto::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SELECT_PHOTO_LIST, m_list);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDlgSelectPhoto::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_ONECLICKACTIVATE | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    m_list.m_pCache = &m_thumbnails;
    m_list.m_strFolder1 = m_strPhotoFolder;
    m_list.m_strFolder2.Empty();
    m_list.SetImageSize(64, 64);
    if (m_pItems)
    {
        if (!m_strFilterAttribute.IsEmpty())
            m_list.SetItemListWhere(m_pItems, m_strFilterAttribute.Str().c_str(),
                                    m_strFilterValue.Str().c_str());
        else
            m_list.SetItemList(m_pItems);
        // Needs the filled list, because the row is looked up by its item pointer.
        SelectListItemByData(&m_list, m_pSelected);
        m_list.Arrange(0);
    }
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    return TRUE;
}

void CDlgSelectPhoto::OnOK()
{
    // Replaces the preselected item even when nothing is selected; a cancel leaves the caller's
    // pointer as it was.
    m_pSelected = static_cast<CXMLItem*>(GetListItemData(-1, &m_list));
    CDialog::OnOK();
}
