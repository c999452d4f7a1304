/*
 * Thin calls into this library's own copy of the settings, archive and label services, so that a
 * test can compare what this copy holds with the program's.
 */
#include "CopyProbe.h"

#include "archive/ArchiveFileSystem.h"
#include "labels/XLabels.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"

void CopyProbeReadSettings(const CString& product, const CString& version)
{
    CKeyBw2000 settings(product, version);
}

double CopyProbeMeterToUnit()
{
    return g_dMeterToUnit;
}

CString CopyProbeLanguage()
{
    return g_strLanguage;
}

bool CopyProbeSetUpData(const CString& product, const CString& version)
{
    {
        // Read first: the key sets g_strDataFolder, which the mount below takes.
        CKeyBw2000 settings(product, version);
    }
    OpenArchiveFileSystem();
    MountDataArchives(g_strDataFolder, kPathlumeArchives);
    return LoadArchiveLabelTable();
}

CString CopyProbeMessageText(const CString& key)
{
    return GetLabelText(key, theMessageLabelsGroup);
}

void CopyProbeCloseData()
{
    CloseArchiveFileSystem();
    theLabels.Clear();
    CacheLabelGroups();
}
