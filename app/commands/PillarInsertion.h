// The user side of the pillar command: the pillar measures dialog, then the placing tool of plan
// editing in the application's view.
#pragma once

#include "arch/Architecture.h"

class CWnd;

class CPillarInsertion : public IPillarInsertion
{
public:
    explicit CPillarInsertion(CWnd* parent = nullptr) : m_pParent(parent) {}

    // Runs CDlgInsertPillar on the sizes; on OK the typed width, height and depth replace them.
    bool RunPillarDialog(tagPillarSizes& sizes) override;
    // The pillar follows the cursor and snaps until a click (1); Escape gives 3, and 2 comes
    // back when there is no pillar, view or room to place it in.
    EToolResult PlacePillar(CArchPillar* pillar, CArchPillar2D* outline) override;

private:
    CWnd* m_pParent;
};
