// CXML3DTabCabinet: the cabinet table that the catalog library hands over as XML text, read
// into a document for the length of one operation and dropped again. The document's factory
// makes CItemD for "D" elements (any case) and CItemItem for every other; typed views (CTab,
// CTabVar, CI, CFront, COpen) read the attributes by fixed names, and the lookups find the
// tabs, tab variable groups, catalog categories, material groups and dialog variables.
//
// Nothing here writes into a table except a lookup asked to create what is missing and
// AddUIVar. A text that does not parse leaves an empty document in which every lookup gives
// null. The room wizard links this reader without the scene.
#pragma once

#include "CString.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLItemPointer.h"

#include <memory>

class CXMLDataList;

class CXML3DTabCabinet : public CXMLFileGenericNew
{
public:
    // The table's item class for every element but "D".
    class CItemItem : public CXMLItem
    {
    };

    // A view on one item of the table with the attribute accessors the units read.
    class CView : public CXMLItemPointerBase<CXMLItem>
    {
    public:
        CView() = default;
        explicit CView(CXMLItem* item) : CXMLItemPointerBase<CXMLItem>(item) {}

        CString GetReference() const { return GetAttribute("Reference"); }
        CString GetH() const { return GetAttribute("H"); }
        CString GetPath() const { return GetAttribute("Path"); }
        CString GetIDC() const { return GetAttribute("IDC"); }
        CString GetUseCounter() const { return GetAttribute("UseCounter"); }
        CString GetShape() const { return GetAttribute("Shape"); }
        CString GetTop() const { return GetAttribute("Top"); }
        CString GetBottom() const { return GetAttribute("Bottom"); }
        CString GetLateral() const { return GetAttribute("Lateral"); }
        CString GetBack() const { return GetAttribute("Back"); }
        CString GetIDDC() const { return GetAttribute("IDDC"); }
        CString GetSegment() const { return GetAttribute("Segment"); }
        CString GetKind() const { return GetAttribute("Kind"); }
    };
    class CTab : public CView
    {
        using CView::CView;
    };
    class CTabVar : public CView
    {
        using CView::CView;
    };
    class CI : public CView
    {
        using CView::CView;
    };
    class CFront : public CView
    {
        using CView::CView;
    };
    class COpen : public CView
    {
        using CView::CView;
    };

    CXML3DTabCabinet() = default;
    ~CXML3DTabCabinet() override;

    CXMLItem* CreateItem(const CString& elementName) override;
    using CXMLFileGenericNew::LoadFromString;
    // Parses the table text; counted, so that the cost of rereading tables can be measured.
    bool LoadFromString(const CString& text) override;
    // Table texts parsed by this process so far.
    static long GetParseCount();

    // --- dialog variables ("UIVar" at the top level) ---------------------------------------
    CXMLDataList* GetUIVarList(bool create);
    // Appends a UIVar at the end of the list (an older one of the same name stays before it).
    CXMLItem* AddUIVar(const CString& name, const CString& value);
    // The "Value" of the first UIVar of that name; empty when none. Never creates.
    CString GetUIVar(const CString& name);

    // --- tabs (create makes only an empty "Tab" list, never a tab) ---------------------------
    CXMLItem* GetFirstTab(bool create = false);
    CXMLItem* GetSecondTab(bool create = false);
    CXMLItem* GetApplianceTab(bool create = false);
    CXMLItem* GetApplianceCabinetTab(bool create = false);
    CXMLItem* GetApplianceSecondTab(bool create = false);
    CXMLItem* GetAccessoryTab(bool create = false);
    CXMLItem* FindTabByKind(const CString& kind, bool create = false);

    // --- table-wide groups -----------------------------------------------------------------
    CXMLItem* FindTabVar(bool create, const CString& kind);
    // The "I" list of the top-level "Category" whose "K" is key; made when asked.
    CXMLDataList* GetCategoryItems(const CString& key, bool create);
    // The "G" list of the "Groups" item of the "MaterialCatalog" category; made when asked.
    CXMLDataList* GetMaterialGroups(bool create);

private:
    CXMLDataList* GetTopList(const wchar_t* elementName, bool create);
    CXMLItem* FindTab(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2, const wchar_t* v2,
                      bool create);
};

// The child "TabVar" of the viewed tab whose "Kind" is kind; made when asked; null on an empty
// view.
CXMLItem* GetTabVar(const CXML3DTabCabinet::CView& tab, const CString& kind, bool create);
// The first "I" of the viewed group (the chosen catalog item); made when asked.
CXMLItem* GetFirstTabVarItem(const CXML3DTabCabinet::CView& tabVar, bool create);
// A new unattached item made by the factory of the viewed item's document (a plain item when
// the view is empty or the item has no document), named elementName.
CXMLItem* NewTableItem(const CXML3DTabCabinet::CView& view, const CString& elementName);
// The first item of list whose two attributes equal the values (without regard to case).
CXMLItem* FindItemByTwoAttributes(const CXMLDataList* list, const wchar_t* name1,
                                  const wchar_t* value1, const wchar_t* name2,
                                  const wchar_t* value2);
// A table of copies of root's children (every one but those named leftOut, when given) under
// a "Root" of its own: the table an element of a tree holds, read without writing its text
// and parsing it again; its text is what the element's children write. The copy shares no
// memory with root's tree, so it keeps nothing of the text root was read from alive.
std::unique_ptr<CXML3DTabCabinet> CopyTable(const CXMLItem* root, const wchar_t* leftOut = nullptr);
// A copy of a whole table (its root with its name and attributes, its stylesheet line), to be
// changed while the table stays as it is: until then its text is the table's text.
std::unique_ptr<CXML3DTabCabinet> CopyWholeTable(CXML3DTabCabinet& table);
// A construction flag of the table: on unless the text is exactly "0".
bool IsTableFlagOn(const CString& text);
// The table text with the material groups of another table (a model's) taking the place of
// its own groups of the same layers; the other groups stay, the new ones go at the end.
CString MergeMaterialGroupsByLayer(const CString& table, const CString& groupsTable);
