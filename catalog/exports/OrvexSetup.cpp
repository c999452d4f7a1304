#include "exports/OrvexExports.h"

#include "archive/ArchiveFileSystem.h"
#include "labels/XLabels.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"

void SetKeyBw2000Orvex(const CString& product, const CString& version)
{
    {
        CKeyBw2000 settings(product, version);
    }
    g_strLabelFile = L"data\\xlabels.xml";
    // Nothing is reported: without archives or texts every lookup falls back to the code's text.
    OpenArchiveFileSystem();
    MountDataArchives(g_strDataFolder, kOrvexArchives);
    LoadArchiveLabelTable();
}
