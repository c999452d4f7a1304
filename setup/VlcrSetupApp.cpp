#include "VlcrSetupApp.h"

#include "VlcrSetupDlg.h"
#include "VlcrSetupResources.h"
#include "ui/ModalDriver.h"
#include "ui/ToolkitServices.h"

CVlcrSetupApp::CVlcrSetupApp() : CWinApp(L"VlcrSetup") {}

BOOL CVlcrSetupApp::InitInstance()
{
    AfxSetResourceHandle(&VlcrSetupResourceModule());
    AfxInstallToolkitServices();
    AfxSetInteractive(true);
    // The profile key of the class library; the program stores nothing there.
    SetRegistryKey(L"VlcSetup");

    CVlcrSetupDlg dialog;
    m_pMainWnd = &dialog;
    m_bDialogShown = dialog.DoModal() != -1;
    m_pMainWnd = nullptr;
    return FALSE;
}
