/*
 * Generates the runtime class data by which the framework creates these test classes.
 */
#include "FrameworkTestSupport.h"

namespace frametest
{
IMPLEMENT_DYNCREATE(CTestDocument, CDocument)
IMPLEMENT_DYNCREATE(CTestView, CView)
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
} // namespace frametest
