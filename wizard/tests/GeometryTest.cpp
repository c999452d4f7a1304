// The wall outline, its fit into a preview and the corner points the host builds walls from.
#include "WizardTestSupport.h"

#include "model/OutlineCorners.h"
#include "model/OutlineView.h"

namespace
{
using Points = CXMLWizardArch::CPointArray;

// Sets just the coordinates and the flag; the other fields keep their defaults. The flag of corner
// i belongs to the wall that starts there, so corner 3 of a square controls the wall from corner 3
// back to corner 0.
void AddCorner(Points& points, double x, double y, bool visible = true)
{
    CXMLWizardArch::tagPointStruct point;
    point.X = x;
    point.Y = y;
    point.Visible = visible;
    points.Add(point);
}

// The order of the corners matters: walked +x first and then +y, the offset T·(u.y, −u.x) points
// away from the square on all four sides. The reverse order would turn the faces inwards and break
// the expected numbers.
void Square(Points& points)
{
    AddCorner(points, 0, 0);
    AddCorner(points, 100, 0);
    AddCorner(points, 100, 100);
    AddCorner(points, 0, 100);
}

void ExpectPoint(const AcGePoint2d& p, double x, double y, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-9) << what;
    EXPECT_NEAR(p.y, y, 1e-9) << what;
}

class WizardGeometryTest : public CWizardTest
{
};

TEST_F(WizardGeometryTest, ClosedSquareMitresItsCornersOutside)
{
    // Segment 0 runs +x: u = (1, 0), v = T·(u.y, −u.x) = (0, −10); the faces meet 10 outside.
    Points points;
    Square(points);
    CPolyWall walls;
    walls.m_dThickness = 10;
    // The thickness has to be set before this call, since the mitred outline is read directly
    // after it.
    walls.SetClosedPoints(points, false);
    ASSERT_EQ(walls.GetWallCount(), 4);
    // Four corners give five entries because the first one is repeated to close the outline.
    ASSERT_EQ(walls.m_MitredOutline.GetSize(), 5);
    const double mitred[5][2] = {{-10, -10}, {110, -10}, {110, 110}, {-10, 110}, {-10, -10}};
    for (int i = 0; i < 5; ++i)
        ExpectPoint(walls.m_MitredOutline[i], mitred[i][0], mitred[i][1], "mitre");
    AcGePoint2d quad[4];
    // The quad goes round the wall: 0 and 1 are its start and end on the axis, 2 and 3 the outer
    // face from end back to start.
    walls.GetWallQuad(0, quad);
    ExpectPoint(quad[0], 0, 0, "p0");
    ExpectPoint(quad[1], 100, 0, "p1");
    ExpectPoint(quad[2], 110, -10, "p2");
    ExpectPoint(quad[3], -10, -10, "p3");

    // Without the wall before it, wall 0 ends square at its start: the start offset (0, −10).
    points[3].Visible = false;
    walls.SetClosedPoints(points, false);
    // Wall 3 runs from (0, 100) to (0, 0) and so precedes wall 0. Only the start of wall 0 loses
    // its mitre; wall 1 is still visible, so the end stays at (110, −10).
    walls.GetWallQuad(0, quad);
    ExpectPoint(quad[3], 0, -10, "square start");
    ExpectPoint(quad[2], 110, -10, "mitred end");
    // An invisible wall is square at both ends.
    walls.GetWallQuad(3, quad);
    // Wall 3 has u = (0, −1), so v = 10·(−1, 0) = (−10, 0). Added to its end (0, 0) and start (0,
    // 100), this gives the two points below.
    ExpectPoint(quad[2], -10, 0, "invisible end");
    ExpectPoint(quad[3], -10, 100, "invisible start");
    EXPECT_THROW(walls.GetWallQuad(4, quad), CInvalidArgException);
}

