// CXListBoxConditional: a list box of XML items whose entries are marked enabled or disabled by
// the records of an attribute array (the measures a chosen model offers among all measures). A
// disabled entry is drawn in grey between brackets by the owner drawing.
#pragma once

#include "XListBox.h"

#include <cstdint>
#include <vector>

class CXListBoxConditional : public CXListBox
{
public:
    // Each entry enabled when a record's value, in drawing units, equals its text; a null array
    // disables every entry.
    static void EvaluateConditions(CXListBoxConditional* box, const CXMLAttributeArray* records);
    virtual void ClearConditions();
    static bool IsEntryEnabled(int index, const CXListBoxConditional* box);
    // Selects the first enabled entry (telling nobody); -1, selection unchanged, when none.
    static int SelectFirstEnabled(CXListBoxConditional* box);

    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    std::vector<std::uint8_t> m_flags;
    UINT m_nTextFormat = 0;
};
