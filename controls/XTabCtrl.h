// CXTabCtrl: a tab control with one tab per item of an XML item list, and its own flat look
// in a chosen colour (-1, the default, keeps the standard look). Each tab keeps its item in
// its data word; the list is not owned.
#pragma once

#include "ui/TabCtrl.h"
#include "xml/XMLLists.h"

class CXMLItem;

class CXTabCtrl : public CTabCtrl
{
public:
    // A tab captioned with the item's name (localised "Name", "Name" or its text), or, when
    // it has none, the item's value of the attribute; returns the tab's index.
    int AddItemTab(CXMLItem* item, const wchar_t* attributeName);
    // Keeps the list and shows one tab per item (none for a null list).
    virtual void SetItemList(CXMLDataList* list, const wchar_t* attributeName);
    CXMLDataList* GetItemList() const { return m_pItemList; }
    CXMLItem* GetTabItem(int index) const;
    // Keeps the list and shows a tab per item whose attribute equals the value (any case);
    // selects nothing.
    static void SetItemListWhere(CXMLDataList* list, CXTabCtrl* tabs, const wchar_t* attribute,
                                 const wchar_t* value);
    // The item of a tab, -1 taking the current tab; null when there is none.
    static CXMLItem* GetTabItem(int index, CXTabCtrl* tabs);
    // Makes the first tab holding the item current, without telling anyone; its index, -1
    // for a null item or when no tab holds it (the current tab stays).
    static int SelectTabItem(CXTabCtrl* tabs, CXMLItem* item);

    void SetTabColor(COLORREF colour);
    COLORREF GetTabColor() const { return m_crTab; }

    // One tab's face: filled with the tab colour, the caption centred and shortened with an
    // ellipsis.
    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

    // The painting with the tab colour, on any context (the paint handler's, a test's).
    void Paint(CDC* dc);

    static constexpr COLORREF kStandardLook = static_cast<COLORREF>(-1);

private:
    void PaintBackground(CDC* dc);
    void OutlineTab(CDC* dc, const CRect& rect, bool selected);

    CXMLDataList* m_pItemList = nullptr;
    COLORREF m_crTab = kStandardLook;
};
