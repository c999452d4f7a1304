// The runs along a unit's edges (backsplash, baseboard, light rail, crown) and its countertop.
#include "model/Unit.h"

#include "model/Counter.h"
#include "model/Mitre.h"
#include "molding/Molding.h"
#include "table/MaterialLayers.h"
#include "table/SteadyLibrary.h"
#include "units/OrnelUnit.h"
#include "xml/XMLLists.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

using irr::core::vector3df;

namespace
{
// "DWG" without a trailing ".dwg" (any case), with ".xml"; empty for an empty "DWG".
CString ProfileName(const CString& dwg)
{
    std::wstring name = dwg.Str();
    if (name.size() >= 4 && EqualNoCase(std::wstring_view(name).substr(name.size() - 4), L".dwg"))
        name.resize(name.size() - 4);
    return name.empty() ? CString() : CString(name.c_str()) + L".xml";
}

// A molding profile's points (CMolding::ReadProfile). While a steady stretch lasts (opening a
// project) the data archives do not change, so each profile is read once per stretch and file
// system, not once per run of every unit; outside a stretch it is read each time.
bool ReadRunProfile(irr::IrrlichtDevice* device, const CString& path, CPointArray& points)
{
    points.RemoveAll();
    irr::io::IFileSystem* files = device ? device->getFileSystem() : nullptr;
    if (!files || path.IsEmpty())
        return false;
    const unsigned long stretch = CSteadyLibrary::StretchNumber();
    if (stretch == 0)
        return CMolding::ReadProfile(files, path, points);
    struct SKept
    {
        unsigned long stretch = 0;
        // Null for a profile that cannot be read.
        std::map<std::pair<const void*, std::wstring>, std::unique_ptr<CPointArray>> profiles;
    };
    thread_local SKept kept;
    if (kept.stretch != stretch)
    {
        kept.profiles.clear();
        kept.stretch = stretch;
    }
    auto [place, added] = kept.profiles.try_emplace({files, path.Str()});
    if (added)
    {
        auto read = std::make_unique<CPointArray>();
        if (CMolding::ReadProfile(files, path, *read))
            place->second = std::move(read);
    }
    const CPointArray* found = place->second.get();
    for (int i = 0; found && i < found->GetSize(); ++i)
        points.Add((*found)[i]);
    return found != nullptr;
}
} // namespace

double MitreTurn(double perpendicularAngleFirst, double perpendicularAngleSecond)
{
    double q = perpendicularAngleSecond - perpendicularAngleFirst;
    while (q > 180.0)
        q -= 360.0;
    while (q <= -180.0)
        q += 360.0;
    return q;
}

void CUnit::BuildMoldings()
{
    CXML3DTabCabinet::CTabVar group(GetTabVar(m_Tab, CString(L"kMolding"), false));
    const CXMLDataList* items = group.GetChildList("I", false);
    if (!items)
        return;
    const CXMLDataList* groups = ReadOnlyTable().GetMaterialGroups(false);
    const CString path = m_Tab.GetPath();
    for (POSITION pos = items->GetHeadPosition(); pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        if (!item || item->GetAttribute(L"bUse") != L"1")
            continue;
        const CString kind = item->GetAttribute(L"K");
        const CString profile = ProfileName(item->GetAttribute(L"DWG"));
        const double level =
            COrnelUnit(item->GetAttribute(L"H")).GetDrawingValue() - m_dElevation;
        const bool counter = EqualNoCase(kind.Str(), L"kCounter");
        if (!counter && profile.IsEmpty())
            continue;
        if (!counter && (!IsSafeTableName(profile) || !IsSafeTableName(path)))
        {
            Note(CString(L"molding left out: its profile name is refused: ") + profile);
            continue;
        }
        const CString texture = GetMoldingTexture(kind, groups, path, m_pMaterials);
        if (texture.IsEmpty())
            Note(CString(L"no texture for the molding ") + kind);
        const CString file = CString(L"catalog/") + path + L"/blocks/molding/" + profile;
        if (EqualNoCase(kind.Str(), L"kBacksplash"))
        {
            if (m_bUseBacksplash)
                BuildMoldingRun(kSideBack, 0, file, m_dZ + COrnelUnit(CString(L"3cm")).GetDrawingValue(),
                                m_Backsplash, texture);
        }
        else if (EqualNoCase(kind.Str(), L"kBaseboard"))
        {
            if (m_bUseBaseboard)
                BuildMoldingRun(kSideFront, -m_dBaseBoardOffset, file, level, m_Baseboard,
                                texture);
        }
        else if (EqualNoCase(kind.Str(), L"kLightrail"))
            BuildMoldingRun(kSideFront, 0, file, 0, m_LightRail, texture);
        else if (EqualNoCase(kind.Str(), L"kCrown"))
            BuildMoldingRun(kSideFront, 0, file, m_dZ, m_Crown, texture);
        else if (counter)
            BuildCounter();
    }
}

