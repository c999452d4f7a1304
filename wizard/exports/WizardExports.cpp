#include "exports/PathlumeExports.h"

#include "model/OutlineCorners.h"
#include "model/WizardBuffer.h"
#include "prefs/XMLPreferences.h"
#include "Resources.h"
#include "resources/PathlumeResources.h"
#include "ui/DlgWizardMatrix.h"

namespace
{
// One wizard run: the library's resources current while it runs, the caller's put back on
// every return; a fresh buffer each time.
bool RunWizard(CString& xml, bool outlineOnly)
{
    CResourceModuleSwitch resources(&PathlumeResourceModule());
    CXMLWizardBuffer buffer;
    CDlgWizardMatrix frame;
    frame.m_pBuffer = &buffer;
    frame.m_pPreferences = thePreferences.FindRoot() ? &thePreferences : nullptr;
    frame.m_bOutlineOnly = outlineOnly;
    if (frame.DoModal() != IDOK)
        return false;
    xml.Empty();
    buffer.WriteXML(xml, true);
    return true;
}
} // namespace

bool PageWizard1(CString& xml)
{
    return RunWizard(xml, false);
}

bool BwPageWizard1(CString& xml)
{
    return RunWizard(xml, true);
}

bool GetWizardArchPoints(CString& text, CStringArray& coordinates, CStringArray& flags, int& index)
{
    return GetOutlineCorners(text, coordinates, flags, index);
}
