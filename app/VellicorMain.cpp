// Vellicor's start-up as far as it is built: settings read, the two libraries set up with the
// same product and version before any other call into them, then the data: archives mounted
// and the UI text table and preferences read. The program's windows are not built yet.
#include "archive/ArchiveFileSystem.h"
#include "exports/OrvexExports.h"
#include "exports/PathlumeExports.h"
#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "Resources.h"
#include "VellicorResources.h"
#include "services/MessageService.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"

#include <cstdio>

int main()
{
    // The program's own dialogs, strings and pictures are found first.
    AfxSetResourceHandle(&VellicorResourceModule());
    const CString product(L"Vellicor");
    const CString version(L"D2.0");
    {
        CKeyBw2000 settings(product, version);
    }
    SetKeyBw2000Orvex(product, version);
    SetKeyBw2000Pathlume(product, version);

    OpenArchiveFileSystem();
    // One message for each archive that fails; start-up goes on without it.
    for (std::size_t i = 0; i < MountDataArchives(g_strDataFolder, kVellicorArchives).size(); ++i)
        AfxMessageBox(L"ERROR: File System 0001.", MB_OK);
    const bool labels = LoadArchiveLabelTable();
    const bool preferences = LoadPreferences();

    std::printf("Vellicor: data folder \"%s\", language %s; UI text table %s, preferences %s.\n"
                "The program's windows are not built yet.\n",
                ToUtf8(g_strDataFolder.Str()).c_str(), ToUtf8(g_strLanguage.Str()).c_str(),
                labels ? "read" : "missing", preferences ? "read" : "missing");
    CloseArchiveFileSystem();
    return 0;
}
