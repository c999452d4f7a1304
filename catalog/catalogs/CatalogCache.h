// The catalog cache: every kitchen catalog the library opens is read once, passed through the
// post-load passes and kept until the library unloads; a second request for the same file
// (same key, see CatalogPaths.h) returns the same document. The buffer catalog is a kitchen
// catalog that is never loaded; dialogs use it to make the molding items of a unit.
//
// Ownership: the cache owns its entries and each entry its catalog. A catalog pointer handed
// out stays valid for the cache's life. Items made by the buffer belong to whoever attaches
// them.
#pragma once

#include "catalogs/KitchenCatalog.h"

#include <string>
#include <unordered_map>

class CBw7CatalogListA : public CXMLDataList
{
public:
    // One cache entry: "FileName" is the key; the catalog is owned.
    class CItemBw7CatalogListA : public CXMLItem
    {
    public:
        ~CItemBw7CatalogListA() override;
        CBw7CatalogA* GetCatalog() const { return m_pCatalog; }
        void SetCatalog(CBw7CatalogA* catalog) { m_pCatalog = catalog; }

    private:
        CBw7CatalogA* m_pCatalog = nullptr;
    };

    CBw7CatalogListA() = default;
    ~CBw7CatalogListA() override;

    // The catalog of that folder name under the base folder's "Catalog" folder (no base: the
    // override folder, else the data folder); read, checked and indexed on first use. A
    // catalog of the data folder is read from the data archives first, then from the data
    // folder's file; one of another base folder from its file. Null when it cannot be read or
    // its name is refused; such a file is not cached (a later request tries again). No message.
    CBw7CatalogA* GetCatalog(const CString& folderName, const CString& file,
                             const CString& baseFolder = CString());
    // The cached catalog of that key (a folder path as GetCatalogFolderPath gives it), or
    // null; never reads.
    CBw7CatalogA* FindCatalog(const CString& folderPath, const CString& file) const;

    void SetOverrideFolder(const CString& folder) { m_strOverrideFolder = folder; }
    const CString& GetOverrideFolder() const { return m_strOverrideFolder; }
    void SetShowProgress(bool show) { m_bShowProgress = show; }
    bool GetShowProgress() const { return m_bShowProgress; }
    // How many times a catalog file was read (tests and benchmarks tell a hit from a read).
    int GetReadCount() const { return m_nReads; }

private:
    // The entry a request (base folder, folder name and file as asked) was served with: a
    // repeated request finds its catalog without resolving paths on disk. Cached catalogs are
    // never read again, so a hit by the request serves what a hit by the resolved path would.
    struct SRequested
    {
        const CItemBw7CatalogListA* entry;
        CString key; // the entry's "FileName" then: a new entry at a freed one's address differs
    };
    std::unordered_map<std::wstring, SRequested> m_requests;
    CBw7CatalogA* FindRequested(const std::wstring& request) const;

    CString m_strOverrideFolder;
    bool m_bShowProgress = false;
    int m_nReads = 0;
};

// A kitchen catalog that is never loaded: root "RootBuffer", the kitchen catalog's factory.
class CBw7CatalogBufferA : public CBw7CatalogA
{
public:
    CBw7CatalogBufferA();
};

// A new "I" of the buffer holding a deep copy of the catalog item the chosen molding entry
// points to, with the molding's "Shape", "GR" and "FA" (from the catalog's "Molding" category
// by the item's "IDM"), "Reference" (the entry's "ID"), "K" (the entry's "O"), no "Const" and
// copies of the given Vars. Null without an entry or a catalog item.
CXMLItem* BuildMoldingBufferItem(const CBw7CatalogA::CItemReference* entry,
                                 CBw7CatalogBufferA* buffer, CBw7CatalogA* catalog,
                                 const CXMLDataList* vars);

// The library's one cache.
extern CBw7CatalogListA g_CatalogList;
