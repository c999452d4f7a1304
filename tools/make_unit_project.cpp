// make-unit-project: writes a project of a given number of units (100 when not given) from the
// demo catalog's own cabinet tables (with the first model's materials) for the benchmarks. The
// units stand in runs of twenty: ten base units (a sink base with sink and tap, a hob base with
// its hob, a fridge and an oven housing among them) with eight wall units over them, and a fruit
// bowl and a fern beside them; the last run holds what is left of the count. Every run fills
// z = 60 to 660 of its row (rows 800 deep); up to ten runs stand in a row, 300 apart: the first
// backs on the wall x = 0, the last of a full row on the far wall (turned by 180), those between
// stand free as islands. The room of four walls is sized to hold them: 100 units give five runs
// in a room of 1200 x 800, 1,000 units fifty runs in five rows of a room of 2700 x 4000, none
// the empty room of 300 x 800.
// Usage: make-unit-project <built demo data folder> <output.vlp (encoded)> [unit count]
#include "DemoProject.h"
#include "HeadlessProjectScene.h"
#include "ProjectScene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using irr::core::vector3df;
using namespace demo_project;

namespace
{
// A rectangle of side x side2 with 20 thick, 250 high walls outside it.
std::wstring RoomText(int side, int side2)
{
    auto point = [](int x, int y, int z)
    {
        return L"<Point Value=\"" + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
               std::to_wstring(z) + L"\"/>";
    };
    // A wall from (ax, az) to (bx, bz) whose outer face is offset by (ox, oz).
    auto wall = [&](int ax, int az, int bx, int bz, int ox, int oz)
    {
        return L"<Wall Height=\"250cm\" Depth=\"20cm\">" + point(ax, 0, az) + point(bx, 0, bz) +
               point(bx + ox, 0, bz + oz) + point(ax + ox, 0, az + oz) +
               point(ax + ox, 250, az + oz) + point(bx + ox, 250, bz + oz) + point(bx, 250, bz) +
               point(ax, 250, az) + L"</Wall>";
    };
    return L"<Root><A><Floor Height=\"1cm\" Material=\"textures/wpine1.jpg\">" + point(0, 0, 0) +
           point(side, 0, 0) + point(side, 0, side2) + point(0, 0, side2) + L"</Floor>" +
           wall(side, 0, 0, 0, 0, -20) + wall(0, 0, 0, side2, -20, 0) +
           wall(0, side2, side, side2, 0, 20) + wall(side, side2, side, 0, 20, 0) + L"</A></Root>";
}

// One run of ten base units and eight wall units whose back stands on x = back, turned by yaw
// (0: fronts towards +x, widths along +z from each position; 180: fronts towards −x, widths
// towards −z from each position).
std::vector<SPlaced> Run(float back, float yaw, float row)
{
    const std::vector<std::vector<const wchar_t*>> bases = {
        {L"BU2D60"}, {L"BUSK60", L"SK-1B", L"TP-MIX"}, {L"BU2D60"}, {L"BUHB60", L"HB-IND60"},
        {L"BU2D60"}, {L"BU2D60"}, {L"BU2D60"},  {L"BU2D60"}, {L"TUFR60", L"FR-INT"}, {L"TUOV60"}};
    const std::vector<const wchar_t*> walls = {L"WU2D60", L"WU2D60", L"WU2D60", L"WUHD60",
                                               L"WU2D60", L"WU2D60", L"WU2D60", L"WU2D60"};
    // Turned by 180 a unit spans the 60 below its position.
    const float shift = yaw == 0 ? 0.0f : 60.0f;
    std::vector<SPlaced> run;
    for (size_t i = 0; i < bases.size(); ++i)
        run.push_back(
            {bases[i], {back, 0, row + 60.0f + 60.0f * static_cast<float>(i) + shift}, yaw});
    for (size_t i = 0; i < walls.size(); ++i)
        run.push_back(
            {{walls[i]}, {back, 0, row + 60.0f + 60.0f * static_cast<float>(i) + shift}, yaw});
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    // The count is optional: the generator's main takes the arguments it is given.
    long count = 100;
    if (argc == 4)
    {
        char* end = nullptr;
        count = std::strtol(argv[3], &end, 10);
        if (!end || *end || count < 0 || count > 100000)
        {
            std::fprintf(stderr, "the unit count must be a number from 0 to 100000\n");
            return 2;
        }
    }
    const int arguments = argc == 4 ? 3 : 2;
    constexpr long kRunUnits = 20, kRowRuns = 10;
    const long runs = (count + kRunUnits - 1) / kRunUnits;
    const long columns = std::min(runs, kRowRuns);
    // No units: the room of one run.
    const long rows = std::max((runs + kRowRuns - 1) / kRowRuns, 1L);
    const int width = static_cast<int>(300 * std::max(columns - 1, 1L));
    const int depth = static_cast<int>(800 * rows);
    return RunGenerator(
        argc, argv, arguments, "<built demo data folder> <output.vlp> [unit count]",
        [&](CHeadlessProjectScene& project)
        {
            CXMLFileGenericNew room;
            if (!room.LoadFromString(CString(RoomText(width, depth))))
                return false;
            RebuildScene(project.m_Scene, room);
            bool placed = true;
            long left = count;
            for (long r = 0; r < runs; ++r)
            {
                const long column = r % kRowRuns;
                const float row = 800.0f * static_cast<float>(r / kRowRuns);
                // The last column of a full row backs on the far wall.
                const bool far = column == columns - 1 && columns > 1;
                const float back = static_cast<float>(300 * column);
                const float yaw = far ? 180.0f : 0.0f;
                std::vector<SPlaced> run = Run(back, yaw, row);
                if (left < static_cast<long>(run.size()))
                    run.resize(static_cast<size_t>(std::max(left, 0L)));
                left -= static_cast<long>(run.size());
                placed = PlaceCabinets(project, run) && placed;
                // The bowl on the counter of the third base unit, the fern on the floor in
                // front of the run's end.
                const float front = far ? -1.0f : 1.0f;
                if (left-- > 0)
                    placed = PlaceAccessory(project, FruitBowlTable(90),
                                            {back + front * 15.0f, 90, row + 190}, 0) &&
                             placed;
                if (left-- > 0)
                    placed = PlaceAccessory(project, FernTable(),
                                            {back + front * 80.0f, 0, row + 700}, 0) &&
                             placed;
            }
            const size_t placedCount = project.m_Plan.GetUnits().size();
            if (placedCount != static_cast<size_t>(count))
            {
                std::fprintf(stderr, "%zu units were placed, not %ld\n", placedCount, count);
                placed = false;
            }
            return SaveProject(project, argv[2], true) && placed;
        });
}
