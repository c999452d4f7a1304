// CVlcrSetupApp: VlcrSetup's application object. The program's whole run is its set-up
// dialog: InitInstance shows it and returns FALSE, so the program ends when it closes.
#pragma once

#include "ui/App.h"

class CVlcrSetupApp : public CWinApp
{
public:
    CVlcrSetupApp();
    BOOL InitInstance() override;

    // Set once the dialog has run (the program's normal end).
    bool m_bDialogShown = false;
};
