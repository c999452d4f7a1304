// The shipped text table (the demo data's XLabels.xml) in one language while the scope lives:
// prompts and refusals read as the user reads them. The table is emptied again at the end.
#pragma once

#include "BuildFolders.h"

#include "labels/XLabels.h"
#include "settings/SettingsScope.h"

#include <filesystem>

namespace edittest
{
class CShippedLabels
{
public:
    explicit CShippedLabels(const wchar_t* language)
    {
        m_settings.Language(language);
        const std::filesystem::path labels =
            std::filesystem::path(buildfolders::Source()) / "demo-data/data.dll/data/XLabels.xml";
        m_bLoaded = theLabels.LoadPlain(CString(labels.string()));
        CacheLabelGroups();
    }
    ~CShippedLabels()
    {
        theLabels.Clear();
        CacheLabelGroups();
    }
    CShippedLabels(const CShippedLabels&) = delete;
    CShippedLabels& operator=(const CShippedLabels&) = delete;

    bool IsLoaded() const { return m_bLoaded; }

private:
    CSettingsScope m_settings;
    bool m_bLoaded = false;
};
} // namespace edittest
