// CDlgViews: the saved viewpoints. In choose mode the user picks a view and the dialog hands
// back its camera item; in save mode the user names the current camera (given by the caller)
// and the dialog stores it, as a new view or over an existing one after asking.
//
// A typed name is compared with every view, without regard to case: naming an existing view
// overwrites that one (after the question), so two views never share a name.
#pragma once

#include "SXButton.h"
#include "XListBox.h"
#include "labels/DlgLabelTable.h"
#include "ui/Dialog.h"

class CXMLDataList;
class CXMLItem;

class CDlgViews : public CDialog
{
public:
    explicit CDlgViews(CWnd* parent = nullptr);

    CXListBox m_List;
    CEdit m_editName;
    CSXButton m_btnOK;
    CSXButton m_btnCancel;
    CSXButton m_btnDelete;
    CXMLDataList* m_pViews = nullptr;
    // Save mode: the camera to store (the caller's until OK, then the views list's). Choose
    // mode after OK: the chosen view's camera (the view's).
    CXMLItem* m_pCamera = nullptr;
    bool m_bChoose = true;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CXMLItem* SelectedView() const;
    CXMLItem* FindView(const CString& name) const;
    void Refill();
    void ShowSelectedName();
};

// The dialog's texts (title and controls).
extern CDlgLabelTable g_DlgViewsLabels;
