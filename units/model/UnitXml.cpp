// A unit in the project file ("U") and in the item list (its report row), and the two small
// lookups of its table that other parts ask for.
#include "model/Unit.h"

#include "model/Unit2D.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "units/TypedText.h"
#include "xml/XMLLists.h"

namespace
{
// The chosen cabinet item: the first "I" of the "kCabinet" group of the first cabinet tab.
CXMLItem* ChosenItem(CXML3DTabCabinet& table, CXMLItem** group = nullptr)
{
    CXML3DTabCabinet::CTab tab(table.GetFirstTab());
    if (tab.IsEmpty())
        return nullptr;
    CXMLItem* kCabinet = GetTabVar(tab, CString(L"kCabinet"), false);
    if (group)
        *group = kCabinet;
    return kCabinet ? GetFirstTabVarItem(CXML3DTabCabinet::CTabVar(kCabinet), false) : nullptr;
}

// Copies of every top-level element of that name into item's child list of the same name.
void CopyTopLevel(CXMLItem* root, CXMLItem* item, const wchar_t* name)
{
    const CXMLDataList* source = root ? root->FindChildList(name) : nullptr;
    if (!source || source->IsEmpty())
        return;
    CXMLDataList* target = item->GetChildList(name);
    for (POSITION pos = source->GetHeadPosition(); pos;)
        if (const CXMLItem* element = source->GetNext(pos))
            AddItemToList(element->Clone(nullptr), target);
}
} // namespace

void CUnit::WriteXML(CXMLDataList* list)
{
    WriteUnitElement(list, kCabinetElement);
}

void CUnit::WriteUnitElement(CXMLDataList* list, UnitElementKind kind)
{
    if (!list)
        return;
    auto* item = new CXMLItem;
    item->SetElementName(L"U");
    item->SetAttribute(L"P", VectorToString(3, m_Position).Str().c_str());
    item->SetAttribute(L"R", VectorToString(3, m_Rotation).Str().c_str());
    if (kind == kApplianceElement)
        item->SetAttribute(L"IsAppliance", L"1");
    if (kind == kAccessoryElement)
        item->SetAttribute(L"IsAccessory", L"1");
    if (m_p2D)
    {
        item->SetAttribute(L"2DColorID", m_p2D->GetColorID().Str().c_str());
        item->SetAttribute(L"2DColorOffset", NumberToString(m_p2D->GetColorOffset()).Str().c_str());
    }
    item = AddItemToList(item, list);

    CXMLItem* root = ReadOnlyTable().FindRoot();
    CopyTopLevel(root, item, L"Tab");
    if (kind == kAccessoryElement)
        return;
    CopyTopLevel(root, item, L"Category");
    if (kind == kApplianceElement)
        return;
    // The table's own dialog and group variables go along too, so that the unit read back
    // from the project stands on the same table it was built from.
    CopyTopLevel(root, item, L"TabVar");
    CopyTopLevel(root, item, L"UIVar");
}

void CUnit::FillReportItem(CXMLItem* item, void*)
{
    if (!item)
        return;
    CXML3DTabCabinet& table = ReadOnlyTable();
    CXML3DTabCabinet::CTab tab(table.GetFirstTab());
    CXMLItem* group = nullptr;
    CXMLItem* chosen = ChosenItem(table, &group);
    if (tab.IsEmpty() || !group)
        return;
    if (chosen)
    {
        item->SetAttribute(L"ID", chosen->GetAttribute(L"ID").Str().c_str());
        // In the user's language, as the appliance and accessory rows are: a list mixing
        // languages reads as two lists.
        item->SetAttribute(L"LongText", chosen->GetLocalizedAttribute(L"LongText").Str().c_str());
    }
    FillRowFromHinge(item, tab.GetH(), group);
}

void CUnit::FillRowFromHinge(CXMLItem* item, const CString& hinge, const CXMLItem* group)
{
    item->SetAttribute(L"Hinge", hinge.Str().c_str());
    // The item list is priced outside the program.
    item->SetAttribute(L"Price", L"0.0");
    item->SetAttribute(L"Total", L"0.0");
    FillRowMeasures(item, group);
}

void CUnit::FillRowMeasures(CXMLItem* item, const CXMLItem* group)
{
    const CXMLDataList* vars = group ? group->FindChildList(L"Var") : nullptr;
    if (!vars)
        return;
    for (const auto& [attribute, type] :
         {std::pair{L"Width", L"InputX"}, {L"Depth", L"InputY"}, {L"Height", L"InputZ"}})
    {
        // Listed as the unit is built with it: "60" lists "60cm", an old "90,5" "90cm".
        const CXMLItem* var = FindItemByAttribute(vars, L"Type", type);
        item->SetAttribute(attribute, var ? ListedLengthText(var->GetAttribute(L"Value")) : L"0");
    }
}

CString CUnit::GetReference() const
{
    if (m_strTable.IsEmpty())
        return CString();
    CXML3DTabCabinet::CTab tab(ReadOnlyTable().GetFirstTab());
    return tab.IsEmpty() ? CString() : tab.GetReference();
}

CString CUnit::GetFA() const
{
    if (m_strTable.IsEmpty())
        return CString();
    const CXMLItem* chosen = ChosenItem(ReadOnlyTable());
    return chosen ? chosen->GetAttribute(L"FA") : CString();
}

void CUnit::SetTable(const CString& text, std::shared_ptr<CXML3DTabCabinet> document)
{
    m_strTable = text;
    m_pReadOnlyTable = std::move(document);
    m_nReadOnlyRevision = m_strTable.Revision();
}

void CUnit::SetTable(std::shared_ptr<CXML3DTabCabinet> document)
{
    m_strTable.WriteFrom(document);
    m_pReadOnlyTable = std::move(document);
    m_nReadOnlyRevision = m_strTable.Revision();
}

CXML3DTabCabinet& CUnit::TableToChange()
{
    CXML3DTabCabinet& table = ReadOnlyTable();
    if (m_pReadOnlyTable.use_count() > 1)
        m_pReadOnlyTable = CopyTable(table.FindRoot());
    return *m_pReadOnlyTable;
}

void CUnit::ShareTableWith(CUnit& housed) const
{
    ReadOnlyTable();
    housed.m_strTable = m_strTable;
    housed.m_pReadOnlyTable = m_pReadOnlyTable;
    housed.m_nReadOnlyRevision = housed.m_strTable.Revision();
}

void CUnit::WriteTableFromDocument()
{
    if (!m_pReadOnlyTable)
        return;
    m_strTable = m_pReadOnlyTable->GetXML();
    m_nReadOnlyRevision = m_strTable.Revision();
}

CXML3DTabCabinet& CUnit::ReadOnlyTable() const
{
    if (!m_pReadOnlyTable || m_nReadOnlyRevision != m_strTable.Revision())
    {
        auto table = std::make_unique<CXML3DTabCabinet>();
        table->LoadFromString(m_strTable);
        m_pReadOnlyTable = std::move(table);
        m_nReadOnlyRevision = m_strTable.Revision();
    }
    return *m_pReadOnlyTable;
}

void CUnit::Set2D(std::unique_ptr<CUnit2D> symbol)
{
    m_p2D = std::move(symbol);
    if (m_p2D)
    {
        m_p2D->SetPosition(m_Position);
        m_p2D->SetRotation(m_Rotation);
    }
}
