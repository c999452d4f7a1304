/*
 * Passes each material request to the library's global function and its answer back.
 */
#include "OrvexUnitMaterials.h"

#include "OrvexExports.h"

bool COrvexUnitMaterials::GetMaterialBuffer(int folder, const CString& name, CString& text)
{
    return ::GetMaterialBuffer(folder, name, text);
}
