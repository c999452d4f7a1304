#include "exports/PathlumeExports.h"

#include "archive/ArchiveFileSystem.h"
#include "codec/TextCodec.h"
#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"

void SetKeyBw2000Pathlume(const CString& product, const CString& version)
{
    {
        CKeyBw2000 settings(product, version);
    }
    PrepareCodec();
    // Nothing is reported: a missing archive or file leaves its document empty, and every text
    // and preference falls back to the code's own.
    OpenArchiveFileSystem();
    MountDataArchives(g_strDataFolder, kPathlumeArchives);
    LoadArchiveLabelTable();
    LoadPreferences();
}
