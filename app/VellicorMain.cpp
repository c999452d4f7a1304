// Vellicor: the application object with the main frame and the program's view, started by the
// framework (toolkit, InitInstance, message loop, ExitInstance). From here on a person is at
// the screen: message boxes are the toolkit's and dialogs run without test drivers.
#include "DomoraApp.h"
#include "DomoraFrameView.h"
#include "MainFrm.h"
#include "Resources.h"
#include "VellicorResources.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "ui/ToolkitServices.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // The program's own dialogs, strings and pictures are found first.
    AfxSetResourceHandle(&VellicorResourceModule());
    CDomoraApp app(RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDomoraFrameView));
    if (!AfxInitToolkit(argc, argv))
    {
        std::fprintf(stderr, "Vellicor needs a display.\n");
        return 1;
    }
    AfxInstallToolkitServices();
    AfxSetInteractive(true);
    return AfxWinMain(argc, argv);
}
