// The catalogs index "data/Catalogs.xml": the installed catalogs ("Catalog": "Path" and "File"
// under the data folder's "Catalog" tree, "Name", "Kind", "HS"), the categories and kinds of
// furniture each offers ("Category"/"I" inside a "Catalog") and the default model of each
// category ("Default").
//
// After every load a tree by category and kind is derived in memory: root "Category" entries
// holding "Kind" entries and "Catalog" copies. Derived entries are marked; no writer saves
// them (file, archive, text or encoded form), and each load rebuilds them, so an index saved
// after a load and read again gives the same tree and never keeps a removed catalog.
#pragma once

#include "xml/XMLFile.h"
#include "xml/XMLItemPointer.h"

class CCatalogs : public CXMLFileGenericNew
{
public:
    class CItemItem : public CXMLItem
    {
    public:
        bool IsDerived() const { return m_bDerived; }
        void SetDerived(bool derived) { m_bDerived = derived; }
        // A derived entry writes nothing, neither itself nor anything below it.
        void WriteXMLString(CString& text) override;
        void WriteXMLFile(CFile& file) override;
        void WriteXMLArchive(CArchive& archive) override;

    private:
        bool m_bDerived = false;
    };

    using CCatalog = CXMLItemPointerBase<CItemItem>;
    using CCategory = CXMLItemPointerBase<CItemItem>;
    using CI = CXMLItemPointerBase<CItemItem>;
    using CDefault = CXMLItemPointerBase<CItemItem>;

    CCatalogs();
    ~CCatalogs() override;
    CXMLItem* CreateItem(const CString& elementName) override;

    // Reads the index (plain or encoded, archives first, then the data folder) and rebuilds
    // the derived tree whether or not reading succeeded.
    bool LoadIndex(const CString& name);
    // The derived tree from the catalogs' own categories (run after every load).
    void RebuildDerived();
    void MergeCatalogKinds();
    void MergeCatalogCategories();

    CItemItem* FindCategory(const CString& kind);
    CXMLDataList* GetCatalogs(const CString& categoryKind, const CString& kind);
    CItemItem* FindCatalog(const CString& path, const CString& file);
    CItemItem* FindOrCreateCatalogCategory(const CString& path, const CString& file,
                                           const CString& kind);
    CItemItem* FindCatalogItem(const CString& path, const CString& file,
                               const CString& categoryKind, const CString& kind);
    CItemItem* FindDefault(const CString& category, const CString& kind);
    CItemItem* FindDefaultByCategory(const CString& category);
    void SetDefault(const CString& category, const CString& kind, const CString& path,
                    const CString& file, const CString& id);
    CItemItem* FindOrCreateCategory(const CString& kind, const CString& name);
};

// The library's index.
extern CCatalogs g_Catalogs;
