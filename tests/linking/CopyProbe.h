// A test-only library built like Orvex and Pathlume: it reads the settings into its own copy of
// the data services and reports what that copy holds.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

VLCR_EXPORT void CopyProbeReadSettings(const CString& product, const CString& version);
VLCR_EXPORT double CopyProbeMeterToUnit();
VLCR_EXPORT CString CopyProbeLanguage();
// A library's data set-up in the probe's copy: settings, archive file system, the archives
// "/data.dll" and "/Vlcr.dll" of its data folder, the UI text table. True when the table loaded.
VLCR_EXPORT bool CopyProbeSetUpData(const CString& product, const CString& version);
// The probe copy's text of a key of the group "MessageLabels" in its current language.
VLCR_EXPORT CString CopyProbeMessageText(const CString& key);
VLCR_EXPORT void CopyProbeCloseData();
