// CDlg2DColors: the fill colours of the plan symbols by class, one row each with a swatch; a
// click on a row opens the colour chooser for that class. "Not Apply 2D Colors" draws every
// class black, keeping the real colours in "OldColor" until the box is cleared (or the dialog
// is opened again, which restores them first). The caller applies the table to the plan when
// the dialog has closed.
#pragma once

#include "SXButton.h"
#include "XGrid.h"
#include "ui/Dialog.h"

#include <functional>

class CXMLFile;

// The colour cell: a flat button showing the class's colour inset in a white face.
class CGridBtnColorCell : public CGridBtnCell
{
    DECLARE_DYNCREATE(CGridBtnColorCell)

public:
    COLORREF m_crColor = 0;
    void CopyFrom(const CGridCellBase& other) override;
    void DrawFace(CDC& dc, const SButton& button, CRect rect) override;
};

class CXGrid2DColors : public CXGrid
{
public:
    CXGrid2DColors();

    void SetItemList(CXMLDataList* colors) override;
    void ApplyStyle() override;

    CBtnDataBase m_BtnData;
};

class CDlg2DColors : public CDialog
{
public:
    // table: the program's 2D colour table; changed: runs after each change (marks the project).
    CDlg2DColors(CXMLFile* table, std::function<void()> changed, CWnd* parent = nullptr);

    CXGrid2DColors m_Grid;
    CSXButton m_btnOK;
    CButton m_checkNoApply;

    // True while the plan draws the classes black (kept while the program runs).
    static bool s_bColorsOff;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CXMLDataList* ColorList(bool create) const;
    void RestoreColors();
    // True when an item keeps its colour in "OldColor": the colours are switched off.
    bool HoldsColorsOff() const;
    void ApplyCheck();
    void ChangeColor();

    CXMLFile* m_pTable;
    std::function<void()> m_Changed;
};

// A colour text "a,r,g,b" as a colour value (red in the low byte) and its alpha.
COLORREF ColorTextToRGB(const CString& text, int* alpha = nullptr);
