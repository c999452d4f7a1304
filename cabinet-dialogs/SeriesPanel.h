// CSeriesPanel: what the series dialog's two panels (the doors, the whole series) share: the
// catalog, the door list and the cabinet table the dialog gives them before they are created,
// the pictures of the chosen door and handle, and Enter and Escape, which do not close a panel.
#pragma once

#include "ChildDialog.h"
#include "XPhoto.h"

class CBw7CatalogA;
class CCatalogs;
class CXMLDataList;
class CXMLTabCabinet;

class CSeriesPanel : public CChildDialog
{
public:
    // Set by the series dialog before the panel is created, none owned.
    CCatalogs* m_pCatalogs = nullptr;
    CBw7CatalogA* m_pCatalog = nullptr;
    CXMLDataList* m_pDoorList = nullptr; // "K", name, "IC" bits
    CXMLTabCabinet* m_pTable = nullptr;

    CXPhoto m_photoDoor, m_photoHandle;

protected:
    void OnOK() override {}
    void OnCancel() override {}
};
