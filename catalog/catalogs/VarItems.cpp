/*
 * Lets a variable item show the text of its bound label instead of its plain name, and carries
 * that binding along when the item is cloned.
 */
#include "catalogs/VarItems.h"

#include "catalogs/VarLabels.h"
#include "materials/Materials.h"

IMPLEMENT_DYNAMIC(CXItemVar, CXMLItem)

CXItemVar::CXItemVar()
{
    m_strClassTag = L"CXItemVar";
}

CString CXItemVar::GetDisplayName() const
{
    if (!m_label.IsEmpty())
        return GetVarLabelText(m_label.GetItem());
    return CXMLItem::GetDisplayName();
}

CXMLItem* CXItemVar::CloneShallow(const CXMLItem* context) const
{
    CXItemVar* copy = MakeSameClass<CXItemVar>(NewItem(context), *this);
    copy->CopyFrom(this);
    copy->m_label = m_label;
    return copy;
}
