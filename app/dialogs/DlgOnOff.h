// CDlgOnOff: the layers of the views (the labels of "OnOffLabels") with a bulb each; a click on
// a row switches that layer and applies the change at once. The hidden layers are the items of
// the program's on/off list (shallow copies of their labels), rebuilt after every click.
#pragma once

#include "SXButton.h"
#include "XGrid.h"
#include "labels/DlgLabelTable.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"

#include <functional>

class CXMLDataList;

class CXGridOnOff : public CXGrid
{
public:
    CXGridOnOff();

    void SetItemList(CXMLDataList* layers) override;
    // Switches the layer of that row and its bulb; nothing outside the grid or without a layer.
    void ToggleLayer(int col, int row);

    CImageList m_ImageList;
};

class CDlgOnOff : public CDialog
{
public:
    // onOff: the program's list of hidden layers (owned by the program, filled by the dialog);
    // changed: runs after each click, once the list is rebuilt (applies it, marks the project).
    CDlgOnOff(CXMLDataList* onOff, std::function<void()> changed, CWnd* parent = nullptr);

    CXGridOnOff m_Grid;
    CSXButton m_btnOK;
    CXMLDataList* m_pLayers = nullptr;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The window rectangle kept while the program runs (left -1: none yet).
    static CRect s_Rect;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    void RebuildOnOffList();

    CXMLDataList* m_pOnOff;
    std::function<void()> m_Changed;
};

// The dialog's texts (title and controls).
extern CDlgLabelTable g_DlgOnOffLabels;
