// The plan in the project file: texts ("T") and units ("U") read and written, and what the
// project's on/off list and 2D colour table do to the units.
#include "PlanEditor.h"

#include "arch/LoadNotes.h"
#include "colors/ColorTable2D.h"
#include "labels/ArchiveDamageReport.h"
#include "labels/XLabels.h"
#include "model/Appliance.h"
#include "model/ColoredSymbols.h"
#include "model/Counter.h"
#include "model/Unit2D.h"
#include "plan/MText.h"
#include "services/MessageService.h"
#include "table/SteadyLibrary.h"
#include "table/TabCabinet.h"
#include "text/ValueText.h"
#include "tiles/Tile.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"
#include "xml/XMLWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace
{
// A kept copy must not point into the project document it came from: that document is dropped
// once the project is open.
void ForgetDocument(CXMLItem* item)
{
    item->SetDocument(nullptr);
    CXMLNodeList* groups = item->GetChildren();
    for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g;)
    {
        CXMLNodeItem* group = groups->GetNext(g);
        CXMLDataList* list = group ? group->GetList() : nullptr;
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
            if (CXMLItem* child = list->GetNext(pos))
                ForgetDocument(child);
    }
}

std::unique_ptr<CXMLItem> DetachedCopy(const CXMLItem* element)
{
    auto copy = std::make_unique<CXMLItem>();
    copy->SetElementName(element->GetElementName());
    copy->Assign(element);
    ForgetDocument(copy.get());
    return copy;
}

bool IsOne(const CXMLItem* element, const wchar_t* name)
{
    return element->GetAttribute(name).Trim().CompareNoCase(L"1") == 0;
}

CString UnitsKeptText()
{
    return MessageLabel(L"MSG_UNITS_KEPT",
                        L"Some units of this project could not be placed. They are kept and saved "
                        L"with the project unchanged:");
}
} // namespace

void CPlanEditor::KeepUnitElement(const CXMLItem* element)
{
    m_KeptUnits.push_back({m_Units.size(), DetachedCopy(element)});
}

void CPlanEditor::LoadTexts(const CXMLDataList* texts)
{
    for (POSITION pos = texts ? texts->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* element = texts->GetNext(pos);
        if (!element)
            continue;
        irr::video::SColor background(255, 255, 255, 255);
        StringToColor(element->GetAttribute(L"BgColor"), background);
        irr::core::vector3df position = StringToVector(element->GetAttribute(L"Pos"));
        if (!std::isfinite(position.X) || !std::isfinite(position.Y) || !std::isfinite(position.Z))
            position = irr::core::vector3df(0, 0, 0);
        if (!AddText(element->GetAttribute(L"Text"), position, background))
            m_KeptTexts.push_back(DetachedCopy(element));
    }
}

bool CPlanEditor::LoadUnit(const CXMLItem* element, CString& reason)
{
    // The unit's table as the "U" element holds it (every child but its "Style"), copied from
    // the project's tree and never parsed again. A cabinet keeps the copy itself and writes its
    // text only when asked for; an appliance and an accessory are placed from the text.
    std::shared_ptr<CXML3DTabCabinet> document = CopyTable(element, L"Style");
    const irr::core::vector3df position = StringToVector(element->GetAttribute(L"P"));
    const irr::core::vector3df rotation = StringToVector(element->GetAttribute(L"R"));
    const bool appliance = IsOne(element, L"IsAppliance");
    const bool accessory = IsOne(element, L"IsAccessory");
    // Every unit keeps the style written for it (a style put on every unit reaches appliances
    // and accessories too); a cabinet's becomes the one of the next insertion.
    CString ownStyle;
    const CXMLDataList* styles = element->FindChildList(L"Style");
    if (CXMLItem* style = styles ? styles->GetFirstItem() : nullptr)
        GetItemXML(style, ownStyle);
    if (!appliance && !accessory)
        m_strStyle = ownStyle;
    // A stored position already holds the unit's height.
    const bool placed =
        accessory   ? PlaceAccessory(document->GetXML(), position, rotation, &reason)
        : appliance ? PlaceAppliance(document->GetXML(), position, rotation, true, &reason)
                    : PlaceCabinet(std::move(document), position, rotation, true, &reason);
    if (!placed)
    {
        if (reason.IsEmpty())
            reason = MessageLabel(L"MSG_TABLE_NO_UNIT", L"Its table has no unit.");
        return false;
    }
    CUnit* unit = GetLastUnit();
    SetUnitStyle(unit, ownStyle);
    // The symbol's colour class as it was saved. An accessory's symbol is drawn by its block's
    // outlines and takes no fill of a class, as when it was placed (the colour table passes
    // accessories by too).
    const CString id = element->GetAttribute(L"2DColorID");
    if (CUnit2D* symbol = accessory ? nullptr : unit->Get2D(); symbol && !id.IsEmpty())
    {
        double offset = symbol->GetColorOffset();
        const CString stored = element->GetAttribute(L"2DColorOffset");
        if (!stored.IsEmpty())
        {
            const double value = wcstod(stored.GetString(), nullptr);
            if (std::isfinite(value) && std::fabs(value) < 1000)
                offset = value;
        }
        irr::video::SColor color;
        symbol->SetFillColor(Get2DColor(id, color), offset, id);
    }
    return true;
}

