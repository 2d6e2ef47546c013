#pragma once
// A 5 x 7 pixel font for labels drawn into pictures without a window system:
// the same bytes on every machine, whatever fonts it has.
#include <QImage>
#include <QPoint>
#include <QString>

namespace pixelfont {

constexpr int GlyphWidth = 5, GlyphHeight = 7;
constexpr int Advance = GlyphWidth + 1; // one blank column between characters
constexpr int LineHeight = GlyphHeight + 3;

// Width of `text` in pixels (no trailing blank column).
int textWidth(const QString& text);
// Draws `text` with its top-left at `at`, clipped to the image (RGB32/ARGB32).
// Characters outside printable ASCII are drawn as '?'.
void drawText(QImage& image, QPoint at, const QString& text, QRgb colour);

} // namespace pixelfont
