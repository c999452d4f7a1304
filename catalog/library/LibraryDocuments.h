// Small data documents of the library, each loaded once by the library's start-up and kept:
// the doors and windows library ("lib/arch/doors/doors.xml"), the tile sizes
// ("lib/arch/tiles.xml"), the grid look of the library's grids ("data/gridvalues.xml") and the
// browser layouts ("data/MediaLevels.xml", root children "MediaLevel" keyed by "IDML").
#pragma once

#include "ui/Geometry.h"
#include "xml/XMLFile.h"
#include "xml/XMLItemPointer.h"

class CXMLArqDoorsWindows : public CXMLFileGenericNew
{
public:
    ~CXMLArqDoorsWindows() override;
    // "G" elements are material groups; every other element a plain item.
    CXMLItem* CreateItem(const CString& elementName) override;

    // The root's "Category" whose "K" equals the kind; null when none (nothing is made).
    CXMLItem* FindCategory(const CString& kind);
    // The "I" lists of "ArchDoors" and "ArchWindows"; null when missing.
    CXMLDataList* GetDoorItems();
    CXMLDataList* GetWindowItems();
};

class CXMLTiles : public CXMLFileGenericNew
{
public:
    class CItemItem : public CXMLItem
    {
    public:
        // Localised "Name", else "Name", else the "X" text, " x " and the "Y" text.
        CString GetDisplayName() const override;
    };
    using CCategory = CXMLItemPointerBase<CItemItem>;

    ~CXMLTiles() override;
    CXMLItem* CreateItem(const CString& elementName) override;

    // The "I" list of the category "MeasuresCatalog"; the category ("Measures List") and its
    // list are made when missing.
    static CXMLDataList* GetMeasuresItems(CXMLTiles* document);
};

class CXMLFileGrid : public CXMLFileGenericNew
{
public:
    class CRootDR : public CXMLItem
    {
    public:
        explicit CRootDR(CXMLFile* document) { SetDocument(document); }
    };

    CXMLFileGrid();
    ~CXMLFileGrid() override;
    CXMLItem* GetRootHolder() override { return &m_holder; }
    CXMLItem* CreateItem(const CString& elementName) override;

    // The "Table" of that "Name" under the first "Tables" of the root, which must be named
    // "root"; null when any step is missing.
    static CXMLItem* FindTable(CXMLFileGrid* document, const CString& name);

private:
    CRootDR m_holder;
};

class CXMLMediaLevel : public CXMLFileGenericNew
{
public:
    // A "Divide" of a description with the results of its last layout pass.
    class CXMLLevel : public CXMLItem
    {
    public:
        int m_nComputedWidth = 0;
        int m_nComputedHeight = 0;
        RECT m_rect{};
    };

    CXMLMediaLevel();
    ~CXMLMediaLevel() override;
    CXMLItem* CreateItem(const CString& elementName) override;

    // The first "MediaLevel" whose "IDML" equals the identifier; null when none.
    CXMLItem* FindLevel(const CString& identifier);
};
