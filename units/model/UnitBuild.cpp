// Building a unit from its cabinet table: measures, switches, shape, carcass, shelves, runs.
#include "labels/XLabels.h"
#include "model/Unit.h"

#include "model/Counter.h"
#include "molding/Molding.h"
#include "model/BatchedGroupNode.h"
#include "model/UnitHolder.h"
#include "table/MaterialLayers.h"
#include "table/TableVars.h"
#include "tiles/TileFactory.h"
#include "xml/XMLLists.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
// A thickness or offset: negative or not finite reads as 0.
double NonNegative(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

bool EndsWithNoCase(const CString& text, const wchar_t* tail)
{
    const std::wstring& s = text.Str();
    // The size is tested first because the unsigned subtraction would wrap for a shorter text. For
    // "W60BCU" and "BCU" the last 3 of 6 characters are compared.
    const size_t n = std::wcslen(tail);
    return s.size() >= n && EqualNoCase(std::wstring_view(s).substr(s.size() - n), tail);
}
} // namespace

// Builds in a fixed order: measures, group node, switches, textures, shape, then the parts that
// use them. A problem that stops the build returns false with a reason; lesser ones become build
// notes and the build goes on. The tab is borrowed, and m_Tab lets go of it on success and failure
// alike.
bool CUnit::BuildFromTable(CXMLItem* tab, CXMLDataList* materialGroups, CString* reason)
{
    // Parts are deleted before the group they hang under. remove is enough for the group, since
    // its creator's reference was dropped when it was made; a shared group is left in place.
    // Pointing back to the root node is what makes the next build create a new group.
    const auto fail = [&](const CString& why) {
        DeleteParts();
        if (irr::scene::ISceneNode* group = GetGroupNode(); group && !m_bSharedGroup)
            group->remove();
        m_pGroupNode = GetRootNode();
        m_Tab.Attach(nullptr);
        if (reason)
            *reason = why;
        return false;
    };
    m_BuildNotes.RemoveAll();
    if (!tab)
        return fail(MessageText(L"MSG_UNIT_NO_CABINET_TAB", L"the table has no cabinet tab"));
    m_Tab.Attach(tab);
    CXML3DTabCabinet::CTabVar group(GetTabVar(m_Tab, CString(L"kCabinet"), false));
    if (group.IsEmpty())
        return fail(MessageText(L"MSG_UNIT_NO_CABINET_GROUP",
                                L"the cabinet tab has no \"kCabinet\" group"));
    CXML3DTabCabinet::CI chosen(GetFirstTabVarItem(group, false));
    if (chosen.IsEmpty())
        return fail(
            MessageText(L"MSG_UNIT_NO_CHOSEN_ITEM", L"the \"kCabinet\" group has no chosen item"));

    // Variables are looked up in two lists, the chosen item's own and the group's.
    const CXMLDataList* defined = chosen.GetItem()->FindChildList(L"Var");
    const CXMLDataList* overrides = group.GetChildList("Var", false);
    const auto var = [&](const wchar_t* name) {
        return GetVarLength(CString(name), defined, overrides);
    };
    m_dX = var(L"X"), m_dY = var(L"Y"), m_dZ = var(L"Z");
    m_dX1 = var(L"X1"), m_dX2 = var(L"X2"), m_dY1 = var(L"Y1"), m_dY2 = var(L"Y2");
    m_dC1 = var(L"C1"), m_dC2 = var(L"C2"), m_dAngle = var(L"Angle");
    m_dLateralThick = NonNegative(var(L"LateralThick"));
    m_dTopThick = NonNegative(var(L"TopThick"));
    m_dBottomThick = NonNegative(var(L"BottomThick"));
    m_dBackThick = NonNegative(var(L"BackThick"));
    m_dBackOffset = NonNegative(var(L"BackOffset"));
    m_dElevation = var(L"Elevation");
    // An elevation that is not a number becomes 0, but a negative one is kept.
    if (!std::isfinite(m_dElevation))
        m_dElevation = 0;
    m_dLigthRailOffset = var(L"LigthRailOffset");
    m_dCrownOffset = var(L"CrownOffset");
    m_dBaseBoardOffset = NonNegative(var(L"BaseBoardOffset"));
    // Left unchecked on purpose of the later test: a count that is not finite still reaches
    // BuildShelves, which notes it.
    m_dShelves = var(L"Shelves");
    // Corner measures that are not finite become 0 and do not stop the build.
    for (double* corner : {&m_dX1, &m_dX2, &m_dY1, &m_dY2, &m_dC1, &m_dC2, &m_dAngle})
        if (!std::isfinite(*corner))
            *corner = 0;
    for (const auto& [name, value] : {std::pair{L"X", m_dX}, {L"Y", m_dY}, {L"Z", m_dZ}})
    {
        // Only width, depth and height can stop the build here, and the first bad one is reported.
        // NaN needs the isfinite test because it is not <= 0.
        if (!std::isfinite(value) || value <= 0)
            return fail(MessageText(L"MSG_UNIT_BAD_MEASURE",
                                    L"the cabinet's \"%s\" is missing, 0, negative or not a length",
                                    name));
    }
    // SetPosition below applies this, so the elevation has to be stored before it.
    m_Position.Y = static_cast<float>(m_dElevation);

    // Every part hangs under the unit's own group node, which hangs under the scene's holder of
    // units.
    if (m_pSceneManager && m_pGroupNode == GetRootNode())
    {
        // Reached only while the unit has no group of its own; a rebuild keeps the one it has.
        auto* node = new CBatchedGroupNode(CUnitHolder::Of(m_pSceneManager), m_pSceneManager);
        m_pGroupNode = node;
        node->drop(); // the scene's reference keeps it
    }

    m_strCode = chosen.GetIDC();
    m_bLateral = IsTableFlagOn(chosen.GetLateral());
    m_bBack = IsTableFlagOn(chosen.GetBack());
    m_bTop = IsTableFlagOn(chosen.GetTop());
    m_bBottom = IsTableFlagOn(chosen.GetBottom());
    m_bUseCounter = IsTableFlagOn(chosen.GetUseCounter());
    m_bUseBaseboard = IsTableFlagOn(chosen.GetAttribute("UseBaseboard"));
    m_bUseBacksplash = IsTableFlagOn(chosen.GetAttribute("UseBacksplash"));
    const int kind = KindFromShape(chosen.GetShape());

    // Cleared first so that textures of an earlier build do not remain when no material groups are
    // given.
    m_pInnerTexture = m_pOuterTexture = nullptr;
    if (materialGroups)
    {
        const CString path = m_Tab.GetPath();
        for (const auto& [layer, inner] : {std::pair{L"_1_IN", true}, {L"_1_OU", false}})
        {
            const CString picture =
                GetLayerTexturePath(materialGroups, CString(layer), path, m_pMaterials);
            // Two different notes: here the layer names no picture; after the setter, a picture
            // was named but gave no texture.
            if (picture.IsEmpty())
                Note(CString(L"no texture for the layer ") + layer);
            if (inner)
                SetInnerMaterial(picture);
            else
                SetOuterMaterial(picture);
            if (!picture.IsEmpty() && !(inner ? m_pInnerTexture : m_pOuterTexture))
                Note(CString(L"texture not found: ") + picture);
        }
    }

    // Has to come before the shelves, which read m_Outline and m_SideTypes.
    BuildShape(kind);
    // Not a failure: the build continues, and BuildShelves returns at once for an outline this
    // short.
    if (m_Outline.GetSize() == 0)
        Note(CString(L"the shape \"") + chosen.GetShape() + L"\" has no outline: no carcass");
    SetPosition(m_Position);
    SetRotation(m_Rotation);

    // A code ending in BCU gets 4 shelves whatever the table says.
    if (EndsWithNoCase(m_strCode, L"BCU"))
        m_dShelves = 4;
    // NaN is not > 0, so the second test lets it through to be noted instead of silently giving no
    // shelves.
    if (m_dShelves > 0 || !std::isfinite(m_dShelves))
        BuildShelves();
    BuildMoldings();
    const bool hingedLeft = EqualNoCase(m_Tab.GetH().Str(), L"L");
    BuildFronts(chosen.GetItem()->FindChildList(L"Front"),
                GetTabVar(m_Tab, CString(L"kDoor"), false), hingedLeft, materialGroups);
    // Countertop appliances depend on this flag; the hood and fridge are tried either way.
    if (m_Tab.GetAttribute("Cabinet") == L"1")
        PlaceCounterAppliances();
    PlaceHoodAndFridge();
    PlaceApplianceSymbols();
    m_Tab.Attach(nullptr); // the caller's document goes away after the build
    return true;
}

