// The units' common materials, answered by the library's material export (Orvex). The
// application hands one to the plan editor at start-up; every unit it builds reads its
// materials through it.
#pragma once

#include "table/MaterialLayers.h"

class COrvexUnitMaterials : public IUnitMaterials
{
public:
    bool GetMaterialBuffer(int folder, const CString& name, CString& text) override;
};