void CUnit::BuildMoldingRun(int sideType, double distance, const CString& profile, double height,
                            std::vector<std::unique_ptr<CMolding>>& run, const CString& texture)
{
    const int n = m_Outline.GetSize();
    if (m_EdgeMap.empty() || m_SideTypes.empty() || n == 0)
        return;
    irr::scene::ISceneNode* parent = GetGroupNode();
    std::vector<std::unique_ptr<CMolding>> pieces;
    for (const KindsBw& entry : m_EdgeMap)
    {
        const int e = entry.second;
        if (e < 0 || e >= n || e >= static_cast<int>(m_SideTypes.size()))
            AfxThrowInvalidArgException("edge map entry outside the outline");
        if (m_SideTypes[static_cast<size_t>(e)] != sideType)
            continue;
        const vector3df A = m_Outline[(e + 1) % n], B = m_Outline[e];
        if (A.equals(B))
            continue; // a zero-length edge has no direction to run along
        const vector3df d = (B - A).normalize();
        const vector3df o = PerpendicularXZ(d) * static_cast<float>(distance);
        auto molding = std::make_unique<CMolding>(A + o, B + o, m_pSceneManager, parent,
                                                  GetDevice(), m_pViewManager, profile);
        molding->m_dElevation = height;
        molding->SetMaterial(texture);
        pieces.push_back(std::move(molding));
    }
    // Consecutive pieces meet at their lines' crossing, each cut by half the turn.
    for (size_t i = 0; i + 1 < pieces.size(); ++i)
    {
        CMolding& r = *pieces[i];
        CMolding& t = *pieces[i + 1];
        CLine2D first{r.m_Start.X, r.m_Start.Z, r.m_End.X - r.m_Start.X, r.m_End.Z - r.m_Start.Z};
        CLine2D second{t.m_Start.X, t.m_Start.Z, t.m_End.X - t.m_Start.X, t.m_End.Z - t.m_Start.Z};
        double x, z;
        if (!IntersectLines2D(first, second, x, z))
            continue;
        r.m_End = vector3df(float(x), r.m_End.Y, float(z));
        t.m_Start = vector3df(float(x), r.m_End.Y, float(z));
        const double q = MitreTurn(PerpendicularAngle(r.m_Start, r.m_End),
                                   PerpendicularAngle(t.m_Start, t.m_End));
        // The run's end is cut by −Q/2 and the next one's start by +Q/2, measured the same way
        // round the path; the molding's start angle counts the other way round.
        r.m_dEndCutAngle = -q / 2;
        t.m_dStartCutAngle = -(q / 2);
    }
    // Each piece is swept once, with its ends and cuts as they came out above. All sweep the
    // same profile on the same scene, so either every piece is built or none is.
    CPointArray points;
    const bool readable = ReadRunProfile(GetDevice(), profile, points);
    for (auto& piece : pieces)
    {
        if (readable)
            piece->Build(points);
        if (piece->m_Tiles.IsEmpty())
        {
            Note(CString(L"molding left out: no profile ") + profile);
            continue;
        }
        ForgetShownParts();
        run.push_back(std::move(piece));
    }
}

double PerpendicularAngle(const vector3df& start, const vector3df& end)
{
    vector3df d = end - start;
    d.Y = 0;
    if (d.getLength() > 0.0f)
        d.normalize();
    return PerpendicularXZ(d).getHorizontalAngle().Y;
}

void CUnit::BuildCounter()
{
    if (!m_bUseCounter || m_pCounter)
        return;
    CXML3DTabCabinet::CTabVar group(GetTabVar(m_Tab, CString(L"kCabinet"), false));
    CXML3DTabCabinet::CI chosen(GetFirstTabVarItem(group, false));
    if (chosen.IsEmpty())
        return;
    const int kind = KindFromShape(chosen.GetShape());
    const CString texture = GetMoldingTexture(CString(L"kCounter"),
                                              ReadOnlyTable().GetMaterialGroups(false),
                                              m_Tab.GetPath(), m_pMaterials);
    ForgetShownParts();
    m_pCounter =
        std::make_unique<CCounter>(m_pSceneManager, m_pDriver, GetGroupNode(), m_pViewManager);
    m_pCounter->SetMaterial(texture);
    m_pCounter->SetEdgeMaterial(texture);
    m_pCounter->SetOutline(m_Outline, vector3df(0, static_cast<float>(m_dZ), 0));
    for (int type : m_SideTypes)
        m_pCounter->AddEdge(type);
    m_pCounter->Build(kind == 30);
    for (int i = 0; i < m_pCounter->GetNotes().GetSize(); ++i)
        Note(m_pCounter->GetNotes()[i]);
}
