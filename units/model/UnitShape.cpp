// Shape kinds, the outline of each kind and the carcass boards along it.
#include "model/Unit.h"

#include "tiles/TileFactory.h"
#include "units/OrnelUnit.h"

#include <algorithm>
#include <cmath>

using irr::core::vector3df;

namespace
{
// A shape name is looked up as a kind code, and the code with the unit's measures becomes a flat
// outline, a type for each edge and lists of the edges that carry boards. BuildShape drives this:
// it fills in missing measures, stores the outline and edge types, sets the joints, builds the
// boards and finally the bounding box. The board methods read the stored outline, edge types and
// thicknesses, so they must run after those are set. They end in SweepBoard, which hands each
// profile to SweepProfile. In the outline, X is the depth and Z the width.
const wchar_t* const kShapeNames[] = {
    L"kNOR",        L"kNDF",        L"",            L"kFree",       L"kRCH90",      L"kRCH",
    L"kRES90",      L"kRES",        L"kXNO",        L"kXDF",        L"kZNO",        L"kTRE",
    L"kTNO",        L"kTCU",        L"kTTR",        L"kTDN",        L"kTDR",        L"kTDC",
    L"kRCU",        L"kTTC",        L"kRCH90AB",    L"kRCHAB",      L"kRES90AB",    L"kRESAB",
    L"kRCUAB",      L"kRCH90DFL_R", L"kRES90DFL_R", L"kRTDF",       L"kRCH90DFR_R", L"kRES90DFR_R",
    L"kRFR",        L"kRFRDF",      L"kRFR_L",      L"kRFRDF_L",    L"kTNO_L",      L"kTCU_L",
    L"kTRE_L",      L"kTTR_L",      L"kTTC_L",      L"kTDN_L",      L"kTDR_L",      L"kTDC_L",
    L"kRTDF_L",     L"kRCH_L",      L"kRCH90_L",    L"kRCH90AB_L",  L"kRCHAB_L",    L"kRES90_L",
    L"kRES90DFL_L", L"kRES90DFR_L", L"kRCH90DFR_L", L"kRCH90DFL_L", L"kRES_L",      L"kRESAB_L",
    L"kRES90AB_L",  L"kRCU_L",      L"kRCUAB_L",    L"kXDF_R",      L"kXDF_L",      L"kXTF",
    L"kX2B_R",      L"kX2B_L",      L"kXBN",        L"kRNB",        L"kTNOD",       L"kTNOD_L",
    L"kTSC",        L"kTSC_L",
};

double Length(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

// The second argument is Z, not Y: outline points lie flat at height 0.
vector3df P(double x, double z)
{
    return vector3df(static_cast<float>(x), 0, static_cast<float>(z));
}

// Two coincident points give the zero vector, so callers need not expect a unit length.
vector3df Direction(const vector3df& from, const vector3df& to)
{
    vector3df d = to - from;
    return d.getLength() > 0.0f ? d.normalize() : vector3df(0, 0, 0);
}

// The outline, side types and boards of one kind group.
struct ShapePlan
{
    // Edge i runs from point i to point (i + 1) % n, and sides[i] is its type. Points and sides
    // must have the same length, because BuildShape takes n from the sides and uses it to index
    // the outline.
    std::vector<vector3df> points;
    std::vector<int> sides;
    std::vector<int> sideBoards; // edges with a side board
    std::vector<int> backBoards; // edges with a back board
    enum Joints
    {
        kKeep,   // the constructor's (world) joints: replaced by local ones below
        kWidth,  // (0,0,0), (0,0,W)
        kDepth,  // (0,0,0), (0,0,D)
        kCorner, // (0,0,0), (X2,0,X1), directions P0-P1, P2-P1
        kLeftCut // (0,0,-C1), (0,0,W-C1)
    } joints = kKeep;
};

bool IsOneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The result depends on the arguments alone, and W runs along Z while D runs along X. The numbers
// tested are positions in kShapeNames, so moving a name there would give it another kind's
// outline.
ShapePlan PlanFor(int kind, double W, double D, double X1, double X2, double Y1, double Y2,
                  double C1, double C2)
{
    ShapePlan s;
    // With W = 600 and D = 300, edge 0 lies on X = 0, edge 1 on Z = 600, edge 2 on X = 300 and
    // edge 3 on Z = 0. The board lists refer to edges by these numbers.
    const auto rect = [&] { s.points = {P(0, 0), P(0, W), P(D, W), P(D, 0)}; };
    // Five points with a slanting front. For X1 = X2 = 900 and Y1 = Y2 = 600 they are (0,0),
    // (0,900), (900,900), (900,300) and (600,0), so edge 3 cuts across the corner.
    const auto rch = [&] { s.points = {P(0, 0), P(0, X1), P(X2, X1), P(X2, X1 - Y2), P(Y1, 0)}; };
    // The same corner with a stepped front: the extra point (Y1, X1 - Y2), here (600,300), turns
    // the slanting edge into two square ones and makes six edges.
    const auto res = [&] {
        s.points = {P(0, 0), P(0, X1), P(X2, X1), P(X2, X1 - Y2), P(Y1, X1 - Y2), P(Y1, 0)};
    };
    // The commas keep each branch a single statement; a semicolon in the middle would end it and
    // break the else chain.
    if (IsOneOf(kind, {0, 3, 30}))
        rect(), s.sides = {2, 1, 0, 1}, s.sideBoards = {1, 3}, s.backBoards = {0},
                s.joints = ShapePlan::kWidth;
    else if (IsOneOf(kind, {1, 31}))
        rect(), s.sides = {0, 1, 0, 1}, s.sideBoards = {1, 3}, s.joints = ShapePlan::kWidth;
    else if (IsOneOf(kind, {4, 5}))
        rch(), s.sides = {2, 2, 1, 0, 1}, s.sideBoards = {2, 4}, s.backBoards = {0, 1},
               s.joints = ShapePlan::kCorner;
    else if (kind == 25)
        rch(), s.sides = {2, 0, 1, 0, 1}, s.sideBoards = {4, 2}, s.backBoards = {0},
               s.joints = ShapePlan::kCorner;
    else if (kind == 28)
        rch(), s.sides = {0, 2, 1, 0, 1}, s.sideBoards = {4, 2}, s.backBoards = {1},
               s.joints = ShapePlan::kCorner;
    else if (IsOneOf(kind, {6, 7}))
        res(), s.sides = {2, 2, 1, 0, 0, 1}, s.sideBoards = {2, 5}, s.backBoards = {0, 1},
               s.joints = ShapePlan::kCorner;
    else if (kind == 26)
        res(), s.sides = {0, 2, 1, 0, 0, 1}, s.sideBoards = {2, 5}, s.backBoards = {1},
               s.joints = ShapePlan::kCorner;
    else if (kind == 29)
        res(), s.sides = {2, 0, 1, 0, 0, 1}, s.sideBoards = {2, 5}, s.backBoards = {0},
               s.joints = ShapePlan::kCorner;
    else if (kind == 27)
        s.points = {P(0, 0), P(0, D), P(Y1, Y1), P(D, 0)}, s.sides = {2, 0, 0, 2},
        s.sideBoards = {3}, s.joints = ShapePlan::kDepth;
    else if (kind == 15)
        s.points = {P(0, 0), P(0, W - C1), P(C2, W), P(D - C2, W), P(D, W - C1), P(D, 0)},
        s.sides = {0, 0, 0, 0, 0, 1}, s.sideBoards = {5}, s.joints = ShapePlan::kWidth;
    else if (kind == 39)
        s.points = {P(D, W - C1), P(D, 0), P(D - C2, -C1), P(C2, -C1), P(0, 0), P(0, W - C1)},
        s.sides = {0, 0, 0, 0, 0, 1}, s.sideBoards = {4}, s.joints = ShapePlan::kLeftCut;
    else if (kind == 16)
        rect(), s.sides = {0, 0, 0, 1}, s.sideBoards = {3};
    else if (IsOneOf(kind, {12, 64}))
        s.points = {P(0, 0), P(0, W), P(D - C2, W), P(D, W - C1), P(D, 0)},
        s.sides = {2, 0, 0, 0, 1}, s.sideBoards = {4}, s.backBoards = {0},
        s.joints = ShapePlan::kWidth;
    else if (kind == 34)
        s.points = {P(0, 0), P(0, W), P(D, W), P(D, C1), P(D - C2, 0)},
        s.sides = {2, 1, 0, 0, 0}, s.sideBoards = {1}, s.backBoards = {0},
        s.joints = ShapePlan::kWidth;
    else if (kind == 11)
        rect(), s.sides = {2, 0, 0, 1}, s.sideBoards = {3}, s.backBoards = {0},
                s.joints = ShapePlan::kWidth;
    else if (kind == 36)
        rect(), s.sides = {2, 1, 0, 0}, s.sideBoards = {1}, s.backBoards = {0},
                s.joints = ShapePlan::kWidth;
    else if (kind == 14)
        s.points = {P(0, 0), P(0, W), P(D, 0)}, s.sides = {2, 0, 1}, s.sideBoards = {2},
        s.backBoards = {0};
    else if (kind == 60)
        s.points = {P(0, 0), P(0, W - C1), P(C2, W), P(D, W), P(D, 0)},
        s.sides = {2, 2, 1, 0, 1}, s.sideBoards = {2, 4}, s.backBoards = {0, 1};
    else if (kind == 9)
        s.points = {P(0, 0), P(0, W), P(D, W), P(Y2, 0)}, s.sides = {0, 1, 0, 1},
        s.sideBoards = {1, 3};
    else if (kind == 57)
        s.points = {P(0, 0), P(0, W), P(D, W), P(D, C1), P(D - C2, 0)},
        s.sides = {2, 1, 0, 0, 1}, s.sideBoards = {1, 4}, s.backBoards = {0};
    else if (kind == 8)
        s.points = {P(0, 0), P(0, W), P(Y2, W), P(Y1, 0)}, s.sides = {2, 1, 0, 1},
        s.sideBoards = {1, 3}, s.backBoards = {0}, s.joints = ShapePlan::kWidth;
    else if (kind == 59)
        s.points = {P(0, 0), P(0, W), P(D - C2, W), P(D, W - C1), P(D, C1), P(D - C2, 0)},
        s.sides = {2, 1, 0, 0, 0, 1}, s.sideBoards = {1, 5}, s.backBoards = {0},
        s.joints = ShapePlan::kWidth;
    else if (kind == 10)
        s.points = {P(0, 0), P(0, W), P(Y2, W), P(Y2, W - X2), P(Y1, X1), P(Y1, 0)},
        s.sides = {2, 1, 0, 0, 0, 1}, s.sideBoards = {1, 5}, s.backBoards = {0},
        s.joints = ShapePlan::kWidth;
    // A kind that no branch matches returns an empty plan with kKeep. BuildShape then builds no
    // boards, uses the default joints and takes the box from the unit's measures.
    return s;
}
} // namespace

ShapeKind CUnit::KindFromShape(const CString& name)
{
    if (name.IsEmpty())
        return kShapeNone;
    // The position in the table is the kind code, so "ktre" gives 11. The empty name at position 2
    // is skipped, and the search never returns 2.
    for (int code = 0; code < static_cast<int>(std::size(kShapeNames)); ++code)
    {
        if (*kShapeNames[code] && EqualNoCase(name.Str(), kShapeNames[code]))
            return code;
    }
    return kShapeNone;
}

void CUnit::BuildShape(const int& kind)
{
    m_nKind = kind;
    // Corner kinds: missing secondary measures default to the main ones.
    const bool angled = IsOneOf(kind, {5, 7, 21, 23, 43, 46, 52, 53, 63});
    // A zero measure counts as missing in these kinds. The angle, in radians, is filled in only
    // for the angled ones, with about a quarter turn.
    if (angled || IsOneOf(kind, {4, 6, 20, 22, 44, 45, 47, 54}))
    {
        if (angled && m_dAngle == 0)
            m_dAngle = 1.57079;
        // Both defaults are read before m_dX is overwritten below. With m_dX = 900, m_dX1 = 1000
        // and m_dX2 = 0, m_dX2 becomes 900 and m_dX then becomes 1000.
        const double widthDefault = m_dX != 0 ? m_dX : Length(L"2cm");
        const double depthDefault = m_dY != 0 ? m_dY : Length(L"1cm");
        if (m_dX1 == 0)
            m_dX1 = widthDefault;
        if (m_dX2 == 0)
            m_dX2 = widthDefault;
        // The width follows the first corner measure from here on, so the plan, the joints and the
        // box work with the same value.
        if (m_dX1 != 0)
            m_dX = m_dX1;
        if (m_dY1 == 0)
            m_dY1 = depthDefault;
        if (m_dY2 == 0)
            m_dY2 = depthDefault;
    }

    // The plan is made only now because it copies the measures into points; later changes to them
    // would not reach the outline.
    const ShapePlan plan =
        PlanFor(kind, m_dX, m_dY, m_dX1, m_dX2, m_dY1, m_dY2, m_dC1, m_dC2);
    m_Outline.RemoveAll();
    for (const vector3df& p : plan.points)
        m_Outline.Add(p);
    m_SideTypes = plan.sides;
    const int n = static_cast<int>(m_SideTypes.size());
    m_EdgeMap.clear();
    // Each edge is paired with its number in the reversed order: four edges give 0-3, 1-2, 2-1 and
    // 3-0. Kind 14 pairs each edge with itself.
    for (int i = 0; i < n; ++i)
        m_EdgeMap.push_back({i, kind == 14 ? i : n - 1 - i});

    // Joints in the unit's own frame. Kinds without joints of their own (and kinds without
    // outline) get (0,0,0) and (0,0,W) like the ordinary ones.
    m_LeftDirection = vector3df(0, 0, -1);
    m_RightDirection = vector3df(0, 0, 1);
    switch (plan.joints)
    {
    case ShapePlan::kDepth:
        m_LeftJoint = P(0, 0), m_RightJoint = P(0, m_dY);
        break;
    case ShapePlan::kCorner:
        m_LeftJoint = P(0, 0), m_RightJoint = P(m_dX2, m_dX1);
        // These directions keep the length of their edges. With m_dX1 = m_dX2 = 900 they are (0,
        // 0, -900) and (900, 0, 0), so code that needs unit vectors has to normalize them, as
        // MakeArrow does. The kinds with corner joints have at least five points, so the indexes
        // hold.
        m_LeftDirection = m_Outline[0] - m_Outline[1];
        m_RightDirection = m_Outline[2] - m_Outline[1];
        break;
    case ShapePlan::kLeftCut:
        // The outline of this kind begins at Z = -C1, so both joints move with it and stay one
        // width apart: width 600 and C1 = 100 give -100 and 500.
        m_LeftJoint = P(0, -m_dC1), m_RightJoint = P(0, m_dX - m_dC1);
        break;
    // kWidth and kKeep both end here.
    default:
        m_LeftJoint = P(0, 0), m_RightJoint = P(0, m_dX);
        break;
    }

    if (n > 0)
    {
        // The modulo closes the outline: with four points, edge 3 runs from point 3 back to point
        // 0.
        for (int edge : plan.sideBoards)
            BuildSidePanel(m_Outline[edge], m_Outline[(edge + 1) % n]);
        for (int edge : plan.backBoards)
            BuildBackPanel(m_Outline[edge], m_Outline[(edge + 1) % n], edge);
        BuildTopPanel();
        BuildBottomPanel();
    }

    // The box spans the outline and its height; without outline, the unit's measures.
    m_BoxMin = vector3df(0, 0, 0);
    m_BoxMax = vector3df(static_cast<float>(m_dY), static_cast<float>(m_dZ),
                         static_cast<float>(m_dX));
    if (n > 0)
    {
        // Starting from the first point rather than from zero keeps the box right for an outline
        // that does not touch the origin or reaches below it.
        m_BoxMin = m_BoxMax = m_Outline[0];
        for (int i = 0; i < m_Outline.GetSize(); ++i)
        {
            m_BoxMin.X = std::min(m_BoxMin.X, m_Outline[i].X);
            m_BoxMin.Z = std::min(m_BoxMin.Z, m_Outline[i].Z);
            m_BoxMax.X = std::max(m_BoxMax.X, m_Outline[i].X);
            m_BoxMax.Z = std::max(m_BoxMax.Z, m_Outline[i].Z);
        }
        // Comparing with 0 keeps the minimum below the maximum even for a negative height.
        m_BoxMin.Y = std::min(0.0f, static_cast<float>(m_dZ));
        m_BoxMax.Y = std::max(0.0f, static_cast<float>(m_dZ));
    }
}

void CUnit::SweepBoard(const CPointArray& profile, double height, ESweepMode mode, CObList* first,
                       CObList* second, irr::video::ITexture* capTexture,
                       irr::video::ITexture* sideTexture)
{
    // Nothing is built for a profile without area or a height that is not positive. Written as
    // !(height > 0), the test also turns away NaN, which height <= 0 would let through.
    if (!m_pSceneManager || profile.GetSize() < 3 || !(height > 0))
        return;
    ForgetShownParts();
    irr::scene::ISceneNode* parent = m_pGroupNode ? m_pGroupNode : GetRootNode();
    CTile* node = SweepProfile(profile, height, first, second, m_pSceneManager, parent,
                               capTexture, sideTexture, m_dTileSizeX, m_dTileSizeY, 0.0,
                               false, mode);
    // While the group is still the root node, the first board that yields a node becomes the
    // group, and later boards hang from it. The order of the calls in BuildShape therefore decides
    // which board this is.
    if (node && m_pGroupNode == GetRootNode())
        m_pGroupNode = node;
}

// The edge is one long face of the board and the other lies m_dLateralThick further in. This
// profile is swept over the full height, so the other boards have to leave room for it.
void CUnit::BuildSidePanel(const vector3df& p0, const vector3df& p1)
{
    if (!m_bLateral)
        return;
    const vector3df u = PerpendicularXZ(Direction(p0, p1)) * static_cast<float>(m_dLateralThick);
    CPointArray profile;
    for (const vector3df& p : {p0 + u, p1 + u, p1, p0})
        profile.Add(p);
    SweepBoard(profile, m_dZ, ESweepMode::kFirstSideCapped, &m_InnerTiles, &m_OuterTiles,
               m_pInnerTexture, m_pOuterTexture);
}

void CUnit::BuildBackPanel(const vector3df& p0, const vector3df& p1, int edge)
{
    if (!m_bBack)
        return;
    const int n = static_cast<int>(m_SideTypes.size());
    // This also covers an empty outline: with n = 0 every edge is refused before the modulo below
    // could divide by zero.
    if (edge < 0 || edge >= n)
        AfxThrowInvalidArgException("back board on an edge outside the outline");
    const vector3df d = Direction(p0, p1), u = PerpendicularXZ(d);
    const int next = (edge + 1) % n, prev = (edge - 1 + n) % n;
    // s and e shorten the board at its start and end. Beside a lateral edge the side board's
    // thickness is left free, beside another back edge the back offset, and beside a front edge
    // nothing. An edge of 600 between two lateral edges with boards of 18 gets a back board from
    // 18 to 582.
    double e = m_dLateralThick, s = m_dLateralThick;
    if (m_SideTypes[static_cast<size_t>(next)] == kSideBack)
        e = m_dBackOffset;
    if (m_SideTypes[static_cast<size_t>(prev)] == kSideBack)
        s = m_dBackOffset;
    if (m_SideTypes[static_cast<size_t>(next)] == kSideFront)
        e = 0;
    if (m_SideTypes[static_cast<size_t>(prev)] == kSideFront)
        s = 0;
    const vector3df raise(0, static_cast<float>(m_dBottomThick), 0);
    const vector3df A = p0 + d * static_cast<float>(s) + raise;
    const vector3df B = p1 - d * static_cast<float>(e) + raise;
    // The two faces lie at the offset and at offset plus thickness from the edge: offset 20 and
    // thickness 8 give 20 and 28.
    const float t = static_cast<float>(m_dBackThick + m_dBackOffset);
    const float o = static_cast<float>(m_dBackOffset);
    CPointArray profile;
    for (const vector3df& p : {A + u * t, B + u * t, B + u * o, A + u * o})
        profile.Add(p);
    // The board stands between bottom and top: a height of 720 with two boards of 18 leaves 684,
    // starting at 18. If nothing is left, SweepBoard builds nothing.
    SweepBoard(profile, m_dZ - m_dTopThick - m_dBottomThick, ESweepMode::kFirstSideCapped,
               &m_InnerTiles, &m_OuterTiles, m_pInnerTexture, m_pOuterTexture);
}

namespace
{
// The top and bottom boards' corners: those next to a side edge move in by the side
// board's thickness; the others stay. Last point first.
void InsetCorners(const CPointArray& outline, const std::vector<int>& sides, double inset,
                  float y, CPointArray& corners)
{
    const int n = outline.GetSize();
    // Running backwards reverses the outline's direction: four points come out as 3, 2, 1, 0.
    for (int i = n - 1; i >= 0; --i)
    {
        const int next = (i + 1) % n, prev = (i - 1 + n) % n;
        vector3df v(0, 0, 0);
        // A corner moves for one edge only, and the edge that starts there goes before the one
        // that ends there. With lateral edges on Z = 0 and Z = 600 and an inset of 18, the corners
        // come to Z = 18 and Z = 582, so the board fits between the side boards.
        if (sides[static_cast<size_t>(i)] == CUnit::kSideLateral)
            v = outline[next] - outline[i];
        else if (sides[static_cast<size_t>(prev)] == CUnit::kSideLateral)
            v = outline[i] - outline[prev];
        if (v.getLength() > 0.0f)
            v.normalize();
        vector3df corner = outline[i] + PerpendicularXZ(v) * static_cast<float>(inset);
        corner.Y = y;
        corners.Add(corner);
    }
}
} // namespace

void CUnit::BuildTopPanel()
{
    if (!m_bTop)
        return;
    CPointArray corners;
    // The profile starts one thickness below the unit's height so that the swept board ends level
    // with it: 720 and 18 give 702 to 720.
    InsetCorners(m_Outline, m_SideTypes, m_dLateralThick, static_cast<float>(m_dZ - m_dTopThick),
                 corners);
    SweepBoard(corners, m_dTopThick, ESweepMode::kPlain, &m_InnerTiles, &m_OuterTiles,
               m_pInnerTexture, m_pOuterTexture);
}

void CUnit::BuildBottomPanel()
{
    if (!m_bBottom)
        return;
    CPointArray corners;
    // The bottom board starts at height 0 and ends at m_dBottomThick, where BuildBackPanel lets
    // the back board begin.
    InsetCorners(m_Outline, m_SideTypes, m_dLateralThick, 0.0f, corners);
    SweepBoard(corners, m_dBottomThick, ESweepMode::kTopCapToFirst, &m_InnerTiles, &m_OuterTiles,
               m_pInnerTexture, m_pOuterTexture);
}
