// A manufacturer's kitchen catalog: one XML file (plain or encoded) under the data folder's
// "Catalog" tree, root "Catalog", read once by the catalog cache and never written. Root
// "Category" items (by "K": "CabinetCatalog", "Cabinet", "Models", "DoorCombination",
// "DoorCatalog", "HandleCatalog", "ApplianceCatalog", "MaterialCatalog", ...) hold nested "I"
// items: inner ones are groups, those without "I" children are the entries. Entries carry
// "Var", "Mod", "Option", "Front"/"Open", "OS", "D" and "Groups"/"G" children.
//
// Ownership: the document owns its tree. Each Category owns its flat list of "R" entries
// (built after loading), which point into the tree without owning it. Queries may add items to
// the tree in memory (a missing category or child list); nothing is ever saved.
#pragma once

#include <functional>
#include "catalogs/ReferenceList.h"
#include "catalogs/VarItems.h"
#include "catalogs/VarLabels.h"
#include "xml/XMLFile.h"
#include "xml/XMLItemPointer.h"

class CProgressBar;

// The length unit of a catalog's root ("Units"); without one, the drawing unit, which is then
// written into the root. No root: the unit passed in.
int ReadCatalogUnits(CXMLItem* root, int units);

class CBw7CatalogA : public CXMLFileGenericNew, public CVarLabelBinding
{
public:
    class CCatalogItem : public CXMLItem
    {
    public:
        CCatalogItem();
    };

    // A root "Category" with its flat reference list ("R" entries it owns, indexed by ID).
    class CItemCategory : public CCatalogItem
    {
    public:
        CReferenceList& GetReferences() { return m_references; }
        const CReferenceList& GetReferences() const { return m_references; }

    private:
        CReferenceList m_references;
    };

    // An "R" entry: one article, pointing to the catalog entry it stands for. Every change
    // that may touch its "ID" is counted for the indexes of reference lists.
    class CItemReference : public CCatalogItem
    {
    public:
        CXMLItem* GetCatalogItem() const { return m_pItem; }
        void SetCatalogItem(CXMLItem* item) { m_pItem = item; }

        bool SetValue(const wchar_t* name, const wchar_t* value) override;
        bool Remove(const wchar_t* name) override;
        void SetAttributeAt(int index, const wchar_t* value) override;
        void Clear() override;

    private:
        CXMLItem* m_pItem = nullptr; // not owned
    };

    // Views over one catalog item; every accessor gives an empty text on an empty view.
    class CItem : public CXMLItemPointerBase<CXMLItem>
    {
    public:
        using CXMLItemPointerBase::CXMLItemPointerBase;
        CString GetID() const { return GetAttribute("ID"); }
        CString GetK() const { return GetAttribute("K"); }
        // "Name_" and the language code, else "Name".
        CString GetName() const;
        CString GetRL() const { return GetAttribute("RL"); }
        CString GetIDC() const { return GetAttribute("IDC"); }
        CString GetIDDC() const { return GetAttribute("IDDC"); }
        CString GetActive() const { return GetAttribute("Active"); }
        CString GetApplianceCatalogKind() const { return GetAttribute("ApplianceCatalogKind"); }
        CString GetPhoto() const { return GetAttribute("Photo"); }
        CXMLDataList* GetIList(bool create) const { return GetChildList("I", create); }
        CXMLDataList* GetDList(bool create) const { return GetChildList("D", create); }
        void Set(const char* name, const CString& value) { SetAttribute(name, value); }
    };

    // An entry: its reference ID for a width and hinge side.
    class CI : public CItem
    {
    public:
        using CItem::CItem;
        // The "ID_" attribute of the first "X_" variant whose value is the width text
        // ("ID_" n "_", or n "L"/"R" with hinges); the entry's "ID" when no variant matches.
        CString GetVariantID(const CString& width, bool hinged, bool left) const;
        // The variant's ID (with the hinge's "Coding_" text), else the ID composed from the
        // "Coding_" parts and the entry's variables.
        CString ResolveReferenceID(CBw7CatalogA* catalog, bool left, const CString& width) const;
    };

