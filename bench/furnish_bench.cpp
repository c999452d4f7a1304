// The room wizard's automatic furnishing on its own (headless): the demo rectangle 400 × 300
// with all four walls, corner units, a sink on A, a refrigerator on C and rule "W" (goal: 100 ms
// a run), and a square of 12 m walls with 200 base and 200 wall unit widths.
#include "model/AutoFurnish.h"
#include "model/WizardBuffer.h"
#include "model/WizardFurniture.h"
#include "settings/Settings.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Builds the wizard's room text for a rectangle, with a for walls A and C and b for B and D, in
// centimetres. The directions go round once, so the outline closes: 400 right, 300 along negative
// Y, 400 left, 300 back. The ids SB and SW and the pair test.xml and Test appear again in Rules,
// so keep both texts in step.
std::string Room(int a, int b, const std::string& elements)
{
    const std::string A = std::to_string(a) + "cm", B = std::to_string(b) + "cm";
    auto point = [](const char* id, int vx, int vy, const std::string& length)
    {
        return std::string("<Point Id=\"") + id + "\" vX=\"" + std::to_string(vx) + "\" vY=\"" +
               std::to_string(vy) + "\" Length=\"" + length + "\" Visible=\"On\"/>";
    };
    // Every wall is marked for automatic furnishing, unlike the outline points, which carry only
    // direction and length.
    auto wall = [](const char* id, int vx, int vy, const std::string& length)
    {
        return std::string("<I Id=\"") + id + "\" Length=\"" + length + "\" AutoFurnish=\"1\" VX=\"" +
               std::to_string(vx) + "\" VY=\"" + std::to_string(vy) + "\" Visible=\"On\"/>";
    };
    return "<Root><P N=\"0\"><R IDR=\"T\" ID=\"TT\"/><R IDR=\"S\" ID=\"SB\" WallUnit=\"0\"/>"
           "<R IDR=\"SW\" ID=\"SW\" WallUnit=\"1\"/><R IDR=\"W\" ID=\"W1\"/></P>"
           "<P N=\"1\"><I Architecture=\"0\"><Profile X=\"0\" Y=\"0\">" +
           point("A", 1, 0, A) + point("B", 0, -1, B) + point("C", -1, 0, A) + point("D", 0, 1, B) +
           "</Profile></I></P><P N=\"2\">" + wall("A", 1, 0, A) + wall("B", 0, -1, B) +
           wall("C", -1, 0, A) + wall("D", 0, 1, B) +
           "</P><P N=\"5\"><I File=\"test.xml\" Path=\"Test\">" + elements + "</I></P></Root>";
}

// Widths rise in steps of 1 cm: 200 variants from 10 give 10cm to 209cm, all of one depth.
std::string Variants(int count, int from, const char* depth)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<I Width=\"" + std::to_string(from + i) + "cm\" Depth=\"" + depth + "\"/>";
    return text;
}

// Up to two variants give the fixed widths 60 and 40 cm; a larger count gives that many generated
// widths, for base and wall units alike. Fillers, finishes and corner units stay the same in both
// cases.
std::string Rules(int variants)
{
    const int base = variants > 2 ? 10 : 40;
    return "<Root><Manufacturer File=\"test.xml\" Path=\"Test\"><Furn>"
           "<I K=\"kBase\" WallUnit=\"0\" IDR_S=\"SB\">" +
           (variants > 2 ? Variants(variants, base, "56cm") : "<I Width=\"60cm\" Depth=\"56cm\"/><I Width=\"40cm\" Depth=\"56cm\"/>") +
           "</I><I K=\"kFiller\" WallUnit=\"0\" IDR_S=\"SB\"><I Width=\"20cm\"/></I>"
           "<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"1\"><I Width=\"2cm\"/></I>"
           "<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"0\"><I Width=\"2cm\"/></I>"
           "<I K=\"kWall\" WallUnit=\"1\" IDR_W=\"SW\">" +
           (variants > 2 ? Variants(variants, base, "35cm") : "<I Width=\"60cm\" Depth=\"35cm\"/><I Width=\"40cm\" Depth=\"35cm\"/>") +
           "</I><I K=\"kFiller\" WallUnit=\"1\" IDR_W=\"SW\"><I Width=\"20cm\"/></I></Furn>"
           "<Corner><I K=\"kRES\" WallUnit=\"0\" IDR_S=\"SB\"><I Width=\"90cm\" Width2=\"90cm\"/></I>"
           "<I K=\"kRCH\" WallUnit=\"1\" IDR_W=\"SW\"><I Width=\"65cm\" Width2=\"65cm\"/></I></Corner>"
           "</Manufacturer></Root>";
}

void Furnish(benchmark::State& state, int a, int b, int variants, const std::string& elements)
{
    // A global, set before the rules and the room are read so that both benchmarks work at the
    // same scale.
    g_dMeterToUnit = 100.0;
    CXMLWizardFurniture rules;
    const std::string rulesText = Rules(variants);
    if (!rules.LoadFromUTF8(rulesText.c_str()))
    {
        state.SkipWithError("rules not read");
        return;
    }
    const std::string room = Room(a, b, elements);
    std::size_t units = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Furnishing places its units in the buffer, so each pass needs a fresh one; a reused
        // buffer would start from a furnished room. Reading the room is kept out of the time, and
        // the rules are read once and shared by all passes.
        CXMLWizardBuffer buffer;
        buffer.LoadFromUTF8(room.c_str());
        state.ResumeTiming();
        CAutoFurnish engine(&buffer);
        engine.SetRules(&rules);
        // Corner candidates are built for base units ("0") and wall units ("1") before the
        // furnishing run, and their cost is part of the figure.
        engine.BuildCornerCandidates(L"0");
        engine.BuildCornerCandidates(L"1");
        engine.Furnish();
        // The count, like the destruction of engine and buffer at the end of the pass, falls
        // within the timed part. A missing list counts as zero.
        CXMLDataList* placed = buffer.GetFurnitureChildList(L"I", false);
        units = placed ? static_cast<std::size_t>(placed->GetCount()) : 0;
    }
    // The number from the last pass, not a sum over all of them.
    state.counters["units"] = static_cast<double>(units);
}

void BM_FurnishDemoRectangle(benchmark::State& state)
{
    // The sink takes 150 to 230 cm of the 400 cm wall A, and the refrigerator 120 to 180 cm of
    // wall C, so both walls are left with a free stretch on either side.
    Furnish(state, 400, 300, 2,
            "<A Type=\"Sink\" Wall=\"A\" Left=\"150cm\" Width=\"80cm\" Depth=\"56cm\" WallUnit=\"0\"/>"
            "<A Type=\"Refrigerator\" Wall=\"C\" Left=\"120cm\" Width=\"60cm\" Depth=\"60cm\" WallUnit=\"0\"/>");
}
BENCHMARK(BM_FurnishDemoRectangle)->Unit(benchmark::kMillisecond);

void BM_FurnishTwelveMetreWalls200Variants(benchmark::State& state)
{
    // No elements are given, so the walls start empty and the load comes from the many widths.
    Furnish(state, 1200, 1200, 200, "");
}
BENCHMARK(BM_FurnishTwelveMetreWalls200Variants)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
