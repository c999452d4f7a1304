#include "exports/PathlumeExports.h"

#include "archive/ArchiveFileSystem.h"
#include "archive/ArchiveXml.h"
#include "codec/TextCodec.h"
#include "labels/ArchiveDamageReport.h"
#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"

#include <cstdio>

void SetKeyBw2000Pathlume(const CString& product, const CString& version)
{
    {
        CKeyBw2000 settings(product, version);
    }
    PrepareCodec();
    // Nothing is shown: a missing archive or file leaves its document empty, and every text
    // and preference falls back to the code's own. Each one is written to the log, so that an
    // empty shape list can be explained.
    OpenArchiveFileSystem();
    for (const CString& failed : MountDataArchives(g_strDataFolder, kPathlumeArchives))
        std::fprintf(stderr, "Pathlume: archive not mounted: %s\n", ToUtf8(failed.Str()).c_str());
    if (!LoadArchiveLabelTable())
        std::fprintf(stderr, "Pathlume: no UI text table\n");
    if (!LoadPreferences())
        std::fprintf(stderr, "Pathlume: no preferences\n");
    // A damaged entry that the wizard meets later is named, once per archive.
    InstallArchiveDamageReport();
    if (!ArchiveFileExists(L"data/wizardarch.xml"))
        std::fprintf(stderr, "Pathlume: no room shapes (data/wizardarch.xml)\n");
}