void CPlanEditor::LoadFromXML(CXMLFile* document)
{
    CXMLItem* root = document ? document->FindRoot() : nullptr;
    if (!root)
        return;
    LoadTexts(root->FindChildList(L"T"));
    const CXMLDataList* units = root->FindChildList(L"U");
    CString failures;
    int number = 0;
    // Nothing changes the library's materials or the block files while the units are read:
    // each material and block is asked for once, however many units wear it.
    std::optional<CSteadyLibrary> steady(std::in_place);
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* element = units->GetNext(pos);
        if (!element)
            continue;
        ++number;
        // Without a scene (no view yet) units cannot be built; they wait in the file's form.
        CString reason;
        // A unit that cannot be built for a damaged data file says which.
        CArchiveDamageCollector damage;
        if (!Scene3D())
            KeepUnitElement(element);
        else if (!LoadUnit(element, reason))
        {
            KeepUnitElement(element);
            CStringArray damaged;
            damage.TakeLines(damaged);
            for (int i = 0; i < damaged.GetSize(); ++i)
                reason += L" " + damaged[i];
            failures += L"\n" + NameLoadItem(ELoadNoun::kUnit, number) + L": " + reason;
        }
    }
    steady.reset();
    if (!failures.IsEmpty())
        AfxMessageBox(UnitsKeptText() + failures, MB_OK | MB_ICONWARNING);
}

void CPlanEditor::WriteUnit(CUnit* unit, CXMLDataList* list) const
{
    unit->WriteXML(list);
    const CString style = GetUnitStyle(unit);
    CXMLItem* written = list->IsEmpty() ? nullptr : list->GetTail();
    if (style.IsEmpty() || !written)
        return;
    CXMLFileGenericNew parsed;
    if (!parsed.LoadFromString(style) || !parsed.FindRoot())
        return;
    CXMLItem* copy = parsed.FindRoot()->Clone(nullptr);
    copy->SetElementName(L"Style");
    AddItemToList(copy, written->GetChildList(L"Style"));
}

void CPlanEditor::WriteXML(CXMLItem* projectRoot) const
{
    if (!projectRoot)
        return;
    if (!m_Units.empty() || !m_KeptUnits.empty())
    {
        CXMLDataList* list = projectRoot->GetChildList(L"U");
        auto writeKept = [&](size_t before, bool rest) {
            for (const CKeptUnit& kept : m_KeptUnits)
                if (kept.before == before || (rest && kept.before > before))
                    AddItemToList(kept.element->Clone(projectRoot), list);
        };
        for (size_t i = 0; i < m_Units.size(); ++i)
        {
            writeKept(i, false);
            WriteUnit(m_Units[i].get(), list);
        }
        writeKept(m_Units.size(), true);
    }
    if (!m_Texts.empty() || !m_KeptTexts.empty())
    {
        CXMLDataList* list = projectRoot->GetChildList(L"T");
        for (CMText* text : m_Texts)
            text->WriteXML(list);
        for (const std::unique_ptr<CXMLItem>& kept : m_KeptTexts)
            AddItemToList(kept->Clone(projectRoot), list);
    }
}

// --- visibility and colours -----------------------------------------------------------------

namespace
{
bool IsCabinet(const CUnit& unit)
{
    return !unit.GetApplianceMeshes() && !unit.IsAccessory() && !IsAccessoryUnit(unit);
}
} // namespace

void CPlanEditor::ApplyVisibility(CLayerFlags hidden)
{
    m_HiddenLayers = hidden;
    if (hidden.IsShown(ELayer::kUnits))
        m_bUnitDimensionsShown = hidden.IsShown(ELayer::kUnitDimensions);
    // The units lie far apart in memory, each with its parts: each is asked for a few turns
    // ahead of its own, and what it points to a few turns later, once it is there.
    constexpr size_t kUnitsAhead = 16, kPartsAhead = 8;
    const size_t count = m_Units.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (i + kUnitsAhead < count)
            m_Units[i + kUnitsAhead]->LoadForLayers();
        if (i + kPartsAhead < count)
            m_Units[i + kPartsAhead]->LoadPartsForLayers();
        ShowAsLayered(*m_Units[i]);
    }
}

