// Vellicor: the application object with the main frame and the program's view, started by the
// framework (toolkit, InitInstance, message loop, ExitInstance). From here on a person is at
// the screen: message boxes are the toolkit's and dialogs run without test drivers.
#include "DomoraApp.h"
#include "DomoraFrameView.h"
#include "FileSizeSignal.h"
#include "HeapRules.h"
#include "MainFrm.h"
#include "Resources.h"
#include "Startup.h"
#include "VellicorResources.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "ui/ToolkitServices.h"
#include "view/OffscreenDevice.h"

#include <cstdio>

int main(int argc, char** argv)
{
    ReportFileSizeLimitAsWriteError();
    // Freed memory is kept for reuse: a project opened again is built in the pages of the one
    // it replaces instead of fresh ones (HeapRules.h).
    KeepFreedMemoryForReuse();
    LeaveOutAssemblyPrograms();
    // The program's own dialogs, strings and pictures are found first.
    AfxSetResourceHandle(&VellicorResourceModule());
    CDomoraApp app(RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDomoraFrameView));
    // The toolkit's own texts (file and print dialogs) follow the program's language.
    UseProgramLanguageInToolkit();
    if (!AfxInitToolkit(argc, argv))
    {
        std::fprintf(stderr, "Vellicor needs a display.\n");
        return 1;
    }
    // The environment is settled (the driver's override above): the fonts' set-up may start.
    AfxStartLookingUpFonts();
    AfxInstallToolkitServices();
    AfxSetInteractive(true);
    return AfxWinMain(argc, argv);
}
