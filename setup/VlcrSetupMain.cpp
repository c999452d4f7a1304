// VlcrSetup: the choice of Vellicor's 3D driver.
#include "FileSizeSignal.h"
#include "VlcrSetupApp.h"

int main(int argc, char** argv)
{
    // The driver choice is written to the registry file.
    ReportFileSizeLimitAsWriteError();
    CVlcrSetupApp app;
    const int code = AfxWinMain(argc, argv);
    // InitInstance ends the program with FALSE once the dialog has closed; that is a normal
    // end, not a failed start.
    return app.m_bDialogShown ? 0 : code;
}
