// Combo boxes whose entries are XML items: CXComboBox fills, finds and selects by item or
// attribute; CXComboBoxHighlighted draws its entries itself (selected ones highlighted);
// CXComboBoxSearch completes what the user types in its edit field with the first entry that
// starts with it, and takes back a keystroke that matches nothing.
#pragma once

#include "BoxFill.h"
#include "ui/Controls.h"

class CXMLDataList;
class CXMLItem;

class CXComboBox : public CComboBox
{
public:
    // Entry text: the attribute's value, else the display name. Empties first with reset.
    virtual void SetItemList(CXMLDataList* list, const wchar_t* textAttribute, bool reset);
    virtual int SelectByAttribute(const wchar_t* name, const wchar_t* value, bool notify);
    virtual int SelectByAttributes(const wchar_t* name1, const wchar_t* value1,
                                   const wchar_t* name2, const wchar_t* value2, bool notify);

    static void SetItemListWhere(CXMLDataList* list, CComboBox* combo, const wchar_t* attribute,
                                 const wchar_t* value);
    static void SetItemListWhereAttr(CXMLDataList* list, CComboBox* combo, const wchar_t* attribute,
                                     const wchar_t* value, const wchar_t* textAttribute);
    static void SetItemListWhere2(CXMLDataList* list, CComboBox* combo, const wchar_t* attribute1,
                                  const wchar_t* value1, const wchar_t* attribute2,
                                  const wchar_t* value2, const wchar_t* textAttribute);
    // -1 takes the current selection; null without one.
    static CXMLItem* GetItemAt(int index, CComboBox* combo);
    // The current entry holding the item stays; else the first that holds it, else none.
    static int SelectItem(CComboBox* combo, CXMLItem* item, bool notify);
    static CXMLItem* FindItemByAttribute(CComboBox* combo, const wchar_t* name,
                                         const wchar_t* value);

private:
    int SelectMatching(bool pairsGiven, const std::function<bool(const CXMLItem&)>& match,
                       bool notify);
};

class CXComboBoxHighlighted : public CXComboBox
{
public:
    void DrawItem(LPDRAWITEMSTRUCT draw) override;
};

class CXComboBoxSearch : public CXComboBox
{
public:
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    bool m_bComplete = true;
    CString m_strLastMatch;

private:
    bool m_bCompleting = false;
};