// The corner of a shelf at outline point i: moved off the edge before it by that edge's
// board (or setback) and along it by the board of the edge after. At a reflex corner the
// move along the edge goes the other way, so the corner stays inside.
static vector3df ShelfCorner(const CPointArray& outline, const std::vector<int>& sides, int i,
                             double backInset, double sideInset, double setback, bool reflex)
{
    const int n = outline.GetSize();
    const int prev = (i - 1 + n) % n;
    // Any type other than back or lateral takes the setback.
    const auto inset = [&](int type) {
        return type == CUnit::kSideBack ? backInset
                                        : type == CUnit::kSideLateral ? sideInset : setback;
    };
    // Edge i leaves point i, so a is the edge after the corner and b the edge before it.
    const int a = sides[static_cast<size_t>(i)], b = sides[static_cast<size_t>(prev)];
    // With a type outside 0 to 2 on either edge, the corner stays on the outline.
    if (a < 0 || a > 2 || b < 0 || b > 2)
        return outline[i];
    // v points back to the previous corner. With that corner at X 0, this one at X 60 and a side
    // board of 1.8 on the edge after, v is (-1, 0, 0) and X becomes 58.2; the perpendicular p then
    // changes only Z.
    vector3df v = outline[prev] - outline[i];
    if (v.getLength() > 0.0f)
        v.normalize();
    const vector3df p = PerpendicularXZ(v);
    const float along = static_cast<float>(inset(a)) * (reflex ? -1.0f : 1.0f);
    return outline[i] + v * along - p * static_cast<float>(inset(b));
}

