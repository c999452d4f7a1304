#include "UnitTestSupport.h"

#include "model/Counter.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

namespace
{
using irr::core::vector3df;

class Counter : public CUnitTest
{
protected:
    // A counter on the rectangle D deep (x) by W wide (z) with the given edge types.
    std::unique_ptr<CCounter> Make(float D, float W, std::initializer_list<int> edges,
                                   bool notched = false)
    {
        m_settings.MeterToUnit(100);
        auto counter = std::make_unique<CCounter>(m_View.m_p3DSceneManager, m_View.m_p3DDriver,
                                                  nullptr, &m_View);
        CPointArray outline;
        for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, W), vector3df(D, 0, W),
                                   vector3df(D, 0, 0)})
            outline.Add(p);
        counter->SetOutline(outline, vector3df(0, 72, 0));
        for (int edge : edges)
            counter->AddEdge(edge);
        counter->Build(notched);
        return counter;
    }
    static void ExpectOutline(const CCounter& counter, std::vector<std::pair<float, float>> xz)
    {
        ASSERT_EQ(counter.GetOutline().GetSize(), static_cast<int>(xz.size()));
        for (size_t i = 0; i < xz.size(); ++i)
        {
            EXPECT_NEAR(counter.GetOutline()[int(i)].X, xz[i].first, 0.001f) << "point " << i;
            EXPECT_NEAR(counter.GetOutline()[int(i)].Z, xz[i].second, 0.001f) << "point " << i;
        }
    }
    void TearDown() override { CUnitTest::TearDown(); }
};

TEST_F(Counter, OverhangsFollowTheEdgeTypes)
{
    auto counter = Make(58, 60, {0, 1, 2, 3});
    EXPECT_EQ(counter->GetOverhangs(), (std::vector<int>{3, 0, 0, 0}));
    counter->ClearParts();
    // Back, side, front, side: the front edge (third to fourth point) moves out by 3.
    auto front = Make(58, 60, {2, 1, 0, 1});
    ExpectOutline(*front, {{0, 0}, {0, 60}, {61, 60}, {61, 0}});
    EXPECT_NEAR(front->GetOutline()[0].Y, 72.001f, 0.0001f);
    EXPECT_FLOAT_EQ(front->m_fThickness, 3); // "3cm"
    front->ClearParts();
    auto flush = Make(58, 60, {2, 2, 2, 2});
    ExpectOutline(*flush, {{0, 0}, {0, 60}, {58, 60}, {58, 0}});
    flush->ClearParts();
}

TEST_F(Counter, NotchOfAFreeStandingUnit)
{
    // 60 wide, 58 + 3 = 61 deep, t 3: the six points would be c2 (58,60), c3 (58,-1),
    // c4 (61,-1), which cross p3->p0 at (58,0), because the side (61) is not shorter than the
    // front (60): the outline stays unnotched and the build says so.
    auto crossing = Make(58, 60, {2, 1, 0, 1}, true);
    ExpectOutline(*crossing, {{0, 0}, {0, 60}, {61, 60}, {61, 0}});
    ASSERT_EQ(crossing->GetNotes().GetSize(), 1);
    ASSERT_NE(crossing->GetTop(), nullptr);
    EXPECT_GT(crossing->GetTop()->GetTriangleCount(), 0u);
    crossing->ClearParts();
    // 40 + 3 = 43 deep, 60 wide: len 43 < 60. c2 = (0,60) + (1,0)(43 - 3) = (40,60);
    // c3 = c2 + (0,-1)·43 = (40,17); c4 = c3 + (1,0)·3 = (43,17); then p3 (43,0).
    auto notched = Make(40, 60, {2, 1, 0, 1}, true);
    ExpectOutline(*notched, {{0, 0}, {0, 60}, {40, 60}, {40, 17}, {43, 17}, {43, 0}});
    EXPECT_EQ(notched->GetNotes().GetSize(), 0);
    ASSERT_NE(notched->GetTop(), nullptr);
    // Six corners, no hole: 6 - 2 = 4 triangles.
    EXPECT_EQ(notched->GetTop()->GetTriangleCount(), 4u);
    notched->ClearParts();
}

TEST(SinkHole, HoleUnderTheSinkCentredOnTheWidth)
{
    CSettingsScope settings;
    settings.MeterToUnit(100);
    const struct
    {
        const char* what;
        std::vector<vector3df> outline;
        double width, depth, offset;
        bool fits;
        double minX, maxX, minZ, maxZ;
    } rows[] = {
        // 56 x 46, F 2 on 60 x 61: x from 2 + 0.25 = 2.25 to 2.25 + 45.5 = 47.75, z centred:
        // (60 - 55.5) / 2 = 2.25 to 57.75.
        {"fits", {{0, 0, 0}, {0, 0, 60}, {61, 0, 60}, {61, 0, 0}}, 56, 46, 2, true, 2.25, 47.75,
         2.25, 57.75},
        {"62 wide", {{0, 0, 0}, {0, 0, 60}, {61, 0, 60}, {61, 0, 0}}, 62, 46, 2, false, 0, 0, 0, 0},
        {"too deep with its offset", {{0, 0, 0}, {0, 0, 60}, {61, 0, 60}, {61, 0, 0}}, 56, 60, 2,
         false, 0, 0, 0, 0},
        // An outline across z = 0 (z from -10 to 50): the extent is 60, not | |50| - |-10| |.
        {"across 0", {{58, 0, 50}, {58, 0, 0}, {50, 0, -10}, {8, 0, -10}, {0, 0, 0}, {0, 0, 50}},
         56, 46, 2, true, 2.25, 47.75, -7.75, 47.75},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        CPointArray outline;
        for (const vector3df& p : row.outline)
            outline.Add(p);
        double minX, maxX, minZ, maxZ;
        ASSERT_EQ(ComputeSinkHole(outline, row.width, row.depth, row.offset, minX, maxX, minZ, maxZ),
                  row.fits);
        if (!row.fits)
            continue;
        EXPECT_NEAR(minX, row.minX, 1e-9);
        EXPECT_NEAR(maxX, row.maxX, 1e-9);
        EXPECT_NEAR(minZ, row.minZ, 1e-9);
        EXPECT_NEAR(maxZ, row.maxZ, 1e-9);
    }
}

TEST_F(Counter, CutOutPiercesTheTopOrTellsOnceThatTheSinkDoesNotFit)
{
    auto counter = Make(58, 60, {2, 1, 0, 1});
    CTile* top = counter->GetTop();
    ASSERT_NE(top, nullptr);
    const irr::u32 plain = top->GetTriangleCount();
    EXPECT_EQ(plain, 2u);
    {
        CMessageRecorder messages;
        EXPECT_FALSE(counter->CutOut(62, 46, 2));
        EXPECT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetRecords()[0].buttons, unsigned(MB_OK));
        EXPECT_EQ(top->GetTriangleCount(), plain); // unchanged
    }
    CMessageRecorder messages;
    ASSERT_TRUE(counter->CutOut(56, 46, 2));
    EXPECT_EQ(messages.GetCount(), 0);
    // A rectangle with a rectangular hole: 4 + 4 corners, 8 triangles.
    EXPECT_EQ(top->GetTriangleCount(), 8u);
    // The hole's corners, back in the unit's frame, lie at x 2.25 / 47.75 and z 2.25 / 57.75.
    const int holeCorners = CountTopCorners(*counter, {2.25f, 47.75f}, {2.25f, 57.75f});
    EXPECT_GE(holeCorners, 4);
    counter->ClearParts();
}
} // namespace
