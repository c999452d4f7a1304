// Molding runs swept from profile files: reading the profile in the drawing's units, closed
// profiles, and the run's place along its line.
#include "SceneTestSupport.h"

#include "molding/Molding.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "tiles/Tile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using irr::core::vector3df;

namespace
{
// The environment variable wins when set. Otherwise the root comes from this source's own path,
// where three parent_path calls strip the file name, "tests" and "scene". Moving this file to
// another depth means changing the number of calls.
CString Fixture(const char* name)
{
    // Needed when the compiler was given a relative path for __FILE__ and the tests run from
    // another directory.
    const char* dir = std::getenv("VLCR_SOURCE_DIR");
    const std::filesystem::path root =
        dir ? std::filesystem::path(dir)
            : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return CString((root / "scene/tests/fixtures/molding" / name).string());
}

class MoldingProfileTest : public CNullDeviceTest
{
protected:
    // World positions of every vertex of the run's tiles.
    std::vector<vector3df> RunVertices(const CMolding& run)
    {
        // Irrlicht nodes keep their absolute transformation until it is updated, so this must come
        // before any vertex is read in world space.
        UpdatePositions();
        std::vector<vector3df> points;
        for (POSITION pos = run.m_Tiles.GetHeadPosition(); pos;)
        {
            // The cast is unchecked and relies on the run's list holding nothing but tiles.
            const CTile* tile = static_cast<const CTile*>(run.m_Tiles.GetNext(pos));
            for (const vector3df& p : WorldVertices(*tile))
                points.push_back(p);
        }
        return points;
    }

