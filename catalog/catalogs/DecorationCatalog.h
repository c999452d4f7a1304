// Decoration catalogs: the items a user places freely in a room. A browsing tree of five
// levels under one top entry ("I" with K "kOrnel") of the first root "Category": levels 1 to
// 3 group, level 4 is a block with its measures ("Var" X, Y, Z), level 5 an article with parts
// ("NI") and material groups ("G"). Material kinds sit under the root "Kinds". Files are ".xml"
// or ".bwd" under the data folder's "Catalog" folder, plain or encoded; files of the older
// level layout (root "DecoLibUnits") are converted when opened, so the rest of the library
// sees one layout.
//
// Ownership: the document owns its tree and its flat reference list; the list's "R" entries
// point into the tree.
#pragma once

#include "catalogs/VarItems.h"
#include "catalogs/VarLabels.h"
#include "materials/Materials.h"
#include "xml/XMLFile.h"
#include "xml/XMLItemPointer.h"

class CCatalogGeneric
{
public:
    class CItemItem : public CXMLItem
    {
    public:
        // Localised "Name", else "K", else empty.
        CString GetDisplayName() const override;
    };
    class CItemReference : public CItemItem
    {
    public:
        CXMLItem* GetCatalogItem() const { return m_pItem; }
        void SetCatalogItem(CXMLItem* item) { m_pItem = item; }

    private:
        CXMLItem* m_pItem = nullptr; // not owned
    };
    class CItemG : public CXGroupsCommon
    {
    };
    class CItemVar : public CXItemVar
    {
    public:
        CItemVar();
    };
    class CItemKind : public CXKindCommon
    {
    };
    class CItemMaterial : public CXMaterial
    {
    };
    // A category with its own list of entries that point to items.
    class CItemCategory : public CItemItem
    {
    public:
        CXMLDataList& GetEntries() { return m_entries; }
        CXMLItem* FindEntryOf(const CXMLItem* item) const;
        // Removes (and deletes) every entry that points to the item.
        void RemoveEntriesOf(const CXMLItem* item);

    private:
        CXMLDataList m_entries;
    };

    virtual ~CCatalogGeneric() = default;
};

class CBw7CatalogCommon : public CCatalogGeneric, public CXMLFileGenericNew
{
public:
    class CI : public CXMLItemPointerBase<CXMLItem>
    {
    public:
        CString GetLongText() const
        {
            return m_pItem ? m_pItem->GetLocalizedAttribute(L"LongText") : CString();
        }
    };
    class CReference : public CXMLItemPointerBase<CXMLItem>
    {
    public:
        CString GetID() const { return GetAttribute("ID"); }
    };
    using CCategory = CXMLItemPointerBase<CXMLItem>;

    CBw7CatalogCommon();
    ~CBw7CatalogCommon() override;

    void Clear() override;
    CXMLItem* CreateItem(const CString& elementName) override;
    // Gives every material group the material its "Material" names: from the materials
    // document's kinds, or (groups with "HM" "1") from the catalog's own kinds.
    virtual void ResolveGroupMaterials(CCommonXMLMaterial* materials);

    int GetUnits();
    // The root "Category" of that K; made (with K and Name) only when create is set.
    CXMLItem* FindOrCreateDecorationCategory(const CString& kind, const CString& name, bool create);
    // The "G" list of the first "Groups" of the category "MaterialCatalog".
    CXMLDataList* GetMaterialGroupList(bool create);
    bool AreMaterialsResolved() const { return m_bMaterialsResolved; }

    CVarLabelBinding m_labels;

private:
    bool m_bMaterialsResolved = false;
    bool m_bSecondFlag = false;
    int m_nUnits;
};

class CBw7CatalogDQuote : public CBw7CatalogCommon
{
public:
    CBw7CatalogDQuote();
    ~CBw7CatalogDQuote() override;

    void Clear() override;
    // The data folder's "Catalog" folder and the name, ".bwd" added unless the name ends in
    // ".bwd" or ".xml"; read plain or encoded, converted and indexed.
    bool LoadByName(const CString& name);
    bool Open(const CString& path, bool showError) override;
    bool OpenEncoded(const CString& path) override;
    void SerializeXML(CArchive& archive) override;

    // Turns a file of the older level layout into the current tree; nothing for other files.
    void ConvertOldLayout();
    // One "R" per level-5 entry: the ID of its level-4 parent, followed by its own ID when its
    // "UseLastLevel" is "1"; entries without an ID are left out.
    void BuildReferenceList(CXMLDataList* list);
    CXMLDataList& GetReferenceList() { return m_references; }
    CXMLItem* FindReference(const CString& id) const;
    CXMLDataList* GetFirstGroupItems();
    CXMLDataList* GetKindList();

private:
    CXMLDataList m_references;
};

// Groups without "HM" take the material their "Material" names from the kinds, with the flag.
void ResolveDecorationMaterials(CXMLDataList* groups, const CXMLDataList* kinds);
// The path LoadByName reads for a name.
CString GetDecorationCatalogPath(const CString& name);

// The decoration catalog last opened by the decoration insertion.
extern CBw7CatalogDQuote g_DecorationCatalog;
// Reads the catalog at path (folder "/" file, from the archives and the data folder) into
// g_DecorationCatalog unless path is, without regard to case, the one asked for last: that
// catalog is kept, and a path that failed is not read again until another came in between.
void OpenDecorationCatalog(const CString& path);
// Empties g_DecorationCatalog and forgets the path it came from, so the next
// OpenDecorationCatalog reads again (a change of data folder, the library's unload).
void ResetDecorationCatalog();
