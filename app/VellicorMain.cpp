// Vellicor: the application object with the main frame and the program's view, started by the
// framework (toolkit, InitInstance, message loop, ExitInstance). From here on a person is at
// the screen: message boxes are the toolkit's and dialogs run without test drivers.
#include "DomoraApp.h"
#include "DomoraFrameView.h"
#include "MainFrm.h"
#include "Resources.h"
#include "Startup.h"
#include "VellicorResources.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "ui/ToolkitServices.h"
#include "view/OffscreenDevice.h"

#include <cstdio>
#include <malloc.h>

int main(int argc, char** argv)
{
    // Pictures the size of a view (frames, the bitmaps they are shown through, render
    // buffers) come and go with the window's size and each frame. Blocks of a megabyte and more
    // are mapped on their own and go back to the system when freed; left to its own rule the
    // allocator raises that bound after the first such block is freed, and the next ones stay
    // in the heap after they are gone (4 MB more at the top of the start).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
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