    // GoogleTest makes a new fixture object for each test, so every test begins with its own
    // scope.
    CSettingsScope m_settings;
};

// Profiles are in metres and the drawing may count any number of units per metre.
TEST_F(MoldingProfileTest, ProfilePointsFollowTheDrawingUnits)
{
    struct Case
    {
        const char* name;
        double meterToUnit;
        // Expected profile[2] in drawing units: 0.02 m and -0.1 m become 2 and -10 at 100 per
        // metre, 20 and -100 at 1000.
        vector3df third;
    };
    const std::vector<Case> cases = {
        {"centimetres", 100, {2, 0, -10}},
        {"millimetres", 1000, {20, 0, -100}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The scale must be set before the read, because the points come back already converted.
        m_settings.MeterToUnit(c.meterToUnit);
        CPointArray profile;
        ASSERT_TRUE(
            CMolding::ReadProfile(m_pDevice->getFileSystem(), Fixture("open.xml"), profile));
        // The element of two attributes is no point.
        ASSERT_EQ(profile.GetSize(), 4);
        EXPECT_TRUE(Near(profile[2], c.third));
    }
    CPointArray none;
    EXPECT_FALSE(CMolding::ReadProfile(m_pDevice->getFileSystem(), Fixture("missing.xml"), none));
}

// Profiles from outside: numbers that are not numbers or lie beyond 1 km (100000 drawing units
// at 100 per metre, so 1000 m), and more points than a cross-section has, give no profile.
TEST_F(MoldingProfileTest, UnboundedProfilesAreRefused)
{
    // Equal points in a row all count, so points(3) must read as three; reading does not merge
    // them.
    auto points = [](int count)
    {
        std::string xml;
        for (int i = 0; i < count; ++i)
            xml += "<P X=\"0.01\" Y=\"0\" Z=\"0\"/>";
        return xml;
    };
    struct Case
    {
        const char* name;
        std::string points;
        bool read;
        int count;
    };
    // Both limits are inclusive. Bad numbers stand after good points in some cases and before them
    // in another, so neither order may leave a partial profile behind.
    const std::vector<Case> cases = {
        {"a plain profile", points(3), true, 3},
        {"not a number", points(2) + "<P X=\"nan\" Y=\"0\" Z=\"0\"/>", false, 0},
        {"endless", "<P X=\"0\" Y=\"-inf\" Z=\"0\"/>" + points(2), false, 0},
        {"1e300 metres", points(1) + "<P X=\"1e300\" Y=\"0\" Z=\"0\"/>", false, 0},
        {"just beyond 1 km", "<P X=\"1000.01\" Y=\"0\" Z=\"0\"/>", false, 0},
        {"1 km exactly", "<P X=\"1000\" Y=\"0\" Z=\"0\"/>", true, 1},
        {"10000 points", points(10000), true, 10000},
        {"10001 points", points(10001), false, 0},
    };
    m_settings.MeterToUnit(100);
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vlcr-molding-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir / "profile.xml";
        // The stream is a temporary destroyed at the end of this statement, so the file is flushed
        // and closed before ReadProfile opens it. Each case overwrites the one before.
        std::ofstream(file) << "<Profile>" << c.points << "</Profile>";
        CPointArray profile;
        profile.Add(vector3df(1, 2, 3)); // emptied whatever the outcome
        EXPECT_EQ(
            CMolding::ReadProfile(m_pDevice->getFileSystem(), CString(file.string()), profile),
            c.read);
        EXPECT_EQ(profile.GetSize(), c.count);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(MoldingProfileTest, RepeatedLastPointMakesNoDifference)
{
    std::vector<std::vector<vector3df>> runs;
    for (const char* name : {"open.xml", "closed.xml"})
    {
        SCOPED_TRACE(name);
        CMolding run({0, 0, 0}, {0, 0, 100}, m_pScene, nullptr, m_pDevice, nullptr, Fixture(name));
        run.Build();
        EXPECT_EQ(run.m_Profile.GetSize(), 4);
        // 2 is the 0.02 m of the fixture at 100 units per metre; this test sets no scale of its
        // own.
        EXPECT_DOUBLE_EQ(run.m_dProfileWidth, 2);
        runs.push_back(RunVertices(run));
    }
    // The loop below indexes both runs by the first one's size, and compares vertices in order as
    // well as in place.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_TRUE(Near(runs[0][i], runs[1][i])) << i;
}

TEST_F(MoldingProfileTest, RunLiesAlongItsLineAtItsElevation)
{
    struct Case
    {
        const char* name;
        vector3df start, end;
    };
    const std::vector<Case> cases = {
        {"along z", {0, 0, 0}, {0, 0, 100}},
        {"along x from elsewhere", {50, 0, 20}, {250, 0, 20}},
        {"at an angle", {0, 0, 0}, {60, 0, 80}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMolding run(c.start, c.end, m_pScene, nullptr, m_pDevice, nullptr, Fixture("open.xml"));
        run.m_dElevation = 10;
        run.Build();
        ASSERT_FALSE(run.m_Tiles.IsEmpty());
        // A unit vector, so the dot product further down gives a distance in drawing units.
        const vector3df along = (c.end - c.start).normalize();
        const float length = (c.end - c.start).getLength();
        float minY = 1e9f, maxY = -1e9f, minAlong = 1e9f, maxAlong = -1e9f, maxAcross = 0;
        for (const vector3df& p : RunVertices(run))
        {
            // Splits each vertex into a distance t along the line and a remainder across it. At an
            // angle, along is (0.6, 0, 0.8), so a vertex over the end has d = (60, 0, 80), t = 36
            // + 64 = 100 and nothing across.
            const vector3df d = p - vector3df(c.start.X, 0, c.start.Z);
            const float t = d.X * along.X + d.Z * along.Z;
            const vector3df across(d.X - t * along.X, 0, d.Z - t * along.Z);
            minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
            minAlong = std::min(minAlong, t), maxAlong = std::max(maxAlong, t);
            maxAcross = std::max(maxAcross, across.getLength());
        }
        // Upright: the profile's 10 cm stand from the elevation; 2 cm deep beside the line.
        EXPECT_NEAR(minY, 10, 1e-3);
        EXPECT_NEAR(maxY, 20, 1e-3);
        EXPECT_NEAR(minAlong, 0, 1e-3);
        EXPECT_NEAR(maxAlong, length, 1e-3);
        // A length has no sign, so this holds whichever side of the line the profile lies on.
        EXPECT_NEAR(maxAcross, 2, 1e-3);
    }
}

TEST_F(MoldingProfileTest, NoProfileNoTiles)
{
    for (const char* name : {"", "missing.xml"})
    {
        SCOPED_TRACE(name);
        // An empty name must stay an empty path; Fixture("") would name the fixtures directory
        // instead.
        CMolding run({0, 0, 0}, {0, 0, 100}, m_pScene, nullptr, m_pDevice, nullptr,
                     *name ? Fixture(name) : CString());
        run.Build();
        EXPECT_TRUE(run.m_Tiles.IsEmpty());
    }
}
} // namespace