TEST_F(WizardGeometryTest, RepeatedEndCornerAndCollinearCorners)
{
    Points points;
    Square(points);
    // Repeats the first corner. The axis drops it, as a wall of no length has no direction to
    // offset, while m_Points still holds all five; the wall count follows the axis.
    AddCorner(points, 0, 0);
    CPolyWall walls;
    walls.m_dThickness = 10;
    walls.SetClosedPoints(points, false);
    EXPECT_EQ(walls.m_AxisPoints.GetSize(), 4);
    EXPECT_EQ(walls.m_Points.GetSize(), 5);
    EXPECT_EQ(walls.GetWallCount(), 4);

    // (0,0) (50,0) (100,0) (100,100) (0,100): the middle corner of the straight run is the
    // fallback, the middle point moved by the incoming offset (0, −10).
    Points straight;
    AddCorner(straight, 0, 0);
    AddCorner(straight, 50, 0);
    AddCorner(straight, 100, 0);
    AddCorner(straight, 100, 100);
    AddCorner(straight, 0, 100);
    walls.SetClosedPoints(straight, false);
    // The offset faces of two walls in line are parallel and have no single crossing point, so a
    // mitre cannot be computed here.
    ExpectPoint(walls.m_MitredOutline[1], 50, -10, "collinear corner");
}

TEST_F(WizardGeometryTest, OpenPolylineExtendsItsLastRecord)
{
    // Each case is a single record, so the wall's end must come from direction and length,
    // starting at (0, 0). On the left side the offset changes sign as well: for u = (−1, 0) the
    // formula gives (0, 10), but (0, −10) is expected.
    struct Case
    {
        int vx, vy;
        bool left;
        double endX, endY;
        double p2x, p2y;
    } cases[] = {
        // vX 1: end (100, 0); v = (0, −10) on the right, (0, 10) on the left side.
        {1, 0, false, 100, 0, 100, -10},
        // vY 1 runs towards −y: end (0, −100); u = (0, −1), v = T·(u.y, −u.x) = (−10, 0).
        {0, 1, false, 0, -100, -10, -100},
        // Left side mirrors the x direction: end (−100, 0); u = (−1, 0), v = (0, −10).
        {1, 0, true, -100, 0, -100, -10},
    };
    for (const Case& c : cases)
    {
        Points points;
        CXMLWizardArch::tagPointStruct point;
        point.vX = c.vx;
        point.vY = c.vy;
        point.Length = COrnelUnit(L"100u");
        points.Add(point);
        CPolyWall walls;
        walls.m_dThickness = 10;
        walls.SetOpenPoints(points, c.left);
        ASSERT_EQ(walls.GetWallCount(), 1);
        ExpectPoint(walls.m_AxisPoints[1], c.endX, c.endY, "end");
        AcGePoint2d quad[4];
        walls.GetWallQuad(0, quad);
        // With no neighbour to meet, the outer corner is simply end plus offset, for example (0,
        // −100) + (−10, 0) = (−10, −100).
        ExpectPoint(quad[2], c.p2x, c.p2y, "square end");
    }
    CPolyWall empty;
    empty.SetOpenPoints(Points(), false);
    EXPECT_EQ(empty.GetWallCount(), 0);
}

TEST_F(WizardGeometryTest, FewerThanTwoDistinctCornersGiveNoWalls)
{
    // Two corners on the same spot count as one, so even count 2 leaves no wall. The preview must
    // cope with the same input and draw nothing.
    for (int count : {0, 1, 2})
    {
        Points points;
        for (int i = 0; i < count; ++i)
            AddCorner(points, 5, 5);
        CPolyWall walls;
        walls.SetClosedPoints(points, false);
        EXPECT_EQ(walls.GetWallCount(), 0) << count;
        COutlineView view;
        view.SetOutline(points, Points(), false, 200, 100);
        EXPECT_EQ(view.m_Trapezoids.GetSize(), 0) << count;
    }
}

TEST_F(WizardGeometryTest, FitCentresTheSquareInTheClientArea)
{
    // Bounds −10 … 110 both ways: s = 0.9 × min(200/120, 100/120) = 0.75;
    // tx = (200 − 90)/2 + 7.5 = 62.5, ty = (100 − 90)/2 + 7.5 = 12.5; (0,0) → (62, 12).
    Points points;
    Square(points);
    COutlineView view;
    view.m_Outline.m_dThickness = 10;
    view.SetOutline(points, Points(), false, 200, 100);
    EXPECT_DOUBLE_EQ(view.m_dScale, 0.75);
    // The term 7.5 is 10 × 0.75: it shifts the scaled lower bound of −10 to zero before the 90
    // wide drawing is centred.
    EXPECT_DOUBLE_EQ(view.m_Transform[0][2], 62.5);
    EXPECT_DOUBLE_EQ(view.m_Transform[1][2], 12.5);
    ASSERT_EQ(view.m_Trapezoids.GetSize(), 4);
    // Pixels are whole numbers: 62.5 and 12.5 become 62 and 12, not 63 and 13.
    EXPECT_EQ(view.m_Trapezoids[0].x[0], 62);
    EXPECT_EQ(view.m_Trapezoids[0].y[0], 12);

    // A label box of 6 × 40 grows by 14 on each side to 34 × 40.
    COutlineView::Trapezoid t;
    // Corners 0 and 2 lie opposite each other and span the box: 106 − 100 = 6 wide and 50 − 10 =
    // 40 high. Only the width grows, 6 + 2 × 14 = 34.
    t.x[0] = 100;
    t.y[0] = 10;
    t.x[2] = 106;
    t.y[2] = 50;
    int left = 0, top = 0, right = 0, bottom = 0;
    view.GetLabelRect(t, left, top, right, bottom);
    EXPECT_EQ(right - left, 34);
    EXPECT_EQ(bottom - top, 40);
}