    class CCategory : public CItem
    {
    public:
        using CItem::CItem;
        CItemCategory* GetCategory() const { return dynamic_cast<CItemCategory*>(m_pItem); }
        // Refills the category's flat reference list from its entries.
        void BuildReferences(CBw7CatalogA* catalog) const;
    };

    class CReference : public CItem
    {
    public:
        using CItem::CItem;
        CXMLItem* GetCatalogItem() const;
    };

    // A "Var": accepts only variable items.
    class CVar : public CXMLItemPointerBase<CXItemVar>
    {
    public:
        bool Attach(CXMLItem* item) override;
        CString GetName() const { return GetAttribute("Name"); }
        CString GetType() const { return GetAttribute("Type"); }
        CString GetValue() const { return GetAttribute("Value"); }
    };

    using CD = CItem;
    using CFront = CItem;
    using COpen = CItem;
    using CMod = CItem;
    using COption = CItem;

    CBw7CatalogA();
    ~CBw7CatalogA() override;

    // Every load starts from an empty document with the item counter at 0.
    void Clear() override;
    CXMLItem* CreateItem(const CString& elementName) override;
    void SerializeXML(CArchive& archive) override;

    // The unit of the catalog's lengths from the root's "Units"; a missing or unknown symbol
    // gives the drawing unit, which is then written into "Units". Never creates the root.
    int GetUnits();
    int GetItemCount() const { return m_nItemCount; }

    // Fixed categories, made (with K and Name) when missing.
    CXMLItem* GetDoorCombinationCategory();
    CXMLItem* GetDoorCatalogCategory();
    CXMLItem* GetFrameCombinationCategory();
    CXMLItem* GetHandleCatalogCategory();
    CXMLItem* GetApplianceCatalogCategory();
    CXMLItem* GetMaterialCatalogCategory();
    CXMLItem* GetModificationsCategory();
    CXMLItem* GetOptionsCategory();

    CXMLDataList* GetDoorCatalogItems();
    CXMLDataList* GetHandleCatalogItems();
    CXMLDataList* GetModificationItems();
    CXMLDataList* GetOptionItems();
    CXMLDataList* GetModelItems();
    CXMLDataList* GetMaterialGroupList();
    CXMLDataList* GetKindList();
    // The "I" list of the group with K = group kind inside the category with that kind.
    CXMLDataList* GetCategoryGroupItems(const CString& categoryKind, const CString& groupKind);
    // The flat reference list of the category of that kind; null without one.
    CXMLDataList* GetCategoryReferences(const CString& kind);
    // The root "Category" of that kind, or null (nothing made).
    CItemCategory* FindCategory(const CString& kind);

    // The post-load passes: the Var label check (one message for the whole catalog) and the
    // flat reference lists of every category.
    void CheckVarLabels();
    void BuildCategoryReferences();

    // The progress bar of a running pass (null otherwise).
    CProgressBar* GetProgressBar() const { return m_pProgress; }

protected:
    void SetProgressBar(CProgressBar* bar) { m_pProgress = bar; }

private:
    int m_nUnits;
    int m_nItemCount = 0;
    CProgressBar* m_pProgress = nullptr; // not owned: lives on the stack of a pass
};

// Binds the Var's label from the group (its localised Name, then its Name, as the label's ID).
// False when it has none although it must: an input Var ("Type" beginning "Input") whose Name
// does not begin with "Z_".
bool CheckVarLabel(const XLabels::CGroup& labels, CBw7CatalogA::CVar& var);
// Checks every Var below item, at any depth, against the labels and calls unlabelled for each
// one without its text; visit sees every item walked, item itself first.
void CheckVarLabelsBelow(CXMLItem* item, const XLabels::CGroup& labels,
                         const std::function<void(CXItemVar&)>& unlabelled,
                         const std::function<void(CXMLItem&)>& visit = {});

// The root "Category" whose "K" equals the kind; made with K and Name when missing.
CXMLItem* FindOrCreateCategory(CXMLFile* document, const CString& kind, const CString& name);
