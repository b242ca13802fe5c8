/*
 * Draws letters as thick line segments taken from a table of digit strings. A space in a string
 * lifts the pen: each run is read separately, and only neighbouring points within a run are
 * joined.
 */
#include "stroke_font.hpp"

#include <cctype>
#include <sstream>
#include <string>

namespace baker {

namespace {
// Each letter is polylines on a 4 x 6 grid, written as runs of "xy" digit pairs.
const char* const kGlyphs[26] = {
    "062046 1333",
    "06003041423303 3344453606",
    "4130100105163645",
    "00063645413000",
    "40000646 0333",
    "400006 0333",
    "41301001051636454323",
    "0006 4046 0343",
    "1030 2026 1636",
    "4045361605",
    "0006 4004 1346",
    "000646",
    "0600234046",
    "06004640",
    "103041453616050110",
    "06003041423303",
    "103041453616050110 2446",
    "06003041423303 2346",
    "413010010213334445361605",
    "0040 2026",
    "000516364540",
    "002640",
    "0016233640",
    "0046 4006",
    "0023 4023 2326",
    "00400646",
};
}  // namespace

void StrokeFont::drawLetter(Painter& painter, char letter, Vec2 centre, float height, Colour c) {
    // toupper needs a non-negative value, hence the cast. Lower case is accepted, and anything
    // outside A to Z draws nothing.
    int index = std::toupper(static_cast<unsigned char>(letter)) - 'A';
    if (index < 0 || index >= 26) return;
    float unit = height / 6.0f;
    Vec2 origin = centre - Vec2{2 * unit, 3 * unit};
    std::istringstream runs(kGlyphs[index]);
    std::string run;
    while (runs >> run) {
        // Advances one point at a time so segments share ends: 000646 gives 00 to 06, then 06 to
        // 46.
        for (std::size_t i = 0; i + 3 < run.size(); i += 2) {
            Vec2 a =
                origin +
                Vec2{static_cast<float>(run[i] - '0'), static_cast<float>(run[i + 1] - '0')} * unit;
            Vec2 b = origin + Vec2{static_cast<float>(run[i + 2] - '0'),
                                   static_cast<float>(run[i + 3] - '0')} *
                                  unit;
            // Round ends close the joints but reach 0.45 units past the grid, 4.5 px at a height
            // of 60.
            painter.fill(Shape::capsule(a, b, unit * 0.45f), c);
        }
    }
}

}  // namespace baker
