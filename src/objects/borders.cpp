// The border press: which screen and which of its edges a map pixel names, and
// the range check of imported border values (drawing is level/border_layer.cpp,
// the editing objects/border_editor.h).
#include "objects/borders.h"

// Splits the point into a screen and an offset inside that screen, then tests the offset against
// each edge. Point (300, 250) gives column 1, row 0, dx 44 and dy 250: screen 1 and mask 8 + 2 =
// 10, bottom and left. A press in the middle gives a valid screen with mask 0.
BorderPress borderPress(int px, int py) {
    BorderPress press;
    // Tested before the division, because integer division rounds toward zero and would put px -1
    // in column 0.
    if (px < 0 || py < 0 || px >= 4096 || py >= 768) return press;
    const int column = px / 256, row = py / 256;
    const int dx = px - 256 * column, dy = py - 256 * row;
    press.screen = 16 * row + column;
    if (dy > 192) press.mask += 8;
    if (dy < 64) press.mask += 4;
    if (dx < 64) press.mask += 2;
    if (dx > 192) press.mask += 1;
    return press;
}

QStringList borderValueProblems(const Bytes& borders, const Bytes& current) {
    QStringList problems;
    for (size_t s = 0; s < borders.size(); ++s) {
        // A screen that current does not reach gets -1, which equals no byte value, so a value
        // above 15 there is reported.
        const int was = s < current.size() ? current[s] : -1;
        if (borders[s] > 15 && borders[s] != was)
            problems << QString("screen (%1, %2): border %3 is out of range 0 to 15")
                            .arg(s % 16)
                            .arg(s / 16)
                            .arg(borders[s]);
    }
    return problems;
}
