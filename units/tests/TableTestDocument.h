// A cabinet-table document for the tests: "D" elements (any case) become CItemD, as the
// table reader's factory makes them; every other element a generic item.
#pragma once

#include "param/ItemD.h"
#include "xml/XMLFile.h"

class CTestTableDocument : public CXMLFileGenericNew
{
public:
    CXMLItem* CreateItem(const CString& elementName) override
    {
        if (elementName.CompareNoCase(L"D") != 0)
            return CXMLFileGenericNew::CreateItem(elementName);
        auto* item = new CItemD;
        item->SetDocument(this);
        item->SetElementName(elementName);
        return item;
    }
};
