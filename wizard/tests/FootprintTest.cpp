// Unit footprints from cabinet tables.
#include "WizardTestSupport.h"

#include "model/PlanPreview.h"
#include "model/UnitFootprint.h"

#include <cmath>
#include <string>

namespace
{
// Cabinet tables are written in memory and handed over as a callback, so no catalog file is
// needed. Every footprint a test adds lands in one list, which is emptied after the test.
class WizardFootprintTest : public CWizardTest
{
protected:
    void TearDown() override
    {
        // A CObList holds bare pointers and does not delete what they point to, so the units must
        // be released explicitly, before the base class takes down its part.
        ClearFootprints(m_List);
        CWizardTest::TearDown();
    }
    // A table whose first cabinet tab has the shape and the Vars ("X=90cm Y=60cm").
    static CabinetTableSource Table(const std::string& shape, const std::string& vars)
    {
        // The strings are captured by copy because the callback is called after this function has
        // returned.
        return [shape, vars](const CString&, const CString&, const CString& reference, CString& text)
        {
            // Stands for a cabinet whose table cannot be read.
            if (reference == L"missing")
                return false;
            std::string tab = "<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\"><TabVar Kind=\"kCabinet\">"
                              "<I Shape=\"" + shape + "\">";
            std::string rest = vars;
            while (!rest.empty())
            {
                // Takes one pair off the front in each round: "X=90cm Y=60cm" gives "X=90cm" and
                // leaves "Y=60cm". The last pair has no blank after it and leaves an empty rest,
                // which ends the loop.
                const size_t space = rest.find(' ');
                const std::string pair = rest.substr(0, space);
                rest = space == std::string::npos ? "" : rest.substr(space + 1);
                const size_t eq = pair.find('=');
                tab += "<Var Name=\"" + pair.substr(0, eq) + "\" Value=\"" + pair.substr(eq + 1) + "\"/>";
            }
            tab += "</I></TabVar></Tab></Root>";
            text = FromUtf8(tab);
            return true;
        };
    }
    // Relies on a new footprint being appended at the list's tail. The list keeps ownership, so
    // the pointer is good only until the unit is removed.
    CWizardUnit2D* Add(const std::string& shape, const std::string& vars,
                       irr::core::vector3df direction = {0, 0, 1})
    {
        const long handle = AddCabinetFootprint(m_List, L"Aldermoor", L"kitchen", L"REF", {0, 0, 0},
                                                direction, false, Table(shape, vars));
        EXPECT_NE(handle, 0);
        return m_List.IsEmpty() ? nullptr : static_cast<CWizardUnit2D*>(m_List.GetTail());
    }
    // Each expected pair is X first, then Z. A wrong number of points ends the check before an
    // index can run past either list.
    static void ExpectPoints(const CWizardUnit2D& unit, std::vector<std::pair<double, double>> expected)
    {
        ASSERT_EQ(unit.m_FootprintPoints.GetSize(), static_cast<int>(expected.size()));
        for (int i = 0; i < unit.m_FootprintPoints.GetSize(); ++i)
        {
            EXPECT_FLOAT_EQ(unit.m_FootprintPoints[i].X, expected[i].first) << i;
            EXPECT_FLOAT_EQ(unit.m_FootprintPoints[i].Z, expected[i].second) << i;
        }
    }
    CObList m_List;
};

TEST_F(WizardFootprintTest, OutlinesFollowTheShape)
{
    // The table's X and the plan's X are different axes: the width X=60 runs along Z and the depth
    // Y=56 along X. That is why the second point is (0, 60) and the last (56, 0).
    ExpectPoints(*Add("kNOR", "X=60cm Y=56cm Z=80cm"), {{0, 0}, {0, 60}, {56, 60}, {56, 0}});
    // No wings in the table: X1 = X2 = 90, Y1 = Y2 = 60.
    ExpectPoints(*Add("kRCH90", "X=90cm Y=60cm Z=80cm"),
                 {{0, 0}, {0, 90}, {90, 90}, {90, 30}, {60, 0}});
    ExpectPoints(*Add("kRCH90DFL_R", "X=90cm Y=60cm Z=80cm"),
                 {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    // Y − C2 = 36, X − C1 = 50.
    ExpectPoints(*Add("kTNO", "X=60cm Y=56cm Z=80cm C1=10cm C2=20cm"),
                 {{0, 0}, {0, 60}, {36, 60}, {56, 50}, {56, 0}});
    // This shape gets no outline points but is still added, so it counts in the total below.
    ExpectPoints(*Add("kTCU", "X=60cm Y=56cm Z=80cm"), {});
    // Without a height nothing is built, but the footprint is listed.
    CWizardUnit2D* flat = Add("kNOR", "X=60cm Y=56cm");
    EXPECT_TRUE(flat->m_Polylines.IsEmpty());
    EXPECT_EQ(m_List.GetCount(), 6);
}

TEST_F(WizardFootprintTest, TheNewestIsHighlightedAndHandlesGoOnce)
{
    CWizardUnit2D* first = Add("kNOR", "X=60cm Y=56cm Z=80cm");
    // Copied before the removal, after which the pointer must no longer be used.
    const long firstHandle = first->m_nHandle;
    EXPECT_TRUE(first->m_bHighlighted);
    CWizardUnit2D* second = Add("kNOR", "X=60cm Y=56cm Z=80cm");
    EXPECT_FALSE(first->m_bHighlighted);
    EXPECT_TRUE(second->m_bHighlighted);
    EXPECT_NE(second->m_nHandle, firstHandle);
    RemoveFootprint(m_List, firstHandle);
    EXPECT_EQ(m_List.GetCount(), 1);
    // Removing a handle that is already gone changes nothing, and neither does 0, the value a
    // failed add returns. A caller can therefore remove its last handle without checking it.
    RemoveFootprint(m_List, firstHandle);
    EXPECT_EQ(m_List.GetCount(), 1);
    RemoveFootprint(m_List, 0);
    EXPECT_EQ(m_List.GetCount(), 1);
    // A table that cannot be read and an empty reference both give handle 0, and the list keeps
    // its one unit.
    EXPECT_EQ(AddCabinetFootprint(m_List, L"p", L"f", L"missing", {0, 0, 0}, {0, 0, 1}, false,
                                  Table("kNOR", "X=1 Y=1 Z=1")),
              0);
    EXPECT_EQ(AddCabinetFootprint(m_List, L"p", L"f", L"", {0, 0, 0}, {0, 0, 1}, false,
                                  Table("kNOR", "X=1 Y=1 Z=1")),
              0);
    EXPECT_EQ(m_List.GetCount(), 1);
}

// The angle is counted from +z and stays positive through the turn: -x gives 270, not -90.
TEST_F(WizardFootprintTest, DirectionsTurnTheFootprint)
{
    struct Case
    {
        irr::core::vector3df direction;
        float angle;
    } cases[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 90}, {{0, 0, -1}, 180}, {{-1, 0, 0}, 270}};
    for (const Case& c : cases)
        EXPECT_NEAR(HorizontalAngle(c.direction).Y, c.angle, 1e-4) << c.angle;

    // Turned by 90 about the vertical: X = cos φ·pz − sin φ·px, Y = sin φ·pz + cos φ·px, so
    // the back edge (0,0)→(0,60) runs along plan y, the depth (56, 0) along −x.
    CWizardUnit2D* unit = Add("kNOR", "X=60cm Y=56cm Z=80cm", {1, 0, 0});
    const std::vector<AcGePoint2d> plan = GetFootprintPlanPoints(*unit, 0);
    ASSERT_EQ(plan.size(), 4u);
    // Point 1 has px = 0 and pz = 60. With cos 90 = 0 and sin 90 = 1 this gives X = 0 and Y = 60;
    // point 3, with px = 56 and pz = 0, gives X = -56 and Y = 0.
    EXPECT_NEAR(plan[1].x, 0, 1e-4);
    EXPECT_NEAR(plan[1].y, 60, 1e-4);
    EXPECT_NEAR(plan[3].x, -56, 1e-4);
    EXPECT_NEAR(plan[3].y, 0, 1e-4);

    double m[3][3];
    // The rows are (cos, sin, 5) and (-sin, cos, 7): the third column holds the shift, which the
    // rotation leaves untouched.
    MakeRotationMatrix2D(90, 5, 7, m);
    EXPECT_NEAR(m[0][0], 0, 1e-7);
    EXPECT_NEAR(m[0][1], 1, 1e-7);
    EXPECT_NEAR(m[1][0], -1, 1e-7);
    EXPECT_EQ(m[0][2], 5);
    EXPECT_EQ(m[1][2], 7);
}
} // namespace
