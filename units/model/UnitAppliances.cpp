// The appliances a cabinet's table places with the cabinet: a range, or a sink with its tap,
// set into the countertop, a hood hung under the cabinet and a fridge standing on the floor.
// Each reads its own tab of the cabinet's table; one that cannot is dropped silently.
#include "model/Appliance.h"
#include "model/Counter.h"
#include "model/Unit2D.h"

#include "colors/ColorTable2D.h"
#include "prefs/XMLPreferences.h"
#include "table/TableVars.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

#include <cwchar>

using irr::core::vector3df;

namespace
{
double DrawingLength(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

// Distance of countertop appliances from the back edge: the preference read as a length (a
// bare number is drawing units), "2cm" when it is absent or not a length.
double CounterApplianceOffset()
{
    CString text;
    if (GetPreference(CString(L"General"), CString(L"App_offset_counter"), text) &&
        COrnelUnit::IsFiniteLength(text))
    {
        const std::wstring& s = text.Str();
        wchar_t* end = nullptr;
        std::wcstod(s.c_str(), &end);
        if (end != s.c_str())
            return COrnelUnit(text).GetDrawingValue();
    }
    return DrawingLength(L"2cm");
}

bool IsSwitchedOff(const CXMLItem* tab)
{
    return tab && tab->GetAttribute(L"bUse") == L"0";
}

// The chosen item's own "Var" list; null when there is none.
const CXMLDataList* ChosenVars(CXMLItem* tab)
{
    const CXMLItem* chosen = GetChosenAppliance(tab);
    return chosen ? chosen->FindChildList(L"Var") : nullptr;
}

CXMLItem* FirstTabOfKind(CXML3DTabCabinet& table, const wchar_t* kind)
{
    CXMLItem* root = table.FindRoot();
    return root ? FindItemByAttribute(root->FindChildList(L"Tab"), L"Kind", kind) : nullptr;
}
} // namespace

CAppliance* CUnit::PlaceAppliance(CXMLItem* tab, double elevation, double along, double from,
                                  bool endFirst, bool sink, double width)
{
    auto appliance = std::make_unique<CAppliance>(0, vector3df(0, 0, 0), vector3df(0, 0, 0),
                                                  m_pSceneManager, m_pDriver, m_pViewManager,
                                                  m_pGroupNode);
    ShareTableWith(*appliance);
    appliance->SetMaterials(m_pMaterials);
    appliance->m_dElevation = elevation;
    appliance->m_dX = width;
    appliance->m_bHoused = true;
    appliance->m_bSink = sink;
    appliance->m_dOffsetAlongEdge = along;
    appliance->m_dOffsetFromEdge = from;
    // The reference edge: the first back edge, both points zero without one.
    CPointArray back;
    CollectEdgesOfType(back, kSideBack);
    if (back.GetSize() >= 2)
    {
        appliance->m_EdgeFirst = endFirst ? back[1] : back[0];
        appliance->m_EdgeSecond = endFirst ? back[0] : back[1];
    }
    if (!appliance->ReadFromTable(tab))
    {
        for (int i = 0; i < appliance->GetBuildNotes().GetSize(); ++i)
            Note(appliance->GetBuildNotes()[i]);
        return nullptr;
    }
    ForgetShownParts();
    m_Appliances.push_back(std::move(appliance));
    return m_Appliances.back().get();
}

void CUnit::PlaceCounterAppliance(CXMLItem* tab, bool sink, irr::video::SColor color)
{
    const CXMLDataList* vars = ChosenVars(tab);
    if (!tab || IsSwitchedOff(tab) || !vars)
        return;
    const double x = GetVarLengthInList(CString(L"X"), vars);
    // Centred on the cabinet, also when wider than it.
    CAppliance* appliance =
        PlaceAppliance(tab, m_pCounter->m_fThickness + m_dZ, -(m_dX - x) / 2,
                       -CounterApplianceOffset(), true, sink);
    if (!appliance)
        return;
    if (!appliance->Get2D() && m_pViewManager && m_pViewManager->m_p2DSceneManager)
        appliance->Set2D(
            std::make_unique<CUnit2D>(appliance, m_pViewManager->m_p2DSceneManager));
    if (CUnit2D* symbol = appliance->Get2D())
        symbol->SetFillColor(color, -DrawingLength(L"0.6mm"),
                             CString(EqualNoCase(tab->GetAttribute(L"Kind").Str(), L"kSink")
                                         ? L"ID_SINK"
                                         : L"ID_RANGE"));
}

void CUnit::PlaceSinkAndTap(CXMLItem* sinkTab, CXMLItem* tapTab, irr::video::SColor color)
{
    if (!sinkTab || IsSwitchedOff(sinkTab))
        return;
    PlaceCounterAppliance(sinkTab, true, color);
    // The tap, only when its item names a block.
    const CXMLItem* tapItem = GetChosenAppliance(tapTab);
    const CXMLDataList* tapVars = tapItem ? tapItem->FindChildList(L"Var") : nullptr;
    if (tapTab && !IsSwitchedOff(tapTab) && tapVars && !tapItem->GetAttribute(L"DWG").IsEmpty())
        PlaceAppliance(tapTab, m_pCounter->m_fThickness + m_dZ,
                       -(m_dX - GetVarLengthInList(CString(L"X"), tapVars)) / 2,
                       -CounterApplianceOffset(), true, false);

    CXMLItem* group = nullptr;
    const CXMLItem* chosen = GetChosenAppliance(sinkTab, &group);
    const CXMLDataList* defined = chosen ? chosen->FindChildList(L"Var") : nullptr;
    if (!m_pCounter || !defined)
        return;
    const CXMLDataList* overrides = group->FindChildList(L"Var");
    m_pCounter->CutOut(GetVarLength(CString(L"X"), defined, overrides),
                       GetVarLength(CString(L"Y"), defined, overrides), CounterApplianceOffset());
}

void CUnit::PlaceCounterAppliances()
{
    if (!m_pCounter)
        return;
    CXML3DTabCabinet& table = ReadOnlyTable();
    irr::video::SColor color;
    PlaceCounterAppliance(FirstTabOfKind(table, L"kRange"), false,
                          Get2DColor(CString(L"ID_RANGE"), color));
    PlaceSinkAndTap(FirstTabOfKind(table, L"kSink"), FirstTabOfKind(table, L"kTap"),
                    Get2DColor(CString(L"ID_SINK"), color));
}

void CUnit::PlaceHoodAndFridge()
{
    CXML3DTabCabinet& table = ReadOnlyTable();

    CXMLItem* hood = FirstTabOfKind(table, L"kHood");
    if (const CXMLDataList* vars = ChosenVars(hood); vars && !IsSwitchedOff(hood))
    {
        // Hung under the cabinet: its top meets the cabinet's bottom.
        const double z = GetVarLengthInList(CString(L"Z"), vars);
        if (CAppliance* appliance = PlaceAppliance(hood, -z, 0, 0, false, false))
            if (CUnit2D* symbol = appliance->Get2D())
            {
                irr::video::SColor color;
                symbol->SetFillColor(Get2DColor(CString(L"ID_HOOD"), color), 0,
                                     CString(L"ID_HOOD"));
            }
    }

    CXMLItem* fridge = FirstTabOfKind(table, L"kFridge");
    if (!fridge || IsSwitchedOff(fridge))
        return;
    // A fridge already standing in a front opening is not placed again (the table keeps the
    // mark, so a rebuild leaves it out too).
    if (fridge->GetAttribute(L"kDFridge") == L"1")
        return;
    PlaceFridge(fridge);
}

void CUnit::PlaceFridge(CXMLItem* tab)
{
    const CXMLDataList* vars = ChosenVars(tab);
    if (!vars)
        return;
    // Standing on the floor between its housing's sides: a catalog lists an integrated fridge
    // at the width of the housing it goes into, so a fridge wider than the space between the
    // sides is narrowed to it, and it stands in the middle; its sides never run through the
    // housing's, where both would be drawn on one plane.
    const double listed = GetVarLengthInList(CString(L"X"), vars);
    const double between = m_dX - 2 * m_dLateralThick;
    const double width = between > 0 && listed > between ? between : listed;
    PlaceAppliance(tab, -m_dElevation, (m_dX - width) / 2, 0, false, false, width);
}

namespace
{
// The appliance tab "Kind" an opening kind takes; empty for any other front kind.
const wchar_t* OpeningApplianceKind(FrontKind kind)
{
    switch (kind)
    {
    case 5: return L"kControlFront";
    case 6: return L"kOven";
    case 7: return L"kMicroWave";
    case 8: return L"kFridge";
    case 22: return L"kDishWasher";
    case 23: return L"kWashMachine";
    default: return L"";
    }
}
} // namespace

void CUnit::PlaceOpeningAppliance(const FrontRecord& record, int segment)
{
    const CString kind(OpeningApplianceKind(record.Kind));
    if (kind.IsEmpty())
        return;
    CXMLItem* tab = ReadOnlyTable().FindTabByKind(kind);
    if (!tab || IsSwitchedOff(tab))
        return;
    // A fridge in its opening: the free-standing fridge placement skips it. The mark goes into
    // the kept document and its text (a stored table already has it).
    if (kind == L"kFridge" && tab->GetAttribute(L"kDFridge") != L"1")
    {
        tab = TableToChange().FindTabByKind(kind);
        tab->SetAttribute(L"kDFridge", L"1");
        WriteTableFromDocument();
    }

    vector3df front, end, start;
    GetFrontSegmentVector(segment, front, end, start);
    vector3df next, nextEnd, nextStart;
    const int points = m_Outline.GetSize();
    GetSegmentVector(points > 0 ? (segment + 1) % points : 0, next, nextEnd, nextStart);

    auto appliance = std::make_unique<CAppliance>(0, vector3df(0, 0, 0), vector3df(0, 0, 0),
                                                  m_pSceneManager, m_pDriver, m_pViewManager,
                                                  m_pGroupNode);
    ShareTableWith(*appliance);
    appliance->SetMaterials(m_pMaterials);
    appliance->m_dElevation = record.Corners[0].z;
    appliance->m_dZ = record.Corners[3].z - record.Corners[0].z;
    appliance->m_dX = front.getLength() - DrawingLength(L"2mm");
    appliance->m_dY = next.getLength() + DrawingLength(L"2cm");
    appliance->m_dOffsetAlongEdge = DrawingLength(L"1mm");
    appliance->m_EdgeFirst = end;
    appliance->m_EdgeSecond = start;
    appliance->m_bHoused = true;
    if (appliance->ReadFromTable(tab))
    {
        ForgetShownParts();
        m_Appliances.push_back(std::move(appliance));
    }
    else
        for (int i = 0; i < appliance->GetBuildNotes().GetSize(); ++i)
            Note(appliance->GetBuildNotes()[i]);
}
