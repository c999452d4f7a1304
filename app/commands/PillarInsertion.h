// The user side of the pillar command: the pillar measures dialog, then the placing step. The
// placing tool belongs to plan editing; until it exists the new pillar is given up after the
// dialog, so the insertion ends with the room as it was.
#pragma once

#include "arch/Architecture.h"

class CWnd;

class CPillarInsertion : public IPillarInsertion
{
public:
    explicit CPillarInsertion(CWnd* parent = nullptr) : m_pParent(parent) {}

    // Runs CDlgInsertPillar on the sizes; on OK the typed width, height and depth replace them.
    bool RunPillarDialog(tagPillarSizes& sizes) override;
    // 2: nothing was placed (there is no placing tool yet).
    int PlacePillar(CArchPillar* pillar, CArchPillar2D* outline) override;

private:
    CWnd* m_pParent;
};
