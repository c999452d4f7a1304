/*
 * Passes the pillar sizes into the dialog and copies them back only on OK, then hands the placing
 * itself to the plan tool.
 */
#include "PillarInsertion.h"

#include "DlgInsertPillar.h"
#include "tools/JigFollow.h"

bool CPillarInsertion::RunPillarDialog(tagPillarSizes& sizes)
{
    CDlgInsertPillar dialog(m_pParent);
    dialog.m_dWidth = sizes.width;
    dialog.m_dHeight = sizes.height;
    dialog.m_dDepth = sizes.depth;
    dialog.m_dElevation = sizes.elevation;
    if (dialog.DoModal() != IDOK)
        return false;
    // The elevation stays as the caller gave it, since the dialog never reads a new one.
    sizes.width = dialog.m_dWidth;
    sizes.height = dialog.m_dHeight;
    sizes.depth = dialog.m_dDepth;
    return true;
}

EToolResult CPillarInsertion::PlacePillar(CArchPillar* pillar, CArchPillar2D* outline)
{
    return RunPillarTool(pillar, outline);
}
