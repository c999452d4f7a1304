// Shared by the tests of the library's dialogs: the toolkit, and a resource module of the tests'
// own holding the library's dialog templates, current while a test runs.
#pragma once

#include "LibraryDialogTemplates.h"
#include "Resources.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

class CLibraryDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display";
        AddLibraryDialogTemplates(m_module);
        m_previous = AfxSetResourceHandle(&m_module);
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    CResourceModule m_module{"LibraryDialogTest"};
    CResourceModule* m_previous = nullptr;
};