TEST_F(WizardGeometryTest, CornerPointsOfWizardOutlines)
{
    // Coordinates are x, y pairs in centimetres, so there are twice as many as flags. A direction
    // of −1 in y leads to a positive y, as in the open polyline.
    struct Case
    {
        const char* name;
        std::string text;
        bool result;
        std::vector<const wchar_t*> coordinates;
        std::vector<const wchar_t*> flags;
        int index;
    };
    // D has no length, yet all four corners are known from the three walls before it. Its flag is
    // expected as 0 despite Visible="On", because Open="On" takes precedence.
    const std::string openU = Profile(Point("A", 1, 0, "400cm") + Point("B", 0, -1, "300cm") +
                                      Point("C", -1, 0, "400cm") +
                                      Point("D", 0, 1, "", "Open=\"On\" Visible=\"On\""));
    const Case cases[] = {
        {"rectangle", "<xml>" + Rectangle("400cm", "300cm") + "</xml>", true,
         {L"0", L"0", L"400", L"0", L"400", L"300", L"0", L"300"}, {L"1", L"1", L"1", L"1"}, -1},
        {"open U", "<xml>" + openU + "</xml>", true,
         {L"0", L"0", L"400", L"0", L"400", L"300", L"0", L"300"}, {L"1", L"1", L"1", L"0"}, 0},
        {"invisible wall",
         "<xml>" + Profile(Point("A", 1, 0, "400cm") + Point("B", 0, -1, "300cm", "Visible=\"Off\"") +
                           Point("C", -1, 0, "400cm") + Point("D", 0, 1, "300cm")) + "</xml>",
         true, {L"0", L"0", L"400", L"0", L"400", L"300", L"0", L"300"}, {L"1", L"0", L"1", L"1"}, -1},
        {"last profile wins",
         "<xml>" + Rectangle("400cm", "300cm") + Rectangle("1m", "0.5m") + "</xml>", true,
         {L"0", L"0", L"100", L"0", L"100", L"50", L"0", L"50"}, {L"1", L"1", L"1", L"1"}, -1},
        {"no profile", "<xml/>", false, {}, {}, -1},
        {"not XML", "<xml", false, {}, {}, -1},
        {"one point", "<xml>" + Profile(Point("A", 1, 0, "")) + "</xml>", false, {}, {}, -1},
        {"two equal points", "<xml>" + Profile(Point("A", 1, 0, "0cm") + Point("B", 1, 0, "")) + "</xml>",
         false, {}, {}, -1},
    };
    for (const Case& c : cases)
    {
        CStringArray coordinates, flags;
        // The stale entry and the index 7 show that the call resets its outputs, on failure too:
        // the failing cases expect empty arrays and −1.
        coordinates.Add(L"left over");
        int index = 7;
        EXPECT_EQ(GetOutlineCorners(FromUtf8(c.text), coordinates, flags, index), c.result)
            << c.name;
        // A size mismatch must end the test here, since the loop indexes both lists by the same i.
        ASSERT_EQ(coordinates.GetSize(), static_cast<int>(c.coordinates.size())) << c.name;
        for (int i = 0; i < coordinates.GetSize(); ++i)
            EXPECT_EQ(coordinates[i], CString(c.coordinates[i])) << c.name << " " << i;
        ASSERT_EQ(flags.GetSize(), static_cast<int>(c.flags.size())) << c.name;
        for (int i = 0; i < flags.GetSize(); ++i)
            EXPECT_EQ(flags[i], CString(c.flags[i])) << c.name << " " << i;
        EXPECT_EQ(index, c.index) << c.name;
    }
}
} // namespace
