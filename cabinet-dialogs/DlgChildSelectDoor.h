// CDlgChildSelectDoor: the door panel of the series dialog. The cabinet's doors are listed by
// kind; for the chosen kind the user picks a door model and a handle of the Tab's catalog, each
// with its photo and a photo picker. The panel works on a copy of the Tab's "Doors" TabVar:
// every choice goes into the copy, Apply (the series dialog's OK on its Doors tab) completes
// it and gives it to the table; without Apply the table stays as it was.
#pragma once

#include "SeriesPanel.h"
#include "XComboBox.h"
#include "XListBox.h"

#include <memory>

class CDlgChildSelectDoor : public CSeriesPanel
{
public:
    CDlgChildSelectDoor();
    ~CDlgChildSelectDoor() override;

    UINT GetTemplateID() const override;
    // Completes the copy (every door kind of the door list, the current kind's choice), drops
    // the kinds not in use and gives the copy's items to the Tab's "Doors" TabVar.
    void Apply();
    // The working copy of the "Doors" TabVar (null before the panel is filled).
    CXMLItem* GetDoorsCopy() const { return m_doors.get(); }

    // Set before the panel is created, not owned.
    CXMLItem* m_pTab = nullptr;

    CXListBox m_listDoors;
    CXComboBox m_comboModel, m_comboHandle;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSelchangeDoorList();
    void OnSelchangeDoorModel();
    void OnSelchangeHandle();
    void OnClickPhoto(bool door);
    void StoreCurrentDoor();
    void FillAllDoorKinds();
    bool SelectIndexDefaults(const CString& kind);

private:
    CXMLDataList* References(const wchar_t* category) const;
    CString DoorKind() const;
    CString PhotoFolder(const wchar_t* kind) const;

    std::unique_ptr<CXMLItem> m_doors;
    CPhotoSlideCtrl m_slideDoor, m_slideHandle;
};
