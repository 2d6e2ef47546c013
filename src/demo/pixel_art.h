#pragma once
// Drawing in Game Boy colour numbers (0 lightest .. 3 darkest) and packing the
// result into 2-bit tiles.
#include "core/bytes.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace demo {

// A grid of colour numbers; writes outside the grid are ignored.
class Canvas {
public:
    Canvas(int width, int height, uint8_t colour = 0)
        : w_(width), h_(height), px_(size_t(width * height), colour) {}

    int width() const { return w_; }
    int height() const { return h_; }
    uint8_t at(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ ? px_[size_t(y * w_ + x)] : 0;
    }
    void set(int x, int y, int c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[size_t(y * w_ + x)] = uint8_t(c & 3);
    }

    void fill(int c) { rect(0, 0, w_, h_, c); }
    void rect(int x, int y, int w, int h, int c);
    void frame(int x, int y, int w, int h, int c);
    void hline(int x, int y, int w, int c) { rect(x, y, w, 1, c); }
    void vline(int x, int y, int h, int c) { rect(x, y, 1, h, c); }
    // Filled ellipse inside the box (x, y, w, h).
    void ellipse(int x, int y, int w, int h, int c);
    // Every pixel whose (x + y) has the parity given, inside the box.
    void checker(int x, int y, int w, int h, int c, int parity = 0);
    // Rows of text art: '.' leaves the pixel, '0'..'3' set that colour.
    void stamp(int x, int y, std::initializer_list<const char*> rows);
    // A 5 x 7 glyph of the built-in font; unknown characters draw nothing.
    void glyph(int x, int y, char ch, int c);
    // Copies a w x h part of another canvas.
    void blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);

private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// The 16 bytes of the 8 x 8 tile whose top-left pixel is (x, y).
std::array<uint8_t, 16> encodeTile(const Canvas& c, int x, int y);

// The font's glyph rows (5 bits each, bit 4 the leftmost pixel); nullptr for
// characters it does not have. Upper-case letters, digits and a little punctuation.
const uint8_t* fontGlyph(char ch);

} // namespace demo
