#include "exports/PathlumeExports.h"

#include "settings/KeyBw2000.h"

void SetKeyBw2000Pathlume(const CString& product, const CString& version)
{
    CKeyBw2000 settings(product, version);
}
