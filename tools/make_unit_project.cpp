// make-unit-project: writes a project of 100 units from the demo catalog's own cabinet tables
// (with the first model's materials) for the benchmarks: a room of 1200 x 800 with four walls,
// five runs of ten base units (a sink base with sink and tap, a hob base with its hob, a fridge
// and an oven housing among them) with eight wall units over each, and a fruit bowl and a fern
// beside each run. The first run backs on the wall x = 0, the last on the wall x = 1200 (turned
// by 180), the three between stand free, 300 apart; every run fills z = 60 to 660.
// Usage: make-unit-project <built demo data folder> <output.vlp (encoded)>
#include "DemoProject.h"
#include "HeadlessProjectScene.h"
#include "ProjectScene.h"

#include <cstdio>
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
std::vector<SPlaced> Run(float back, float yaw)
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
        run.push_back({bases[i], {back, 0, 60.0f + 60.0f * static_cast<float>(i) + shift}, yaw});
    for (size_t i = 0; i < walls.size(); ++i)
        run.push_back({{walls[i]}, {back, 0, 60.0f + 60.0f * static_cast<float>(i) + shift}, yaw});
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    return RunGenerator(
        argc, argv, 2, "<built demo data folder> <output.vlp>",
        [&](CHeadlessProjectScene& project)
        {
            CXMLFileGenericNew room;
            if (!room.LoadFromString(CString(RoomText(1200, 800))))
                return false;
            RebuildScene(project.m_Scene, room);
            const struct
            {
                float back, yaw;
            } runs[] = {{0, 0}, {300, 0}, {600, 0}, {900, 0}, {1200, 180}};
            bool placed = true;
            for (const auto& run : runs)
            {
                placed = PlaceCabinets(project, Run(run.back, run.yaw)) && placed;
                // The bowl on the counter of the third base unit, the fern on the floor in
                // front of the run's end.
                const float front = run.yaw == 0 ? 1.0f : -1.0f;
                placed = PlaceAccessory(project, FruitBowlTable(90),
                                        {run.back + front * 15.0f, 90, 190}, 0) &&
                         placed;
                placed = PlaceAccessory(project, FernTable(),
                                        {run.back + front * 80.0f, 0, 700}, 0) &&
                         placed;
            }
            const size_t count = project.m_Plan.GetUnits().size();
            if (count != 100)
            {
                std::fprintf(stderr, "%zu units were placed, not 100\n", count);
                placed = false;
            }
            return SaveProject(project, argv[2], true) && placed;
        });
}
