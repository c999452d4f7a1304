// A cabinet table with the demo catalog Aldermoor in a fresh data folder and the demo
// catalogs index: the fixture of the cabinet insertion and modification rules.
#pragma once

#include "LibraryDataFixture.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "table/TabCabinet.h"

#include <gtest/gtest.h>

class CAldermoorTableFixture : public catalog_test::CLibraryDataFixture
{
protected:
    void SetUp() override
    {
        CLibraryDataFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_cache.SetOverrideFolder(CString((catalog_test::DemoData() / "folder").string()));
        CopyDemo("data.dll/data/Catalogs.xml", "data/Catalogs.xml", false);
        EnsureCatalogsIndex();
        m_catalog = m_cache.GetCatalog(L"Aldermoor", L"Aldermoor");
        ASSERT_NE(m_catalog, nullptr);
        m_table.SetCatalogsIndex(&g_Catalogs);
    }

    CBw7CatalogListA m_cache;
    CBw7CatalogA* m_catalog = nullptr;
    CXMLTabCabinet m_table;
};
