/*
 * Looks a manufacturer up by name among the root's children, refusing an empty name before seeking
 * the root.
 */
#include "model/WizardFurniture.h"

#include "xml/XMLLists.h"

CXMLWizardFurniture::~CXMLWizardFurniture() = default;

CXMLItem* CXMLWizardFurniture::FindManufacturer(const CString& name)
{
    if (name.IsEmpty() || !FindRoot())
        return nullptr;
    return FindItemByAttribute(GetRootChildList(L"Manufacturer", false), L"Name", name);
}
