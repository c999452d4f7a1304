// A test-only library built like Orvex and Pathlume: it reads the settings into its own copy of
// the data services and reports what that copy holds.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

VLCR_EXPORT void CopyProbeReadSettings(const CString& product, const CString& version);
VLCR_EXPORT double CopyProbeMeterToUnit();
VLCR_EXPORT CString CopyProbeLanguage();
