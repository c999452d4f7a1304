// The demo data's UI text table for one test of the program's modules.
#pragma once

#include "labels/XLabels.h"
#include "settings/SettingsScope.h"

#include <cstdlib>
#include <string>

// The demo data's UI text table (its source in VLCR_SOURCE_DIR) loaded for a test, which may
// change the program's language; the language is put back and the table emptied after.
class CDemoLabelTable
{
public:
    CDemoLabelTable()
    {
        const char* source = std::getenv("VLCR_SOURCE_DIR");
        m_loaded = source && theLabels.LoadPlain(FromUtf8(
                                 std::string(source) + "/demo-data/data.dll/data/XLabels.xml"));
        CacheLabelGroups();
    }
    ~CDemoLabelTable()
    {
        theLabels.Clear();
        CacheLabelGroups();
    }
    CDemoLabelTable(const CDemoLabelTable&) = delete;
    CDemoLabelTable& operator=(const CDemoLabelTable&) = delete;
    bool IsLoaded() const { return m_loaded; }

private:
    bool m_loaded = false;
    // The language a test sets is given back with the table.
    CSettingsScope m_settings;
};
