// Tests against the demo data folder's UI text table: the table loaded from its source for the
// test (the language put back after), and what a key lacks in English and Spanish.
#pragma once

#include "labels/XLabels.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

class CDemoLabelsFixture : public ::testing::Test
{
protected:
    // demo-data/data.dll/data/XLabels.xml of the source folder given.
    void LoadDemoLabels(const std::filesystem::path& sourceDir)
    {
        const std::filesystem::path file = sourceDir / "demo-data/data.dll/data/XLabels.xml";
        ASSERT_TRUE(theLabels.LoadPlain(CString(file.string()))) << file;
        CacheLabelGroups();
    }
    void TearDown() override
    {
        theLabels.Clear();
        CacheLabelGroups();
    }

    // The key's texts in English and Spanish; a message names what is missing.
    static std::string MissingTexts(const CString& group, const CString& key)
    {
        const XLabels::CItemLabel* label = XLabels::FindLabel(group, key);
        if (!label)
            return "no label " + ToUtf8(key.Str()) + " in group " + ToUtf8(group.Str());
        std::string missing;
        for (const wchar_t* code : {L"ENU", L"ESP"})
        {
            if (label->GetAttribute(code).IsEmpty())
                missing += ToUtf8(key.Str()) + " has no " + ToUtf8(code) + " text; ";
        }
        return missing;
    }

    // Every label of the loaded table with its group.
    static void
    ForEachLabel(const std::function<void(const CXMLItem& group, const CXMLItem& label)>& visit)
    {
        const CXMLDataList* groups = theLabels.FindRoot()->FindChildList(L"Group");
        ASSERT_NE(groups, nullptr);
        for (POSITION g = groups->GetHeadPosition(); g;)
        {
            const CXMLItem* group = groups->GetNext(g);
            const CXMLDataList* labels = group->FindChildList(L"Label");
            for (POSITION l = labels ? labels->GetHeadPosition() : nullptr; l;)
                visit(*group, *labels->GetNext(l));
        }
    }

    // The language a test chooses is put back after it.
    CSettingsScope m_settings;
};
