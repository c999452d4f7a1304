// The furnishing rules "data/wizardfurn.xml": per manufacturer its kitchen catalog ("Path",
// "File"), the rules the user may choose ("Rules" / "R") and the catalog units per element type.
#pragma once

#include "xml/XMLFile.h"

class CXMLWizardFurniture : public CXMLFileGenericNew
{
public:
    ~CXMLWizardFurniture() override;
    // The "Manufacturer" whose "Name" equals the name without regard to case; null for an empty
    // name or none found. Nothing is made.
    CXMLItem* FindManufacturer(const CString& name);
};