void CPlanEditor::ShowAsLayered(CUnit& unit) const
{
    if (IsCabinet(unit) && !IsApplianceUnit(unit))
    {
        unit.ShowParts(LayeredCabinetParts());
        return;
    }
    const bool unitsShown = m_HiddenLayers.IsShown(ELayer::kUnits);
    if (IsApplianceUnit(unit))
        unit.SetVisible(m_HiddenLayers.IsShown(ELayer::kAppliances));
    if (unit.IsAccessory() || IsAccessoryUnit(unit))
        unit.SetVisible(m_HiddenLayers.IsShown(ELayer::kAccessories));
    if (unitsShown)
        ShowPartsAsLayered(unit);
    else
        ShowHousedAsLayered(unit); // appliances follow their own layer
}

SShownParts CPlanEditor::LayeredCabinetParts() const
{
    SShownParts parts = SShownParts::All(m_HiddenLayers.IsShown(ELayer::kUnits));
    // The appliances it houses follow their own layer, the cabinet shown or not.
    parts.housed = m_HiddenLayers.IsShown(ELayer::kAppliances);
    if (!parts.carcass)
        return parts;
    parts.fronts = m_HiddenLayers.IsShown(ELayer::kDoors);
    parts.counter = m_HiddenLayers.IsShown(ELayer::kCounter);
    parts.TakeMoldings(m_HiddenLayers);
    parts.dimensions = m_bUnitDimensionsShown;
    return parts;
}

void CPlanEditor::ShowPartsAsLayered(CUnit& unit) const
{
    if (IsCabinet(unit))
    {
        unit.SetDoorsVisible(m_HiddenLayers.IsShown(ELayer::kDoors));
        unit.SetMoldingsVisible(m_HiddenLayers);
        unit.SetCounterVisible(m_HiddenLayers.IsShown(ELayer::kCounter));
    }
    ShowHousedAsLayered(unit);
    ShowDimensionsAsLayered(unit.Get2D());
}

void CPlanEditor::ShowHousedAsLayered(CUnit& unit) const
{
    unit.SetHousedVisible(m_HiddenLayers.IsShown(ELayer::kAppliances));
}

void CPlanEditor::ShowAppendedAsLayered(size_t first)
{
    for (size_t i = first; i < m_Units.size(); ++i)
        ShowAsLayered(*m_Units[i]);
}

void CPlanEditor::ShowDimensionsAsLayered(CUnit2D* symbol) const
{
    if (symbol)
        symbol->SetDimensionsVisible(m_bUnitDimensionsShown);
}

std::vector<CUnit2D*> CPlanEditor::ListColoredSymbols() const
{
    std::vector<CUnit2D*> symbols;
    for (const std::unique_ptr<CUnit>& unit : m_Units)
    {
        if (unit->IsAccessory() || IsAccessoryUnit(*unit))
            continue;
        if (CUnit2D* symbol = unit->Get2D())
            symbols.push_back(symbol);
        for (const std::unique_ptr<CAppliance>& housed : unit->GetAppliances())
            if (CUnit2D* symbol = housed->Get2D())
                symbols.push_back(symbol);
    }
    return symbols;
}

void CPlanEditor::Refresh2DColors()
{
    if (!m_pColoredSymbols)
        m_pColoredSymbols = std::make_unique<CColoredSymbols>();
    if (!m_pColoredSymbols->IsCurrent())
        m_pColoredSymbols->Regroup(ListColoredSymbols());
    m_pColoredSymbols->Recolor();
}

CLayerFlags ComputeOffFlags(const CXMLDataList* onOffList)
{
    // The on/off list's key of each layer the units, the plan and the room hide themselves.
    static const struct
    {
        const wchar_t* id;
        ELayer layer;
    } kLayerKeys[] = {
        {L"IDS_UNITS", ELayer::kUnits},
        {L"IDS_DOORS", ELayer::kDoors},
        {L"IDS_BASEBOARD", ELayer::kBaseboard},
        {L"IDS_COUNTER", ELayer::kCounter},
        {L"IDS_BACKSPLASH", ELayer::kBacksplash},
        {L"IDS_LIGHTRAIL", ELayer::kLightRail},
        {L"IDS_CROWN", ELayer::kCrown},
        {L"IDS_APPS", ELayer::kAppliances},
        {L"IDS_ACCS", ELayer::kAccessories},
        {L"IDS_DIMS", ELayer::kUnitDimensions},
        {L"IDS_ARCH_DIMS", ELayer::kArchDimensions},
    };
    CLayerFlags hidden;
    for (const auto& key : kLayerKeys)
        if (FindItemByAttribute(onOffList, L"ID", key.id))
            hidden.Hide(key.layer);
    return hidden;
}
