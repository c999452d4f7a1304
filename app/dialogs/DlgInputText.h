// CDlgInputText: asks for the text of a new plan text and its background colour, one of four
// pale colours. After IDOK the caller reads m_strText (line breaks kept) and m_nColor (1 yellow,
// 2 cyan, 3 red, 4 green).
#pragma once

#include "SXButton.h"
#include "ui/Dialog.h"

class CDlgInputText : public CDialog
{
public:
    explicit CDlgInputText(CWnd* parent = nullptr);
    ~CDlgInputText() override;

    CString m_strText;
    CSXButton m_btnOK;
    CSXButton m_btnCancel;
    int m_nColor = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnChooseColor(int choice);

    HICON m_colourIcons[4] = {};
};
