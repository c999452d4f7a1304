#include "CopyProbe.h"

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
