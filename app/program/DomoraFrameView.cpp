#include "DomoraFrameView.h"

IMPLEMENT_DYNCREATE(CDomoraFrameView, CDomoraView)
