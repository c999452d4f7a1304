// CDlgYesNoModification: the library's question box: a message with OK and Cancel drawn as the
// library's icon buttons (a third button, for a third answer, stays hidden).
#pragma once

#include "SXButton.h"
#include "ui/Dialog.h"

class CDlgYesNoModification : public CDialog
{
public:
    CDlgYesNoModification();

    int m_nChoice = -1; // 2 when the third button ended the dialog
    CString m_strThirdText;
    CString m_strMessage;
    CStatic m_message;
    CSXButton m_btnOK, m_btnThird, m_btnCancel;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The insertion dialogs' fit question, asked when the chosen item is wider than the free length
// beside the base unit: the message of the label given ("50489" for a unit, "50490" for the
// second part of a two-part cabinet), its third button hidden. True when the user still wants
// it inserted (OK).
bool AskInsertAnyway(const wchar_t* messageLabel);
