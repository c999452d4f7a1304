// Changing placed units: the kitchen's style and the unit materials put on every unit or on
// one the user picks, and a unit's own table changed in the library's modification dialog and
// the unit rebuilt from it at its place.
#include "PlanEditor.h"

#include "EditingHost.h"
#include "EditingTexts.h"
#include "StyleProtocol.h"

#include "model/Unit.h"
#include "services/MessageService.h"
#include "table/TabCabinet.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

using irr::core::vector3df;

namespace
{
const wchar_t* const kCounterLayer = L"_5_M3";

void MarkModified()
{
    if (IEditingHost* host = GetEditingHost())
        host->SetDocumentModified();
}

bool IsApplyAll(CXML3DTabCabinet& table)
{
    return table.GetUIVar(CString(StyleProtocol::kApplyAll)).CompareNoCase(L"1") == 0;
}

// Whether the unit materials dialog's table says that nothing was chosen in its run (OK
// without a pick): then no unit, no style and no mark of a change.
bool ChoosesNothing(CXML3DTabCabinet& table)
{
    const CXMLItem* item =
        FindItemByAttribute(table.GetUIVarList(false), L"Name", StyleProtocol::kChosen);
    return item && CString(item->GetAttribute(L"Value")).Trim().IsEmpty();
}

CXMLItem* AddGroup(CXMLDataList* groups, const wchar_t* layer)
{
    CXMLItem* group = AddItemToList(groups->CreateNamedItem(CString(L"G")), groups);
    group->SetAttribute(L"Layer", layer);
    return group;
}

// The countertop group takes the attributes of the style's "CounterMaterial" dialog value, the
// material's name in "Name" and "Material". Nothing without that value.
void TakeCounterMaterial(CXML3DTabCabinet& style, CXMLItem* group)
{
    const CXMLItem* counter =
        FindItemByAttribute(style.GetUIVarList(false), L"Name", StyleProtocol::kCounterMaterial);
    if (!counter)
        return;
    group->SetAttribute(L"HM", L"1");
    group->SetAttributes(counter);
    const CString name = counter->GetAttribute(L"Name1");
    group->Remove(L"Name");
    group->SetAttribute(L"Name", name.GetString());
    group->SetAttribute(L"Material", name.GetString());
    group->Remove(L"Name1");
}

// The style's countertop group, made from its "CounterMaterial" value when it has none.
CXMLItem* CounterGroupOf(CXML3DTabCabinet& style)
{
    CXMLDataList* groups = style.GetMaterialGroups(false);
    if (CXMLItem* group = FindItemByAttribute(groups, L"Layer", kCounterLayer))
        return group;
    if (!FindItemByAttribute(style.GetUIVarList(false), L"Name", StyleProtocol::kCounterMaterial))
        return nullptr;
    CXMLItem* group = AddGroup(style.GetMaterialGroups(true), kCounterLayer);
    TakeCounterMaterial(style, group);
    return group;
}

// The unit materials dialog's layers made from the style's: the countertop and its edge, and
// the moldings in the carcass's outer material.
void PrepareMaterialLayers(CXML3DTabCabinet& style, CXMLDataList* groups)
{
    const CXMLItem* outer = FindItemByAttribute(groups, L"Layer", L"_1_OU");
    const CString carcass = outer ? outer->GetAttribute(L"Material") : CString();
    CXMLItem* counter = FindItemByAttribute(groups, L"Layer", kCounterLayer);
    if (!counter)
        counter = AddGroup(groups, kCounterLayer);
    TakeCounterMaterial(style, counter);
    CXMLItem* edge = FindItemByAttribute(groups, L"Layer", L"_5_M1");
    if (!edge)
        edge = AddGroup(groups, L"_5_M1");
    edge->SetAttributes(counter);
    edge->SetAttribute(L"Layer", L"_5_M1");
    if (carcass.IsEmpty())
        return;
    for (const wchar_t* layer : {L"_5_M6", L"_5_M2", L"_5_M5"})
        if (!FindItemByAttribute(groups, L"Layer", layer))
        {
            CXMLItem* group = AddGroup(groups, layer);
            group->SetAttribute(L"HM", L"0");
            group->SetAttribute(L"Material", carcass.GetString());
        }
}

void ReplaceItems(CXMLDataList* target, const CXMLDataList* source)
{
    target->RemoveAll();
    CopyItemList(source, target);
}

// The style's door items, each naming the style's handle.
CXMLDataList* StyleDoors(CXML3DTabCabinet& style)
{
    CXMLItem* doors = style.FindTabVar(false, CString(L"kDoor"));
    CXMLDataList* items = doors ? doors->FindChildList(L"I") : nullptr;
    const CString handle = style.GetUIVar(CString(StyleProtocol::kHandleNumberId));
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        items->GetNext(pos)->SetAttribute(L"IDH", handle.GetString());
    return items;
}

// The table's first cabinet tab, made when missing: the cabinet the insertion dialog fills.
CXMLItem* FirstCabinetTab(CXML3DTabCabinet& table)
{
    if (CXMLItem* first = table.GetFirstTab())
        return first;
    CXMLItem* tab = table.CreateItem(CString(L"Tab"));
    tab->SetAttribute(L"Category", L"CabinetCatalog");
    tab->SetAttribute(L"Kind", L"kCabinet");
    tab->SetAttribute(L"Cabinet", L"1");
    return AddItemToList(tab, table.GetRoot()->GetChildList(L"Tab"));
}

// The door items of the table's first cabinet, made with the cabinet when missing.
CXMLDataList* FirstTabDoors(CXML3DTabCabinet& table)
{
    CXMLItem* doors =
        GetTabVar(CXML3DTabCabinet::CView(FirstCabinetTab(table)), CString(L"kDoor"), true);
    return doors->GetChildList(L"I");
}
} // namespace

