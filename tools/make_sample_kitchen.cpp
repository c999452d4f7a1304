// make-sample-kitchen: writes the demo's "Docs/Sample kitchen.vlp" (plain; the demo data build
// encodes it) from the sample room and the demo catalog's own cabinet tables, as the catalog
// library writes them, with the first model's materials: a run of base units with a sink base
// (sink and tap) and a hob base, wall units and a hood unit (with its hood) over them, a fridge
// housing (with its fridge) and an oven housing (with its oven), two decoration accessories and two plan texts; the room's hidden layers and 2D
// colours come with it.
// Usage: make-sample-kitchen <built demo data folder> <sample room.vlp (plain)> <output.vlp>
#include "DemoProject.h"
#include "HeadlessProjectScene.h"
#include "ProjectScene.h"

#include <cstdio>

using irr::core::vector3df;
using namespace demo_project;

int main(int argc, char** argv)
{
    return RunGenerator(
        argc, argv, 3, "<built demo data folder> <sample room.vlp> <output.vlp>",
        [&](CHeadlessProjectScene& kitchen)
        {
            CXMLFileGenericNew room;
            if (!room.LoadPlain(CString(argv[2])))
            {
                std::fprintf(stderr, "%s cannot be read\n", argv[2]);
                return false;
            }
            RebuildScene(kitchen.m_Scene, room);

            // The wall on x = 520 (from z = 0 to 260) holds the run, backs on the wall, fronts
            // towards −x (turned by 180: a unit's width then runs towards −z from its
            // position). The wall on x = 0 holds a drawer unit, a base unit and the oven
            // housing past the door.
            bool placed = PlaceCabinets(kitchen, {
                {{L"TUFR60", L"FR-INT"}, {520, 0, 60}, 180},
                {{L"BU2D60"}, {520, 0, 120}, 180},
                {{L"BUSK60", L"SK-1B", L"TP-MIX"}, {520, 0, 180}, 180},
                {{L"BUHB60", L"HB-IND60"}, {520, 0, 240}, 180},
                {{L"WU2D60"}, {520, 0, 120}, 180},
                {{L"WU2D60"}, {520, 0, 180}, 180},
                {{L"WUHD60", L"HD-60"}, {520, 0, 240}, 180},
                {{L"BU3K30"}, {0, 0, 170}, 0},
                {{L"BU2D60"}, {0, 0, 200}, 0},
                {{L"TUOV60", L"OV-60"}, {0, 0, 280}, 0},
            });
            placed = PlaceAccessory(kitchen, FruitBowlTable(90), {490, 90, 90}, 0) && placed;
            placed = PlaceAccessory(kitchen, FernTable(), {300, 0, 330}, 0) && placed;
            kitchen.m_Plan.AddText(CString(L"Sink and hob"), {430, 0, 150},
                                   irr::video::SColor(215, 255, 255, 230));
            kitchen.m_Plan.AddText(CString(L"Oven"), {90, 0, 310},
                                   irr::video::SColor(215, 204, 255, 255));
            return SaveProject(kitchen, argv[3], false) && placed;
        });
}
