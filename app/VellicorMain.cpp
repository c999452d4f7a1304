// Vellicor's start-up as far as it is built: settings read, then the two libraries set up with
// the same product and version, before any other call into them.
#include "exports/OrvexExports.h"
#include "exports/PathlumeExports.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"

#include <cstdio>

int main()
{
    const CString product(L"Vellicor");
    const CString version(L"D2.0");
    {
        CKeyBw2000 settings(product, version);
    }
    SetKeyBw2000Orvex(product, version);
    SetKeyBw2000Pathlume(product, version);

    std::printf("Vellicor: settings read (data folder \"%s\", language %s).\n"
                "The program's windows are not built yet.\n",
                ToUtf8(g_strDataFolder.Str()).c_str(), ToUtf8(g_strLanguage.Str()).c_str());
    return 0;
}