void CPlanEditor::MergeStyle(CXML3DTabCabinet& table)
{
    // The first insertion after the start (or after a project was opened) starts from the
    // default catalog's first model; the kitchen's style goes on it all the same, as on every
    // later insertion, or the first cabinet would come in the catalog's own look.
    if (m_strCabinetTable.IsEmpty())
    {
        CString first;
        if (m_UnitDialogs.GetFirstModelMaterials &&
            m_UnitDialogs.GetFirstModelMaterials(CString(), CString(), first))
        {
            CXML3DTabCabinet model;
            model.LoadFromString(first);
            ReplaceItems(table.GetMaterialGroups(true), model.GetMaterialGroups(false));
        }
    }
    if (m_strStyle.IsEmpty())
        return;
    CXML3DTabCabinet style;
    style.LoadFromString(m_strStyle);
    if (CXMLDataList* groups = table.GetMaterialGroups(false))
        for (POSITION pos = groups->GetHeadPosition(); pos;)
        {
            CXMLItem* group = groups->GetNext(pos);
            const CString layer = group->GetAttribute(L"Layer");
            const CXMLItem* chosen =
                FindItemByAttribute(style.GetMaterialGroups(false), L"Layer", layer.GetString());
            if (!chosen && layer.CompareNoCase(kCounterLayer) == 0)
                chosen = CounterGroupOf(style);
            if (chosen)
                group->SetAttributes(chosen);
        }
    if (const CXMLItem* handles = style.FindTabVar(false, CString(L"kHandle")))
        ReplaceItems(table.GetCategoryItems(CString(L"HandleCatalog"), true),
                     handles->FindChildList(L"I"));
    // The doors go on the cabinet before the dialog shows it, the first insertion's too (whose
    // table has no cabinet yet): its doors dialog opens on them and what is picked there is
    // what is placed. A kind the style does not define is left to the catalog's default.
    const CXMLDataList* styleDoors = StyleDoors(style);
    if (styleDoors && (!styleDoors->IsEmpty() || table.GetFirstTab()))
        ReplaceItems(FirstTabDoors(table), styleDoors);
}

void CPlanEditor::Restyle(CUnit& unit, const CString& style, bool withMoldings)
{
    unit.ApplyStyle(style, withMoldings);
    // The style's handles are new parts: they show as the layers have the fronts, as on the
    // unit built again when the project is opened.
    ShowAsLayered(unit);
}

void CPlanEditor::ChangeStyle()
{
    if (m_Units.empty() || !m_UnitDialogs.DlgModels2 || !m_UnitDialogs.DlgModels2(m_strStyle))
        return;
    CXML3DTabCabinet style;
    style.LoadFromString(m_strStyle);
    if (IsApplyAll(style))
    {
        for (const std::unique_ptr<CUnit>& unit : m_Units)
        {
            Restyle(*unit, m_strStyle, false);
            SetUnitStyle(unit.get(), m_strStyle);
        }
    }
    else if (CUnit* unit = RunSelectUnit(CString()))
    {
        unit->SetSelected(false);
        Restyle(*unit, m_strStyle, false);
        SetUnitStyle(unit, m_strStyle);
    }
    else
        return;
    MarkModified();
    Redraw();
}

void CPlanEditor::EditUnitMaterials()
{
    if (m_Units.empty() || !m_UnitDialogs.DlgUnitMaterials)
        return;
    // The dialog works on a copy of the kitchen's style.
    CString materials = m_strStyle;
    if (!materials.IsEmpty())
    {
        CXML3DTabCabinet style;
        style.LoadFromString(materials);
        if (CXMLDataList* groups = style.GetMaterialGroups(false))
        {
            PrepareMaterialLayers(style, groups);
            materials = style.GetXML();
        }
    }
    if (!m_UnitDialogs.DlgUnitMaterials(materials))
        return;
    Render();
    CXML3DTabCabinet chosen;
    chosen.LoadFromString(materials);
    if (ChoosesNothing(chosen))
    {
        Redraw();
        return;
    }
    if (IsApplyAll(chosen))
    {
        // What was chosen for every unit is the kitchen's look now: the dialog opens on it
        // again, a cabinet inserted later takes it, and the units record it as their style.
        // Nothing chosen keeps the kitchen's style as it was, and the units' records with it.
        const CString kept = CUnit::KeepChosenInStyle(m_strStyle, materials);
        const bool styleChanged = kept != m_strStyle;
        m_strStyle = kept;
        for (const std::unique_ptr<CUnit>& unit : m_Units)
        {
            Restyle(*unit, materials, true);
            if (styleChanged)
                SetUnitStyle(unit.get(), m_strStyle);
        }
    }
    else if (CUnit* unit = RunSelectUnit(CString()))
    {
        unit->SetSelected(false);
        Restyle(*unit, materials, true);
    }
    else
        return;
    MarkModified();
    Redraw();
}

