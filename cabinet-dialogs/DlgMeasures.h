// CDlgMeasures and CDlgMeasuresAppliances: the small resizable tool windows with the measures
// grid of one TabVar ("kCabinet" or "kAppliance") of the caller's working copy of a tab's TabVar
// list. The cabinet dialog edits the caller's copies directly (the caller drops them on
// Cancel); the appliance dialog edits copies of its own and writes them back, each to its own
// Var, only on OK.
#pragma once

#include "DlgDynamic.h"
#include "GridMeasures.h"
#include "xml/XMLLists.h"

class CDlgMeasuresBase : public CDlgDynamic
{
public:
    CDlgMeasuresBase(int minWidth, int minHeight, int gridBottomMargin);

    CXMLDataList* m_pTabVars = nullptr;  // not owned
    CString m_strKind = L"kCabinet";
    const CXMLItem* m_pStyle = nullptr;  // the grid look's "Measures" table, may be null
    CXMLItem* GetCurrentTabVar() const { return m_pCurrent; }
    CGridMeasures& GetGrid() { return m_grid; }

    static constexpr UINT kGridId = 124;

protected:
    BOOL OnInitDialog() override;
    void LayoutControls(int cx, int cy) override;
    // The Vars the grid shows.
    virtual CXMLDataList* ShownVars() = 0;
    virtual void FixRows() {}

    CXMLItem* m_pCurrent = nullptr;
    CGridMeasures m_grid;

private:
    int m_nGridBottomMargin;
};

class CDlgMeasures : public CDlgMeasuresBase
{
public:
    CDlgMeasures() : CDlgMeasuresBase(300, 200, 40) {}

protected:
    CXMLDataList* ShownVars() override;
    void FixRows() override;
};

class CDlgMeasuresAppliances : public CDlgMeasuresBase
{
public:
    CDlgMeasuresAppliances() : CDlgMeasuresBase(260, 280, 44) {}

protected:
    CXMLDataList* ShownVars() override;
    void OnOK() override;

private:
    CXMLDataList m_copies;
};
