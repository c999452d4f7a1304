// The "Var" and "Front" items that kitchen catalogs, decoration catalogs and cabinet tables
// make for their elements of those names.
#pragma once

#include "labels/XLabels.h"
#include "xml/XMLItem.h"

#include <vector>

// A variable ("Name", "Type", "Value"). Shows itself by its label from the group "Vars" when
// one is bound; the label item belongs to the text table.
class CXItemVar : public CXMLItem
{
    DECLARE_DYNAMIC(CXItemVar)

public:
    CXItemVar();
    // The bound label's text in the current language, else the plain item's display name.
    CString GetDisplayName() const override;
    // Attributes, text and the label binding, in a new unattached item of the document's class.
    CXMLItem* CloneShallow(const CXMLItem* context) const override;

    void SetLabel(XLabels::CItemLabel* label) { m_label.Attach(label); }
    const XLabels::CLabel& GetLabel() const { return m_label; }

private:
    XLabels::CLabel m_label; // a view of the text table's label, empty until bound
};

// A "Front". Its opening and assembly parts are kept for the units' layout; nothing in the
// catalog library fills them, so a "Front" behaves as a plain item.
class CXItemFront : public CXMLItem
{
public:
    struct COpeningData
    {
        virtual ~COpeningData() = default;
        std::vector<double> widths;
        std::vector<double> heights;
        int growBy = 10;
    };
    struct CAssemblyData
    {
        virtual ~CAssemblyData() = default;
        std::vector<double> lefts;
        std::vector<double> bottoms;
        std::vector<int> kinds;
        int growBy = 10;
    };

    COpeningData m_opening;
    CAssemblyData m_assembly;
};