CUnit* CPlanEditor::UnitToModify()
{
    if (!m_pViewManager || m_Units.empty())
        return nullptr;
    return ObtainUnit(MessageText(L"MSG_MODIFYUNIT", L"Select the unit to modify..."));
}

void CPlanEditor::ReplaceModified(CUnit* old, bool built, const CString& reason)
{
    old->SetSelected(false);
    if (built)
    {
        // The new unit keeps the style the old one was inserted under, and shows as the
        // layers have it.
        SetUnitStyle(GetLastUnit(), GetUnitStyle(old));
        ShowAsLayered(*GetLastUnit());
        RemoveUnit(old);
        MarkModified();
    }
    else if (!reason.IsEmpty())
        AfxMessageBox(reason, MB_OK);
    m_pPickedUnit = nullptr;
    Redraw();
}

void CPlanEditor::ModifyPlaced(EPlacedKind kind, const std::function<bool(CString&)>& dialog)
{
    CUnit* unit = dialog ? UnitToModify() : nullptr;
    if (!unit)
        return;
    // A unit of another kind is changed by the other command: say which, change nothing.
    const EPlacedKind picked = unit->GetApplianceMeshes() ? EPlacedKind::kAppliance
                               : (unit->IsAccessory() || IsAccessoryUnit(*unit))
                                   ? EPlacedKind::kAccessory
                                   : EPlacedKind::kCabinet;
    if (picked != kind)
    {
        unit->SetSelected(false);
        m_pPickedUnit = nullptr;
        if (picked == EPlacedKind::kCabinet)
            AfxMessageBox(MessageText(L"MSG_CHANGE_IS_CABINET",
                                      L"This is a cabinet: change it with Change cabinet."),
                          MB_OK);
        else if (picked == EPlacedKind::kAppliance)
            AfxMessageBox(MessageText(L"MSG_CHANGE_IS_APPLIANCE",
                                      L"This is an appliance: change it with Change appliance."),
                          MB_OK);
        else
            AfxMessageBox(MessageText(L"MSG_CHANGE_IS_ACCESSORY",
                                      L"This is an accessory: change it with Change accessory."),
                          MB_OK);
        Redraw();
        return;
    }
    CString table = unit->m_strTable;
    const vector3df at = unit->GetGroupNode()->getPosition();
    const vector3df turn = unit->m_Rotation;
    // OK without a change hands the table back as it came: the unit stays as it is, in its
    // place among the units, and the project unchanged.
    if (!dialog(table) || table == unit->m_strTable)
    {
        ReplaceModified(unit, false, CString());
        return;
    }
    // Cabinets and appliances are built at the old plan position with the height their own
    // build gives them; an accessory keeps its height.
    const vector3df ground(at.X, 0, at.Z);
    CString reason;
    bool built = false;
    if (kind == EPlacedKind::kCabinet)
        built = PlaceCabinet(table, ground, turn, false, &reason);
    else if (kind == EPlacedKind::kAppliance)
        built = PlaceAppliance(table, ground, turn, false, &reason);
    else
        built = PlaceAccessory(table, at, turn, &reason);
    ReplaceModified(unit, built, reason);
}

int CPlanEditor::ModifyUnit()
{
    std::function<bool(CString&)> dialog;
    if (m_UnitDialogs.DlgOrnelModUnit)
        dialog = [this](CString& table) { return m_UnitDialogs.DlgOrnelModUnit(table, CString()); };
    ModifyPlaced(EPlacedKind::kCabinet, dialog);
    return 0;
}

int CPlanEditor::ModifyAppliance()
{
    ModifyPlaced(EPlacedKind::kAppliance, m_UnitDialogs.DlgOrnelModAppliance);
    return 0;
}

void CPlanEditor::ModifyAccessory()
{
    std::function<bool(CString&)> dialog;
    if (m_UnitDialogs.DlgOrnelInsert)
        dialog = [this](CString& table)
        {
            return m_UnitDialogs.DlgOrnelInsert(CString(L"catalog/accessories"),
                                                CString(L"Furniture.xml"), table, true) != 0;
        };
    ModifyPlaced(EPlacedKind::kAccessory, dialog);
}
