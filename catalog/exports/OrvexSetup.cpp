#include "exports/OrvexExports.h"

#include "settings/KeyBw2000.h"

// The file of the UI text table when the library (re)loads it.
CString g_strLabelFile(L"xlabels.xml");

void SetKeyBw2000Orvex(const CString& product, const CString& version)
{
    CKeyBw2000 settings(product, version);
    g_strLabelFile = L"data\\xlabels.xml";
}
