// A data folder of the test's own (CDataFolderFixture) with the library's loaded data
// (LibraryData.h) dropped before and after each test, so no test sees another's index or
// catalogs.
#pragma once

#include "CatalogTestSupport.h"
#include "LibraryData.h"

namespace catalog_test
{
class CLibraryDataFixture : public CDataFolderFixture
{
protected:
    void SetUp() override
    {
        CDataFolderFixture::SetUp();
        if (HasFatalFailure())
            return;
        ResetLibraryData();
    }
    void TearDown() override
    {
        ResetLibraryData();
        CDataFolderFixture::TearDown();
    }
};
} // namespace catalog_test
