#include "tools/ToolSupport.h"

#include "ui/Cursor.h"
#include "units/OrnelUnit.h"
#include "units/TypedText.h"
#include "view/ViewManager.h"

#include <cmath>

tagModeEngine GetModeEngine(const CViewManager* view)
{
    if (!view)
        return {};
    if (view->m_nDisplayMode == 1)
        return {view->m_p2DDevice, view->m_p2DSceneManager, view->m_p2DDriver};
    return {view->m_p3DDevice, view->m_p3DSceneManager, view->m_p3DDriver};
}

double DrawingLength(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

double KeyedLength(const CString& keyed)
{
    double drawingUnits = 0.0;
    return ParseLengthText(keyed, drawingUnits) ? drawingUnits : 0.0;
}

bool SamePoint(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    const double tolerance = 0.000001;
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance &&
           std::fabs(a.Z - b.Z) <= tolerance;
}

int ZoomByWheel(CViewManager* view, int delta)
{
    if (!view)
        return 2;
    SetCursor(nullptr);
    view->Zoom(static_cast<double>(delta / 12));
    return 0;
}
