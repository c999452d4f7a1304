/*
 * Runs the measures windows in a fixed sequence: the base OnInitDialog finds the TabVar of the
 * wanted kind, builds and styles the grid, asks ShownVars for the rows, lets FixRows adjust them
 * and finally lays everything out. The derived classes differ in what ShownVars returns: the
 * TabVar's own list, so edits land there at once, or private copies that OnOK writes back.
 */
#include "DlgMeasures.h"

#include "xml/XMLItem.h"

namespace
{
// A resizable tool window without a system menu (no close box) and an empty caption.
constexpr DWORD kMeasuresStyle = 0x10C40040;
constexpr DWORD kMeasuresExStyle = 0x81;
} // namespace

CDlgMeasuresBase::CDlgMeasuresBase(int minWidth, int minHeight, int gridBottomMargin)
    : m_nGridBottomMargin(gridBottomMargin)
{
    m_dwStyle = kMeasuresStyle;
    m_dwExStyle = kMeasuresExStyle;
    m_nMinTrackWidth = minWidth;
    m_nMinTrackHeight = minHeight;
    m_cx = static_cast<short>(minWidth);
    m_cy = static_cast<short>(minHeight);
}

BOOL CDlgMeasuresBase::OnInitDialog()
{
    CDlgDynamic::OnInitDialog();
    // The first TabVar whose "Kind" matches, ignoring case, ends the search. Without a match
    // m_pCurrent stays null, which ShownVars has to cope with.
    for (POSITION pos = m_pTabVars ? m_pTabVars->GetHeadPosition() : nullptr; pos && !m_pCurrent;)
    {
        CXMLItem* tabVar = m_pTabVars->GetNext(pos);
        if (tabVar->GetAttribute(L"Kind").CompareNoCase(m_strKind) == 0)
            m_pCurrent = tabVar;
    }
    m_grid.Create(CRect(10, 20, 100, 100), this, kGridId);
    if (m_pStyle)
        m_grid.m_pStyleItem.reset(m_pStyle->Clone(nullptr));
    m_grid.ApplyStyle();
    m_grid.SetItemList(ShownVars());
    FixRows();
    CRect client;
    GetClientRect(&client);
    LayoutControls(client.Width(), client.Height());
    return TRUE;
}

void CDlgMeasuresBase::LayoutControls(int cx, int cy)
{
    CDlgDynamic::LayoutControls(cx, cy);
    // Layout may be asked for before OnInitDialog has created the grid.
    if (!m_grid.GetSafeHwnd())
        return;
    // A 300 x 200 client area with a bottom margin of 40 gives a grid of 281 x 150, whose lower
    // edge lies at 160.
    m_grid.MoveWindow(10, 10, cx - 19, cy - m_nGridBottomMargin - 10);
    m_grid.AutoSizeColumns();
    m_grid.StretchColumn(0);
}

CXMLDataList* CDlgMeasures::ShownVars()
{
    return m_pCurrent ? m_pCurrent->FindChildList(L"Var") : nullptr;
}

void CDlgMeasures::FixRows()
{
    m_grid.FixVarValues(m_pCurrent);
}

CXMLDataList* CDlgMeasuresAppliances::ShownVars()
{
    const CXMLDataList* vars = m_pCurrent ? m_pCurrent->FindChildList(L"Var") : nullptr;
    // Emptied first, so that a repeated call does not double the rows.
    m_copies.DeleteAll();
    CopyItemList(vars, &m_copies);
    return &m_copies;
}

void CDlgMeasuresAppliances::OnOK()
{
    if (!m_pCurrent)
    {
        EndDialog(IDCANCEL);
        return;
    }
    WriteBackMeasureCopies(&m_copies, m_pCurrent->FindChildList(L"Var"));
    CDlgMeasuresBase::OnOK();
}
