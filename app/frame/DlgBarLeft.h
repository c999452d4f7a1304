// CDlgBarLeft: the empty bar left of the view.
#pragma once

#include "BwDialogBar.h"

class CDlgBarLeft : public BwDialogBar
{
};
