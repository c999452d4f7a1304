// CDlgArqDoor and CDlgArqWindow: the user picks a door or window type of the doors library by
// its name or photo, adjusts the opening's size (a window also its elevation) and confirms; the
// sizes are checked against the wall and the caller's opening record is filled in place on OK
// only. The twins share everything but the window's elevation field and its height check.
#pragma once

#include "SXButton.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "ui/Dialog.h"

class CXMLDataList;
class CXMLItem;
struct tagOpeningStruct;
struct tagOpeningLimits;

class CDlgArqOpening : public CDialog
{
public:
    CEdit m_editHeight;
    CEdit m_editWidth;
    CXComboBox m_comboTypes;
    CXPhoto m_photo;
    CSXButton m_btnOK, m_btnCancel;
    CString m_strUnitSymbol;
    // Set by the caller before DoModal, none owned: the record filled on OK, the wall's limits
    // (may be null: sizes taken as typed) and the door or window types of the library.
    tagOpeningStruct* m_pOpening = nullptr;
    tagOpeningLimits* m_pLimits = nullptr;
    CXMLDataList* m_pTypes = nullptr;

protected:
    CDlgArqOpening(unsigned int templateId, int widthId, int elevationId);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnTypeSelected();
    void OnPhotoClicked();

private:
    CXMLItem* GetSelectedType();
    // The list entry of the type the opening record names (by its shown name, its name in
    // any language, then its model file); the first entry for a record without a name; -1.
    int FindRecordEntry();
    bool IsWindow() const { return m_nElevationId != 0; }
    // Refuses the field's text with the message and puts the focus on the field.
    void Refuse(const CString& message, int fieldId);

    int m_nWidthId;
    int m_nElevationId; // 0: no elevation field (a door)
};

class CDlgArqDoor : public CDlgArqOpening
{
public:
    CDlgArqDoor();
};

class CDlgArqWindow : public CDlgArqOpening
{
public:
    CDlgArqWindow();
    CEdit m_editElevation;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};