// Each switched-on item of the first tab's "kUnitCom" group gives its own set of m_dShelves
// shelves, with its own thickness and setback.
void CUnit::BuildShelves()
{
    const int n = m_Outline.GetSize();
    // ShelfCorner indexes the side types by outline point, so both must have the same length.
    if (n < 3 || static_cast<int>(m_SideTypes.size()) != n)
        return;
    CXML3DTabCabinet::CTab first(ReadOnlyTable().GetFirstTab());
    CXML3DTabCabinet::CTabVar group(GetTabVar(first, CString(L"kUnitCom"), false));
    const CXMLDataList* items = group.GetChildList("I", false);
    if (!items)
        return;

    // The turning sense of the outline tells convex corners from reflex ones.
    std::vector<float> turns;
    float total = 0;
    for (int i = 0; i < n; ++i)
    {
        const vector3df in = m_Outline[i] - m_Outline[(i - 1 + n) % n];
        const vector3df out = m_Outline[(i + 1) % n] - m_Outline[i];
        // The turn at point i in the XZ plane. A unit square through (0, 0), (1, 0), (1, 1), (0,
        // 1) gives -1 at each corner and -4 in total; a corner whose sign differs from the total's
        // is reflex. A straight point gives 0 and is not reflex.
        turns.push_back(in.Z * out.X - in.X * out.Z);
        total += turns.back();
    }

    const double inner = m_dZ - m_dTopThick - m_dBottomThick;
    for (POSITION pos = items->GetHeadPosition(); pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        const CXMLDataList* vars = item ? item->FindChildList(L"Var") : nullptr;
        if (!item || !EqualNoCase(item->GetAttribute(L"bUse").Str(), L"1") || !vars)
            continue;
        // These entries only say which variable holds the measure; their Name is then looked up in
        // the same list. The setback may be missing and is then 0, but an item without a thickness
        // is skipped.
        const CXMLItem* depthVar = FindItemByAttribute(vars, L"Type", L"InputY");
        const CXMLItem* thickVar = FindItemByAttribute(vars, L"Type", L"InputZ");
        if (!thickVar)
            continue;
        const double setback = NonNegative(
            depthVar ? GetVarLengthInList(depthVar->GetAttribute(L"Name"), vars) : 0.0);
        const double thickness =
            NonNegative(GetVarLengthInList(thickVar->GetAttribute(L"Name"), vars));
        // Covers negative and non-finite thicknesses too, as NonNegative made them 0.
        if (thickness == 0)
            continue;
        // Shelves divide the inner height into one more gap than their number: 72 with 3 shelves
        // gives 18, so they lie 18, 36 and 54 above the outline's height.
        const double spacing = inner / (m_dShelves + 1);
        // Written as !(spacing > thickness) so that NaN is refused as well. An infinite count must
        // stop here, since the loop below would not end.
        if (!std::isfinite(m_dShelves) || !std::isfinite(spacing) || !(spacing > thickness))
        {
            Note(CString(L"shelves of ") + item->GetAttribute(L"ID") +
                 L" left out: their number does not fit the inner height");
            continue;
        }
        // The count is a double, so a fraction adds a shelf: 2.5 runs k through 0, 1 and 2.
        for (int k = 0; k < m_dShelves; ++k)
        {
            CPointArray corners;
            // Corners are added backwards, so the shelf's contour winds opposite to the outline.
            for (int i = n - 1; i >= 0; --i)
            {
                // A negative product means this corner turns against the outline's overall sense,
                // which makes it reflex.
                vector3df corner = ShelfCorner(m_Outline, m_SideTypes, i,
                                               m_dBackOffset + m_dBackThick, m_dLateralThick,
                                               setback, turns[size_t(i)] * total < 0);
                corner.Y += static_cast<float>((k + 1) * spacing);
                corners.Add(corner);
            }
            SweepBoard(corners, thickness, ESweepMode::kPlain, &m_InnerTiles, &m_InnerTiles,
                       m_pInnerTexture, m_pInnerTexture);
        }
    }
}
