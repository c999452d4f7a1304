// Rooms furnished by hand, shared by the engine's tests and the runs through the wizard: the
// pieces in the order the furnishing places them, as (kind, wall, pass, left, width) in cm.
// Both rooms are the rectangle A 300, B 250 walked (1,0), (0,−1), (−1,0), (0,1), only A
// furnished, on the rules base 60, 40, filler 20; wall 60, 40, filler 20; "T" = "TT"; no rule
// "W"; g = 0.01 ("Cabinet_Min_Distance").
#pragma once

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace handworked
{
// The rules' units (the elements of "Furn"): base 60 and 40, 56 deep, and a 20 filler, in the
// base style "SB"; wall 60 and 40, 35 deep, and a 20 filler, in the wall style "SW".
inline const char* const kRuleUnits =
    "<I K=\"kBase\" WallUnit=\"0\" IDR_S=\"SB\"><I Width=\"60cm\" Depth=\"56cm\"/>"
    "<I Width=\"40cm\" Depth=\"56cm\"/></I>"
    "<I K=\"kFiller\" WallUnit=\"0\" IDR_S=\"SB\"><I Width=\"20cm\"/></I>"
    "<I K=\"kWall\" WallUnit=\"1\" IDR_W=\"SW\"><I Width=\"60cm\" Depth=\"35cm\"/>"
    "<I Width=\"40cm\" Depth=\"35cm\"/></I>"
    "<I K=\"kFiller\" WallUnit=\"1\" IDR_W=\"SW\"><I Width=\"20cm\"/></I>";

struct SPiece
{
    const char* k;
    const char* wall;
    const char* pass;
    double left, width;
};

// A window on A at 100, 100 wide, no elements.
// Base pass: one stretch 0–300 between two walls, filled from the left without panels:
//   60@0, 60@60.01, 60@120.02, 60@180.03 (next would end at 300.04), 40@240.04 → x0 280.05,
//   40 would end at 320.05; the 20 filler gets a = 300 − 280.05 = 19.95 < 20, so it is cut.
// Wall pass: the window zone is 100 − 10 = 90 to 90 + 100 + 20 = 210. Stretches 0–89.99
//   (Wall, Door_Window: from the right, panel at the window but the list has none) and
//   210.01–300 (Door_Window, Wall: from the left).
//   From the right: 60 at 89.99 − 60 = 29.99, x1 = 29.98; 60 and 40 start below 0; the filler
//   (a = 29.98 ≥ 20) goes at x0 = 0, 20 wide. From the left: 60@210.01, x0 = 270.02; 60 and
//   40 end beyond 300; the filler fits whole: 20@270.02.
inline const std::vector<SPiece> kRectangleWithWindow = {
    {"kBase", "A", "0", 0, 60},        {"kBase", "A", "0", 60.01, 60},
    {"kBase", "A", "0", 120.02, 60},   {"kBase", "A", "0", 180.03, 60},
    {"kBase", "A", "0", 240.04, 40},   {"kFiller", "A", "0", 280.05, 19.95},
    {"kWall", "A", "1", 29.99, 60},    {"kFiller", "A", "1", 0, 20},
    {"kWall", "A", "1", 210.01, 60},   {"kFiller", "A", "1", 270.02, 20},
};

// A door on A at 100, 80 wide: zone 90–190 in both passes. Base panels of 2
// (left "1", right "0"; both get "IDR_T" "TT", so the offset f is 2).
// Base, stretch 0–89.99 (Wall, Door_Window): from the right, panel at the door:
//   t = 2 + 2, s = 85.99, panel at s − g = 85.98, x1 = 85.98; 60 at 25.98, x1 = 25.97; the
//   next 60 and 40 start below 0; the filler at x0 = 0, a = 25.97 ≥ 20: whole.
// Base, stretch 190.01–300 (Door_Window, Wall): from the left, panel at x0 + f = 192.01,
//   x0 = 194.01 + g = 194.02; 60@194.02 → 254.03; 40@254.03 → 294.04; the filler cut to
//   300 − 294.04 = 5.96.
// Wall pass, no wall panels: 60 at 89.99 − 60 = 29.99, filler 20@0; 60@190.01, 40@250.02,
//   filler at 290.03 cut to 9.97.
inline const std::vector<SPiece> kRectangleWithDoorAndPanels = {
    {"kFinish", "A", "0", 85.98, 2},  {"kBase", "A", "0", 25.98, 60},
    {"kFiller", "A", "0", 0, 20},     {"kFinish", "A", "0", 192.01, 2},
    {"kBase", "A", "0", 194.02, 60},  {"kBase", "A", "0", 254.03, 40},
    {"kFiller", "A", "0", 294.04, 5.96},
    {"kWall", "A", "1", 29.99, 60},   {"kFiller", "A", "1", 0, 20},
    {"kWall", "A", "1", 190.01, 60},  {"kWall", "A", "1", 250.02, 40},
    {"kFiller", "A", "1", 290.03, 9.97},
};

// A piece as the furnishing placed it; two are the same piece when kind, wall, pass and place
// match to a millionth of a centimetre (the depth is checked on its own where it matters).
struct SPlaced
{
    std::string k;
    std::string wall;
    std::string pass;
    double left, width;
    double depth = 56; // its "Depth", else the cabinet depth
};

inline bool operator==(const SPlaced& a, const SPlaced& b)
{
    return a.k == b.k && a.wall == b.wall && a.pass == b.pass && std::fabs(a.left - b.left) < 1e-6 &&
           std::fabs(a.width - b.width) < 1e-6;
}

inline std::ostream& operator<<(std::ostream& out, const SPlaced& p)
{
    return out << p.k << " " << p.wall << "/" << p.pass << " " << p.width << "@" << p.left;
}

// The hand-worked pieces as placed ones.
inline std::vector<SPlaced> Pieces(const std::vector<SPiece>& hand)
{
    std::vector<SPlaced> pieces;
    for (const SPiece& p : hand)
        pieces.push_back({p.k, p.wall, p.pass, p.left, p.width});
    return pieces;
}
} // namespace handworked
