// Private to platform/ui: the print dialog service of a running program, the desktop's own
// print dialog (its printers, "Print to File" as PDF, paper and orientation) and its print jobs.
#pragma once

#include "ui/PrintDialog.h"

// The one service of the process (the toolkit must be running when it is used).
IPrintDialogService& DesktopPrintDialogService();
